#include "headless/scene_world.h"

#include <gtest/gtest.h>

#include <string>

#include "headless/headless_host.h"
#include "host/ops_battle.h"
#include "host/ops_scene.h"
#include "testsupport/recorder.h"

namespace qm::headless {
namespace {

// The walking scene with a logic that answers nothing: a scene object and figures made
// through the host's operations, as the logic makes them.
struct SceneFixture {
  HeadlessHost hh;
  Host& h = hh.host;
  test::Recorder logic;
  int scene = 0;
  SceneFixture() {
    hh.attach(&logic);
    scene = h.scene.CQMSceneCreateNew(1, 0);
  }
  int rider(std::int64_t id, double x) {
    return h.scene.CQMCreateSceneCharPushBg(scene, "r", 0, id, 0, x, 100);
  }
  const std::string& picture(int node) { return hh.screen.node(node)->picture; }
};

TEST(SceneWorldMovies, AMovieOrMountGivenAgainShowsWhatWasAskedLast) {
  SceneFixture w;
  const int a = w.rider(1, 100);
  w.h.battle.CQMCharMovieLoadMovieWithPath(a, "stand_%04d.png", 4, 0.1, 2, 0.5, 0, 0, 1);
  w.h.battle.CQMCharMovieLoadMovieWithPath(a, "run_%04d.png", 6, 0.1, 3, 0.5, 0, 1, 1);
  EXPECT_EQ(w.picture(a), "run_%04d.png");
  w.h.battle.CQMCharMovieLoadMovieWithPath(a, "stand_%04d.png", 4, 0.1, 2, 0.5, 0, 0, 1);
  EXPECT_EQ(w.picture(a), "stand_%04d.png");
  // The same movie again keeps the figure's size and takes the new frames and facing.
  w.h.battle.CQMCharMovieLoadMovieWithPath(a, "stand_%04d.png", 8, 0.2, 3, 0.5, 0, 1, 1);
  const Figure* f = w.hh.scene.figure(a);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->movie, "stand_%04d.png");
  EXPECT_EQ(f->movie_frames, 8);
  EXPECT_EQ(f->face, 1);
  EXPECT_EQ(w.hh.screen.node(a)->w, 56);

  // A mount taken off and given again is drawn again; two figures share one movie.
  w.h.scene.CQMCharMovieLoadRideMovieWithPath(a, "horse_%04d.png", 4, 0.1, 0, 0, 1);
  const int ride = w.hh.scene.figure(a)->ride_node;
  ASSERT_NE(ride, 0);
  EXPECT_EQ(w.picture(ride), "horse_%04d.png");
  w.h.scene.CQMCharMovieRemoveRideMovie(a);
  EXPECT_FALSE(w.hh.screen.exists(ride));
  w.h.scene.CQMCharMovieLoadRideMovieWithPath(a, "horse_%04d.png", 4, 0.1, 0, 0, 1);
  const int again = w.hh.scene.figure(a)->ride_node;
  ASSERT_TRUE(w.hh.screen.exists(again));
  EXPECT_EQ(w.picture(again), "horse_%04d.png");
  const int b = w.rider(2, 200);
  w.h.battle.CQMCharMovieLoadMovieWithPath(b, "stand_%04d.png", 4, 0.1, 2, 0.5, 0, 0, 1);
  EXPECT_EQ(w.picture(b), "stand_%04d.png");

