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

// One step due at `tick` in each of the twelve action queues of a seated battle, the n-th
// fill taking the combatants in turn.
inline void queue_due_steps(Battle& b, const BasicAnim* a, std::int64_t tick, std::int64_t n,
                            const std::string& sound) {
  for (int q = 0; q < dq_count; ++q) {
    BatStep e;
    e.beginTick = tick;
    e.anim = a;
    const int k = static_cast<int>((n + q) % 18);
    e.charKey = CharKey{k / 9, k % 9 + 1};
    e.side = e.charKey.side;
    e.sound = &sound;
    e.actionType = n % 2 == 0 ? 1 : 2;
    e.dmg = 7;
    e.isdead = 1;
    e.buffId = 60000;
    e.addType = n % 2 == 0 ? 1 : 0;
    e.surplusRound = 2;
    if (q == dq_buff_control) e.charKey = CharKey{1, 3};
    b.queue(static_cast<BatQueue>(q)).push(e);
  }
}

}  // namespace qm::bench
