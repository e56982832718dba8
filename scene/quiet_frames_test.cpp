// A frame with nothing come in and nothing due ends after the network's poll. The steps run
// again when the host calls a handler, when a message comes in, or when the first time one of
// them waits for comes.
#include <gtest/gtest.h>

#include "account/char_messages.h"
#include "account/char_module.h"
#include "scene/scene.h"
#include "scene/scene_test_world.h"

namespace qm::scene_test {
namespace {

struct QuietFrames : SceneFixture {
  void SetUp() override {
    SceneFixture::SetUp();
    L.scene.quests.QMAutoClickTaskMenu = [this] { ++idle_walks; };
    enter_game();
    // From here the logic is reached only as a host reaches it.
    w.wake_each_frame = false;
    hh.host.CQMUtilGetSysTick = [this] {
      ++clock_reads;
      return hh.tick_ms;
    };
  }
  // Whether the next frame ended after the poll: it reads the clock once, a frame that runs
  // its steps many times.
  bool quiet_frame() {
    clock_reads = 0;
    w.frame();
    return clock_reads == 1;
  }
  // Frames over ms of the host's clock; how many of them were quiet.
  int quiet_frames_over(std::int64_t ms) {
    int quiet = 0;
    for (std::int64_t t = 0; t < ms; t += 16) quiet += quiet_frame() ? 1 : 0;
    return quiet;
  }
  int idle_walks = 0;
  int clock_reads = 0;
};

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

}  // namespace
}  // namespace qm::scene_test