  // A new scene starts its list of movies again: its figures are drawn with theirs.
  w.scene = w.h.scene.CQMSceneCreateNew(1, 0);
  const int c = w.rider(3, 100);
  w.h.battle.CQMCharMovieLoadMovieWithPath(c, "run_%04d.png", 6, 0.1, 3, 0.5, 0, 0, 1);
  EXPECT_EQ(w.picture(c), "run_%04d.png");
}

// A boss scene's lock and dead effect outlive its scene object while the boss scene is built
// again (after a battle), and not into the public city, where nothing would lift them.
TEST(SceneWorldBossStates, TheLockAndTheDeadEffectStayWithTheBossSceneOnly) {
  SceneFixture w;
  w.scene = w.h.scene.CQMSceneCreateNew(2, 1);
  w.h.scene.CQMSceneSetBeLocked(true);
  w.h.scene.CQMSceneSetIsDeadedEffect(true);
  auto extra = [&w](const char* key) {
    const auto& e = w.hh.screen.node(w.scene)->extra;
    auto it = e.find(key);
    return it == e.end() ? std::string() : it->second;
  };
  w.scene = w.h.scene.CQMSceneCreateNew(2, 1);
  EXPECT_EQ(extra("locked"), "1");
  EXPECT_EQ(extra("dead"), "1");
  EXPECT_TRUE(w.hh.scene.locked);
  w.scene = w.h.scene.CQMSceneCreateNew(1, 1);
  EXPECT_EQ(extra("locked"), "");
  EXPECT_EQ(extra("dead"), "");
  EXPECT_FALSE(w.hh.scene.locked);
  EXPECT_FALSE(w.hh.scene.dead_effect);
}

TEST(SceneWorldWalks, FiguresWalkOnWhenOthersAreRemovedBesideThem) {
  SceneFixture w;
  const int a = w.rider(1, 100), b = w.rider(2, 100), c = w.rider(3, 100);
  for (int id : {a, b, c}) w.h.scene.CQMCharSetMoving(id, 400, 100, 1000);
  w.hh.advance_ms(16);
  w.hh.frame();
  // The one in the middle goes between two frames: the others go on from where they stood.
  w.h.CQMSpriteDelete(b);
  w.hh.advance_ms(100);
  w.hh.frame();
  EXPECT_EQ(w.hh.scene.figure(b), nullptr);
  for (int id : {a, c}) {
    const Figure* f = w.hh.scene.figure(id);
    ASSERT_NE(f, nullptr);
    EXPECT_DOUBLE_EQ(f->x, 200);
    EXPECT_DOUBLE_EQ(w.hh.screen.node(id)->x, 200);
  }
  w.hh.advance_ms(300);
  w.hh.frame();
  EXPECT_FALSE(w.hh.scene.figure(a)->walking);
  EXPECT_DOUBLE_EQ(w.hh.screen.node(c)->x, 400);
}

// A walking figure's node is written when it is read: whoever reads it, whenever, sees where
// the figure stands, and a position the logic sets stands until the walk moves it again.
TEST(SceneWorldWalks, AWalkingFiguresNodeShowsWhereItStandsWhenRead) {
  SceneFixture w;
  const int a = w.rider(1, 100);
  w.h.scene.CQMCharSetMoving(a, 400, 100, 1000);
  w.hh.advance_ms(16);
  w.hh.frame();
  w.hh.advance_ms(100);
  w.hh.frame();
  EXPECT_DOUBLE_EQ(w.hh.scene.figure(a)->x, 200);
  EXPECT_NE(w.hh.screen.dump(w.scene).find("pos=(200,100)"), std::string::npos)
      << w.hh.screen.dump(w.scene);
  EXPECT_DOUBLE_EQ(w.h.CQMGetSpritePosition(a).x, 200);

  // Set by the logic between two steps: the node keeps it until the next step.
  w.hh.advance_ms(100);
  w.hh.frame();
  w.h.CQMSetSpritePosition(a, 50, 60);
  EXPECT_DOUBLE_EQ(w.hh.screen.node(a)->x, 50);
  EXPECT_DOUBLE_EQ(w.hh.screen.node(a)->y, 60);
  w.hh.advance_ms(100);
  w.hh.frame();
  EXPECT_DOUBLE_EQ(w.hh.screen.node(a)->x, 400);

  // A new scene takes the figures over: the old nodes stay where their figures last stood.
  const int b = w.rider(2, 100);
  w.h.scene.CQMCharSetMoving(b, 400, 100, 1000);
  w.hh.advance_ms(100);
  w.hh.frame();
  w.h.scene.CQMSceneCreateNew(1, 0);
  EXPECT_DOUBLE_EQ(w.hh.screen.node(b)->x, 200);
}

// A monster walled in on every side: no way leads beside it, so the touch is refused and the
// leader neither walks nor meets it from where it stands.
TEST(SceneWorldWalks, AFigureNoWayLeadsBesideIsNotMetFromAfar) {
  SceneFixture w;
  const MapGrid& g = w.hh.scene.grid();
  const int lead = w.h.scene.CQMCreateSceneCharPushBg(w.scene, "l", 0, 1, 0, g.px(10), g.py(10));
  w.h.scene.CQMSceneSetLeadChar(w.scene, lead);
  const int wolf =
      w.h.scene.CQMCreateSceneMonsterPushBg(w.scene, "wolf", 0, 77, 0, g.px(20), g.py(20), 1);
  for (int x = 18; x <= 22; ++x) {
    for (int y = 18; y <= 22; ++y) {
      if (x == 18 || x == 22 || y == 18 || y == 22) w.h.scene.CQMIniWallData(x, y);
    }
  }
  w.logic.calls.clear();
  EXPECT_FALSE(w.hh.scene.touch_figure(wolf));
  EXPECT_FALSE(w.hh.scene.leader_walking());
  for (int i = 0; i < 60; ++i) {
    w.hh.advance_ms(16);
    w.hh.frame();
  }
  for (const std::string& c : w.logic.calls) {
    EXPECT_EQ(c.find("MsgSceneMonsterExecuteTrigerEvent"), std::string::npos) << c;
  }
  EXPECT_EQ(w.hh.scene.tile_of(*w.hh.scene.leader()), (SceneTile{10, 10}));
}

}  // namespace
}  // namespace qm::headless
