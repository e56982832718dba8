// The guide and the assistant connected to the screens built beside them: the task tracker,
// the task window and the reward board bind their controls in the guide's registry; the
// assistant's walk to an NPC ends in the NPC's dialogue; the mount screen's jumps go through
// the assistant.
#include <gtest/gtest.h>

#include "growth/growth.h"
#include "hud/guide.h"
#include "hud/helper.h"
#include "hud/hud.h"
#include "model/char_data.h"
#include "quests/reward_board.h"
#include "quests/task_messages.h"
#include "quests/task_window_screens.h"
#include "quests/task_window_test_world.h"
#include "scene/scene.h"
#include "scene/scene_test_world.h"
#include "testsupport/touch.h"

namespace qm {
namespace {

struct TrackerAndWindow : ::testing::Test, test::TaskScreensWorld {
  TrackerAndWindow() {
    hh.tasks.auto_build = false;
    task(1001, 1, "主线");
    task(2001, 8, "支八");
  }
  Guide& g = L.hud.guide;
};

TEST_F(TrackerAndWindow, TheTrackersRowsAndPanelAndTheWindowsButtonsAreGuideTargets) {
  TaskTracker& t = L.taskScreens.tracker;
  hh.tasks.build();
  if (!t.shown) {
    ASSERT_TRUE(test::finger(hh.screen, *t.hand));
  }
  arrive(1001);
  arrive(2001);
  ASSERT_TRUE(t.panel);
  EXPECT_EQ(g.bound_object(288), *t.panel);
  std::optional<int> mainRow;
  for (const auto& [k, r] : t.taskMenuTable) {
    if (r.taskId == 1001) mainRow = r.objectId;
  }
  ASSERT_TRUE(mainRow);
  EXPECT_EQ(g.bound_object(1001), *mainRow);
  EXPECT_EQ(g.bound_target(*mainRow), 1001);
  EXPECT_TRUE(g.bound_object(2001));
  // A row leaving the tracker takes its target with it.
  t.QMDelTaskInMenu(2001);
  EXPECT_FALSE(g.bound_object(2001));

  // The task window's find-road and rewards buttons, and again on the window built anew.
  L.router.QMgameOpenOneFunction(QMgameFunctionType::openTaskView);
  TaskWindow& win = L.taskScreens.window;
  ASSERT_TRUE(win.findRoadButton);
  EXPECT_EQ(g.bound_object(289), *win.findRoadButton);
  EXPECT_EQ(g.bound_object(290), *win.taskRewardsButtonId);
  const int first = *win.findRoadButton;
  ASSERT_TRUE(test::touch_handler(hh.screen, "MsgCloseTaskView"));
  L.router.QMgameOpenOneFunction(QMgameFunctionType::openTaskView);
  ASSERT_TRUE(win.findRoadButton);
  EXPECT_NE(*win.findRoadButton, first);
  EXPECT_EQ(g.bound_object(289), *win.findRoadButton);
}

struct Board : ::testing::Test {
  test::World w;
  Logic& L = w.L;
  Guide& g = L.hud.guide;
  Board() {
    w.use_plain_connect_slots();
    L.g.globalFd = w.connect();
    EXPECT_GT(L.g.globalFd, 0);
    L.golbalCharData().lv = 20;
  }
};

TEST_F(Board, TheRewardBoardsFirstTaskAcceptAndCloseAreGuideTargetsAtEachOpening) {
  RewardBoard& b = L.rewardBoard;
  for (int opening = 0; opening < 2; ++opening) {
    L.router.QMgameOpenOneFunction(kRouterOpenRewardTask);
    ASSERT_TRUE(b._isRewardTaskUIOpen());
    EXPECT_EQ(g.bound_object(285), b.slots[0].button) << opening;
    EXPECT_EQ(g.bound_object(286), b.slots[0].accept) << opening;
    EXPECT_TRUE(g.bound_object(287)) << opening;
    ASSERT_TRUE(test::touch_handler(w.hh.screen, "_onCloseRewardTask"));
    EXPECT_FALSE(b._isRewardTaskUIOpen());
  }
}

TEST_F(Board, TheBoardsGuidePointsAtTheSelectedTasksAcceptThenLocksTheTracker) {
  w.deliver(prot_newGuide_id::S2C_protnewGuide_Query,
            {{"newGuidestr", Value("13,0")}, {"result", Value(0)}});
  g.QMGuideSetStatusWithLevel(14);  // the level that opens the reward tasks
  EXPECT_EQ(g.record(14), 1);
  EXPECT_TRUE(w.hh.guide.pointers().empty());  // the board is not open yet

  RewardBoard& b = L.rewardBoard;
  L.router.QMgameOpenOneFunction(kRouterOpenRewardTask);
  // The board's tasks come: the first is selected, its accept button shown.
  w.deliver(quests::protRewardTaskDetailId, {{"refreshLeft", 2}, {"rewardLeftTimes", 20}});
  for (int k = 0; k < 5; ++k) {
    w.deliver(quests::protRewardTaskNodeId,
              {{"taskId", 4002 + k}, {"memId", 101 + k}, {"taskColor", 1}, {"taskRandTgtCnt", 2}});
  }
  const headless::GuidePointer* p = w.hh.guide.pointer_on(b.slots[0].accept);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->description, "悬赏任务奖励丰厚，接下一个吧～");
  EXPECT_EQ(p->layer, guide_layer::guideInterfaceLayer);
  // The player touches the guided accept button (the host reports it, and so does the board):
  // the guide moves on once, and its last step waits for the tracker.
  ASSERT_TRUE(test::finger(w.hh.screen, b.slots[0].accept));
  EXPECT_EQ(g.record(14), 2);
  EXPECT_FALSE(w.hh.guide.pointer_on(b.slots[0].accept));
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "_onCloseRewardTask"));
  TaskTracker& t = L.taskScreens.tracker;
  EXPECT_FALSE(t.locked);
  w.hh.tasks.build();
  ASSERT_TRUE(t.panel);
  EXPECT_TRUE(w.hh.guide.pointer_on(*t.panel));
  EXPECT_TRUE(t.locked);  // held at the top while the pointer stands on it
  // The panel is no control: the host reports a touch on it to the guide by the fixed name.
  w.hh.call("QMGuideObjEventHandler", {Value(*t.panel)});
  EXPECT_EQ(g.record(14), 0);
  EXPECT_FALSE(t.locked);
  EXPECT_TRUE(w.hh.guide.pointers().empty());
}

