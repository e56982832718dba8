// Scene updates and the life of a scene: the first load after the hand-over and 300 ms, the
// change that waits for a battle, updates the client cannot place, restoring, a second
// character.
#include <algorithm>

#include "account/account.h"
#include "scene/scene.h"
#include "scene/scene_tables.h"
#include "scene/scene_test_world.h"

namespace qm::scene_test {
namespace {

using ::testing::Test;

TEST_F(SceneFixture, TypesByRangeAndTemplateRows) {
  auto& s = L.scene;
  EXPECT_EQ(Scene::QMSceneGetSceneType(17000), 5);
  EXPECT_EQ(Scene::QMSceneGetSceneType(99), 1);
  s.state.globalSceneType = 2;
  EXPECT_FALSE(s.QMSceneGetTempSceneInfo(13000));  // between two ranges: type kept
  EXPECT_EQ(s.state.globalSceneType, 2);
  EXPECT_FALSE(s.QMSceneGetTempSceneInfo(14999));  // inside a range without a row: type set
  EXPECT_EQ(s.state.globalSceneType, 1);
  auto dungeon = s.QMSceneGetTempSceneInfo(12000);
  ASSERT_TRUE(dungeon);
  EXPECT_EQ(dungeon->map_id, 11200);
  EXPECT_EQ(dungeon->npcs.size(), 2u);
  const scene::MapLayout* boss = Scene::QMSceneGetMapInfo(11800);
  ASSERT_TRUE(boss);
  EXPECT_EQ(boss->portal_id, 0);
  EXPECT_EQ(scene::mapConf_rows().size(), 30u);
  EXPECT_EQ(Scene::QMSceneGetMapInfo(11000)->portal_pos, (scene::Tile{47, 14}));
}

TEST_F(SceneFixture, UpdatesBeforeTheHandOverWaitForItThenLoadOnTheFirstFrameAfter300ms) {
  int ui = hh.host.CQMSpriteNew(false);
  hh.host.CQMAddSpriteToUILayer(ui);  // the login screens
  update(14000, 1, 1, kMe, 100000, 15, 47);
  update(14000, 1, 1, 900001, 100001, 18, 45, 40000);
  settle();
  // Held: nothing of the login screens is torn down, nothing is recorded.
  EXPECT_EQ(L.scene.held_updates().size(), 2u);
  EXPECT_TRUE(hh.screen.exists(ui));
  EXPECT_FALSE(L.scene.state.globalGotoSceneTempId);

  enter_game();
  const auto& st = L.scene.state;
  EXPECT_TRUE(L.scene.held_updates().empty());
  EXPECT_EQ(st.globalGotoSceneTempId, 14000);
  EXPECT_EQ(st.shared_scene_player_deque.size_count, 2);
  EXPECT_FALSE(hh.screen.exists(ui));
  std::int64_t due = st.globalSceneBeginLoadDelay;
  EXPECT_EQ(due, hh.tick_ms + 300);
  // The load starts on the first frame whose tick is past the delay, and not before.
  while (hh.tick_ms + 16 <= due) {
    w.frame();
    ASSERT_FALSE(hh.screen.loading) << "loading at " << hh.tick_ms << " before " << due;
  }
  w.frame();
  EXPECT_GT(hh.tick_ms, due);
  EXPECT_EQ(st.globalCurSceneTempId, 14000);
  EXPECT_TRUE(hh.screen.loading);
  EXPECT_EQ(hh.screen.loading_handler, "QMSceneCreate");
  ASSERT_TRUE(stands(14000));
  EXPECT_TRUE(L.g.globalBeInGameScene);
  EXPECT_EQ(hh.scene.map_id(), 11000);
  EXPECT_TRUE(hh.scene.find(headless::FigureKind::Portal, scene::kCityPortal));
  EXPECT_EQ(hh.scene.garden_queries, 1);
}

TEST_F(SceneFixture, AnUpdateForTheShownSceneOnlyAppliesItsActor) {
  enter_game();
  ASSERT_TRUE(enter(14000));
  int scene = hh.scene.scene_object();
  update(14000, 1, 1, 555, 100002, 20, 46, 0, -1, "路人");
  ASSERT_TRUE(w.run_until([&] { return hh.scene.find_by_name("路人") != nullptr; }));
  EXPECT_EQ(hh.scene.scene_object(), scene);
  EXPECT_EQ(L.scene.state.globalSceneBeginLoadDelay, 0);
}

// The update's fields are found by name in the schema the record has: declared anew in another
// order, each still reads its own.
TEST_F(SceneFixture, AnUpdateReadsItsFieldsWhateverOrderTheyAreDeclaredIn) {
  enter_game();
  ASSERT_TRUE(enter(14000));
  update(14000, 1, 1, 555, 100002, 20, 46, 0, -1, "路人");
  settle();
  std::vector<FieldDecl> fields = L.net.QMProtGetBase(3009)->schema().fields();
  std::reverse(fields.begin(), fields.end());
  L.net.QMProtInclude("Prot_SceneMSG", {{3009, fields}});
  update(14000, 1, 1, 556, 100003, 24, 44, 0, -1, "行者");
  update(14000, 2, 1, 555, 100002, 22, 45);
  settle();
  const auto& players = L.scene.state.shared_scene_player_deque;
  ASSERT_NE(players.deque.find(556), players.deque.end());
  const scene::ScenePlayer& walker = players.deque.at(556);
  EXPECT_EQ(walker.name, "行者");
  EXPECT_EQ(walker.template_id, 100003);
  EXPECT_EQ(std::pair(walker.tx, walker.ty), std::pair(24, 44));
  const scene::ScenePlayer& moved = players.deque.at(555);
  EXPECT_EQ(std::pair(moved.tx, moved.ty), std::pair(22, 45));
  EXPECT_EQ(moved.name, "路人");
}

TEST_F(SceneFixture, UpdatesTheClientCannotPlaceAreLoggedAndSkipped) {
  enter_game();
  ASSERT_TRUE(enter(14000));
  struct Case {
    std::int64_t tmpl;
    int actorType;
    std::int64_t actorTemplate;
    int tx;
  } cases[] = {
      {13000, 1, 100000, 5},   // between the ranges
      {14999, 1, 100000, 5},   // in a range, no row
      {14000, 7, 100000, 5},   // an actor type the client has not
      {14000, 1, 55, 5},       // a player template the client has not
      {14000, 2, 99999, 5},    // a monster group the client has not
      {14000, 1, 100000, -3},  // a tile of no map
  };
  std::int64_t id = 800;
  for (const Case& c : cases) {
    update(c.tmpl, 1, c.actorType, ++id, c.actorTemplate, c.tx, 30);
  }
  settle();
  const auto& st = L.scene.state;
  EXPECT_EQ(st.globalCurSceneTempId, 14000);
  EXPECT_EQ(st.globalGotoSceneTempId, 14000);
  EXPECT_EQ(st.globalSceneBeginLoadDelay, 0);
  EXPECT_EQ(st.shared_scene_player_deque.size_count, 5);  // the leader and four riders
  EXPECT_EQ(st.shared_scene_monster_deque.size_count, 0);
  EXPECT_TRUE(hh.logged("template the client does not have: 13000"));
  EXPECT_TRUE(hh.logged("unknown actor type 7"));
  // A known template afterwards is loaded as ever.
  ASSERT_TRUE(enter(12001));
}

TEST_F(SceneFixture, AChangeDuringABattleWaitsForItsExitEvenWhenSeveralArrive) {
  enter_game();
  ASSERT_TRUE(enter(12001));
  hh.scene.touch_figure(hh.scene.find_by_name("野狼")->id);
  ASSERT_TRUE(w.run_until([&] { return !battles.empty(); }));
  int battle_screen = hh.host.CQMSpriteNew(false);
  hh.host.CQMAddSpriteToUILayer(battle_screen);

  ASSERT_TRUE(server.enter(w.gateway(), 0, 14000));
  settle();
  const auto& st = L.scene.state;
  EXPECT_TRUE(st.globalBeWaittingChangeScene);
  EXPECT_EQ(st.globalSceneBeginLoadDelay, 0);
  EXPECT_TRUE(hh.screen.exists(battle_screen));  // the screen is left to the battle
  EXPECT_EQ(st.shared_scene_player_deque.size_count, 5);
  // A second change in the same battle: only the newest scene's actors stay.
  ASSERT_TRUE(server.enter(w.gateway(), 0, 12000));
  settle();
  EXPECT_EQ(st.globalGotoSceneTempId, 12000);
  EXPECT_EQ(st.shared_scene_player_deque.size_count, 1);
  EXPECT_EQ(st.shared_scene_monster_deque.size_count, 4);
  EXPECT_TRUE(hh.screen.exists(battle_screen));

  end_battle(true);
  EXPECT_FALSE(st.globalBeWaittingChangeScene);
  EXPECT_EQ(st.globalSceneBeginLoadDelay, hh.tick_ms + 300);
  ASSERT_TRUE(stands(12000));
}

TEST_F(SceneFixture, AChangeBackToTheShownSceneDuringABattleIsStillCarriedOut) {
  enter_game();
  ASSERT_TRUE(enter(12001));
  hh.scene.touch_figure(hh.scene.find_by_name("野狼")->id);
  ASSERT_TRUE(w.run_until([&] { return !battles.empty(); }));
  ASSERT_TRUE(server.enter(w.gateway(), 0, 14000));
  settle();
  ASSERT_TRUE(server.enter(w.gateway(), 0, 12001));  // the server changes its mind
  settle();
  end_battle(false);
  ASSERT_TRUE(stands(12001));
  EXPECT_FALSE(L.scene.state.globalBeWaittingChangeScene);
  EXPECT_EQ(L.scene.state.shared_scene_monster_deque.size_count, 4);
  // Later changes begin as ever.
  ASSERT_TRUE(enter(14000));
}

TEST_F(SceneFixture, ALostDungeonBattlePutsTheLeaderAtTheEntranceAndAdvisesOnceItStands) {
  enter_game();
  int advice = 0;
  L.scene.neighbours.QMCreateBattleFieldBox = [&] { ++advice; };
  ASSERT_TRUE(enter(12001));
  ASSERT_TRUE(hh.scene.walk_leader_to(40, 22));
  ASSERT_TRUE(w.run_until([&] { return !hh.scene.leader_walking(); }));
  hh.scene.touch_figure(hh.scene.find_by_name("野狼")->id);
  ASSERT_TRUE(w.run_until([&] { return !battles.empty(); }));
  end_battle(false);
  EXPECT_EQ(advice, 0);
  ASSERT_TRUE(stands(12001));
  EXPECT_EQ(advice, 1);
  const headless::Figure* lead = hh.scene.leader();
  EXPECT_EQ(hh.scene.tile_of(*lead), (headless::SceneTile{43, 20}));
  EXPECT_EQ(L.scene.state.shared_scene_monster_deque.size_count, 4);
}

TEST_F(SceneFixture, ASecondCharacterFindsNothingOfTheFirstInTheScene) {
  leader_mount = 40101;
  enter_game();
  ASSERT_TRUE(enter(12001));
  ASSERT_TRUE(w.run_until([&] { return L.scene.QMSceneMagicWeaponBeLoaded(40101); }));
  L.scene.QMSceneMonsterGetFirstIndexInfo();
  ASSERT_TRUE(L.scene.state.globalFBGuideDestination.set());

  // Back to character selection; another character enters the game.
  L.g.globalCharId = kMe + 1;
  enter_game();
  const auto& st = L.scene.state;
  EXPECT_EQ(st.shared_scene_player_deque.size_count, 0);
  EXPECT_EQ(st.shared_scene_monster_deque.size_count, 0);
  EXPECT_TRUE(st.sharedSceneMgWeaponReferenceArray.empty());
  EXPECT_TRUE(st.sharedSceneMgWeaponLoadedArray.empty());
  EXPECT_FALSE(st.globalFBGuideDestination.set());
  EXPECT_FALSE(st.globalSceneBossPos.set());
  EXPECT_FALSE(st.globalCurSceneTempId);
  EXPECT_FALSE(L.g.globalCharObjectId);
  // The same dungeon again is a new scene for the new character.
  leader_mount = 0;
  ASSERT_TRUE(enter(12001));
  EXPECT_EQ(st.shared_scene_player_deque.size_count, 1);
  EXPECT_TRUE(st.shared_scene_player_deque.deque.count(kMe + 1));
}

TEST_F(SceneFixture, TheLeadersTilesGoToTheServerOnlyWhileASceneIsCurrent) {
  L.scene.QMSceneLeadCharSendPos(3, 4);
  settle();
  EXPECT_EQ(sent(3006), 0);
  enter_game();
  ASSERT_TRUE(enter(14000));
  ASSERT_TRUE(hh.scene.walk_leader_to(17, 47));
  ASSERT_TRUE(w.run_until([&] { return !hh.scene.leader_walking(); }));
  settle();
  EXPECT_TRUE(w.received(3006, {{"scene_template_id", 14000}, {"tx", 16}, {"ty", 47}}));
  EXPECT_TRUE(w.received(3006, {{"scene_template_id", 14000}, {"tx", 17}, {"ty", 47}}));
  EXPECT_EQ(L.g.globalCharSceneTx, 17);
  EXPECT_EQ(server.place(w.server.gateway.latest())->tx, 17);
}

TEST_F(SceneFixture, TheRealHandOverLetsTheHeldUpdatesThrough) {
  update(14000, 1, 1, kMe, 100000, 15, 47);
  settle();
  ASSERT_EQ(L.scene.held_updates().size(), 1u);
  L.account.handover.QMDoSomethingWhenGameStart();
  EXPECT_TRUE(L.scene.held_updates().empty());
  EXPECT_EQ(L.scene.state.globalGotoSceneTempId, 14000);
  ASSERT_TRUE(stands(14000));
}

TEST_F(SceneFixture, TheFirstLoadTakesTheFirstEntrySheetsAndTheFiguresSheetsOnce) {
  enter_game();
  std::vector<std::string> plists;
  hh.host.CQMNeedLoadingAddSpriteFramesWithFile = [&](const std::string& p) {
    plists.push_back(p);
  };
  auto has = [&](const std::string& part) {
    return std::count_if(plists.begin(), plists.end(),
                         [&](const std::string& p) { return p.find(part) != std::string::npos; });
  };
  ASSERT_TRUE(enter(14000));
  EXPECT_EQ(has("SceneEffects/"), 5);
  EXPECT_EQ(has("QMLeadWayResoures.plist"), 1);
  EXPECT_EQ(has("jianxianM_stand.plist"), 1);  // two players share it: loaded once
  EXPECT_EQ(has("jianxianM_run.plist"), 1);
  EXPECT_EQ(hh.screen.retained_images.count("res/scene/city_vista.jpg"), 1u);
  plists.clear();
  L.scene.QMSceneRemove();
  L.scene.QMSceneRecover();
  ASSERT_TRUE(stands(14000));
  EXPECT_EQ(has("SceneEffects/"), 0);
  EXPECT_EQ(has("jianxianM_stand.plist"), 1);
}

TEST_F(SceneFixture, RemovingAndRestoringKeepsTheRecordsAndRemakesTheFigures) {
  enter_game();
  ASSERT_TRUE(enter(14000));
  auto anims_loaded = L.ui.res.sharedResSceneCharAnims.size();
  EXPECT_GT(anims_loaded, 0u);
  L.scene.QMSceneRemove();
  EXPECT_FALSE(L.g.globalBeInGameScene);
  EXPECT_EQ(hh.scene.scene_object(), 0);
  EXPECT_TRUE(L.ui.res.sharedResSceneCharAnims.empty());
  EXPECT_EQ(L.scene.state.shared_scene_player_deque.size_count, 5);
  for (const auto& [id, p] : L.scene.state.shared_scene_player_deque.deque) {
    EXPECT_FALSE(p.objectId);
  }
  L.scene.QMSceneRecover();
  ASSERT_TRUE(stands(14000));
  EXPECT_EQ(L.ui.res.sharedResSceneCharAnims.size(), anims_loaded);
  EXPECT_EQ(hh.scene.figures().size(), 12u);  // five players, the portal and six NPCs
  // The first-entry sheets go to the first load only.
  EXPECT_TRUE(L.ui.res.sharedResEnterSceneLoadingRetainPlist.bLoaded);
}

// The scene update asks the map of its template on a path of its own, which must not drift from
// the template rows: every template of every range has the same map on both.
TEST(SceneTables, TheUpdatesMapLookupAgreesWithEveryTemplateRow) {
  int rows = 0;
  for (std::int64_t id = 12000; id <= 17999; ++id) {
    const auto row = scene::scene_template_row(id);
    const auto map = scene::scene_template_map(id);
    ASSERT_EQ(row.has_value(), map.has_value()) << id;
    if (!row) continue;
    ++rows;
    EXPECT_EQ(row->map_id, *map) << id;
  }
  EXPECT_GT(rows, 200);  // the dungeons, a tower's floors, the city and the bosses
}

}  // namespace
}  // namespace qm::scene_test
