// The task road over the local test server's gateway: a task listed by 10026, its NPC talk,
// its finish, the one-at-a-time reward windows and their claims, the claim results, and a
// second character that sees nothing of the first.
#include <gtest/gtest.h>

#include "account/account.h"
#include "model/char_data.h"
#include "quests/quest_test_world.h"
#include "scene/scene.h"

namespace qm {
namespace {

struct TaskRoad : ::testing::Test, test::QuestWorld {};

TEST_F(TaskRoad, TalkTaskFromTheNpcMarkToTheClaimedReward) {
  status(1001, 0, 1);
  ASSERT_TRUE(q.st.fontMainTable);
  EXPECT_EQ(q.st.fontMainTable->taskId, 1001);
  EXPECT_EQ(q.st.fontMainTable->target, 1);
  EXPECT_EQ(q.QMGetCurTask(), 1001);
  EXPECT_EQ(icon8(), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"accept 1001", "guide 1001 0", "npc+ 1001 20001"}));
  EXPECT_EQ(hh.task_events, (std::vector<std::string>{"start 70001 1001"}));
  EXPECT_EQ(q.QMNpcGetTaskNpc(20001), (std::vector<std::int64_t>{1001}));

  // Touching another NPC reports nothing; the target NPC reports the talk.
  q.QMFinishNPCTalk(1001, 20000);
  EXPECT_TRUE(w.sent(1019).empty());
  q.QMFinishNPCTalk(1001, 20001);
  w.frame();
  EXPECT_TRUE(
      w.received(1019, {{"charId", Value(kMe)}, {"npcId", Value(20001)}, {"status", Value(1)}}));

  // Progress, then the finish: outside the game scene no window opens.
  L.g.globalBeInGameScene = false;
  status(1001, 1, 10);
  EXPECT_EQ(q.st.fontMainTable->state, 1);
  finished(1001);
  for (int i = 0; i < 5; ++i) w.frame();
  EXPECT_EQ(window(), 0);
  L.g.globalBeInGameScene = true;
  ASSERT_TRUE(w.run_until([&] { return window() != 0; }));
  EXPECT_TRUE(s.shown(window()));
  EXPECT_EQ(window_height(), 280);  // no items for the talk task
  EXPECT_GT(s.first_by_text("[主]初入江湖(已完成)", window()), 0);

  w.clear_sent();
  ASSERT_TRUE(accept());
  EXPECT_EQ(window(), 0);
  w.frame();
  EXPECT_TRUE(w.received(10011, {{"taskId", Value(1001)}, {"memId", Value(-1)}}));
  claim_reply(1001, -1, 0);
  EXPECT_FALSE(q.st.fontMainTable);
  EXPECT_TRUE(q.st.taskTable.empty());
  EXPECT_EQ(icon8(), 0);
  EXPECT_FALSE(q.st.taskShowTaskId);
}

TEST_F(TaskRoad, WindowSizeFollowsTheItemsOfThePlayersClass) {
  // 1002 gives one equipment item to each class.
  status(1002, 2, 10);
  finished(1002);
  ASSERT_TRUE(w.run_until([&] { return window() != 0; }));
  EXPECT_EQ(window_height(), 380);
  EXPECT_EQ(s.find_by_picture("public_iconbox.png", window()).size(), 1u);
  EXPECT_EQ(q.finished_height_cut({1002, -1, {}}), 0);
  L.golbalCharData().classId = 0;  // a class that has no items
  EXPECT_EQ(q.finished_height_cut({1002, -1, {}}), 100);
  EXPECT_EQ(q.finished_height_cut({3001, -2, {}}), 100);
  EXPECT_EQ(q.finished_height_cut({4001, 7, 3}), 150);
}

