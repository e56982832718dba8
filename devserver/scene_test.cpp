// The test server's scenes as a game server keeps them for a character's tasks, against a
// running logic over loopback: the tutorial played through by a player's touches alone (each
// task's tracker row, the stories, the reward windows, the battles its find-road leads to),
// every battle counting for the task it was found for, to its end in the city; a beaten monster
// a task still asks for standing again, and a dungeon's guide leading first to what the main
// task asks.
#include "devserver/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "devserver/battle.h"
#include "devserver/quests.h"
#include "model/char_data.h"
#include "quests/quests.h"
#include "quests/task_data.h"
#include "runtime/logic.h"
#include "scene/scene.h"
#include "testsupport/scene_battles.h"
#include "testsupport/touch.h"
#include "testsupport/world.h"

namespace qm {
namespace {

constexpr std::int64_t kMe = 7101;

struct TutorialScene : ::testing::Test {
  test::World w;
  Logic& L = w.L;
  headless::Screen& s = w.hh.screen;
  devserver::SceneService scene;
  devserver::QuestService quests;
  devserver::BattleService battle;
  // The enemies of each battle fought, and the main task it was fought for.
  struct Fought {
    std::int64_t task = 0;
    std::vector<std::int64_t> enemies;
  };
  std::vector<Fought> fought;

