// The task tracker in the headless host: row order, updates and removals, the slide, the
// attention effects, the guide's lock and a rebuilt panel.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "host/ops_tasks.h"
#include "quests/task_window_screens.h"
#include "quests/task_window_test_world.h"
#include "testsupport/guide_spy.h"
#include "testsupport/touch.h"

namespace qm {
namespace {

class Tracker : public ::testing::Test, public test::TaskScreensWorld {
 public:
  Tracker() {
    hh.tasks.auto_build = false;
    task(1001, 1, "主线");
    task(2001, 8, "支八");
    task(2002, 3, "支三甲");
    task(2003, 6, "支六");
    task(2004, 3, "支三乙");
    task(2005, 3, "支无后", false);
  }
  TaskTracker& t() { return L.taskScreens.tracker; }
  std::vector<std::string> titles() { return hh.tasks.rows(); }
  // The tracker built and shown (a hand button made while it is empty starts it hidden).
  void open_tracker() {
    hh.tasks.build();
    if (!t().shown) {
      ASSERT_TRUE(test::finger(hh.screen, *t().hand));
    }
  }
};

TEST_F(Tracker, RowsStandByKindThenBranchTypeWithSixLast) {
  open_tracker();
  TaskStaticView reward;
  reward.name = "悬赏";
  reward.taskType = 4;
  statics[4001] = reward;
  arrive(2001);
  arrive(4001, 77);
  arrive(1001);
  arrive(2002);
  arrive(2003);
  arrive(2004);
  const std::vector<std::string> want = {"[悬]悬赏(未完成)",   "[主]主线(未完成)",
                                         "[支]支三甲(未完成)", "[支]支三乙(未完成)",
                                         "[支]支八(未完成)",   "[支]支六(未完成)"};
  EXPECT_EQ(titles(), want);

  // A progress update keeps the place; a lower count changes nothing.
  t().QMUpdateTaskMenu(2002, -1, 2, 2);
  EXPECT_EQ(titles()[2], "[支]支三甲(已完成)");
  t().QMUpdateTaskMenu(2002, -1, 1, 2);
  EXPECT_EQ(titles()[2], "[支]支三甲(已完成)");

  // Ids of no kind, and daily tasks, make no row.
  t().QMUpdateTaskMenu(3001, -2, 0, 1);
  t().QMUpdateTaskMenu(6000, -1, 0, 1);
  EXPECT_EQ(titles().size(), 6u);

  // A middle row goes: the rows below move up by one row height.
  const double h = 62;
  double below = 0;
  for (const auto& [k, r] : t().taskMenuTable) {
    if (r.taskId == 2001) below = r.height;
  }
  t().QMDelTaskInMenu(2004);
  for (const auto& [k, r] : t().taskMenuTable) {
    if (r.taskId == 2001) {
      EXPECT_DOUBLE_EQ(r.height, below + h);
    }
  }
  EXPECT_EQ(titles().size(), 5u);
}

// Progress sets the texts of its own row on the button that stands: no row is built again and
// none moves, so a task counting up redraws one row, not the list.
TEST_F(Tracker, ProgressChangesItsRowsTextsOnTheStandingButtons) {
  open_tracker();
  arrive(1001);
  arrive(2002);
  arrive(2003);
  std::map<std::int64_t, std::pair<int, double>> before;
  for (const auto& [k, r] : t().taskMenuTable) before[r.taskId] = {*r.objectId, r.height};
  const std::size_t nodes = hh.screen.all().size();

  t().QMUpdateTaskMenu(2002, -1, 1, 2);
  int button = 0;
  for (const auto& [k, r] : t().taskMenuTable) {
    EXPECT_EQ(*r.objectId, before[r.taskId].first) << r.taskId;
    EXPECT_DOUBLE_EQ(r.height, before[r.taskId].second) << r.taskId;
    if (r.taskId == 2002) button = *r.objectId;
  }
  EXPECT_EQ(hh.screen.all().size(), nodes);
  EXPECT_NE(hh.screen.first_by_text("击败(1/2)个", button), 0);
  EXPECT_EQ(hh.screen.first_by_text("击败(0/2)个", button), 0);

  t().QMUpdateTaskMenu(2002, -1, 2, 2);
  EXPECT_EQ(titles()[1], "[支]支三甲(已完成)");
  EXPECT_NE(hh.screen.first_by_text("击败(2/2)个", button), 0);
  EXPECT_EQ(hh.screen.all().size(), nodes);
}

// A reward row alike, its count read from the reward list in every place the mark stands;
// the same progress again sets nothing.
TEST_F(Tracker, AReportedRewardRowShowsItsListedCountOnTheStandingButton) {
  open_tracker();
  TaskStaticView reward;
  reward.name = "悬赏";
  reward.taskType = 4;
  statics[4001] = reward;
  arrive(4001, 77);
  rewards[0].desc = "击败[n]只，再[n]";
  const int button = *t().taskMenuTable.begin()->second.objectId;
  const std::size_t nodes = hh.screen.all().size();
  struct Case {
    std::int64_t state;
    const char* title;
    const char* condition;
  };
  for (const Case& c : {Case{1, "[悬]悬赏(未完成)", "击败(1/2)只，再(1/2)"},
                        Case{1, "[悬]悬赏(未完成)", "击败(1/2)只，再(1/2)"},
                        Case{2, "[悬]悬赏(已完成)", "击败(2/2)只，再(2/2)"}}) {
    rewards[0].state = c.state;
    t().QMAddTaskDeque(4001, 77, c.state, 2);
    EXPECT_EQ(titles(), std::vector<std::string>{c.title}) << c.state;
    EXPECT_NE(hh.screen.first_by_text(c.condition, button), 0) << c.state;
    EXPECT_EQ(*t().taskMenuTable.begin()->second.objectId, button);
    EXPECT_EQ(hh.screen.all().size(), nodes);
  }
  // Its name changes with its list row.
  rewards[0].name = "除妖";
  t().QMAddTaskDeque(4001, 77, 2, 2);
  EXPECT_EQ(titles(), std::vector<std::string>{"[悬]除妖(已完成)"});
}

TEST_F(Tracker, ConditionShowsProgressWhereTheCountMarkStood) {
  open_tracker();
  arrive(1001, -1, 1);
  EXPECT_EQ(t().QMGetTaskDescEx(1001, -1), "击败(1/2)个");
  EXPECT_EQ(t().QMGetTaskDescEx(3001, -1), "");
}

TEST_F(Tracker, TheLastRowWithoutFollowUpSlidesTheTrackerOut) {
  open_tracker();
  arrive(2005);
  EXPECT_DOUBLE_EQ(hh.tasks.panel_x(), 0);
  t().QMDelTaskInMenu(2005);
  EXPECT_FALSE(t().shown);
  EXPECT_EQ(t().taskHand, 1);
  EXPECT_DOUBLE_EQ(hh.tasks.panel_x(), -450);

  // A row whose task leads on keeps the tracker in place.
  task(2006, 3, "有后", true);
  ASSERT_TRUE(test::finger(hh.screen, *t().hand));
  arrive(2006);
  t().QMDelTaskInMenu(2006);
  EXPECT_TRUE(t().shown);
}

TEST_F(Tracker, AHandButtonMadeWhileEmptyStartsHidden) {
  hh.tasks.build();
  const headless::Node* b = hh.screen.node(hh.tasks.hand);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->picture, "main_HangDown1.png");
  EXPECT_DOUBLE_EQ(hh.tasks.panel_x(), -450);
  EXPECT_EQ(t().taskHand, 1);
}

TEST_F(Tracker, TheGlowRunsAgainEverySixSecondsAndTheRingWhileHidden) {
  hh.tasks.auto_build = true;
  open_tracker();
  arrive(1001);
  int glows = 0, last = 0;
  std::set<int> nodes;
  std::size_t screen_nodes = 0;
  for (int i = 0; i < 13 * 60; ++i) {  // 13 s of frames
    frame(1000 / 60);
    if (hh.tasks.glow() && hh.tasks.glow() != last) {
      ++glows;
      nodes.insert(hh.tasks.glow());
      if (glows == 2) screen_nodes = hh.screen.all().size();
      if (glows == 3) {
        EXPECT_EQ(hh.screen.all().size(), screen_nodes) << "a run adds no node";
      }
    }
    last = hh.tasks.glow();
  }
  EXPECT_EQ(glows, 3);  // at 0, 6 and 12 s
  EXPECT_EQ(nodes.size(), 1u) << "each run starts the one glow again";
  ASSERT_TRUE(test::finger(hh.screen, *t().hand));
  for (int i = 0; i < 7 * 60; ++i) frame(1000 / 60);
  EXPECT_EQ(hh.tasks.glow(), 0);
  EXPECT_NE(hh.tasks.ring(), 0);
  // Outside the public city no effect starts.
  sceneType = 2;
  for (int i = 0; i < 6 * 60; ++i) frame(1000 / 60);
  EXPECT_EQ(hh.tasks.ring(), 0);
}

TEST_F(Tracker, TheGuideLockHoldsTheGlowAndSlidesAHiddenTrackerIn) {
  open_tracker();
  arrive(1001);
  t().QMRepeatEnd();
  ASSERT_TRUE(test::finger(hh.screen, *t().hand));  // hidden
  t().QMLockTask(1001);
  EXPECT_TRUE(t().shown);
  EXPECT_DOUBLE_EQ(hh.tasks.panel_x(), 0);
  ASSERT_TRUE(t().glow);
  EXPECT_TRUE(hh.screen.node(*t().glow)->visible);
  EXPECT_FALSE(hh.screen.node(*t().ring)->visible);
  // No attention effect starts under the lock.
  const int glow = *t().glow;
  t().QMTaskMenuUpdate();
  EXPECT_EQ(*t().glow, glow);
  t().QMUnlockTaskMenu();
  EXPECT_TRUE(t().idle);
  EXPECT_FALSE(t().glow);
}

TEST_F(Tracker, ARemovedRowTakesItsGuideBindingWithIt) {
  std::map<int, std::int64_t> bound;
  test::GuideSpy guide{L};
  guide.onReg = [&](int obj, std::int64_t id, int, std::optional<int>) { bound[obj] = id; };
  guide.onDelete = [&](int obj) { bound.erase(obj); };
  open_tracker();
  arrive(1001);
  const int button = *t().taskMenuTable.begin()->second.objectId;
  EXPECT_EQ(bound[button], 1001);
  t().QMDelTaskInMenu(1001);
  EXPECT_EQ(bound.count(button), 0u);
}

TEST_F(Tracker, ARebuiltPanelKeepsTheScrollOffsetAndTheRows) {
  open_tracker();
  for (std::int64_t id : {2001, 2002, 2003, 2004, 2005}) arrive(id);
  const int content = hh.host.tasks.CQMUISliderGetSliderSprite(*t().taskUISlideId);
  hh.host.CQMSetSpritePosition(content, 0, 40);
  hh.host.CQMResetMenuLayer();
  EXPECT_FALSE(t().panel);
  hh.tasks.build();
  const int again = hh.host.tasks.CQMUISliderGetSliderSprite(*t().taskUISlideId);
  EXPECT_DOUBLE_EQ(hh.host.CQMGetSpritePosition(again).y, 40);
  EXPECT_EQ(titles().size(), 5u);
}

TEST_F(Tracker, ATouchOnARowFindsTheRoadOnlyInTheGameScene) {
  open_tracker();
  arrive(1001);
  const int button = *t().taskMenuTable.begin()->second.objectId;
  L.g.globalBeInGameScene = false;
  EXPECT_TRUE(hh.screen.touch(button));
  EXPECT_TRUE(walks.empty());
  L.g.globalBeInGameScene = true;
  EXPECT_TRUE(hh.screen.touch(button));
  EXPECT_EQ(walks, std::vector<std::int64_t>{1001});
}

}  // namespace
}  // namespace qm
