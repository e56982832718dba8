// The walking scene and the battle module together over TCP: a monster touched in a dungeon
// starts the test server's scripted battle, and its exit rebuilds the dungeon without the
// beaten monster.
#include "battle/battle.h"
#include "devserver/battle.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "scene/scene.h"
#include "scene/scene_test_world.h"

namespace qm::scene_test {
namespace {

// Drives whole battles through the scene fixture: the battle service listens on the same gateway
// as the scene server, and fight() carries one battle from the touch to the rebuilt dungeon. Tests
// set the outcome on the battle member before they call fight().
struct RealBattle : SceneFixture {
  // Set in the constructor because SceneFixture::SetUp runs later and would otherwise start with
  // the flag still unset.
  RealBattle() { real_battle = true; }
  void SetUp() override {
    SceneFixture::SetUp();
    battle.serve_on(w.gateway());
    // The battle service reports the end of a battle here, and only a win is passed on to the
    // scene server. After a loss its monster list stays as it was.
    battle.on_finished = [this](int conn, std::int64_t opponent, bool won) {
      if (won) server.monster_beaten(conn, opponent);
    };
    L.scene.neighbours.QMTaskGetMainTaskId = [] { return std::optional<std::int64_t>(1007); };
    enter_game();
  }
  // Touches the monster of that name and runs until the battle it started has been left and
  // the dungeon stands again.
  ::testing::AssertionResult fight(const std::string& name) {
    const headless::Figure* f = hh.scene.find_by_name(name);
    if (!f) return ::testing::AssertionFailure() << "no figure " << name;
    // The actor id is copied while the figure is at hand: the waits below run the world, and the
    // pointer is not used after them.
    std::int64_t actor = f->actor;
    // Requests of earlier fights stay in the list, so the wait compares with the count before the
    // touch. In a fourth fight asked is 3 and the wait ends at 4; a plain non-empty check would
    // pass at once.
    std::size_t asked = battle.start_requests.size();
    if (!hh.scene.touch_figure(f->id)) return ::testing::AssertionFailure() << "untouchable";
    if (!w.run_until([&] { return battle.start_requests.size() > asked; }, 1500, 20))
      return ::testing::AssertionFailure() << "no start request for " << name;
    if (battle.start_requests.back() != actor)
      return ::testing::AssertionFailure() << "the battle was asked against "
                                           << battle.start_requests.back() << ", not " << actor;
    // The battle must be seen to begin first, or the later wait for globalBattling to fall could
    // pass before it had started.
    if (!w.run_until([&] { return L.g.globalBattling; }, 200, 20))
      return ::testing::AssertionFailure() << "the battle never began";
    // The result box closes by its button.
    std::vector<int> close;
    // Each poll looks the button up afresh, so close holds the handles of the last poll and is not
    // empty once the wait succeeds.
    if (!w.run_until(
            [&] {
              close = hh.screen.find_by_handler("QMExitBat");
              return battle.finished && !close.empty();
            },
            3000, 20))
      return ::testing::AssertionFailure() << "no result box after the battle of " << name;
    if (!hh.screen.touch(close.front())) return ::testing::AssertionFailure() << "box untouched";
    if (!w.run_until([&] { return !L.g.globalBattling; }, 200, 20))
      return ::testing::AssertionFailure() << "the battle of " << name << " was never left";
    // Leaving the battle is not enough: callers read the scene's lists right after this returns.
    // The scene id is fixed, so fight() serves dungeon 12001 only.
    if (!stands(12001, 600)) return ::testing::AssertionFailure() << "no dungeon after " << name;
    return ::testing::AssertionSuccess();
  }
  devserver::BattleService battle;
};

TEST_F(RealBattle, CityDungeonTouchBattleAndBackToTheRebuiltDungeonTillItIsCleared) {
  ASSERT_TRUE(enter(14000));
  ASSERT_TRUE(server.enter(w.gateway(), 0, 12001));
  ASSERT_TRUE(stands(12001));
  ASSERT_EQ(L.scene.state.shared_scene_monster_deque.size_count, 4);

  const headless::Figure* wolf = hh.scene.find_by_name("野狼");
  ASSERT_TRUE(wolf);
  const std::int64_t first = wolf->actor;
  ASSERT_TRUE(fight("野狼"));
  // The battle was a dungeon battle from this scene against the touched group's actor.
  EXPECT_TRUE(w.received(101, {{"monstergroupid", first}, {"moduleId", 2}, {"id", kMe}}));
  EXPECT_EQ(L.battle.st.globalBattleOnSceneTempId, 12001);
  EXPECT_FALSE(L.scene.state.shared_scene_monster_deque.get(first));
  EXPECT_FALSE(hh.scene.find(headless::FigureKind::Monster, first));
  EXPECT_EQ(L.scene.state.shared_scene_monster_deque.size_count, 3);
  EXPECT_TRUE(L.g.globalBeInGameScene);
  settle();
  // Three monsters are left, so the clear message must not have gone out yet; settling first gives
  // an early one time to show.
  EXPECT_EQ(sent(1522), 0);

  // The wolf's name comes up again because two groups share it: with the first one gone, the
  // lookup finds the other.
  for (const char* name : {"野狼", "狼王亲卫", "狼王"}) ASSERT_TRUE(fight(name)) << name;
  settle(10);
  EXPECT_EQ(L.scene.state.shared_scene_monster_deque.size_count, 0);
  for (const headless::Figure* f : hh.scene.figures()) {
    EXPECT_NE(f->kind, headless::FigureKind::Monster) << f->name;
  }
  // One fight above and three in the loop: a touch that asked twice would push this past 4.
  EXPECT_EQ(battle.start_requests.size(), 4u);
  EXPECT_EQ(sent(1522), 1);
  EXPECT_TRUE(w.received(1522, {{"SingleFbID", 12001}}));
  EXPECT_EQ(server.place(w.server.gateway.latest())->monsters.size(), 0u);
}

TEST_F(RealBattle, ALostBattleKeepsTheMonsterAndPutsTheLeaderAtTheEntrance) {
  ASSERT_TRUE(enter(12001));
  battle.next.won = false;
  const headless::Figure* wolf = hh.scene.find_by_name("野狼");
  ASSERT_TRUE(wolf);
  const std::int64_t actor = wolf->actor;
  ASSERT_TRUE(fight("野狼"));
  EXPECT_TRUE(L.scene.state.shared_scene_monster_deque.get(actor));
  EXPECT_EQ(L.scene.state.shared_scene_monster_deque.size_count, 4);
  const scene::ScenePlayer* me = L.scene.state.shared_scene_player_deque.get(kMe);
  const scene::MapLayout* map = Scene::QMSceneGetMapInfo(L.scene.state.globalCurScene->map_id);
  ASSERT_TRUE(me && map);
  EXPECT_EQ(me->tx, map->entrance_pos.x);
  EXPECT_EQ(me->ty, map->entrance_pos.y);
  // The server's own list is checked besides the client's, since a loss must skip monster_beaten.
  EXPECT_EQ(server.place(w.server.gateway.latest())->monsters.size(), 4u);
  settle();
  EXPECT_EQ(sent(1522), 0);
}

// The main screen reads the scene's kind from the scene itself: the city, then a dungeon.
TEST_F(RealBattle, TheMainScreenFollowsTheSceneKind) {
  ASSERT_TRUE(enter(14000));
  EXPECT_EQ(L.hud.scene.globalSceneType(), 1);
  ASSERT_TRUE(server.enter(w.gateway(), 0, 12001));
  ASSERT_TRUE(stands(12001));
  // A kind remembered from the first entry would still read 1 here.
  EXPECT_EQ(L.hud.scene.globalSceneType(), 2);
}

}  // namespace
}  // namespace qm::scene_test