TEST_F(TaskRoad, ThreeFinishesOpenThreeWindowsOneAfterAnother) {
  status(1001, 1, 10);
  status(2001, 1, 10);
  status(3002, 1, 10, -2);
  finished(1001);
  finished(2001);
  finished(3002);
  w.clear_sent();
  std::vector<std::int64_t> claimed;
  for (int i = 0; i < 3; ++i) {
    // Each entry of the pop-up queue waits for the window before it to close.
    ASSERT_TRUE(w.run_until([&] { return window() != 0; })) << "window " << i + 1;
    EXPECT_EQ(w.sent(10011).size(), static_cast<std::size_t>(i));
    ASSERT_TRUE(accept());
    w.frame();
    auto got = w.sent(10011);
    ASSERT_EQ(got.size(), static_cast<std::size_t>(i + 1));
    claimed.push_back(got.back().i("taskId"));
  }
  EXPECT_EQ(claimed, (std::vector<std::int64_t>{1001, 2001, 3002}));
  EXPECT_EQ(w.sent(10011).back().i("memId"), -2);
  EXPECT_EQ(window(), 0);
  EXPECT_EQ(q.st.taskProtDequeLen, 0);
  EXPECT_EQ(q.st.taskProtDequeIndex, 1);
  EXPECT_TRUE(L.ui.deque().UIdequeDataTable.empty());
}

TEST_F(TaskRoad, AWindowLeftOpenLetsThePopUpQueueGoOnAndTheNextOpensAtItsClose) {
  status(1001, 1, 10);
  status(2001, 1, 10);
  finished(1001);
  finished(2001);
  ASSERT_TRUE(w.run_until([&] { return window() != 0; }));
  const int first = window();
  // After the pop-up queue's limit the second finish reaches the task-complete queue while
  // the first window stays open.
  ASSERT_TRUE(w.run_until([&] { return q.st.taskProtDequeLen == 2; }, 100, 200));
  EXPECT_EQ(window(), first);
  EXPECT_TRUE(s.shown(first));
  w.clear_sent();
  ASSERT_TRUE(accept());
  EXPECT_NE(window(), 0);  // the second at once, in the same touch
  EXPECT_NE(window(), first);
  w.frame();
  EXPECT_EQ(w.sent(10011).size(), 1u);
  ASSERT_TRUE(accept());
  w.frame();
  EXPECT_EQ(w.sent(10011).size(), 2u);
  EXPECT_EQ(window(), 0);
}

TEST_F(TaskRoad, ADuplicateFinishGivesOneWindowAndOneClaim) {
  status(1001, 1, 10);
  finished(1001);
  finished(1001);
  ASSERT_TRUE(w.run_until([&] { return window() != 0; }));
  for (int i = 0; i < 10; ++i) w.frame();
  EXPECT_EQ(q.st.taskProtDequeLen, 1);
  w.clear_sent();
  ASSERT_TRUE(accept());
  for (int i = 0; i < 10; ++i) w.frame();
  EXPECT_EQ(window(), 0);
  EXPECT_EQ(w.sent(10011).size(), 1u);
}

TEST_F(TaskRoad, AFailedClaimShowsItsTextAndKeepsTheLists) {
  status(1001, 1, 10);
  status(2001, 0, 1);
  const auto before = q.st.taskTable.size();
  struct Case {
    std::int64_t result;
    const char* text;
  };
  for (Case c : {Case{1, "没有该任务"}, Case{2, "任务状态错误"}, Case{3, "已经有悬赏任务在"},
                 Case{9, "error"}}) {
    s.toasts.clear();
    claim_reply(1001, -1, c.result);
    ASSERT_FALSE(s.toasts.empty()) << c.result;
    EXPECT_EQ(s.toasts.back().text, c.text);
    EXPECT_TRUE(q.st.fontMainTable);
    EXPECT_EQ(q.st.taskTable.size(), before);
    EXPECT_EQ(q.st.fontBranchTable.size(), 1u);
  }
}

