// Monsters in the scene and the dungeon's progress: groups hidden by the main task, the boss
// and the guide tile, the touch that starts a battle, the end of a cleared dungeon with its
// score sent once, the rebuild, and the portals.
#include "battle/battle_tables.h"
#include "host/ops_scene.h"
#include "model/char_data.h"
#include "scene/scene.h"
#include "scene/scene_test_world.h"
#include "testsupport/guide_spy.h"

namespace qm::scene_test {
namespace {

// Enters the game with a main task the test controls, and offers lookups that tell a monster's
// record from its figure: a hidden monster has the first but not the second.
struct Dungeon : SceneFixture {
  void SetUp() override {
    SceneFixture::SetUp();
    // The lambda reads the field at each call, so a test can change main_task midway and the scene
    // sees the new value.
    L.scene.neighbours.QMTaskGetMainTaskId = [this] { return main_task; };
    enter_game();
  }
  const scene::SceneMonster* monster(std::int64_t id) {
    return L.scene.state.shared_scene_monster_deque.get(id);
  }
  bool has_figure(std::int64_t actor) {
    return hh.scene.find(headless::FigureKind::Monster, actor) != nullptr;
  }
  // Touches the monster of that name, and wins or loses the battle it starts.
  void fight(const std::string& name, bool win = true) {
    const headless::Figure* f = hh.scene.find_by_name(name);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(f) << name;
    // Counted before the touch, so battles from earlier fights cannot satisfy the wait below.
    std::size_t before = battles.size();
    ASSERT_TRUE(hh.scene.touch_figure(f->id));
    ASSERT_TRUE(w.run_until([&] { return battles.size() > before; }, 1500))
        << name << " from " << hh.scene.tile_of(*hh.scene.leader()).x << ","
        << hh.scene.tile_of(*hh.scene.leader()).y << " walking " << hh.scene.leader_walking();
    end_battle(win);
  }
  // 1001 lies below the tutorial's first row at 1002 and is the last task for which its boss does
  // not lead the guide.
  std::optional<std::int64_t> main_task = 1001;
};

TEST_F(Dungeon, TheTutorialsGroupsShowAsTheMainTaskReachesThem) {
  ASSERT_TRUE(enter(12000));
  settle();
  for (std::int64_t id : {5000001, 5000002, 5000003, 5000004}) {
    // The records are there from the start; only bDisplay keeps the figures from being made.
    ASSERT_TRUE(monster(id)) << id;
    EXPECT_FALSE(monster(id)->bDisplay) << id;
    EXPECT_FALSE(has_figure(id)) << id;
  }
  L.scene.QMSceneMonsterControlShow(1003);  // no row for it: nothing new
  settle();
  EXPECT_FALSE(has_figure(5000001));
  // 1002 frees the first three monsters, while the group of 5000004 waits for 1007.
  L.scene.QMSceneMonsterControlShow(1002);
  settle();
  EXPECT_TRUE(has_figure(5000001) && has_figure(5000002) && has_figure(5000003));
  EXPECT_FALSE(has_figure(5000004));
  L.scene.QMSceneMonsterControlShow(1007);
  settle();
  EXPECT_TRUE(has_figure(5000004));
  EXPECT_TRUE(hh.scene.find(headless::FigureKind::Monster, 5000004)->bubbling);
}

// The scene and the battle read one monster-group table: a group's idle lines over its figure
// are the battle's rows, its boss mark the same row's kind.
TEST_F(Dungeon, AGroupSaysInTheSceneWhatTheBattlesTableGivesIt) {
  // Set before entering, so no group is hidden and each of the four has a figure whose lines can
  // be compared.
  main_task = 1007;
  ASSERT_TRUE(enter(12000));
  settle();
  for (std::int64_t id : {5000001, 5000002, 5000003, 5000004}) {
    ASSERT_TRUE(monster(id)) << id;
    const MonsterGroupRow* g = BattleTables::standard().group(monster(id)->template_id);
    ASSERT_TRUE(g) << id;
    std::vector<std::string> lines;
    // The table writes "null" for a silent line, which the figure holds as an empty string.
    for (const std::string& l : g->dialogue1) lines.push_back(l == "null" ? "" : l);
    const headless::Figure* f = hh.scene.find(headless::FigureKind::Monster, id);
    ASSERT_TRUE(f) << id;
    EXPECT_EQ(f->bubbles, lines) << id;
  }
  // The lines are spelled out once, so the comparison above cannot pass merely because both sides
  // are empty.
  EXPECT_EQ(hh.scene.find(headless::FigureKind::Monster, 5000001)->bubbles,
            (std::vector<std::string>{"此山是我开！", ""}));
  EXPECT_EQ(L.scene.state.globalSceneBossPos.x, 24) << "22003 is the boss group";
}

TEST_F(Dungeon, ALaterMainTaskHidesNothing) {
  // Rows at or below the current task never get into the hidden array, so all four figures appear
  // without a call to QMSceneMonsterControlShow.
  main_task = 1007;
  ASSERT_TRUE(enter(12000));
  settle();
  for (std::int64_t id : {5000001, 5000002, 5000003, 5000004}) EXPECT_TRUE(has_figure(id)) << id;
}

TEST_F(Dungeon, TheBossLeadsTheGuideExceptEarlyInTheTutorial) {
  ASSERT_TRUE(enter(12000));
  const auto& st = L.scene.state;
  EXPECT_EQ(st.globalSceneBossPos, (scene::MaybeTile{24, 40}));
  // Main task 1001: the boss is recorded but the guide leads to the first monster.
  EXPECT_EQ(st.globalFBGuideDestination, (scene::MaybeTile{60, 40}));

  main_task = 1002;
  // Going to another scene in between makes the second entry to 12000 a fresh one under the new
  // task.
  ASSERT_TRUE(enter(14000));
  ASSERT_TRUE(enter(12000));
  // Cleared so that only the add below can set the destination. The actor id is a new one because
  // an add for a known actor returns at once.
  L.scene.state.globalFBGuideDestination.clear();
  L.scene.QMSceneMonsterUpdate(1, 5000099, 22003, "山贼头目", 9, 30, 20, 0);
  EXPECT_EQ(st.globalFBGuideDestination, (scene::MaybeTile{30, 20}));
}

TEST_F(Dungeon, TheGuideLeadsToTheLowestIndexAndTheArrowIsSentOnce) {
  ASSERT_TRUE(server.enter(w.gateway(), 0, 12001));
  // Indexes 3, 1, 2 on top of the plan's: the lowest leads.
  ASSERT_TRUE(stands(12001));
  // The lowest index outlives the call that found it, so one left from entering the scene could
  // keep the new monsters from leading.
  L.scene.state.globalSceneMonsterFirstIndex.reset();
  L.scene.QMSceneMonsterUpdate(3, 5001001, 0, "", 0, 0, 0, 0);
  L.scene.QMSceneMonsterUpdate(1, 61, 22005, "甲", 3, 50, 20, 0);
  L.scene.QMSceneMonsterUpdate(1, 62, 22005, "乙", 0, 52, 22, 0);
  L.scene.QMSceneMonsterUpdate(1, 63, 22005, "丙", 2, 54, 24, 0);
  L.scene.QMSceneGetNextWayGuidePos();
  // Index 0 belongs to actor 62, so its tile 52,22 is expected although 61 was added first.
  EXPECT_EQ(L.scene.state.globalFBGuideDestination, (scene::MaybeTile{52, 22}));
  int arrows = 0;
  // The old handler is kept and called from the new one: the arrows are counted, and the headless
  // scene still records the destination checked at the end.
  auto inner = hh.host.scene.CQMSceneSetDirectDestination.fn();
  hh.host.scene.CQMSceneSetDirectDestination = [&](double x, double y) {
    ++arrows;
    inner(x, y);
  };
  // Several rounds are run so that an arrow sent again would show up in the count.
  settle(5);
  EXPECT_EQ(arrows, 1);
  const auto& g = hh.scene.grid();
  // The host is given pixels, so the expected tile is converted through the scene's grid.
  EXPECT_EQ(hh.scene.direct_destination, std::make_pair(g.px(52), g.py(22)));
}

TEST_F(Dungeon, ATouchStartsTheBattleOfTheScenesModuleWithActorAndGroup) {
  ASSERT_TRUE(enter(12001));
  std::vector<std::int64_t> guided;
  test::GuideSpy spy{L};
  spy.onTarget = [&](std::int64_t t) { guided.push_back(t); };
  const headless::Figure* wolf = hh.scene.find_by_name("野狼");
  ASSERT_TRUE(hh.scene.touch_figure(wolf->id));
  ASSERT_TRUE(w.run_until([&] { return !battles.empty(); }));
  // Scene 12001 has type 2, which the default branch hands on as the module.
  EXPECT_EQ(battles[0].module, 2);
  EXPECT_EQ(battles[0].actor, 5001001);
  EXPECT_EQ(battles[0].group, 22004);
  // One touch tells the guide once, and with the group rather than the actor.
  EXPECT_EQ(guided, std::vector<std::int64_t>{22004});
  EXPECT_EQ(hh.scene.scene_object(), 0);  // the battle took the screen
}

TEST_F(Dungeon, OnTheTowerADeadLeaderStartsNoBattleButTheGuideHears) {
  std::vector<std::int64_t> guided;
  test::GuideSpy spy{L};
  spy.onTarget = [&](std::int64_t t) { guided.push_back(t); };
  // The plan puts actor 71 of group 22005 into scene 15000, where the tower's rule applies.
  server.plans[15000] = devserver::ScenePlan{
      15000, 11900, 6, 16, {devserver::SceneActor{2, 71, 22005, "守卫", 1, 0, 9, 16}}};
  ASSERT_TRUE(enter(15000));
  L.golbalCharData().liveStatus = 1;
  // The event is called directly, so no walk to the monster comes between the status and the
  // result.
  L.scene.MsgSceneMonsterExecuteTrigerEvent(71);
  EXPECT_TRUE(battles.empty());
  L.golbalCharData().liveStatus = 0;
  L.scene.MsgSceneMonsterExecuteTrigerEvent(71);
  ASSERT_EQ(battles.size(), 1u) << L.scene.state.globalSceneType.value_or(-1) << " "
                                << L.scene.state.shared_scene_monster_deque.size_count;
  EXPECT_EQ(battles[0].module, 3);
  // Both calls reached the guide, the first one too, although it started no battle.
  EXPECT_EQ(guided, (std::vector<std::int64_t>{22005, 22005}));
  L.scene.MsgSceneMonsterExecuteTrigerEvent(12345);  // no such monster: nothing
  EXPECT_EQ(battles.size(), 1u);
}

// The scene type and the boss's record are set by hand, so no boss scene has to be entered.
TEST_F(Dungeon, TheBossScenesAskTheServerFirstAndOnlyOnce) {
  int world_checks = 0, public_checks = 0;
  L.scene.neighbours.QMSceneWorldBossSendProtCheckBattle = [&] {
    ++world_checks;
    // Turning the flag off during the check is what makes the second touch silent. The event
    // handler itself only reads the flag.
    L.scene.state.globalSceneBossVars.canCheckBattle = false;
  };
  L.scene.neighbours.QMScenePublicBossSendProtBattleCheck = [&] { ++public_checks; };
  auto& st = L.scene.state;
  st.globalSceneType = scene::kWorldBoss;
  scene::SceneMonster boss;
  boss.monsterId = 81;
  boss.template_id = 22007;
  st.shared_scene_monster_deque.insert(81, boss);
  L.scene.MsgSceneMonsterExecuteTrigerEvent(81);
  L.scene.MsgSceneMonsterExecuteTrigerEvent(81);
  EXPECT_EQ(world_checks, 1);
  EXPECT_EQ(st.globalSceneBossVars.bossId, 81);
  st.globalSceneType = scene::kPublicBoss;
  // A dead boss is tested before canCheckBattle, so the touch gives the waiting text and sends no
  // check.
  st.globalPublicBossVars.isDead = true;
  L.scene.MsgSceneMonsterExecuteTrigerEvent(81);
  EXPECT_EQ(public_checks, 0);
  ASSERT_FALSE(hh.screen.toasts.empty());
  EXPECT_EQ(hh.screen.toasts.back().text, "等待复活");
  // None of the three touches may open a battle directly, since both boss scenes only ask the
  // server.
  EXPECT_TRUE(battles.empty());
}

TEST_F(Dungeon, TwoAddsOfOneMonsterCountOnceAndItsRemovalEmptiesTheTable) {
  ASSERT_TRUE(enter(14000));
  auto& m = L.scene.state.shared_scene_monster_deque;
  L.scene.QMSceneMonsterUpdate(1, 91, 22004, "野狼", 1, 20, 40, 0);
  // The second add names tile 21,41, but the record keeps 20 because a known actor is not added
  // again.
  L.scene.QMSceneMonsterUpdate(1, 91, 22004, "野狼", 1, 21, 41, 0);
  EXPECT_EQ(m.size_count, 1);
  EXPECT_EQ(m.get(91)->tx, 20);
  L.scene.QMSceneMonsterUpdate(2, 91, 0, "", 0, 25, 44, 0);
  EXPECT_EQ(m.get(91)->tx, 25);  // the record follows; the figure stands
  L.scene.QMSceneMonsterUpdate(3, 91, 0, "", 0, 0, 0, 0);
  // The count and the container are checked separately, so a removal that updated only one of them
  // would fail.
  EXPECT_EQ(m.size_count, 0);
  EXPECT_TRUE(m.deque.empty());
}

TEST_F(Dungeon, ARestoredDungeonAfterTheLastWonBattleHasNoMonsterAndSendsItsScoreOnce) {
  ASSERT_TRUE(enter(12001));
  EXPECT_EQ(sent(1522), 0);  // a dungeon is judged only when restored
  // Two monsters bear the first name, so it is fought twice. With the boss below that makes the
  // dungeon's four.
  for (const char* name : {"野狼", "野狼", "狼王亲卫"}) {
    fight(name);
    // The scene has to stand again after each battle before the next figure can be touched.
    ASSERT_TRUE(stands(12001));
  }
  settle();
  // Three battles are won but the boss is left, so the restored dungeon does not count as cleared
  // yet.
  EXPECT_EQ(sent(1522), 0);
  fight("狼王");
  ASSERT_TRUE(stands(12001));
  settle();
  EXPECT_EQ(L.scene.state.shared_scene_monster_deque.size_count, 0);
  for (const headless::Figure* f : hh.scene.figures()) {
    EXPECT_NE(f->kind, headless::FigureKind::Monster) << f->name;
  }
  EXPECT_EQ(sent(1522), 1);
  EXPECT_TRUE(w.received(1522, {{"SingleFbID", 12001}}));
  // More rounds on the cleared scene must not send the score again; the server's own count is
  // checked as well.
  settle(10);
  EXPECT_EQ(sent(1522), 1);
  EXPECT_EQ(server.place(w.server.gateway.latest())->scores, 1);
}

TEST_F(Dungeon, TheServerRebuildsTheDungeonAsANewScene) {
  ASSERT_TRUE(enter(12001));
  // One monster is beaten first, so the count of 4 at the end shows that the rebuild brought it
  // back.
  fight("野狼");
  ASSERT_TRUE(stands(12001));
  // Taken after the battle's return, so a different object later comes from the rebuild and not
  // from the fight.
  int scene_before = hh.scene.scene_object();
  ASSERT_TRUE(server.rebuild(w.gateway(), 0));
  // Waits for the old scene's leader to be given up first; otherwise the next check could be met
  // by the scene that is about to go.
  ASSERT_TRUE(w.run_until([&] { return !L.g.globalFinishCreatedLeadChar; }));
  ASSERT_TRUE(stands(12001));
  EXPECT_NE(hh.scene.scene_object(), scene_before);
  EXPECT_TRUE(L.scene.state.globalBeSceneChange);
  EXPECT_EQ(L.scene.state.shared_scene_monster_deque.size_count, 4);
}

TEST_F(Dungeon, TheCityPortalOpensTheDungeonChoice) {
  ASSERT_TRUE(enter(14000));
  EXPECT_TRUE(L.scene.state.sceneMatrixObjectId);
  const headless::Figure* portal = hh.scene.find(headless::FigureKind::Portal, scene::kCityPortal);
  ASSERT_TRUE(portal);
  EXPECT_EQ(hh.scene.tile_of(*portal), (headless::SceneTile{47, 14}));
  ASSERT_TRUE(hh.scene.touch_figure(portal->id));
  ASSERT_TRUE(w.run_until([&] { return hh.scene.dungeon_choice_opens > 0; }, 600));
  // The leader has stopped by the time the choice opens.
  EXPECT_FALSE(hh.scene.leader_walking());
  // Turning the listening on without a portal does nothing.
  ASSERT_TRUE(enter(12001));
  EXPECT_FALSE(L.scene.state.sceneMatrixObjectId);
  // There is nothing to compare afterwards: the call only has to return with no portal object
  // present.
  L.scene.QMSceneTransferMatrixSetOpenTriggerListen(true);
}

}  // namespace
}  // namespace qm::scene_test
