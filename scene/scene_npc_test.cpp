// The map grid and the host's path search, the task walk's decision tree, the dungeon auto-walk
// and the scene's NPCs with their dialogs, over the test server's gateway.
#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "headless/layout_check.h"
#include "host/ops_scene.h"
#include "model/char_data.h"
#include "quests/task_window_screens.h"
#include "scene/scene.h"
#include "scene/scene_test_world.h"
#include "testsupport/guide_spy.h"

namespace qm::scene_test {
namespace {

using headless::FigureKind;

struct NpcFixture : SceneFixture {
  void SetUp() override {
    SceneFixture::SetUp();
    L.scene.quests.QMGetTargetByTaskId = [this](std::int64_t t) -> std::optional<std::int64_t> {
      auto it = targets.find(t);
      if (it == targets.end()) return std::nullopt;
      return it->second;
    };
    L.scene.quests.QMFinishNPCTalk = [this](std::int64_t t, std::int64_t n) {
      talks.emplace_back(t, n);
    };
    guide.onTarget = [this](std::int64_t t) { guided.push_back(t); };
    L.scene.neighbours.QMHelperMoveToNpcComplete = [this] { ++helper_reached; };
    enter_game();
  }
  bool guide_heard(std::int64_t t) const {
    return std::find(guided.begin(), guided.end(), t) != guided.end();
  }
  int boxes_with(const std::string& text) const {
    int n = 0;
    for (int id : hh.screen.find_by_kind(headless::Kind::MsgBox)) {
      if (hh.screen.node(id)->text == text) ++n;
    }
    return n;
  }
  std::map<std::int64_t, std::int64_t> targets;
  std::vector<std::pair<std::int64_t, std::int64_t>> talks;
  std::vector<std::int64_t> guided;
  test::GuideSpy guide{L};
  int helper_reached = 0;
};

// ---- The grid and the path search's callbacks ---------------------------------------------

TEST(MapGrid, TheHostsTilesAreTheGridsFromOneInEveryCallback) {
  test::World w;
  Scene& s = w.L.scene;
  std::vector<std::pair<int, int>> walls;
  w.hh.host.scene.CQMIniWallData = [&](int x, int y) { walls.emplace_back(x, y); };
  s.IniWallData(11000);
  ASSERT_FALSE(walls.empty());
  for (auto [x, y] : walls) {
    ASSERT_TRUE(s.isWallAtTileCoord(x, y, 11000)) << x << "," << y;
  }
  EXPECT_FALSE(s.isWallAtTileCoord(15, 47, 11000)) << "the city's entrance is free";
  EXPECT_EQ(s.GetMapWidth(11000), 60 * 64);
  EXPECT_EQ(s.GetMapTileHeight(11000), 32);
  EXPECT_TRUE(s.isShelterAtTileCoord(10, 17, 11000));
  for (int x = 0; x < 80; x += 7) {
    EXPECT_FALSE(s.isShelterAtTileCoord(x, x, 11229)) << "a map without a mask covers nothing";
  }
  EXPECT_EQ(s.GetMapWidth(99999), 0) << "no grid, no size";
  EXPECT_FALSE(s.isWallAtTileCoord(1, 1, 99999));
}

TEST(MapGrid, FindReplaceTestsTheDestinationFirstAndStepsTowardsTheCurrentTile) {
  test::World w;
  Scene& s = w.L.scene;
  std::vector<std::pair<int, int>> handed;
  w.hh.host.scene.CQMSetReplacePos = [&](int x, int y) { handed.emplace_back(x, y); };
  struct Case {
    int cx, cy, dx, dy;
    bool found;
    std::pair<int, int> tile;
  };
  const Case cases[] = {
      {15, 47, 22, 46, true, {22, 46}},  // a free destination is its own replacement
      {30, 35, 30, 25, true, {30, 31}},  // in the pond: the first free tile towards the leader
      {36, 25, 30, 25, true, {35, 25}},  // x steps outward first
      {30, 25, 30, 25, false, {}},       // the destination alone, blocked
      {6, 46, 6, 46, true, {6, 46}},     // the shrine's middle is free, though walled round
  };
  for (const Case& c : cases) {
    handed.clear();
    EXPECT_EQ(s.findReplace(c.cx, c.cy, c.dx, c.dy, 11000), c.found) << c.dx << "," << c.dy;
    if (c.found) {
      ASSERT_EQ(handed.size(), 1u);
      EXPECT_EQ(handed[0], c.tile);
    } else {
      EXPECT_TRUE(handed.empty());
    }
  }
}

TEST_F(NpcFixture, ThePathSearchWalksTileByTileAndFailsCleanlyWhereNoWayLeads) {
  ASSERT_TRUE(enter(14000));
  EXPECT_EQ(hh.scene.grid().cols, 60) << "the host took the logic's grid";
  EXPECT_TRUE(hh.scene.grid().wall(27, 25));
  int reports = sent(3006);
  // A blocked destination: the walk ends on the free tile the logic hands back.
  ASSERT_TRUE(hh.host.scene.CQMStartSearch(30, 25));
  ASSERT_TRUE(w.run_until([&] { return !hh.scene.leader_walking(); }, 1500));
  EXPECT_EQ(hh.scene.tile_of(*hh.scene.leader()), (headless::SceneTile{30, 31}));
  EXPECT_GT(sent(3006), reports + 5) << "every tile entered is reported";
  EXPECT_EQ(L.g.globalCharSceneTx, 30);
  // Walls all round, or off the map: no walk, nothing moves.
  auto before = hh.scene.tile_of(*hh.scene.leader());
  EXPECT_FALSE(hh.host.scene.CQMStartSearch(6, 46));
  EXPECT_FALSE(hh.host.scene.CQMStartSearch(500, 9));
  EXPECT_FALSE(hh.scene.leader_walking());
  EXPECT_EQ(hh.scene.tile_of(*hh.scene.leader()), before);
}

// A finger on the scene, as a click on the play page's picture: the ground walks the leader
// there along the path search, a figure drawn there is touched (an NPC's dialog, the portal's
// dungeon choice), and a window's picture over the scene keeps the ground from the finger.
TEST_F(NpcFixture, AFingerOnTheSceneWalksToTheGroundOrTouchesTheFigureDrawnThere) {
  ASSERT_TRUE(enter(14000));
  settle();
  headless::Screen& s = hh.screen;
  auto on_screen = [&](int tx, int ty) {
    headless::Screen::Box root = s.world_box(hh.scene.scene_object());
    return std::make_pair(root.x + hh.scene.grid().px(tx), root.y + hh.scene.grid().py(ty));
  };
  auto centre = [&](const headless::Figure* f) {
    headless::Screen::Box b = s.world_box(f->id);
    return std::make_pair(b.x + b.w / 2, b.y + b.h / 2);
  };
  auto walk_ends = [&] { return w.run_until([&] { return !hh.scene.leader_walking(); }, 1500); };

  // The ground: the leader walks there; a blocked tile (the pond) ends the walk on the free
  // tile the logic's search hands back in its place.
  auto [x, y] = on_screen(19, 45);
  headless::Screen::Hit hit = s.hit_test(x, y);
  ASSERT_EQ(hit.what, headless::Screen::Hit::What::Ground) << s.describe(hit);
  EXPECT_EQ(s.describe(hit), "ground tile 19 45");
  s.touch_at(x, y);
  EXPECT_TRUE(hh.scene.leader_walking());
  ASSERT_TRUE(walk_ends());
  EXPECT_EQ(hh.scene.tile_of(*hh.scene.leader()), (headless::SceneTile{19, 45}));
  ASSERT_TRUE(hh.scene.grid().wall(16, 42));
  std::tie(x, y) = on_screen(16, 42);
  ASSERT_EQ(s.hit_test(x, y).what, headless::Screen::Hit::What::Ground);
  s.touch_at(x, y);
  ASSERT_TRUE(walk_ends());
  headless::SceneTile end = hh.scene.tile_of(*hh.scene.leader());
  EXPECT_FALSE(hh.scene.grid().wall(end.x, end.y));
  EXPECT_NE(end, (headless::SceneTile{19, 45}));
  EXPECT_LE(std::abs(end.x - 16) + std::abs(end.y - 42), 4) << end.x << "," << end.y;

  // An NPC: the leader walks up to it and its dialog opens on arrival.
  const headless::Figure* npc = hh.scene.find(FigureKind::Npc, 20004);
  ASSERT_TRUE(npc);
  // Beyond the screen's edge: the leader walks towards it first, and the camera with him, to
  // stand a few tiles beside it (the slow network's notice stands at the screen's middle).
  auto near = [&](const headless::Figure* f) {
    const headless::SceneTile t = hh.scene.tile_of(*f);
    for (int d = 4; d < 8; ++d) {
      for (auto [dx, dy] : {std::pair{d, 0}, {-d, 0}, {0, d}, {0, -d}}) {
        if (!hh.scene.grid().wall(t.x + dx, t.y + dy) &&
            hh.scene.walk_leader_to(t.x + dx, t.y + dy))
          return walk_ends();
      }
    }
    return false;
  };
  ASSERT_TRUE(near(npc));
  auto [nx, ny] = centre(npc);
  EXPECT_EQ(s.describe(s.hit_test(nx, ny)),
            "figure #" + std::to_string(npc->id) + " \"" + npc->name + "\"");
  s.touch_at(nx, ny);
  ASSERT_TRUE(w.run_until([&] { return hh.plot.dialogs == 1; }, 1500));
  EXPECT_EQ(L.scene.npcTalk.npcTip, 20004);
  auto tips = s.find_by_kind(headless::Kind::TipLayer);
  ASSERT_FALSE(tips.empty());
  ASSERT_TRUE(s.touch(tips.back()));

  // The portal: the dungeon choice.
  const headless::Figure* portal = hh.scene.find_by_name("传送阵");
  ASSERT_TRUE(portal);
  ASSERT_TRUE(near(portal));
  auto [px, py] = centre(portal);
  ASSERT_EQ(s.hit_test(px, py).what, headless::Screen::Hit::What::Figure)
      << s.describe(s.hit_test(px, py)) << " at " << px << "," << py;
  s.touch_at(px, py);
  ASSERT_TRUE(w.run_until([&] { return hh.scene.dungeon_choice_opens > 0; }, 1500));

  // A window's picture over the ground takes the finger, though it takes no touch itself.
  auto before = hh.scene.tile_of(*hh.scene.leader());
  auto [gx, gy] = on_screen(before.x - 3, before.y);
  ASSERT_EQ(s.hit_test(gx, gy).what, headless::Screen::Hit::What::Ground) << gx << "," << gy;
  int frame = hh.host.CQMSpriteNew(false);
  hh.host.CQMSpriteLoadFrame(frame, "public_decorate_2.png", std::nullopt);
  hh.host.CQMSetSpriteAnchorPoint(frame, 0.5, 0.5);
  hh.host.CQMSpriteSetContentSize(frame, 200, 200);
  hh.host.CQMSetSpritePosition(frame, gx, gy);
  hh.host.CQMAddSpriteToUILayer(frame);
  const auto over = s.hit_test(gx, gy);
  EXPECT_EQ(over.what, headless::Screen::Hit::What::Blocked);
  EXPECT_EQ(over.id, frame);
  s.touch_at(gx, gy);
  EXPECT_FALSE(hh.scene.leader_walking());
  EXPECT_EQ(hh.scene.tile_of(*hh.scene.leader()), before);
}

// ---- The task walk ----------------------------------------------------------------------

TEST_F(NpcFixture, ATaskWalkInTheCityEndsWithTheNpcTalk) {
  targets[1003] = 20004;
  ASSERT_TRUE(enter(14000));
  L.scene.QMNpcInsertTaskNpc(1003, 20004);
  settle();
  const headless::Figure* npc = hh.scene.find(FigureKind::Npc, 20004);
  ASSERT_TRUE(npc);
  EXPECT_TRUE(npc->task_mark);
  L.scene.startSearchRoud(1003);
  EXPECT_EQ(hh.scene.path.task_target().answer, 1);
  EXPECT_TRUE(hh.scene.leader_walking());
  ASSERT_TRUE(w.run_until([&] { return !talks.empty(); }, 1500));
  EXPECT_EQ(talks[0], std::make_pair(std::int64_t{1003}, std::int64_t{20004}));
  EXPECT_EQ(L.scene.npcTalk.taskTip.taskId, 1003);
  EXPECT_EQ(L.scene.npcTalk.taskTip.npcId, 20004);
  EXPECT_EQ(hh.plot.dialogs, 0) << "a task talk opens no dialog";
  EXPECT_EQ(helper_reached, 0);
  EXPECT_TRUE(guide_heard(20004));
}

TEST_F(NpcFixture, ATargetInAnotherDungeonAsksToLeaveAndWalksNowhere) {
  targets[2001] = 12002;
  targets[1004] = 20016;
  ASSERT_TRUE(enter(14000));
  ASSERT_TRUE(server.enter(w.gateway(), 0, 12001));
  ASSERT_TRUE(stands(12001));
  EXPECT_EQ(L.scene.GetTaskPos(2001), 0);
  EXPECT_EQ(boxes_with("当前任务不在同一副本，你确定退出？"), 1);
  EXPECT_EQ(L.scene.GetTaskPos(1004), 3) << "an NPC of the city";
  EXPECT_EQ(boxes_with("任务要到主城完成，是否退出当前副本？"), 1);
  std::vector<int> box = hh.screen.find_by_handler("QMContinueFindRoadExitFB");
  EXPECT_FALSE(box.empty()) << "the quests answer the box";
  // Their find-road's answer stands: OK leaves the dungeon with the walk still to go on.
  const int exits = hh.main_screen.dungeon_exits;
  ASSERT_TRUE(hh.screen.answer_box(hh.screen.top_box(), 1));
  EXPECT_EQ(hh.main_screen.dungeon_exits, exits + 1);
  EXPECT_TRUE(L.taskScreens.core.QMGetTaskIsFindRoading());
  // The walk to the furthest dungeon inside a dungeon goes to its guide tile.
  L.scene.SetMaxfbid(12005);
  EXPECT_EQ(L.scene.GetTaskPos(-1), 4);
  auto guide = L.scene.QMSceneReturnFBGuideDestination();
  ASSERT_TRUE(guide);
  ASSERT_TRUE(hh.scene.path.task_target().task_pos);
  EXPECT_EQ(hh.scene.path.task_target().task_pos->x, guide->x);
}

TEST_F(NpcFixture, TaskTargetsFromTheCityByKind) {
  ASSERT_TRUE(enter(14000));
  std::optional<std::pair<int, int>> send, pos;
  hh.host.scene.CQMSetSendPos = [&](int x, int y) { send = std::make_pair(x, y); };
  hh.host.scene.CQMSetTaskPos = [&](int x, int y) { pos = std::make_pair(x, y); };
  // The furthest dungeon: the city portal, and the choice screen opens on the furthest one.
  L.scene.astar.NextSceneId = -2;
  EXPECT_EQ(L.scene.GetTaskPos(-1), 2);
  EXPECT_EQ(send, std::make_pair(47, 14));
  EXPECT_EQ(L.scene.astar.NextSceneId, -2);
  // A dungeon target: its dungeon for the choice screen.
  targets[2002] = 12003;
  L.scene.astar.NextSceneId = -1;
  EXPECT_EQ(L.scene.GetTaskPos(2002), 2);
  EXPECT_EQ(L.scene.astar.NextSceneId, 12003);
  // An NPC the city does not list: answered, no tile.
  targets[1002] = 20015;
  EXPECT_EQ(L.scene.GetTaskPos(1002), 1);
  EXPECT_FALSE(pos);
  targets[1006] = 20006;
  EXPECT_EQ(L.scene.GetTaskPos(1006), 1);
  EXPECT_EQ(pos, std::make_pair(47, 21));
  targets[1007] = 30000;
  EXPECT_EQ(L.scene.GetTaskPos(1007), 0) << "no kind of target";
  EXPECT_EQ(L.scene.GetTaskPos(1999), 0) << "no target at all";
}

// ---- Auto-walk ----------------------------------------------------------------------------

TEST_F(NpcFixture, AutoWalkGoesOnByItselfAfterAWonBattleAndEndsAfterALostOne) {
  ASSERT_TRUE(enter(12001));
  std::vector<int> button;
  ASSERT_TRUE(w.run_until([&] {
    button = hh.screen.find_by_handler("QMSceneAutoGuideButtonOnClick");
    return !button.empty() && hh.screen.shown(button[0]);
  }));
  ASSERT_TRUE(hh.screen.touch(button[0]));
  EXPECT_TRUE(L.scene.state.globalSceneAutoGuideRunBeStill);
  EXPECT_TRUE(hh.scene.leader_walking());
  EXPECT_FALSE(hh.screen.shown(button[0]));
  // The prompt and its dots while walking.
  ASSERT_TRUE(
      w.run_until([&] { return L.scene.autoGuide.sceneInAutoRunningPromptId.has_value(); }));
  ASSERT_TRUE(w.run_until([&] { return !battles.empty(); }, 3000));
  guided.clear();
  end_battle(true);
  ASSERT_TRUE(stands(12001, 600));
  EXPECT_TRUE(hh.scene.leader_walking()) << "the walk goes on without a touch";
  EXPECT_TRUE(guide_heard(321));
  EXPECT_TRUE(L.scene.autoGuide.globalSceneAutoGuideBeRunning);
  ASSERT_TRUE(w.run_until([&] { return battles.size() == 2; }, 3000));
  end_battle(false);
  ASSERT_TRUE(stands(12001, 600));
  EXPECT_FALSE(L.scene.state.globalSceneAutoGuideRunBeStill);
  settle();
  EXPECT_FALSE(hh.scene.leader_walking());
}

TEST_F(NpcFixture, AWindowOverTheSceneHoldsTheButtonAndTheCitysIdleWalk) {
  int clicks = 0;
  L.scene.quests.QMAutoClickTaskMenu = [&] { ++clicks; };
  ASSERT_TRUE(enter(14000));
  L.scene.QMSceneSetPopWinBeExist(true);
  w.run_until([] { return false; }, 400);  // 6.4 s
  EXPECT_EQ(clicks, 0);
  L.scene.QMSceneSetPopWinBeExist(false);
  w.run_until([] { return false; }, 330);  // 5.3 s of standing
  EXPECT_EQ(clicks, 1);
  w.run_until([] { return false; }, 320);
  EXPECT_EQ(clicks, 2) << "again after a further 5 s";
}

// The city's idle walk to an early main task asks for the task's road again while the leader
// is on it: the walk goes on as it is, with no search again; another tile is searched.
TEST_F(SceneFixture, TheIdleWalkAskedAgainOnTheWayKeepsTheWalkWithoutASearch) {
  enter_game();
  L.g.globalBeInGameScene = true;
  L.golbalCharData().lv = 10;
  ASSERT_TRUE(enter(14000));
  w.gateway().send(0, 10026,
                   {{"taskId", Value(1002)},
                    {"memId", Value(-1)},
                    {"taskTgtCntCalc", Value(0)},
                    {"taskStat", Value(1)}});
  ASSERT_TRUE(w.run_until([&] { return hh.scene.leader_walking(); }, 400))
      << "the idle walk starts after 5 s of standing";
  const std::vector<headless::SceneTile> path = hh.scene.leader()->path;
  const int searches = hh.scene.path.grid_searches;
  for (int i = 0; i < 3; ++i) {
    L.scene.quests.QMAutoClickTaskMenu();
    L.scene.startSearchRoud(1002);
    settle(2);
  }
  ASSERT_TRUE(hh.scene.leader_walking());
  EXPECT_EQ(hh.scene.path.grid_searches, searches);
  EXPECT_EQ(hh.scene.leader()->path, path);
  // The same tile asked by a plain walk goes on too; another is a new walk.
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(hh.scene.walk_leader_to(path.back().x, path.back().y));
  EXPECT_EQ(hh.scene.path.grid_searches, searches);
  EXPECT_TRUE(hh.scene.leader_walking());
  const headless::SceneTile here = hh.scene.tile_of(*hh.scene.leader());
  EXPECT_TRUE(hh.scene.walk_leader_to(here.x, here.y));
  EXPECT_GT(hh.scene.path.grid_searches, searches);
  EXPECT_NE(hh.scene.leader()->path, path);
}

TEST_F(NpcFixture, NoWayToTheGuideTileEndsKeepWalking) {
  ASSERT_TRUE(enter(12001));
  L.scene.state.globalFBGuideDestination = {500, 500};
  L.scene.QMSceneSetAutoGuideRunBeStill(true);
  L.scene.QMSceneAtuoGuideRunStill();
  EXPECT_FALSE(L.scene.state.globalSceneAutoGuideRunBeStill);
  EXPECT_FALSE(L.scene.autoGuide.globalSceneAutoGuideBeRunning);
  EXPECT_FALSE(hh.scene.leader_walking());
}

// ---- NPCs and their dialogs ---------------------------------------------------------------

TEST_F(NpcFixture, TheCityShowsItsNpcsButOneUntilTheMainTaskReachesIt) {
  L.scene.quests.QMGetCurTask = [] { return std::int64_t{1021}; };
  ASSERT_TRUE(enter(14000));
  settle();
  ASSERT_TRUE(L.scene._get_scene_npc(20003));
  EXPECT_FALSE(hh.scene.find(FigureKind::Npc, 20003));
  EXPECT_TRUE(hh.scene.find(FigureKind::Npc, 20004));
  // A dungeon NPC is hidden until it is a task target.
  ASSERT_TRUE(server.enter(w.gateway(), 0, 12000));
  ASSERT_TRUE(stands(12000));
  settle();
  EXPECT_FALSE(hh.scene.find(FigureKind::Npc, 20001));
  L.scene.QMNpcInsertTaskNpc(1001, 20001);
  settle();
  const headless::Figure* f = hh.scene.find(FigureKind::Npc, 20001);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->task_mark);
}

TEST_F(NpcFixture, ADialogShowsItsButtonsOnceAndAClosedFeatureSaysWhy) {
  ASSERT_TRUE(enter(14000));
  settle();
  L.scene.MsgSceneNpcExecuteTrigerEvent(20004);
  EXPECT_EQ(hh.plot.dialogs, 1);
  EXPECT_EQ(helper_reached, 1);
  EXPECT_EQ(L.scene.npcTalk.npcTip, 20004);
  std::vector<int> buttons = hh.screen.find_by_handler("OnClickFuncTip");
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(hh.screen.node(buttons[0])->x, 430);
  EXPECT_EQ(hh.screen.node(buttons[1])->x, 690);
  EXPECT_EQ(hh.screen.node(buttons[0])->y, 70);
  EXPECT_NE(hh.screen.first_by_text("进入通天塔"), 0);
  EXPECT_NE(hh.screen.first_by_text("通天塔商店"), 0);
  // The NPC's name stands on the dialog's frame, below its top edge.
  const int name = hh.screen.first_by_text("守塔使者:");
  ASSERT_NE(name, 0);
  const std::vector<int> frames = hh.screen.find_by_picture("npcDialog_bg.png");
  ASSERT_EQ(frames.size(), 1u);
  const headless::Screen::Box nb = hh.screen.world_box(name), fb = hh.screen.world_box(frames[0]);
  EXPECT_GE(nb.y, fb.y);
  EXPECT_LE(nb.y + nb.h, fb.y + fb.h)
      << "the name's top at " << nb.y + nb.h << ", the frame's at " << fb.y + fb.h;
  // Its line stands clear of the feature buttons under it.
  for (const std::string& f : headless::check_layout(hh.screen)) {
    EXPECT_EQ(f.find("tip.png"), std::string::npos) << f;
  }
  // A second touch while it is open reaches the guide only.
  L.scene.MsgSceneNpcExecuteTrigerEvent(20005);
  EXPECT_EQ(hh.plot.dialogs, 1);
  EXPECT_EQ(helper_reached, 1);
  // The tower is not open for a new character: its tips, and the dialog goes.
  ASSERT_TRUE(hh.screen.touch(buttons[0]));
  EXPECT_FALSE(L.scene.npcTalk.dialogOpen);
  EXPECT_TRUE(std::any_of(hh.screen.toasts.begin(), hh.screen.toasts.end(), [](const auto& t) {
    return t.text == "等级不足，请少侠努力修炼再来！";
  }));
  // An NPC without function buttons shows its line alone; one without a row opens nothing.
  L.scene.MsgSceneNpcExecuteTrigerEvent(20016);
  EXPECT_TRUE(hh.screen.find_by_handler("OnClickFuncTip").empty());
  EXPECT_TRUE(L.scene.npcTalk.dialogOpen);
  auto tips = hh.screen.find_by_kind(headless::Kind::TipLayer);
  ASSERT_FALSE(tips.empty());
  ASSERT_TRUE(hh.screen.touch(tips.back()));
  EXPECT_FALSE(L.scene.npcTalk.dialogOpen) << "freed by the host: its destructor ran";
  L.scene.MsgSceneNpcExecuteTrigerEvent(20009);
  EXPECT_EQ(hh.plot.dialogs, 2);
  EXPECT_EQ(helper_reached, 3);
}

TEST_F(NpcFixture, ANewEntryForgetsTheTaskNpcsAndTheWalks) {
  ASSERT_TRUE(enter(14000));
  L.scene.QMNpcInsertTaskNpc(1003, 20004);
  L.scene.astar.NextSceneId = -2;
  L.scene.SetMaxfbid(12007);
  L.g.globalCharId = kMe + 1;
  enter_game();
  EXPECT_FALSE(L.scene.QMNpcGetTaskNpc(20004));
  EXPECT_EQ(L.scene.astar.Maxfbid, 12000);
  EXPECT_EQ(L.scene.astar.NextSceneId, -1);
}

}  // namespace
}  // namespace qm::scene_test
