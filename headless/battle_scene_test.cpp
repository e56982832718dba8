// The headless battle scene: the loader's callback when loading ends, figures placed in the
// battle scene's space, and the journal's ticks.
#include <gtest/gtest.h>

#include "headless/headless_host.h"
#include "host/ops_battle.h"
#include "testsupport/world.h"

namespace qm::test {
namespace {

// The loader works on the host's tick, so the test checks just short of 500 ms, just past it, and
// then with the loader held.
TEST(HeadlessBattleScene, LoaderCallsBackWhenLoadingEnds) {
  World w;
  int loaded = 0;
  w.L.handlers.add("OnBattleLoaded", [&] { ++loaded; });
  w.hh.battle.load_ms = 500;
  w.hh.host.CQMstartLoading("OnBattleLoaded", 0);
  const std::int64_t t0 = w.hh.tick_ms;
  for (int i = 0; i < 24; ++i) w.frame(20);  // 480 ms
  EXPECT_EQ(loaded, 0);
  // The 25th frame brings the clock to 500 ms. The loader is looked at before each frame, so a
  // second frame gives it a look with the time fully reached.
  w.frame(20);
  w.frame(20);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(w.hh.battle.first_tick("CQMstartLoading"), t0);
  EXPECT_EQ(w.hh.battle.first_tick("loader"), t0 + 500);
  w.hh.battle.auto_loading = false;  // a test may hold the loader
  w.hh.host.CQMstartLoading("OnBattleLoaded", 0);
  // These 800 ms are well over the 500 ms load time, so the count stays at 1 because of the hold.
  // Only finish_loading() then runs the handler.
  for (int i = 0; i < 40; ++i) w.frame(20);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(w.hh.screen.finish_loading());
  EXPECT_EQ(loaded, 2);
}

TEST(HeadlessBattleScene, FiguresStandInTheSceneAndNumbersMoveTheirHp) {
  World w;
  Host& h = w.hh.host;
  const int scene = h.battle.CQMBattleSceneNew("res/battleBackground/batScene_002.jpg");
  h.CQMAddSpriteToSceneLayer(scene);
  const int fig = h.battle.CQMCharMovieNew("山贼", 1, 120, 120);
  h.CQMAddSpriteToSprite(scene, fig, std::nullopt, std::nullopt);
  h.battle.CQMCharMovieSetPostion(fig, 200, -50);
  // The middle of the box is compared, so the picture's width does not matter: 512, half of a 1024
  // wide screen, plus 200 gives 712.
  const auto box = w.hh.screen.world_box(fig);
  EXPECT_NEAR(box.x + box.w / 2, 712, 1);  // the scene's centre plus (200, -50)
  w.frame(100);
  // An amount of 30 of kind 0 (damage) with crit 1, parry 0 and the new hp 90, which fits the 120
  // the figure started with.
  h.battle.CQMTempBattle(fig, 30, 0, 1, 0, 90);
  // The reference holds only while the figure stays in the map, so after the delete below the map
  // itself is asked.
  const auto& f = w.hh.battle.figures.at(fig);
  EXPECT_EQ(f.hp, 90);
  ASSERT_EQ(f.numbers.size(), 1u);
  EXPECT_EQ(f.numbers[0].crit, 1);
  EXPECT_EQ(w.hh.screen.find_by_text("90/120").size(), 1u);
  EXPECT_EQ(w.hh.screen.find_by_text("-30").size(), 1u);
  h.battle.CQMCharMovieLoadDeadMovieOnFadeOut(fig, 0.6);
  // Fading out only marks the figure. Its entry leaves the map when the sprite is deleted.
  EXPECT_TRUE(w.hh.battle.figures.at(fig).fadedOut);
  const std::string t = w.hh.battle.timeline();
  EXPECT_NE(t.find("CQMTempBattle  山贼#"), std::string::npos) << t;
  h.CQMSpriteDelete(fig);
  EXPECT_FALSE(w.hh.battle.figures.count(fig));
}

}  // namespace
}  // namespace qm::test
