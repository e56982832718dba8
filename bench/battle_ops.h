// The battle's host operations as a benchmark wants them: each does nothing, so a frame measures
// the logic alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/battle.h"
#include "battle/battle_tables.h"
#include "host/host.h"
#include "host/ops_battle.h"
#include "runtime/logic.h"

namespace qm::bench {

inline void silence_battle_ops(Host& h) {
  h.battle.CQMCharMovieLoadMovieWithPath = [](int, const std::string&, int, double, int, double,
                                              double, int, double) {};
  h.battle.CQMCharMovieRunToDestion = [](int, double, double, double) {};
  h.battle.CQMCharMovieLoadDeadMovieOnFadeOut = [](int, double) {};
  h.battle.CQMBattleSkillCreateAndLoadMoive = [](int, const std::string&, int, double, int, double,
                                                 double, double, double, double, double,
                                                 std::optional<int>) { return 0; };
  h.battle.CQMBattleOpenSceneDark = [] {};
  h.battle.CQMBattleCancelSceneDark = [] {};
  h.battle.CQMBattleSceneBlink = [] {};
  h.battle.CQMBattleSceneRunShocking = [] {};
  h.battle.CQMTempBattle = [](int, std::int64_t, int, int, int, std::int64_t) {};
  h.CQMplayEffect = [](const std::string&) { return 0; };
  h.CQMSpriteDelete = [](int) {};
  h.battle.CQMEffectMovieCreate = [] { return 0; };
  h.battle.CQMEffectMovieLoadMovieWithPath = [](int, const std::string&, int, double, double,
                                                double, double, const std::string&) {};
  h.CQMAddSpriteToSprite = [](int, int, std::optional<int>, std::optional<int>) {};
  h.CQMSpriteFlipX = [](int, bool) {};
  h.CQMSpriteSetPostion = [](int, double, double) {};
  h.battle.CQMCharMovieGetRoleHeadHeight = [](int) { return 120.0; };
  h.battle.CQMGetClientMovieScale = [] { return 1.0; };
}

// A running battle of 18 combatants, nine a side, on the few animation rows the tables hold:
// the battle's benchmarks step it with every host operation silent.
inline void seat_battle(Logic& L, BattleTables& t) {
  t.basic[1] = BasicAnim{1, 6, 100, 3, 0, 0, "a_%04d.png", "a.plist"};
  t.sets[1] = ActionSet{{"prepare", 1}, {"run", 1}, {"hited", 1}, {"dead", 1}};
  t.buff_res[60000] = BuffResRow{"b", "i", 1};
  t.basic[30511] = t.basic[1];
  Battle& b = L.battle;
  b.use_tables(t);
  b.QMBatInit();
  int movie = 1000;
  for (int side = 0; side <= 1; ++side) {
    for (int slot = 1; slot <= 9; ++slot) {
      Combatant c;
      c.side = side;
      c.formation = slot;
      c.maxhp = c.hp = 1000000;
      c.charAnim = &t.sets[1];
      c.movieId = movie++;
      c.buffs.reserve(4);
      b._insert_batchar(c);
    }
  }
  b.st.bat_leader_charkey = CharKey{0, 5};
  b.st.bat_archenemy_charkey = CharKey{1, 5};
  b.ap.bat_leader_curMp_actInRound = {10, 20};  // the leader's two MP values of the round
  L.g.globalBattling = true;
  b.st.globalBattleSceneFinishCreatedShow = true;
}

}  // namespace qm::bench
