// The test server's quests against a running logic over loopback: a talk task listed, talked,
// finished and claimed, the chain going on to a kill task counted by won battles, and the
// claim and give-up answers for what a character does not hold.
#include "devserver/quests.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "account/account.h"
#include "quests/quest_test_world.h"
#include "quests/task_data.h"
#include "quests/task_window_screens.h"
#include "testsupport/touch.h"

namespace qm {
namespace {

struct QuestServer : ::testing::Test, test::QuestWorld {
  devserver::QuestService server;
  QuestServer() {
    server.serve_on(w.gateway(), [](int) { return std::optional<std::int64_t>(kMe); });
  }
  void command(const std::string& c) { ASSERT_FALSE(server.command(w.gateway(), c)) << c; }
  bool until(const std::function<bool()>& f) { return w.run_until(f, 300, 16); }
};

TEST_F(QuestServer, TalkTaskThenTheKillTaskThatFollows) {
  command("tasks");
  ASSERT_TRUE(until([&] { return q.QMTaskGetMainTaskId() == 1001; }));
  EXPECT_EQ(icon8(), 1);
  q.QMFinishNPCTalk(1001, 20001);
  ASSERT_TRUE(until([&] { return window() != 0; }));
  EXPECT_EQ(server.tasks_of(kMe)[1001].stat, 10);
  ASSERT_TRUE(accept());
  ASSERT_TRUE(until([&] { return q.QMTaskGetMainTaskId() == 1002; }));
  EXPECT_EQ(server.claimed_of(kMe), (std::vector<std::int64_t>{1001}));
  EXPECT_EQ(q.st.taskTable.size(), 1u);

  // A battle without the task's monster counts for nothing.
  server.battle_won(w.gateway(), 0, {24044});
  for (int i = 0; i < 10; ++i) w.frame();
  EXPECT_EQ(server.tasks_of(kMe)[1002].count, 0);
  server.battle_won(w.gateway(), 0, {24001, 24044});
  ASSERT_TRUE(until([&] { return q.st.fontMainTable->state == 1; }));
  EXPECT_EQ(window(), 0);
  server.battle_won(w.gateway(), 0, {24001});
  ASSERT_TRUE(until([&] { return window() != 0; }));
  EXPECT_EQ(window_height(), 380);  // the class's equipment
  ASSERT_TRUE(accept());
  ASSERT_TRUE(until([&] { return q.QMTaskGetMainTaskId() == 1003; }));
}

// As the game server does, the test server gives a new character the first main task as it
// enters, and a character that played before its tasks as they stand; a task of the chain
// whose row asks a higher level waits for it.
TEST_F(QuestServer, TheChainGoesOnAsTheLevelAllows) {
  int level = 1;
  server.level_of = [&](int) { return level; };
  server.entered(w.gateway(), 0);
  ASSERT_TRUE(until([&] { return q.QMTaskGetMainTaskId() == 1001; }));
  EXPECT_EQ(q.st.fontMainTable->state, 0);

  command("task-give 1007");
  command("task-finish 1007");
  ASSERT_TRUE(until([&] { return server.tasks_of(kMe)[1007].stat == 10; }));
  q.QMSendAcceptRewards({1007, -1, {}});
  ASSERT_TRUE(until([&] { return server.claimed_of(kMe).size() == 1; }));
  for (int i = 0; i < 10; ++i) w.frame();
  // 1008 asks level 5.
  EXPECT_FALSE(server.tasks_of(kMe).count(1008));
  server.entered(w.gateway(), 0);
  for (int i = 0; i < 10; ++i) w.frame();
  EXPECT_FALSE(server.tasks_of(kMe).count(1008));
  level = 5;
  server.level_reached(w.gateway(), 0, 5);
  ASSERT_TRUE(until([&] { return q.QMTaskGetMainTaskId() == 1008; }));
  // Given once: the next level gives nothing again.
  const std::size_t listed = q.st.taskTable.size();
  server.level_reached(w.gateway(), 0, 6);
  for (int i = 0; i < 10; ++i) w.frame();
  EXPECT_EQ(q.st.taskTable.size(), listed);
}

TEST_F(QuestServer, ClaimsAndGiveUpsOfWhatTheCharacterDoesNotHold) {
  command("task-give 2001");
  ASSERT_TRUE(until([&] { return !q.st.fontBranchTable.empty(); }));
  s.toasts.clear();
  q.QMSendAcceptRewards({2001, -1, {}});  // not finished yet
  ASSERT_TRUE(until([&] { return !s.toasts.empty(); }));
  EXPECT_EQ(s.toasts.back().text, "任务状态错误");
  s.toasts.clear();
  q.QMSendAcceptRewards({2999, -1, {}});
  ASSERT_TRUE(until([&] { return !s.toasts.empty(); }));
  EXPECT_EQ(s.toasts.back().text, "没有该任务");
  EXPECT_EQ(q.st.fontBranchTable.size(), 1u);
  L.net.send(10012, {{"taskId", Value(4001)}, {"memId", Value(5)}});
  ASSERT_TRUE(until([&] { return !w.sent(10012).empty(); }));
  EXPECT_TRUE(server.command(w.gateway(), "task-give 4001"));  // no static row
  EXPECT_TRUE(server.command(w.gateway(), "task-finish 2002"));
  command("task-legacy 2001 1 1");
  ASSERT_TRUE(until([&] { return q.st.fontBranchTable.begin()->second.state == 1; }));
}

// The tracker follows the chain as the server gives it: a claim whose next task arrives right
// after leaves the tracker standing, or brings it back with the new row, even at a level its row
// does not pass (the row's own test of what follows); the chain's last task, which leads to
// nothing, slides it away; a tracker the player hid stays hidden when rows come.
TEST_F(QuestServer, TheTrackerStandsWhileTheChainGivesTheNextTask) {
  L.account.screens.remove_login_screen();  // as the login road ends
  L.golbalCharData().lv = 1;
  hh.tasks.build();
  TaskTracker& t = L.taskScreens.tracker;
  auto rows = [&] { return hh.tasks.rows(); };
  auto slid = [&](double x) { return until([&] { return hh.tasks.panel_x() == x; }); };
  auto claim = [&](std::int64_t id) {
    command("task-finish " + std::to_string(id));
    ASSERT_TRUE(until([&] { return window() != 0; }));
    ASSERT_TRUE(accept());
    ASSERT_TRUE(until([&] { return !server.tasks_of(kMe).count(id); }));
  };

  // The last task of the chain leads to nothing: its claim slides the tracker away for good.
  command("task-give 1013");
  ASSERT_TRUE(until([&] { return rows().size() == 1; }));
  // Made while there was no row, it started hidden: the row brings it in.
  ASSERT_TRUE(slid(0));
  claim(1013);
  ASSERT_TRUE(until([&] { return rows().empty(); }));
  ASSERT_TRUE(slid(-450));
  for (int i = 0; i < 40; ++i) w.frame();
  EXPECT_FALSE(t.shown);

  // A task that leads on: its next row, a moment after its claim, has the tracker standing.
  command("task-give 1001");
  ASSERT_TRUE(until([&] { return rows().size() == 1; }));
  ASSERT_TRUE(slid(0));
  claim(1001);
  ASSERT_TRUE(until([&] { return rows() == std::vector<std::string>{"[主]山贼作乱(未完成)"}; }));
  ASSERT_TRUE(slid(0));
  for (int i = 0; i < 40; ++i) w.frame();
  EXPECT_TRUE(t.shown);

  // Hidden by the player's hand, the tracker stays hidden when rows come.
  ASSERT_TRUE(test::finger(s, hh.tasks.hand));
  ASSERT_TRUE(slid(-450));
  command("task-give 2001");
  ASSERT_TRUE(until([&] { return rows().size() == 2; }));
  for (int i = 0; i < 40; ++i) w.frame();
  EXPECT_FALSE(t.shown);
  EXPECT_EQ(hh.tasks.panel_x(), -450);
}

// Every task of the content, given on its own, is brought to its target as a player would:
// a talk at its NPC, battles won against its monster, or against the monster its text says
// holds what it collects.
TEST_F(QuestServer, EveryTaskOfTheContentCanBeFinished) {
  std::vector<const quests::TaskRow*> rows;
  for (const quests::TaskRow& r : quests::data_task_rows()) rows.push_back(&r);
  for (const quests::TaskRow& r : quests::data_everydaytask_rows()) rows.push_back(&r);
  ASSERT_GE(rows.size(), 15u);
  for (const quests::TaskRow* r : rows) {
    const std::int64_t id = r->id;
    command("task-give " + std::to_string(id));
    ASSERT_TRUE(until([&] {
      return std::any_of(q.st.taskTable.begin(), q.st.taskTable.end(),
                         [&](const auto& e) { return e.second.taskId == id; });
    })) << id;
    ASSERT_TRUE(q.QMGetTargetByTaskId(id)) << id;
    const std::int64_t target = *q.QMGetTargetByTaskId(id);
    for (int i = 0; i < r->targetCount; ++i) {
      if (r->taskType == 1) {
        q.QMFinishNPCTalk(id, target);
      } else {
        server.battle_won(w.gateway(), 0, {target});
      }
      for (int f = 0; f < 3; ++f) w.frame();
    }
    ASSERT_TRUE(until([&] { return server.tasks_of(kMe)[id].stat == 10; }))
        << id << " " << r->name << " stands at " << server.tasks_of(kMe)[id].count;
  }
}

}  // namespace
}  // namespace qm
