// A frame with nothing come in and nothing due ends after the network's poll. The steps run
// again when the host calls a handler, when a message comes in, or when the first time one of
// them waits for comes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string_view>

#include "account/char_messages.h"
#include "account/char_module.h"
#include "scene/quiet_frames_test_world.h"

namespace qm::scene_test {
namespace {

TEST_F(QuietFrames, TheCitysIdleWalkComesOnTimeThroughQuietFramesAndAWindowHoldsIt) {
  ASSERT_TRUE(enter(14000));
  settle();
  EXPECT_TRUE(quiet_frame());
  EXPECT_TRUE(quiet_frame());

  // A handler of the host wakes the steps: the window over the scene holds the idle walk.
  hh.call("QMSceneSetPopWinBeExist", {Value(1)});
  EXPECT_FALSE(quiet_frame());
  EXPECT_GT(quiet_frames_over(6400), 350);
  EXPECT_EQ(idle_walks, 0);

  // Gone, the walk comes after 5 s of standing, then after each further 5 s.
  hh.call("QMSceneSetPopWinBeExist", {Value(0)});
  EXPECT_GT(quiet_frames_over(5300), 300);
  EXPECT_EQ(idle_walks, 1);
  quiet_frames_over(5000);
  EXPECT_EQ(idle_walks, 2);
}

TEST_F(QuietFrames, AHostWindowOverTheCityHoldsTheIdleWalkUntilFiveSecondsAfterItGoes) {
  ASSERT_TRUE(enter(14000));
  settle();
  // The two shapes a window takes: a window root, and a node with a mask over the screen.
  struct Case {
    const char* what;
    bool masked_node;
  };
  for (const Case& c : {Case{"window root", false}, Case{"masked node", true}}) {
    SCOPED_TRACE(c.what);
    idle_walks = 0;
    int win = 0;
    if (c.masked_node) {
      win = hh.host.CQMSpriteNew(false);
      hh.host.CQMCreateSceneMask(win);
      hh.host.CQMAddSpriteToInterFaceLayer(win);
    } else {
      win = hh.host.CQMCreateSceneBgPic("");
    }
    // Standing under the window: no walk however long, the frames stay quiet, and the
    // scene's pop-up flag is untouched, so the pop-up queue goes on under the window.
    EXPECT_GT(quiet_frames_over(12000), 700);
    EXPECT_EQ(idle_walks, 0);
    EXPECT_FALSE(L.g.globalScenePopWinBeExist);
    // A hidden window covers nothing.
    hh.host.CQMSpriteVisible(win, 0);
    quiet_frames_over(5300);
    EXPECT_EQ(idle_walks, 1);
    hh.host.CQMSpriteVisible(win, 1);
    quiet_frames_over(6000);
    EXPECT_EQ(idle_walks, 1);

    // Closed, the walk comes 5 s later, not before.
    hh.host.CQMRemoveChildFromParent(win);
    quiet_frames_over(4900);
    EXPECT_EQ(idle_walks, 1);
    quiet_frames_over(300);
    EXPECT_EQ(idle_walks, 2);
  }
}

TEST_F(QuietFrames, AMessageWakesTheStepsAndTheBattlePowerShowsAHundredMsLater) {
  ASSERT_TRUE(enter(14000));
  settle();
  auto power = [&](int p) {
    w.gateway().send(0, protCharDetailInfo_S2C_Id,
                     {{"charId", Value(kMe)}, {"charLevel", Value(12)}, {"BattleEff", Value(p)}});
    w.run_until([&] { return L.golbalCharData().battleEff == p; });
  };
  power(1500);
  power(1620);
  ASSERT_TRUE(L.character.power.QMGetCharPowerFlag());
  ASSERT_FALSE(L.character.power.effect());
  const std::int64_t start = hh.tick_ms;
  while (!L.character.power.effect() && hh.tick_ms < start + 1000) quiet_frame();
  ASSERT_TRUE(L.character.power.effect());
  EXPECT_GT(hh.tick_ms, start + 100);
  EXPECT_LE(hh.tick_ms, start + 100 + 2 * 16);
}

// The host's own steps are left out with the logic's while nothing happens: a walk asked
// between quiet frames starts on the next one, and moves by that frame's time alone, not by
// the time the steps were left out.
TEST_F(QuietFrames, AWalkAskedAfterQuietFramesMovesByOneFramesTime) {
  ASSERT_TRUE(enter(14000));
  settle();
  EXPECT_GT(quiet_frames_over(1600), 90);
  const headless::Figure* lead = hh.scene.leader();
  ASSERT_NE(lead, nullptr);
  const double x = lead->x, y = lead->y;
  const headless::SceneTile at = hh.scene.tile_of(*lead);
  bool asked = false;
  for (int dx : {3, -3, 2, -2}) {
    if ((asked = hh.scene.walk_leader_to(at.x + dx, at.y))) break;
  }
  ASSERT_TRUE(asked);
  EXPECT_TRUE(hh.scene.leader_walking());
  w.frame();
  lead = hh.scene.leader();
  ASSERT_NE(lead, nullptr);
  const double moved = std::hypot(lead->x - x, lead->y - y);
  EXPECT_GT(moved, 0);
  EXPECT_LE(moved, lead->speed * 0.016 + 0.5);
}

}  // namespace
// The host's steps stay out while nothing they read moves, and each of these moving runs them
// on the next frame: a walk asked, the server clock set either way, the screen's tree changed,
// a logic attached anew (one that tells the same activity as the one before).
TEST_F(QuietFrames, TheHostsStepsRunAgainOnceWhatTheyReadMoves) {
  ASSERT_TRUE(enter(14000));
  // Whether the host's steps ran in the next frame: the announcement's view, which only they
  // close, is opened after the quiet frames read the steps' deadline.
  auto host_steps_ran = [&] {
    hh.web.announcement_open = true;
    w.frame();
    const bool ran = !hh.web.announcement_open;
    hh.web.announcement_open = false;
    return ran;
  };
  struct Move {
    const char* what;
    std::function<void()> move;
  };
  const Move moves[] = {
      {"nothing", [] {}},
      {"a walk asked", [&] { hh.wake_steps(); }},
      {"the server clock set back", [&] { hh.server_seconds -= 10; }},
      {"the server clock moved on", [&] { hh.server_seconds += 30; }},
      {"the screen's tree changed", [&] { hh.screen.note_tree_change(); }},
      {"the logic attached anew", [&] { hh.attach(&L); }},
  };
  for (const Move& m : moves) {
    settle();
    ASSERT_GT(quiet_frames_over(160), 8);
    m.move();
    EXPECT_EQ(host_steps_ran(), m.what != std::string_view("nothing")) << m.what;
  }
}

}  // namespace qm::scene_test