  void SetUp() override {
    ASSERT_TRUE(test::serve_scenes_and_battles(w, scene, battle, kMe, 100002));
    quests.serve_on(w.gateway(), [](int) { return std::optional<std::int64_t>(kMe); });
    // Wired as the main program's test server is.
    scene.follow_tasks(quests);
    battle.cast = [this, field = battle.cast](devserver::ScriptedBattle& b, std::int64_t actor) {
      field(b, actor);
      fought.push_back({q().QMTaskGetMainTaskId().value_or(0), b.monsters()});
    };
    battle.on_finished = [this](int conn, std::int64_t opponent, bool won) {
      if (!won) return;
      const auto beaten = scene.monster_beaten(conn, opponent);
      quests.battle_won(w.gateway(), conn, battle.running().monsters());
      scene.stand_wanted(w.gateway(), conn, beaten);
    };
    L.g.globalCharId = kMe;
    L.golbalCharData().liveStatus = 0;
    L.golbalCharData().lv = 1;
    L.golbalCharData().classId = 2;
    L.g.globalBeFinishLogin = true;
    L.scene.on_game_entered();
  }
  Quests& q() { return L.quests; }
  bool until(const std::function<bool()>& f, int frames = 600) {
    return w.run_until(f, frames, 50);
  }
  bool stands(std::int64_t templateId) {
    return until([&] {
      return L.g.globalFinishCreatedLeadChar && L.scene.state.globalCurSceneTempId == templateId &&
             w.hh.scene.leader() && !w.hh.loading_view_open;
    });
  }
  // The first shown control with that handler, or 0.
  int control(const char* handler) {
    for (int id : s.find_by_handler(handler)) {
      if (test::seen_part(s, id)) return id;
    }
    return 0;
  }
  // The tracker row of the main task.
  int main_row() {
    for (int id : s.find_by_handler("_onClickTaskIcon")) {
      for (int label : s.find_text_containing("[主]", id)) {
        if (label && test::seen_part(s, id)) return id;
      }
    }
    return 0;
  }
  // What a player does next: reads a story on, claims a finished task from its window, leaves
  // a battle's result, or touches the main task's row. False when nothing can be touched.
  bool next_touch() {
    for (const char* h : {"QMClickPlot", "QMAcceptRewards", "QMExitBat"}) {
      if (int id = control(h)) return test::finger(s, id);
    }
    if (L.g.globalBattling) return true;  // its rounds play by themselves
    if (int id = main_row()) return test::finger(s, id);
    return false;
  }
};

// A new character plays the tutorial by touches: every battle a task's find-road leads to counts
// for that task (no battle is fought in vain), and the claim of the tutorial's last task brings
// the character to the city with the chain's next task.
TEST_F(TutorialScene, PlayedByTouchesEveryBattleCountsAndItsEndIsTheCity) {
  ASSERT_TRUE(scene.enter_game(w.gateway(), 0));
  quests.entered(w.gateway(), 0);
  ASSERT_TRUE(stands(12000));
  ASSERT_TRUE(until([&] { return q().QMTaskGetMainTaskId() == 1001 && main_row() != 0; }));
  for (int i = 0; i < 300 && L.scene.state.globalCurSceneTempId != 14000; ++i) {
    ASSERT_TRUE(until([&] { return next_touch(); }, 300))
        << "nothing to touch with main task " << q().QMTaskGetMainTaskId().value_or(0);
    w.run_until([] { return false; }, 20, 50);
  }
  ASSERT_TRUE(stands(14000));
  ASSERT_TRUE(until([&] { return q().QMTaskGetMainTaskId() == 1008; }));
  EXPECT_TRUE(quests.claimed_of(kMe) ==
              (std::vector<std::int64_t>{1001, 1002, 1003, 1004, 1005, 1006, 1007}));

  // 1002 and 1003 twice each, 1005 three times, 1007's master once: no battle counted nothing.
  std::vector<std::int64_t> tasks;
  for (const Fought& f : fought) {
    tasks.push_back(f.task);
    const quests::TaskRow* row = quests::task_gettable(f.task);
    ASSERT_TRUE(row) << f.task;
    const std::vector<std::int64_t> wanted = devserver::counted_monsters(*row);
    EXPECT_TRUE(std::any_of(
        f.enemies.begin(), f.enemies.end(),
        [&](std::int64_t m) { return std::find(wanted.begin(), wanted.end(), m) != wanted.end(); }))
        << "a battle for " << f.task << " fought none of its monsters";
  }
  EXPECT_EQ(tasks, (std::vector<std::int64_t>{1002, 1002, 1003, 1003, 1005, 1005, 1005, 1007}));
}

// A monster a running task still counts comes back after its beating, as a new actor in the
// same place; once the task is done it stays gone. Entered anew, a dungeon's monsters are
// ordered for the guide with the main task's first.
TEST_F(TutorialScene, ABeatenMonsterATaskStillAsksForStandsAgain) {
  ASSERT_TRUE(scene.enter_game(w.gateway(), 0));
  ASSERT_FALSE(quests.command(w.gateway(), "task-give 1003"));
  const int conn = w.gateway().latest();
  auto standing = [&](std::int64_t group) {
    std::vector<devserver::SceneActor> out;
    for (const auto& a : scene.place(conn)->monsters)
      if (a.template_id == group) out.push_back(a);
    return out;
  };
  ASSERT_EQ(standing(22001).size(), 1u);
  const std::int64_t first = standing(22001).front().actor_id;
  auto beat = [&](std::int64_t actor) {
    const auto beaten = scene.monster_beaten(conn, actor);
    quests.battle_won(w.gateway(), conn, {24002});
    scene.stand_wanted(w.gateway(), conn, beaten);
  };
  beat(first);
  ASSERT_EQ(standing(22001).size(), 1u);
  const devserver::SceneActor again = standing(22001).front();
  EXPECT_NE(again.actor_id, first);
  EXPECT_EQ(std::pair(again.tx, again.ty), std::pair(50, 42));
  // The client is told of it, and shows it: its group's task has been reached.
  ASSERT_TRUE(stands(12000));
  ASSERT_TRUE(
      until([&] { return w.hh.scene.find(headless::FigureKind::Monster, again.actor_id); }));
  beat(again.actor_id);
  EXPECT_EQ(quests.tasks_of(kMe)[1003].stat, 10);
  EXPECT_TRUE(standing(22001).empty());

  // Entered anew with 1005 running, the gang its collecting fights leads the dungeon's order.
  ASSERT_FALSE(quests.command(w.gateway(), "task-give 1005"));
  ASSERT_TRUE(scene.rebuild(w.gateway(), conn));
  const auto& monsters = scene.place(conn)->monsters;
  ASSERT_FALSE(monsters.empty());
  const auto lead =
      std::min_element(monsters.begin(), monsters.end(),
                       [](const auto& a, const auto& b) { return a.index < b.index; });
  EXPECT_EQ(lead->template_id, 22002);
}

}  // namespace
}  // namespace qm
