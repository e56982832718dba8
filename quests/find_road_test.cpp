// Find-road by task type and place: the walks, the boxes that ask to leave first with their
// exact texts, the answers to them, the own city's buildings and the screens of operation tasks.
#include "quests/find_road.h"

#include <gtest/gtest.h>

#include "hud/hud.h"
#include "hud/main_ui.h"
#include "quests/task_window_screens.h"
#include "quests/task_window_test_world.h"
#include "social/social.h"
#include "testsupport/translate.h"

namespace qm {
namespace {

// Tests set the place through sceneType and the ifPersonalCity flag and give a task its type with
// task(); walks, goMaxFB, towerQuits and findRoading then show what find-road did.
class Road : public ::testing::Test, public test::TaskScreensWorld {
 public:
  FindRoad& f() { return L.taskScreens.findRoad; }
  // The text of the message box on top, "" when none.
  std::string box_text() {
    const int b = hh.screen.top_box();
    return b ? hh.screen.node(b)->text : "";
  }
  std::string box_handler() {
    const int b = hh.screen.top_box();
    // An empty result stands both for no box and for a box without a handler, so a test that
    // expects a name fails in either case.
    if (!b) return "";
    auto it = hh.screen.node(b)->handlers.find("box");
    return it == hh.screen.node(b)->handlers.end() ? "" : it->second;
  }
};

// Covers the branch that reward tasks of type 4 take ahead of the ordinary walking types, then
// contrasts it with a main task of that type in the same scene.
TEST_F(Road, ARewardKillTaskWalksToTheDungeonsOrAsksToLeaveTheTower) {
  task(4001, 4, "悬赏");
  task(1002, 4, "主线打怪");
  f().QMFindRoadFunctionEx(4001);
  EXPECT_EQ(goMaxFB, 1);
  EXPECT_EQ(box_text(), "");

  sceneType = 3;
  f().QMFindRoadFunctionEx(4001);
  EXPECT_EQ(box_text(), "当前任务不在同一副本，你确定退出");
  EXPECT_EQ(box_handler(), "QMContinueFindRoadExitFB");
  EXPECT_TRUE(hh.screen.answer_box(hh.screen.top_box(), 1));
  EXPECT_EQ(towerQuits, 1);
  EXPECT_TRUE(findRoading);

  // A main task of the same type asks with the question mark; cancel clears the mark.
  f().QMFindRoadFunctionEx(1002);
  // The accepted box above left the mark set. It is the new request that clears it, before this
  // box is answered, so this check must stay ahead of the cancel.
  EXPECT_FALSE(findRoading);
  EXPECT_EQ(box_text(), "当前任务不在同一副本，你确定退出？");
  EXPECT_TRUE(hh.screen.answer_box(hh.screen.top_box(), 0));
  EXPECT_FALSE(findRoading);
  // Still 1 from the first, accepted box: the cancel sent no second exit.
  EXPECT_EQ(towerQuits, 1);
}

// The leaving a find-road asked for, confirmed, goes on with that find-road's task (a tracker
// row's), whatever the task window has selected meanwhile.
TEST_F(Road, AConfirmedLeavingGoesOnWithTheTaskItWasAskedFor) {
  std::vector<std::int64_t> resumed;
  // Replacing the slot records the ids and keeps the real resume from running, so the test sees
  // exactly which task was handed on.
  L.taskScreens.core.resume_find_road_for = [&](std::int64_t id) { resumed.push_back(id); };
  task(1010, 1, "回城");
  sceneType = 3;
  f().QMFindRoadFunctionEx(1010);
  ASSERT_EQ(box_handler(), "QMContinueFindRoadExitFB");
  EXPECT_TRUE(hh.screen.answer_box(hh.screen.top_box(), 1));
  EXPECT_TRUE(findRoading);
  EXPECT_EQ(resumed, (std::vector<std::int64_t>{1010}));
  // Cancelled, nothing goes on.
  f().QMFindRoadFunctionEx(1010);
  EXPECT_TRUE(hh.screen.answer_box(hh.screen.top_box(), 0));
  EXPECT_FALSE(findRoading);
  EXPECT_EQ(resumed.size(), 1u);
}

// Each row combines a type with a place. Type 1 appears three times: it walks in scene 1, is
// questioned in scene 3, and is questioned again in scene 1 once the city flag is set, which shows
// that the flag outranks the scene.
TEST_F(Road, WalkingTasksByPlace) {
  struct Case {
    int type;
    int scene;
    bool inCity;
    const char* box;  // "" none
    bool walks;
  } cases[] = {
      {1, 1, false, "", true},
      {4, 2, false, "", true},
      {20, 3, false, "已经在当前场景", false},
      {45, 3, false, "已经在当前场景", false},
      {1, 3, false, "当前任务不在同一副本，你确定退出？", false},
      {1, 1, true, "当前任务必须退出洞府，你确定退出？", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    task(1005, c.type, "任务");
    sceneType = c.scene;
    L.hud.mainUi.logic.ifPersonalCity = c.inCity;
    // Walks and open boxes of the previous row are cleared first, since box_text reads whatever
    // box is on top and would otherwise report an old question.
    walks.clear();
    while (hh.screen.top_box()) hh.screen.answer_box(hh.screen.top_box(), 0);
    f().QMFindRoadFunctionEx(1005);
    EXPECT_EQ(box_text(), c.box);
    EXPECT_EQ(walks.empty(), !c.walks);
  }
}

TEST_F(Road, ABuildingTaskFromADungeonAsksToLeaveItFirst) {
  task(2001, 43, "书院");
  // The target falls in the 46000 to 46012 range, which maps to tag 2.
  targets[2001] = 46005;
  EXPECT_EQ(f().QMFindBuildingTag(2001), 2);
  sceneType = 2;
  f().QMFindRoadFunctionEx(2001);
  EXPECT_EQ(box_text(), "当前任务必须退出副本，你确定退出？");
  EXPECT_EQ(box_handler(), "QMReconfirmBackPublicCityEx");
  // Exits are counted relative to this value, so the check measures what the answer caused and not
  // earlier exits.
  const int exits = hh.main_screen.dungeon_exits;
  EXPECT_TRUE(hh.screen.answer_box(hh.screen.top_box(), 1));
  EXPECT_TRUE(findRoading);
  EXPECT_EQ(hh.main_screen.dungeon_exits, exits + 1);
  sceneType = 3;
  f().QMFindRoadFunctionEx(2001);
  EXPECT_EQ(box_text(), "当前任务必须退出通天塔，你确定退出？");
}

// Every question find-road asks, and its toast for a building it cannot open, read through
// the tasks' context.
TEST_F(Road, EveryTextReadsThroughTheTasksContext) {
  struct Case {
    std::int64_t task;
    int type, scene;
    bool inCity;
    const char* text;
  };
  // One row per question. The toast is missing here because no task in the table leads to it; it
  // is raised directly at the end with tag 9, which no building has.
  const Case cases[] = {
      {4001, 4, 3, false, "当前任务不在同一副本，你确定退出"},
      {1002, 4, 3, false, "当前任务不在同一副本，你确定退出？"},
      {1005, 20, 3, false, "已经在当前场景"},
      {1005, 1, 1, true, "当前任务必须退出洞府，你确定退出？"},
      {2001, 43, 2, false, "当前任务必须退出副本，你确定退出？"},
      {2001, 43, 3, false, "当前任务必须退出通天塔，你确定退出？"},
  };
  // A multimap is needed because all the texts share one context as their key.
  std::multimap<std::string, std::string> texts = {{"任务", "功能暂未开放，敬请期待！"}};
  for (const Case& c : cases) texts.emplace("任务", c.text);
  test::translate_in_context(hh, texts);
  targets[2001] = 46005;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    task(c.task, c.type, "任务");
    sceneType = c.scene;
    L.hud.mainUi.logic.ifPersonalCity = c.inCity;
    while (hh.screen.top_box()) hh.screen.answer_box(hh.screen.top_box(), 0);
    f().QMFindRoadFunctionEx(c.task);
    EXPECT_EQ(box_text(), test::translated(c.text));
  }
  f().QMShowBuildingTag(9);
  ASSERT_FALSE(hh.screen.toasts.empty());
  EXPECT_EQ(hh.screen.toasts.back().text, test::translated("功能暂未开放，敬请期待！"));
}

TEST_F(Road, ABuildingTaskInThePersonalCityOpensThePartnerRoom) {
  task(2001, 43, "伙伴");
  targets[2001] = 13003;
  EXPECT_EQ(f().QMFindBuildingTag(2001), 1);
  L.hud.mainUi.logic.ifPersonalCity = true;
  f().QMFindRoadFunctionEx(2001);
  // Two checks together: the log holds no line about an unbuilt feature, and a node with the
  // room's closing handler exists, so the room was really created.
  EXPECT_FALSE(hh.logged("QMPartnerRoomCreate：所属功能尚未构建"));
  EXPECT_FALSE(hh.screen.find_by_handler("QMPartnerRoomDestructor").empty());
}

TEST_F(Road, OperationTasksOpenTheirScreensThroughTheRouter) {
  std::vector<std::pair<int, std::int64_t>> opened;
  // These openers record the type and the second argument, the tab. The shop is opened without
  // arguments and is recorded with 0.
  for (int type : {QMgameFunctionType::openSmithy, QMgameFunctionType::openSynthesis,
                   QMgameFunctionType::openShop}) {
    L.router.register_opener(type, [&opened, type](std::span<const Value> a) {
      opened.emplace_back(type, a.size() > 1 ? a[1].as_int() : 0);
      return Value();
    });
  }
  // Eight types give seven entries: 8, 10, 11 and 18 reach the smithy with tabs 1, 3, 2 and 4, 12
  // and 49 reach synthesis with 2 and 1, 40 reaches the shop, and 22 has no case and opens
  // nothing.
  for (int type : {8, 10, 11, 18, 12, 49, 40, 22}) {
    task(2001, type, "操作");
    f().QMFindRoadFunctionEx(2001);
  }
  const std::vector<std::pair<int, std::int64_t>> want = {{407, 1}, {407, 3}, {407, 2}, {407, 4},
                                                          {408, 2}, {408, 1}, {410, 0}};
  EXPECT_EQ(opened, want);
  // A friend task opens the friends screen.
  task(2002, 17, "好友");
  f().QMFindRoadFunctionEx(2002);
  EXPECT_TRUE(L.social.friends.screens.SceneFriendsId.has_value());
}

TEST_F(Road, OnlyTheEarlyMainTasksFindTheirRoadByThemselves) {
  // 1005 lies between listed ids but is itself absent, so a range check in place of the list would
  // fail here.
  EXPECT_FALSE(FindRoad::QMFindTaskIdIsInAutoList(1005));
  EXPECT_TRUE(FindRoad::QMFindTaskIdIsInAutoList(1012));
  task(1012, 1, "早期");
  main = TaskRowView{};
  main->taskId = 1012;
  f().QMAutoClickTaskMenu();
  EXPECT_EQ(walks, std::vector<std::int64_t>{1012});
}

}  // namespace
}  // namespace qm
