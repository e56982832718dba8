// The task model and the queries: id blocks, static rows and rewards, the default task, the
// current task, targets and the text marks.
#include <gtest/gtest.h>

#include "quests/quest_test_world.h"

namespace qm {
namespace {

using quests::TaskKind;

// The ids sit on and just beside the block borders, where an off-by-one in a comparison would
// show. Branch has two blocks, so 5001 and 5999 are tried as well as 2999.
TEST(TaskKinds, BlocksIncludeBothBounds) {
  struct Case {
    std::int64_t id;
    TaskKind kind;
  };
  for (Case c :
       {Case{1000, TaskKind::none}, Case{1001, TaskKind::main}, Case{1999, TaskKind::main},
        Case{2000, TaskKind::none}, Case{2999, TaskKind::branch}, Case{3000, TaskKind::none},
        Case{3999, TaskKind::daily}, Case{4000, TaskKind::none}, Case{4999, TaskKind::reward},
        Case{5000, TaskKind::none}, Case{5001, TaskKind::branch}, Case{5999, TaskKind::branch},
        Case{6000, TaskKind::none}}) {
    EXPECT_EQ(quests::task_kind(c.id), c.kind) << c.id;
  }
  // 4001 lies inside the reward block and so has a kind, yet no static row; the main and daily ids
  // next to it have both.
  EXPECT_EQ(quests::task_gettable(4001), nullptr);
  EXPECT_NE(quests::task_gettable(1001), nullptr);
  EXPECT_NE(quests::task_gettable(3001), nullptr);
}

TEST(TaskRows, TheFirstMainRowsAreTheGamesOwn) {
  const auto* a = quests::data_task_row(1001);
  const auto* b = quests::data_task_row(1002);
  const auto* c = quests::data_task_row(1003);
  // An ASSERT ends the test here, before a missing row could be dereferenced below.
  ASSERT_TRUE(a && b && c);
  for (const auto* r : {a, b, c}) {
    EXPECT_EQ(r->taskCatalog, quests::CATALOG_MAIN_TASK) << r->id;
    // 1 and 999 are the defaults of TaskRow, so this holds as long as the three rows set no level
    // of their own.
    EXPECT_EQ(r->minLevel, 1) << r->id;
    EXPECT_EQ(r->maxLevel, 999) << r->id;
  }
  EXPECT_EQ(a->taskType, 1);
  EXPECT_EQ(a->target, (std::vector<std::int64_t>{20001}));
  EXPECT_EQ(a->targetCount, 1);
  EXPECT_EQ(a->branchTasks, (std::vector<int>{1002}));
  EXPECT_EQ(b->taskType, quests::CONST_TASK_TYPE_KILL_MONSTER);
  EXPECT_EQ(b->target, (std::vector<std::int64_t>{24001}));
  EXPECT_EQ(b->targetCount, 2);
  // One equipment piece for each class, in the carried form {id, 2, count, 10000}.
  for (const auto* items : {&b->rewardItems1, &b->rewardItems2, &b->rewardItems3}) {
    // The size has to be asserted before front() is called, which is undefined on an empty vector.
    ASSERT_EQ(items->size(), 1u);
    EXPECT_GE(items->front().id, 38000);
    EXPECT_LE(items->front().id, 39999);
    EXPECT_EQ(items->front().second, 2);
    EXPECT_EQ(items->front().fourth, 10000);
  }
  EXPECT_EQ(c->taskType, quests::CONST_TASK_TYPE_KILL_MONSTER);
  EXPECT_EQ(c->target, (std::vector<std::int64_t>{24002}));
  EXPECT_EQ(c->targetCount, 2);
  ASSERT_EQ(c->startBattleWords.size(), 1u);
  // The outer front() is the first binding and the inner one its key; the plot ids come after it.
  EXPECT_EQ(c->startBattleWords.front().front(), 22001);
}

// The expected targets and daily rewards below rest on a class 2 character at level 10. Each test
// gets a fresh fixture, so rows and slots set in one do not reach the next.
struct Queries : ::testing::Test, test::QuestWorld {
  Queries() : QuestWorld(2) {}
};

TEST_F(Queries, RewardsByClassAndKind) {
  auto [items, n] = q.QMGetTaskRewards(1002, 2);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(items[0].id, 38002);
  EXPECT_EQ(q.QMGetTaskRewards(1002, 1).first[0].id, 38001);
  // Task 1001 fills none of the four item lists, so the count is 0 although it does give exp and
  // gold.
  EXPECT_EQ(q.QMGetTaskRewards(1001, 2).second, 0);
  EXPECT_EQ(q.QMGetTaskRewards(1004, 3).second, 1);  // common items only
  auto main = q.QMGetTaskRewardsBytaskId(1002);
  ASSERT_TRUE(main);
  EXPECT_EQ(main->exp, 1200);
  EXPECT_EQ(main->soul, 10);
  auto daily = q.QMGetTaskRewardsBytaskId(3001);  // level 10: 1000, 500, 100 times 2, 1, 1
  ASSERT_TRUE(daily);
  EXPECT_EQ(daily->exp, 2000);
  EXPECT_EQ(daily->money, 500);
  EXPECT_EQ(daily->soul, 100);
  // A reward id has no static row, so this query gives nothing for it; its figures come from the
  // two formulas below.
  EXPECT_FALSE(q.QMGetTaskRewardsBytaskId(4001));
  // The reward task formulas read the board's level table; a level without a row gives 0.
  EXPECT_EQ(q.QMTaskExCalcRewardTaskExp(999, 3), 0);
  q.neighbours.reward_level = [](std::int64_t lv) -> std::optional<quests::RewardLevelInfo> {
    if (lv != 10) return std::nullopt;
    return quests::RewardLevelInfo{40, 25};
  };
  // The level row is multiplied by the colour: 40 times 3 is 120 exp, and 25 times 3 is 75 gold.
  EXPECT_EQ(q.QMTaskExCalcRewardTaskExp(10, 3), 120);
  EXPECT_EQ(q.QMTaskExCalcRewardTaskGold(10, 3), 75);
  EXPECT_EQ(q.QMTaskExCalcRewardTaskGold(11, 3), 0);
  // An id without a known monster name comes back as its own digits.
  EXPECT_EQ(q.QMTaskExGetMonsterNameById(987654), "987654");
}

TEST_F(Queries, DefaultTaskAndCurrentTask) {
  EXPECT_FALSE(q.QMGetDefaultTaskId());
  EXPECT_EQ(q.QMGetCurTask(), quests::kNoCurTask);
  // Asked twice on purpose: the first query on an empty list must not leave a current task behind.
  EXPECT_EQ(q.QMGetCurTask(), quests::kNoCurTask);
  status(3001, 0, 1, -2);
  // With only a daily task listed, that one is the default; the steps below show branch rows going
  // before it and the main row before both.
  EXPECT_EQ(q.QMGetDefaultTaskId()->first, 3001);
  status(2001, 0, 1);
  status(2002, 0, 1);
  // The branch row at position 1 goes: the default is the one at position 2.
  q.st.fontBranchTable.erase(1);
  EXPECT_EQ(q.QMGetDefaultTaskId()->first, 2002);
  status(1001, 0, 1);
  // The main task wins although it was listed last, and its instance id is the -1 shared by main
  // and branch tasks.
  EXPECT_EQ(*q.QMGetDefaultTaskId(), (std::pair<std::int64_t, std::int64_t>{1001, -1}));
  EXPECT_EQ(q.QMGetCurTask(), 1001);
  EXPECT_EQ(q.QMTaskGetMainTaskId(), 1001);
  // Story tasks are the main row and the remaining branch row 2002. The total of 3 adds the daily
  // 3001; the erased 2001 counts in neither.
  EXPECT_EQ(q.QMGetStoryCount(), 2);
  EXPECT_EQ(q.QMGetTaskCount(), 3);
  // The task window opens on the tab of the task last listed.
  EXPECT_EQ(q.st.taskTableId, 1);
  // Choosing a task also moves the tab: a daily id gives 2 and a reward id gives 3, with the
  // instance id kept beside it.
  q.QMSetCurTaskPage(3001, -2);
  EXPECT_EQ(q.st.taskTableId, 2);
  q.QMSetCurTaskPage(4001, 9);
  EXPECT_EQ(q.st.taskTableId, 3);
  EXPECT_EQ(q.st.taskMemId, 9);
}

TEST_F(Queries, TargetsByTypeAndClass) {
  EXPECT_EQ(q.QMGetTargetByTaskId(1001), 20001);
  // Type 3: the first monster among the marks, past an item mark.
  EXPECT_EQ(q.QMGetTargetByTaskId(2002), 24100);
  // 1999 and 4999 lie inside their blocks but have no row, so the result is empty and not a
  // made-up id.
  EXPECT_FALSE(q.QMGetTargetByTaskId(1999));
  EXPECT_FALSE(q.QMGetTargetByTaskId(4999));
  q.neighbours.reward_task_row = [](std::int64_t) -> std::optional<quests::RewardTaskInfo> {
    return quests::RewardTaskInfo{"", "", 1, {20001, 20002, 21999}, "", ""};
  };
  EXPECT_EQ(q.QMGetTargetByTaskId(4002), 20002);  // class 2 takes the second
  q.neighbours.reward_task_row = [](std::int64_t) -> std::optional<quests::RewardTaskInfo> {
    return quests::RewardTaskInfo{"", "", 3, {30001}, "取<30001>", ""};
  };
  EXPECT_EQ(q.QMGetTargetByTaskId(4002), 30001);  // no monster mark: the row's target
  // These types lead to a fixed NPC whatever the row says, which is why the target is the dummy 1.
  // The first element names std::pair so that the list's type can be deduced; the others then need
  // only braces.
  for (auto [type, npc] :
       {std::pair{16, 20008}, {23, 20005}, {24, 20005}, {47, 20005}, {20, 20004}, {45, 20004}}) {
    // The init-capture gives the stored function its own copy of the type.
    q.neighbours.reward_task_row = [type = type](std::int64_t) {
      return std::optional<quests::RewardTaskInfo>(
          quests::RewardTaskInfo{"", "", type, {1}, "", ""});
    };
    EXPECT_EQ(q.QMGetTargetByTaskId(4003), npc) << type;
  }
}

TEST_F(Queries, MarksBecomeNamesAndTheCountMarkSplits) {
  struct Case {
    const char* in;
    const char* out;
  };
  // In a mark with several parts class 2 takes the second, so <24000_x> becomes x, which stays as
  // text because it is no number. An id without a name keeps its digits, and a mark that is never
  // closed is left as it stands.
  for (Case c : {Case{"与<20001>交谈", "与池中女子交谈"},
                 Case{"击败<24000_24001_25999>", "击败山贼头目"},  // class 2
                 Case{"<24000_x>", "x"}, Case{"<24000>", "山贼"}, Case{"<word>", "word"},
                 Case{"<11500>层", "11500层"}, Case{"<20000>", "20000"},
                 Case{"取<38001>与<13001", "取新手布帽与<13001"}, Case{"无标记", "无标记"},
                 Case{"<12000>", "教学关卡"}}) {
    EXPECT_EQ(q.QMAnalysisStr(c.in), c.out) << c.in;
  }
  // The count mark itself is dropped, and the text before and after it is returned. Without a
  // complete pair of braces there is no result.
  auto split = Quests::QMGetState("击败山贼{2}只");
  ASSERT_TRUE(split);
  EXPECT_EQ(split->first, "击败山贼");
  EXPECT_EQ(split->second, "只");
  EXPECT_FALSE(Quests::QMGetState("无计数"));
  EXPECT_FALSE(Quests::QMGetState("只有{左"));
}

TEST_F(Queries, BattleSessionAndFindRoadContinuation) {
  int nexts = 0;
  std::string played;
  q.neighbours.openPlotSession = [&](const std::string& plot, std::function<void()> next, int) {
    played = plot;
    next();
  };
  // An empty plot must still run the continuation, but without opening the plot window; otherwise
  // the flow waiting on it would stop.
  q.QMBattleSession(
      "", [&] { ++nexts; }, 1);
  EXPECT_EQ(nexts, 1);
  EXPECT_TRUE(played.empty());
  q.QMBattleSession(
      "5001|5002", [&] { ++nexts; }, 1);
  EXPECT_EQ(played, "5001|5002");
  EXPECT_EQ(nexts, 2);
  std::vector<std::string> went;
  q.neighbours.QMFindRoadFunctionEx = [&](std::int64_t t) { went.push_back(std::to_string(t)); };
  q.neighbours.QMHelperBackToCityDo = [&] { went.push_back("helper"); };
  // The walking flag is not set yet, so this call falls to the helper. The second call finds the
  // flag and the current task 1002, walks there and clears the flag. The order in went proves
  // both.
  q.QMGoingToFindRoad();
  q.QMSetCurTaskPage(1002, -1);
  q.QMSetTaskIsFindRoading(true);
  q.QMGoingToFindRoad();
  EXPECT_FALSE(q.QMGetTaskIsFindRoading());
  EXPECT_EQ(went, (std::vector<std::string>{"helper", "1002"}));
}

}  // namespace
}  // namespace qm