struct HelperInTheCity : scene_test::SceneFixture {};

TEST_F(HelperInTheCity, TheWalkToTheArenasNpcEndsInItsDialogue) {
  enter_game();
  ASSERT_TRUE(enter(14000));
  ASSERT_FALSE(L.scene.npcTalk.dialogOpen);
  L.hud.helper.QMHelperOpenView(4001);
  ASSERT_EQ(hh.guide.npc_walks.size(), 1u);
  EXPECT_EQ(hh.guide.npc_walks[0].npc, 20005);
  EXPECT_TRUE(hh.scene.leader_walking());
  ASSERT_TRUE(w.run_until([&] { return L.scene.npcTalk.dialogOpen; }, 2000));
  EXPECT_EQ(L.scene.npcTalk.npcTip, 20005);
  // The dialogue's first function button is the guide's target of that NPC.
  EXPECT_TRUE(L.hud.guide.bound_object(347));
}

TEST_F(HelperInTheCity, FromADungeonTheArenaCardLeavesThenWalksToItsNpcOnceInTheCity) {
  enter_game();
  ASSERT_TRUE(enter(12000));
  L.hud.helper.QMHelperOpenView(4001);
  const int box = hh.screen.top_box();
  ASSERT_NE(box, 0);
  EXPECT_EQ(hh.screen.node(box)->text, "当前操作必须退出副本，你确定退出？");
  hh.screen.answer_box(box, 1);
  EXPECT_TRUE(L.hud.helper.pending);
  EXPECT_TRUE(hh.guide.npc_walks.empty());
  // The server puts the player back in the city: once his figure stands the go-to runs again.
  ASSERT_TRUE(enter(14000));
  ASSERT_TRUE(w.run_until([&] { return !hh.guide.npc_walks.empty(); }));
  EXPECT_FALSE(L.hud.helper.pending);
  EXPECT_EQ(hh.guide.npc_walks[0].npc, 20005);
  ASSERT_TRUE(w.run_until([&] { return L.scene.npcTalk.dialogOpen; }, 2000));
  EXPECT_EQ(L.scene.npcTalk.npcTip, 20005);
}

TEST_F(HelperInTheCity, TheMountScreensJumpsGoThroughTheAssistant) {
  // The arena store is not built: not opened, with the arena's opening level and feature id.
  HelperOpen h = L.growth.mounts.neighbours.QMHelperOpenView(7001);
  EXPECT_FALSE(h.open);
  EXPECT_EQ(h.level, 16);
  EXPECT_EQ(h.functionId, 15);
  EXPECT_EQ(L.hud.helper.rememberedType, 7001);
}

}  // namespace
}  // namespace qm