TEST_F(TaskRoad, StatusRulesOfTheStateMachine) {
  // A closed main task only becomes the current task.
  status(1003, 0, 40);
  EXPECT_EQ(q.QMGetCurTask(), 1003);
  EXPECT_FALSE(q.st.fontMainTable);
  // A second status of a listed branch task updates it without a second story or guide call.
  status(2002, 0, 1);
  calls.clear();
  status(2002, 2, 1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(q.st.fontBranchTable.begin()->second.state, 2);
  EXPECT_EQ(q.st.taskTable.begin()->second.nowNum, 2);
  // A finished task is listed without its acceptance story.
  calls.clear();
  status(2001, 1, 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"guide 2001 0"}));
  // A new main task replaces the main row; the earlier one's entry stays until claimed.
  status(1001, 0, 1);
  status(1002, 0, 1);
  EXPECT_EQ(q.st.fontMainTable->taskId, 1002);
  EXPECT_TRUE(q.getTaskTableByTaskId(1001));
  // A receivable reward task of no known row is not listed; a count out of range changes
  // nothing.
  status(4001, 0, 0, 55);
  EXPECT_TRUE(q.st.fontRewardsTable.empty());
  status(2002, -5, 1);
  EXPECT_EQ(q.st.fontBranchTable.begin()->second.state, 2);
  // Ids without a row are ignored.
  status(1999, 0, 1);
  EXPECT_EQ(q.st.fontMainTable->taskId, 1002);
}

TEST_F(TaskRoad, ADailyFinishWhileTheTaskWindowIsOpenQueuesNoWindow) {
  status(3001, 3, 10, -2);
  q.st.winShow = true;
  calls.clear();
  finished(3001);
  for (int i = 0; i < 5; ++i) w.frame();
  EXPECT_EQ(window(), 0);
  EXPECT_EQ(q.st.taskProtDequeLen, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"guide 3001 1"}));
}

TEST_F(TaskRoad, ATalkFinishEndsTheNpcRoleOnlyWhenTheNpcStandsInTheScene) {
  status(1001, 1, 10);
  calls.clear();
  finished(1001);
  EXPECT_EQ(calls, (std::vector<std::string>{"guide 1001 1"}));
  std::vector<std::string> marks;
  q.neighbours._get_scene_npc = [](std::int64_t npc) -> std::optional<int> {
    if (npc == 20001) return 501;
    return std::nullopt;
  };
  q.neighbours.QMNPCSetIshaveDialog = [&](int figure, bool on) {
    marks.push_back(std::to_string(figure) + (on ? " on" : " off"));
  };
  calls.clear();
  status(1006, 1, 10);
  calls.clear();
  finished(1006);
  EXPECT_EQ(marks, (std::vector<std::string>{"501 off"}));
  EXPECT_EQ(calls, (std::vector<std::string>{"npc- 20001", "guide 1006 1"}));
  ASSERT_TRUE(w.run_until([&] { return window() != 0; }));
  EXPECT_EQ(L.ui.deque().UIdequeDataTable.size(), 2u);
}

TEST_F(TaskRoad, ARewardTaskIsListedByItsInstanceAndGivenUp) {
  q.neighbours.reward_task_row = [](std::int64_t id) -> std::optional<quests::RewardTaskInfo> {
    if (id != 4001) return std::nullopt;
    return quests::RewardTaskInfo{"除妖", "击败[n]只<target>，共[n]只", 4, {}, "", ""};
  };
  w.deliver(10026, {{"taskId", Value(4001)},
                    {"memId", Value(77)},
                    {"taskTgtCntCalc", Value(0)},
                    {"taskRandTgt", Value(24999)},
                    {"taskRandTgtCnt", Value(5)},
                    {"taskColor", Value(3)},
                    {"taskStat", Value(1)}});
  ASSERT_EQ(q.st.fontRewardsTable.size(), 1u);
  const auto& row = q.st.fontRewardsTable.begin()->second;
  EXPECT_EQ(row.memId, 77);
  EXPECT_EQ(row.target, 5);
  EXPECT_EQ(row.desc, "击败[n]只24999，共[n]只");
  EXPECT_EQ(row.targetDesc, "击败5只24999，共5只");
  EXPECT_EQ(icon8(), 1);
  // Give-up of another instance changes nothing; of this one removes it.
  w.deliver(10022, {{"taskId", Value(4001)}, {"memId", Value(78)}, {"result", Value(0)}});
  EXPECT_EQ(q.st.fontRewardsTable.size(), 1u);
  w.deliver(10022, {{"taskId", Value(4001)}, {"memId", Value(77)}, {"result", Value(2)}});
  EXPECT_EQ(q.st.fontRewardsTable.size(), 1u);
  w.deliver(10022, {{"taskId", Value(4001)}, {"memId", Value(77)}, {"result", Value(0)}});
  EXPECT_TRUE(q.st.fontRewardsTable.empty());
  EXPECT_TRUE(q.st.taskTable.empty());
  EXPECT_EQ(icon8(), 0);
}

