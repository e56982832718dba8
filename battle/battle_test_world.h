// A battle test's world: the logic in the headless host, connected over loopback to the local
// test server playing scripted battles, with tables whose timings the tests know.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_tables.h"
#include "devserver/battle.h"
#include "testsupport/world.h"

namespace qm::test {

// Animations of known lengths: a figure's hit 6 x 100 ms, attack 8 x 100 ms with key frame 5,
// run 8 x 100, prepare 6 x 160, cast 8 x 100 with key frame 6, dead 8 x 100; a skill's cast
// effect 10 x 80, fly 6 x 50, hit 8 x 60 with key frame 3.
inline BattleTables timing_tables() {
  BattleTables t;
  t.shared_fallback = false;
  auto a = [&](int id, int count, int speed, int key, const char* name) {
    t.basic[id] = BasicAnim{id,
                            count,
                            speed,
                            key,
                            50,
                            10,
                            std::string(name) + "_%04d.png",
                            std::string("anim/") + name + ".plist"};
  };
  a(1001, 6, 100, 0, "hit");
  a(1002, 8, 100, 5, "atk");
  a(1003, 8, 100, 0, "run");
  a(1004, 6, 160, 0, "prepare");
  a(1005, 8, 100, 6, "cast");
  a(1006, 8, 100, 0, "dead");
  a(2001, 10, 80, 0, "skillcast");
  a(2002, 6, 50, 0, "skillfly");
  a(2003, 8, 60, 3, "skillhit");
  a(50101, 10, 100, 0, "batLose");
  a(50111, 12, 100, 0, "batWin");
  a(50231, 10, 100, 0, "skillName");
  t.sets[900] = ActionSet{{"prepare", 1004}, {"run", 1003},        {"hited", 1001},
                          {"dead", 1006},    {"attack_001", 1002}, {"attack_002", 1005}};
  for (std::int64_t id : {100002, 24500, 24501, 24502, 24503}) t.figures[id] = FigureRow{900, 1};
  t.actions[1] = BatActionRow{-1, -1, 1, {2, 100, 0}, 1, 0, 0, 0, "atk", "hit"};
  t.actions[2] = BatActionRow{1, 2, -1, {2, 0, 0}, -1, 0, 0, 0, "", "hit"};
  t.skill_anims[1] = SkillAnimRow{2001,       2002,       2003,   {1, 40, 60}, {1, 60, 80},
                                  {2, 0, 60}, {2, 0, 40}, "cast", "fly",       "burst"};
  t.skill_res[501] = SkillResRow{1, 1};  // melee
  t.skill_res[502] = SkillResRow{2, 3};  // area spell
  t.skill_data = {{501, 42001}, {502, 42010}};
  t.skill_tree[42001] = SkillTreeRow{"普攻", "pg"};
  t.skill_tree[42010] = SkillTreeRow{"剑气纵横", "jq"};
  t.monsters[24503] = MonsterRow{"寨主", 900, 2, 1, 501, 400, 61901, 12000};
  return t;
}

inline devserver::ScriptedCombatant leader() {
  return {0, 100002, "剑仙", 1, 0, 5, 500, 500, 40, 100, 12, 1, true};
}
inline devserver::ScriptedCombatant monster(std::int64_t id, int slot, std::int64_t hp = 200,
                                            int wave = 1) {
  return {id, -1, "怪" + std::to_string(slot), 2, 1, slot, hp, hp, 0, 0, 5, wave, false};
}

struct BattleWorld : World {
  devserver::BattleService service;
  BattleTables tables = timing_tables();
  int fd = -1;
  static constexpr std::int64_t kCharId = 7;
  static constexpr std::int64_t kFrameMs = 20;

  // Ticks at which the screen's countdown was shown (1) or hidden (0).
  std::vector<std::pair<std::int64_t, int>> countdowns;
  std::vector<std::int64_t> results;  // ticks at which the result box opened
  std::optional<bool> returned_won;   // what the exit handed back to the scene
  int returns = 0;

  BattleWorld() {
    use_plain_connect_slots();
    fd = connect();
    L.g.globalCharId = kCharId;
    service.serve_on(gateway());
    L.battle.use_tables(tables);
    L.battle.screen._visibleWatiCoundDownBar = [this](int v) {
      countdowns.emplace_back(hh.tick_ms, v);
    };
    L.battle.screen.QMCreateBatFinished = [this](const Message&) {
      results.push_back(hh.tick_ms);
      L.battle.OnBattleExit();  // as a box without rewards does
    };
    L.battle.neighbours.QMSceneReturnFromBattle = [this](std::int64_t, std::optional<bool> won,
                                                         int) {
      returned_won = won;
      ++returns;
    };
    // Ticks land on whole multiples of the frame step from here on.
    hh.tick_ms = (hh.tick_ms / 1000 + 1) * 1000;
  }

  void step() { frame(kFrameMs); }
  bool until(const std::function<bool()>& cond, int frames = 400) {
    return run_until(cond, frames, kFrameMs);
  }
  // Enters a dungeon battle and runs until the battle has reported ready.
  bool enter(int module = 2) {
    L.battle.QMEnterBattleNew(module, 3001, 22000);
    return until([&] {
      return gateway().count(105) >= 1 && L.battle.st.globalBattleSceneFinishCreatedShow;
    });
  }
  // Ticks of the countdown's hide calls (the first 103 of each round arrives then).
  std::vector<std::int64_t> hides() const {
    std::vector<std::int64_t> out;
    for (auto [t, v] : countdowns)
      if (v == 0) out.push_back(t);
    return out;
  }
  const headless::BattleScene& scene() const { return hh.battle; }
  // Ticks of a figure's calls of op (figure named by name).
  std::vector<std::int64_t> ticks(std::string_view op, std::string_view part) const {
    std::vector<std::int64_t> out;
    for (const auto& e : hh.battle.entries(op, part)) out.push_back(e.tick);
    return out;
  }
};

}  // namespace qm::test
