// The legacy task pushes: list rows, progress through the table text reader, commits and the
// status line of the open task window.
#include <gtest/gtest.h>

#include "quests/quest_test_world.h"

namespace qm {
namespace {

// Records each status line the hook receives as the task id, a space and the text, with " done"
// added when the flag is set, so a test can compare whole lines in order.
struct Legacy : ::testing::Test, test::QuestWorld {
  std::vector<std::string> lines;
  Legacy() {
    q.neighbours.testModify = [this](quests::TaskListRow& row, const std::string& line, bool done) {
      lines.push_back(std::to_string(row.taskId) + " " + line + (done ? " done" : ""));
    };
  }
};

TEST_F(Legacy, ListPushesAddRowsAndProgressUpdatesThem) {
  // The "bad" entry adds no row. Rows are numbered from 1 in the order of the text, so 2001 gets
  // position 1 and 2002 position 2.
  w.deliver(1001, {{"taskIds", Value("2001,2002|bad")}});
  ASSERT_EQ(q.st.fontBranchTable.size(), 2u);
  EXPECT_EQ(q.st.fontBranchTable[1].taskId, 2001);
  EXPECT_EQ(q.st.fontBranchTable[2].target, 3);
  EXPECT_EQ(q.st.taskTable.size(), 2u);
  w.deliver(1001, {{"taskIds", Value("2001")}});  // listed already
  EXPECT_EQ(q.st.fontBranchTable.size(), 2u);

  // The progress text is itself a small table; 3 of 3 reaches the target, so a "finish" event
  // follows.
  w.deliver(1010, {{"taskId", Value(2002)}, {"targetStatus", Value("{state=3, target=3}")}});
  EXPECT_EQ(q.st.fontBranchTable[2].state, 3);
  EXPECT_EQ(hh.task_events.back(), "finish");
  // A malformed or code-like progress text changes nothing.
  for (const char* bad : {"{}", "{state=os.exit(), target=1}", "{'state'=1}"}) {
    // Task 2001 has had no progress yet, so its count must still be 0 after each text; the last
    // one would make it 1 if its quoted key were accepted.
    w.deliver(1010, {{"taskId", Value(2001)}, {"targetStatus", Value(bad)}});
    EXPECT_EQ(q.st.fontBranchTable[1].state, 0) << bad;
  }
}

TEST_F(Legacy, CommitRemovesOnlyWhenPassed) {
  w.deliver(1001, {{"taskIds", Value("2001")}});
  // A reply with isPass 0 keeps the row; 1 takes it out of both the branch list and taskTable.
  w.deliver(1013, {{"taskId", Value(2001)}, {"isPass", Value(0)}});
  EXPECT_EQ(q.st.fontBranchTable.size(), 1u);
  w.deliver(1013, {{"taskId", Value(2001)}, {"isPass", Value(1)}});
  EXPECT_TRUE(q.st.fontBranchTable.empty());
  EXPECT_TRUE(q.st.taskTable.empty());
}

TEST_F(Legacy, StatusLineOnlyWhileTheTaskWindowIsOpen) {
  w.deliver(1001, {{"taskIds", Value("2002")}});
  w.deliver(1014, {{"taskId", Value(2002)}, {"status", Value(2)}});
  EXPECT_TRUE(lines.empty());
  q.st.winShow = true;
  // No progress was pushed, yet status 2 shows the full count, 3/3, with the done mark, while
  // status 1 shows 0/3.
  w.deliver(1014, {{"taskId", Value(2002)}, {"status", Value(2)}});
  w.deliver(1014, {{"taskId", Value(2002)}, {"status", Value(1)}});
  EXPECT_EQ(lines, (std::vector<std::string>{"2002 池中女子的姐姐染了寒毒，需要草药。(3/3) done",
                                             "2002 池中女子的姐姐染了寒毒，需要草药。(0/3)"}));
}

TEST_F(Legacy, TheRewardTaskAccessorsThatNoScreenReads) {
  q.neighbours.reward_task_row = [](std::int64_t id) -> std::optional<quests::RewardTaskInfo> {
    if (id != 4001) return std::nullopt;
    return quests::RewardTaskInfo{"除妖", "击败[n]只妖", 4, {}, "", ""};
  };
  // The name comes back as one space even though the row has a name, and the content keeps its [n]
  // mark unfilled.
  EXPECT_EQ(q.QMTaskExGetRewardTaskName(4001), " ");
  EXPECT_EQ(q.QMTaskExGetRewardTaskContent(4001), "击败[n]只妖");
  EXPECT_EQ(q.QMTaskExGetRewardTaskContent(4999), "");
  EXPECT_EQ(q.QMTaskExGetRewardTaskTgtCount(4001), 1);
  EXPECT_TRUE(q.QMTaskExGetTaskRewardsTable(4001).empty());
}

TEST_F(Legacy, AGiveUpReplyOfTheOldSeriesHasNoHandler) {
  // 1016 has a schema but no handler, while 1000 has not even a schema.
  EXPECT_EQ(L.net.QMProtGetHandler(1016), nullptr);
  EXPECT_NE(L.net.QMProtGetBase(1019), nullptr);
  EXPECT_EQ(L.net.QMProtGetBase(1000), nullptr);
  // A claim with no memId goes out with -1.
  q.QMSendAcceptRewards({1001, -1, {}});
  w.frame();
  EXPECT_TRUE(w.received(10011, {{"taskId", Value(1001)}, {"memId", Value(-1)}}));
}

}  // namespace
}  // namespace qm