TEST_F(TaskRoad, AnotherCharacterStartsFromEmptyListsAndNoWindow) {
  status(1001, 1, 10);
  status(2001, 0, 1);
  finished(1001);
  ASSERT_TRUE(w.run_until([&] { return window() != 0; }));
  const int old = window();
  w.clear_sent();
  L.g.globalCharId = kMe + 1;
  L.account.handover.QMDoSomethingWhenGameStart();
  EXPECT_FALSE(s.exists(old));
  EXPECT_EQ(window(), 0);
  EXPECT_FALSE(q.st.fontMainTable);
  EXPECT_TRUE(q.st.fontBranchTable.empty());
  EXPECT_TRUE(q.st.taskTable.empty());
  EXPECT_EQ(q.st.taskProtDequeLen, 0);
  EXPECT_EQ(icon8(), 0);
  EXPECT_EQ(q.QMGetCurTask(), quests::kNoCurTask);
  for (int i = 0; i < 5; ++i) w.frame();
  EXPECT_TRUE(w.sent(10011).empty());  // the old character's reward is not claimed
}

TEST_F(TaskRoad, OnlyTheStateMachinesClaimHandlerRunsForTheClaimReply) {
  // A handler the reward board might register for 10021 during start-up is replaced.
  const auto* h = L.net.QMProtGetHandler(10021);
  ASSERT_TRUE(h && *h);
  status(1001, 1, 10);
  s.toasts.clear();
  claim_reply(1001, -1, 0);
  EXPECT_TRUE(s.toasts.empty());  // not the plain result text
  EXPECT_FALSE(q.st.fontMainTable);
}

// The story manager of the walking scene, not a recorder: a finished task's end words play
// first, and its reward window opens only once the last page is through.
TEST_F(TaskRoad, AFinishedTasksEndWordsPlayBeforeItsRewardWindow) {
  q.neighbours.QMStoryManagerAcceptTask = [this](std::int64_t t) {
    L.scene.QMStoryManagerAcceptTask(t);
  };
  status(1001, 0, 1);
  w.frame();
  status(1001, 1, 10);
  finished(1001);
  ASSERT_TRUE(w.run_until([&] { return L.scene.plot.playing; }));
  const int line = s.first_by_text("少侠，池中那位是我的姐姐。");
  ASSERT_GT(line, 0);
  EXPECT_TRUE(s.shown(line));
  for (int i = 0; i < 5; ++i) w.frame();
  EXPECT_EQ(window(), 0) << "the window waits behind the story";
  for (int page = 0; page < 5 && L.scene.plot.playing; ++page) {
    auto next = s.find_by_handler("QMClickPlot");
    ASSERT_FALSE(next.empty());
    ASSERT_TRUE(s.touch(next.back()));
    w.frame();
  }
  EXPECT_FALSE(L.scene.plot.playing);
  ASSERT_TRUE(w.run_until([&] { return window() != 0; }));
  EXPECT_GT(s.first_by_text("[主]初入江湖(已完成)", window()), 0);
  w.clear_sent();
  ASSERT_TRUE(accept());
  w.frame();
  EXPECT_TRUE(w.received(10011, {{"taskId", Value(1001)}, {"memId", Value(-1)}}));
}

}  // namespace
}  // namespace qm
