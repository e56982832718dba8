// The task window and its description pane on the quest core, with the server's messages over
// loopback: the tab layout, the story list's order, commit and give-up, find-road from the
// window, and find-road resumed after the scene change it asked for.
#include "quests/task_window.h"

#include <gtest/gtest.h>

#include "host/ops_tasks.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_icons.h"
#include "quests/quest_test_world.h"
#include "quests/quests.h"
#include "quests/task_window_screens.h"
#include "scene/scene.h"
#include "testsupport/translate.h"

namespace qm {
namespace {

// Fixture for the window tests: it supplies one known reward task, opens the window and reads its
// buttons.
class Window : public ::testing::Test, public test::QuestWorld {
 public:
  Window() {
    // The tests that read the tracker's rows call build() themselves.
    hh.tasks.auto_build = false;
    q.neighbours.reward_task_row = [](std::int64_t id) -> std::optional<quests::RewardTaskInfo> {
      // Only 4001 has a static row. The [n] in its texts gives way to the count needed, so with 5
      // the target reads 击败5只妖.
      if (id != 4001) return std::nullopt;
      return quests::RewardTaskInfo{"除妖", "击败[n]只妖", 4, {}, "", "城外妖物横行，除掉[n]只。"};
    };
  }
  TaskWindow& win() { return L.taskScreens.window; }
  // Goes through the router's function entry instead of calling the window directly.
  void open() { L.router.QMgameOpenOneFunction(QMgameFunctionType::openTaskView); }
  // Delivers task 4001 with 5 needed and colour 3, the numbers that the pane's expected texts and
  // rewards are worked out from. Only the memId varies.
  void reward(std::int64_t memId) {
    w.deliver(10026, {{"taskId", Value(4001)},
                      {"memId", Value(memId)},
                      {"taskTgtCntCalc", Value(0)},
                      {"taskRandTgtCnt", Value(5)},
                      {"taskColor", Value(3)},
                      {"taskStat", Value(1)}});
  }
  // A button that was never built counts as not shown, so EXPECT_FALSE accepts both cases.
  bool shown(std::optional<int> id) { return id && s.shown(*id); }
  // Without a button this gives -1, which matches none of the expected positions, so the check
  // fails instead of reading an empty optional.
  double x(std::optional<int> id) { return id ? s.node(*id)->x : -1; }
};

TEST_F(Window, TheTabsStandByWhichListsHaveRows) {
  status(1001, 0, 1);
  open();
  ASSERT_TRUE(win().taskFrame);
  EXPECT_TRUE(shown(win().taskStoryButtonId));
  EXPECT_FALSE(shown(win().taskDailyButtonId));
  EXPECT_FALSE(shown(win().taskRewardsButtonId));
  EXPECT_DOUBLE_EQ(x(win().taskStoryButtonId), 240);  // alone, centred
  EXPECT_EQ(q.st.taskTableId, 1);
  EXPECT_TRUE(q.st.winShow);
  EXPECT_EQ(L.hud.icons.QMGetMainIconFlag(8), 0);  // opening puts the task button's glow out
  EXPECT_EQ(icon8(), 1);

  // With a second list filled, the two tabs stand 75 to either side of 240, and the empty daily
  // list leaves no gap between them.
  reward(77);
  open();
  EXPECT_DOUBLE_EQ(x(win().taskStoryButtonId), 165);
  EXPECT_DOUBLE_EQ(x(win().taskRewardsButtonId), 315);
  EXPECT_FALSE(shown(win().taskDailyButtonId));
}

TEST_F(Window, TheStoryListReadsMainThenBranchesByType) {
  // The rows arrive in the reverse of the expected order, so arrival order alone can't pass.
  status(2002, 0, 1);  // type 3
  status(2001, 0, 1);  // type 1
  status(1002, 1, 1);  // main
  open();
  ASSERT_EQ(win().storyRows.size(), 3u);
  EXPECT_EQ(win().storyRows[0].row.taskId, 1002);
  EXPECT_EQ(win().storyRows[1].row.taskId, 2001);
  EXPECT_EQ(win().storyRows[2].row.taskId, 2002);
  const double h = win().storyRows[0].height;
  // The first row has the larger y: the next one lies a row height plus 15 below it.
  EXPECT_DOUBLE_EQ(win().storyRows[0].y - win().storyRows[1].y, h + 15);
  // The main task is selected and described; its title shows its progress word.
  EXPECT_EQ(q.st.taskShowTaskId, 1002);
  EXPECT_FALSE(s.find_text_containing("[主]山贼作乱(未完成)").empty());
  EXPECT_FALSE(s.find_by_text("任务介绍").empty());
  // Touching a branch row selects it.
  EXPECT_TRUE(s.touch(win().storyRows[2].buttonId));
  EXPECT_EQ(q.st.taskShowTaskId, 2002);
}

TEST_F(Window, ALegacyFinishPushWhileTheWindowIsOpenEnablesTheCommitButton) {
  // This 1001 is a message number, not the main task of the same id; the task it brings is 2002.
  w.deliver(1001, {{"taskIds", Value("2002")}});
  open();
  ASSERT_TRUE(win().taskDescViewId);
  const auto commit = s.find_by_handler("MsgClickCommitButton");
  ASSERT_EQ(commit.size(), 1u);
  // Switched off by hand first, so that the enabled state checked at the end can only come from
  // the finish push.
  w.hh.host.tasks.CQMSetCommitButton(*win().taskDescViewId, 0);
  w.deliver(1014, {{"taskId", Value(2002)}, {"status", Value(1)}});
  EXPECT_FALSE(s.node(commit.front())->enabled) << "not finished yet";
  // Status 2 finishes the task: the button comes on and the text reads (3/3) without the window
  // being opened again.
  w.deliver(1014, {{"taskId", Value(2002)}, {"status", Value(2)}});
  EXPECT_TRUE(s.node(commit.front())->enabled);
  EXPECT_EQ(s.node(commit.front())->extra.at("frame"), "task_commit_00.png");
  EXPECT_FALSE(s.find_text_containing("(3/3)").empty());
}

TEST_F(Window, CommitSendsTheClaimAndHidesTheWindowBeforeTheReply) {
  // A last argument of 10 makes the task finished, where 1 leaves it unfinished; the tracker test
  // reads the matching words.
  status(1001, 1, 10);
  open();
  const auto commit = s.find_by_handler("MsgClickCommitButton");
  ASSERT_EQ(commit.size(), 1u);
  w.clear_sent();
  EXPECT_TRUE(s.touch(commit.front()));
  // Checked before anything waits on the server, which proves that the touch itself closes the
  // window.
  EXPECT_FALSE(win().taskFrame);
  EXPECT_FALSE(q.st.winShow);
  ASSERT_TRUE(w.run_until([&] { return !w.sent(10011).empty(); }));
  // A main task is claimed with -1 as its memId.
  EXPECT_TRUE(w.received(10011, {{"taskId", Value(1001)}, {"memId", Value(-1)}}));
  claim_reply(1001, -1, 0);
  // Once the claim is answered, both the main row and the selection that pointed at it are gone.
  EXPECT_FALSE(q.st.fontMainTable);
  EXPECT_FALSE(q.st.taskShowTaskId);
}

TEST_F(Window, GiveUpSendsTheRequestWithTheBusyIndicatorAndItsReplyRemovesTheRow) {
  status(1001, 0, 1);
  reward(77);
  open();
  ASSERT_TRUE(win().taskRewardsButtonId);
  EXPECT_TRUE(s.touch(*win().taskRewardsButtonId));
  // Tab 3 is the reward list, tab 1 the story list.
  EXPECT_EQ(q.st.taskTableId, 3);
  EXPECT_EQ(q.st.taskShowTaskId, 4001);
  EXPECT_FALSE(s.find_text_containing("[悬]除妖(未完成)").empty());
  const auto giveUp = s.find_by_handler("MsgClickAbondonButton");
  ASSERT_EQ(giveUp.size(), 1u);
  w.clear_sent();
  EXPECT_TRUE(s.touch(giveUp.front()));
  // The busy indicator stands from the touch until the reply, and find-road is hidden meanwhile.
  EXPECT_TRUE(hh.busy);
  EXPECT_FALSE(shown(win().findRoadButton));
  ASSERT_TRUE(w.run_until([&] { return !w.sent(10012).empty(); }));
  EXPECT_TRUE(w.received(10012, {{"taskId", Value(4001)}, {"memId", Value(77)}}));
  w.deliver(10022, {{"taskId", Value(4001)}, {"memId", Value(77)}, {"result", Value(0)}});
  EXPECT_FALSE(hh.busy);
  // The row has to leave both the core's list and the window's drawn rows. With no reward left,
  // the window falls back to the story tab, which is centred again as the only one.
  EXPECT_TRUE(q.st.fontRewardsTable.empty());
  EXPECT_TRUE(win().rewardRows.empty());
  EXPECT_EQ(q.st.taskTableId, 1);
  EXPECT_FALSE(shown(win().taskRewardsButtonId));
  EXPECT_DOUBLE_EQ(x(win().taskStoryButtonId), 240);
}

TEST_F(Window, TheRewardPaneShowsTheCountNeededAndTheColoursRewards) {
  // Answers alike for every level, so the expected sums don't depend on the player's level.
  q.neighbours.reward_level = [](std::int64_t) -> std::optional<quests::RewardLevelInfo> {
    return quests::RewardLevelInfo{100, 40};
  };
  reward(77);
  open();
  EXPECT_TRUE(s.touch(*win().taskRewardsButtonId));
  // The pane shows the bare count needed, 5, and not a 0/5 pair.
  EXPECT_FALSE(s.find_by_text("击败5只妖").empty());
  EXPECT_FALSE(s.find_by_text("城外妖物横行，除掉5只。").empty()) << "the board's introduction";
  EXPECT_FALSE(s.find_by_text("120").empty());  // money: 40 x colour 3
  EXPECT_FALSE(s.find_by_text("300").empty());  // experience: 100 x colour 3
}

TEST_F(Window, FindRoadFromTheWindowClosesItAndWalks) {
  std::vector<std::int64_t> walks;
  // Replaces the forwarding set by init(), so the walk is recorded and no path search runs.
  L.taskScreens.scene.startSearchRoud = [&](std::int64_t id) { walks.push_back(id); };
  status(1001, 0, 1);
  open();
  ASSERT_TRUE(win().findRoadButton);
  EXPECT_TRUE(s.touch(*win().findRoadButton));
  EXPECT_FALSE(win().taskFrame);
  EXPECT_EQ(walks, std::vector<std::int64_t>{1001});
  // Closing must also leave no load of the task sheet behind.
  EXPECT_EQ(
      std::count(s.loaded_plists.begin(), s.loaded_plists.end(), "uitexture/task/task_ui.plist"),
      0);
}

TEST_F(Window, ARewardTaskInTheTowerAsksToLeaveAndFindsItsRoadAfterTheSceneChange) {
  int scene = 3, towerQuits = 0, goMaxFB = 0;
  // The hook reads the local by reference, so setting scene to 1 further down is enough to change
  // the scene kind from tower to city.
  L.hud.scene.globalSceneType = [&] { return scene; };
  L.hud.neighbours.qmMsgSendExitTower = [&] { ++towerQuits; };
  L.taskScreens.scene.GoMaxFB = [&] { ++goMaxFB; };
  reward(77);
  // Find-road takes only a task id, so the page is set first to say which row, by memId, is meant.
  L.quests.QMSetCurTaskPage(4001, 77);
  L.taskScreens.findRoad.QMFindRoadFunctionEx(4001);
  const int box = s.top_box();
  ASSERT_NE(box, 0);
  EXPECT_EQ(s.node(box)->text, "当前任务不在同一副本，你确定退出");
  EXPECT_TRUE(s.answer_box(box, 1));
  EXPECT_EQ(towerQuits, 1);
  // Confirming the box leaves the tower but doesn't walk yet; the flag keeps the find-road
  // pending.
  EXPECT_TRUE(q.st.taskFindRoading);
  // The city scene stands: the scene resumes the pending find-road.
  scene = 1;
  // Called by hand in place of a real scene change. The resumed road of a reward task goes through
  // GoMaxFB and clears the flag.
  L.scene.neighbours.QMGoingToFindRoad();
  EXPECT_EQ(goMaxFB, 1);
  EXPECT_FALSE(q.st.taskFindRoading);
}

// The kinds' tags, the progress words and the pane's headings, read through the tasks' context
// on every screen that shows them: the tracker, the reward window and the task window.
TEST_F(Window, TheTagsWordsAndHeadingsReadThroughTheTasksContext) {
  // Keyed by context: all eight texts sit under the one that TaskScreens::loc() passes.
  std::multimap<std::string, std::string> texts;
  for (const char* t :
       {"[主]", "[支]", "[悬]", "(已完成)", "(未完成)", "任务介绍", "完成条件", "任务奖励"}) {
    texts.emplace("任务", t);
  }
  test::translate_in_context(hh, texts);
  // Builds the expected title; the tag and the progress word are translated, the task's name is
  // not.
  auto title = [](const char* tag, const char* name, const char* word) {
    return test::translated(tag) + name + test::translated(word);
  };
  hh.tasks.build();
  status(1001, 1, 10);
  finished(1001);
  // window() is the reward window and stays 0 until that is up; win() is the task window.
  ASSERT_TRUE(w.run_until([&] { return window() != 0; }));
  EXPECT_GT(s.first_by_text(title("[主]", "初入江湖", "(已完成)"), window()), 0);
  ASSERT_TRUE(accept());
  claim_reply(1001, -1, 0);
  status(1002, 0, 1);
  status(2001, 0, 1);
  reward(77);
  // The tracker's order: reward, main, branch.
  const std::vector<std::string> rows = {title("[悬]", "除妖", "(未完成)"),
                                         title("[主]", "山贼作乱", "(未完成)"),
                                         title("[支]", "吕洞宾的嘱托", "(未完成)")};
  EXPECT_EQ(hh.tasks.rows(), rows);
  open();
  // Starts at 1 because rows[0] is the reward task, which is listed on another tab.
  for (std::size_t k = 1; k < rows.size(); ++k) {  // the story tab's rows
    EXPECT_FALSE(s.find_by_text(rows[k]).empty()) << rows[k];
  }
  for (const char* head : {"任务介绍", "完成条件", "任务奖励"}) {
    EXPECT_FALSE(s.find_by_text(test::translated(head)).empty()) << head;
  }
}

TEST_F(Window, TheTrackerFollowsTheServersTaskMessages) {
  hh.tasks.build();
  status(1001, 0, 1);
  status(2001, 0, 1);
  EXPECT_EQ(hh.tasks.rows().size(), 2u);
  // The same task again: its row changes in place and stays first. After the claim the exact
  // comparison also shows that no second row was left behind.
  status(1001, 1, 10);
  EXPECT_EQ(hh.tasks.rows().front(), "[主]初入江湖(已完成)");
  claim_reply(1001, -1, 0);
  EXPECT_EQ(hh.tasks.rows(), std::vector<std::string>{"[支]吕洞宾的嘱托(未完成)"});
}

}  // namespace
}  // namespace qm
