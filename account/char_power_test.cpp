/*
 * Drives the battle-power effect through whole frames on a headless host, from the delivered
 * detail message to the end of the effect. Time moves only when a test advances it, so the 100 ms
 * wait can be checked to the millisecond. The tests cover the first power, a normal roll, a change
 * taken back, a covered scene, an absent figure, a replaced effect and unusable values.
 */
#include "account/char_power.h"

#include <gtest/gtest.h>

#include "account/char_messages.h"
#include "account/char_module.h"
#include "model/char_data.h"
#include "testsupport/world.h"

namespace qm {
namespace {

struct PowerFixture : ::testing::Test {
  test::World w{test::World::Options{false}};
  headless::HeadlessHost& hh = w.hh;
  Logic& L = w.L;
  CharPower& pw = L.character.power;

  PowerFixture() {
    L.start();
    w.use_plain_connect_slots();
    L.g.globalCharId = 7;
    L.g.globalFinishCreatedLeadChar = true;
  }
  // charId equals globalCharId, so the detail takes the own-character path; the constant level 12
  // keeps level-ups out of the picture.
  void power(Value p) {
    w.deliver(protCharDetailInfo_S2C_Id, {{"charId", 7}, {"charLevel", 12}, {"BattleEff", p}});
  }
  // Runs frames 10 ms apart until an effect starts, at most n of them.
  bool frames_until_effect(int n) {
    for (int i = 0; i < n; ++i) {
      hh.advance_ms(10);
      hh.frame();
      if (pw.effect()) return true;
    }
    return false;
  }
  int effect_count() const {
    return static_cast<int>(
        hh.screen.find_by_handler("_______________CharPowerChangJumpShowNum").size());
  }
};

TEST_F(PowerFixture, FirstPowerIsTheReferenceAndShowsNothing) {
  power(1500);
  EXPECT_FALSE(pw.QMGetCharPowerFlag());
  EXPECT_EQ(pw.old_power(), 1500);
  EXPECT_FALSE(frames_until_effect(30));
}

TEST_F(PowerFixture, ANewPowerRollsFromTheLastShownAfterAHundredMs) {
  power(1500);
  power(1620);  // read in a frame, whose scene step starts the wait
  ASSERT_TRUE(pw.QMGetCharPowerFlag());
  const std::int64_t start = hh.tick_ms;
  EXPECT_FALSE(pw.effect());
  // The deadline is start + 100 and scene_step needs a later tick, so the frame at exactly 100 ms
  // still shows nothing and the one at 101 does.
  while (hh.tick_ms < start + 100) {
    hh.advance_ms(10);
    hh.frame();
    EXPECT_FALSE(pw.effect()) << hh.tick_ms - start;
  }
  hh.advance_ms(1);
  hh.frame();
  ASSERT_TRUE(pw.effect());
  EXPECT_FALSE(pw.QMGetCharPowerFlag());

  // The host builds the number through the named builder.
  const int effect = *pw.effect();
  EXPECT_EQ(hh.screen.node(effect)->handlers.at("builder"),
            "_______________CharPowerChangJumpShowNum");
  hh.call("_______________CharPowerChangJumpShowNum", {Value(effect)});
  auto nums = hh.screen.find_by_picture("publicNum_00_%d.png", effect);
  ASSERT_EQ(nums.size(), 1u);
  EXPECT_EQ(hh.screen.node(nums[0])->extra.at("target"), "1620");
  EXPECT_EQ(pw.showing_power(), 1620);

  // The number stops: the effect ends and the new power is the reference.
  hh.screen.finish_action(nums[0]);
  // Finishing the roll runs the stop handler, which has the host end the effect; its destructor
  // handler then clears effect().
  EXPECT_FALSE(hh.screen.exists(effect));
  EXPECT_FALSE(pw.effect());
  EXPECT_EQ(pw.old_power(), 1620);
}

TEST_F(PowerFixture, UpAndBackBeforeShowingShowsNothing) {
  power(1500);
  power(1620);
  power(1500);
  // 30 frames make 300 ms, well past the wait. The flag is still set when it starts and is cleared
  // at its end, because 1500 equals the reference.
  EXPECT_FALSE(frames_until_effect(30));
  EXPECT_FALSE(pw.QMGetCharPowerFlag());
  EXPECT_EQ(effect_count(), 0);
}

TEST_F(PowerFixture, ACoveringWindowDelaysTheEffectUntilItGoes) {
  power(1500);
  power(1620);
  L.g.globalScenePopWinBeExist = true;
  EXPECT_FALSE(frames_until_effect(50));
  L.g.globalScenePopWinBeExist = false;
  // With the scene covered and the deadline cleared, frame_due asks for no frame, so changing the
  // global alone would not restart the step.
  L.handlers.wake();  // as the handler that closes the window would
  hh.frame();         // the wait starts anew
  const std::int64_t start = hh.tick_ms;
  ASSERT_TRUE(frames_until_effect(20));
  EXPECT_GT(hh.tick_ms, start + 100);
}

TEST_F(PowerFixture, NothingWhileTheFigureIsNotInTheScene) {
  L.g.globalFinishCreatedLeadChar = false;
  power(1500);
  power(1620);
  EXPECT_FALSE(frames_until_effect(30));
  // The change stays pending rather than being dropped while the figure is absent.
  EXPECT_TRUE(pw.QMGetCharPowerFlag());
  L.g.globalFinishCreatedLeadChar = true;
  L.handlers.wake();  // as the scene's handler that makes the figure would
  EXPECT_TRUE(frames_until_effect(30));
}

TEST_F(PowerFixture, AChangeDuringTheEffectStartsFromTheValueItRolledTo) {
  power(1500);
  power(1620);
  ASSERT_TRUE(frames_until_effect(30));
  const int first = *pw.effect();
  // Building the number sets showing_ to 1620, the start the replacement effect must take over;
  // old_ is still 1500 here.
  hh.call("_______________CharPowerChangJumpShowNum", {Value(first)});
  power(1800);
  ASSERT_TRUE(pw.QMGetCharPowerFlag());
  for (int i = 0; i < 30 && hh.screen.exists(first); ++i) {
    hh.advance_ms(10);
    hh.frame();
  }
  EXPECT_FALSE(hh.screen.exists(first));  // replaced
  ASSERT_TRUE(pw.effect());
  EXPECT_EQ(effect_count(), 1);
  EXPECT_EQ(pw.old_power(), 1620);
  EXPECT_EQ(pw.new_power(), 1800);
}

TEST_F(PowerFixture, DetailsWithoutASoundPowerChangeNothing) {
  power(1500);
  // Each of these reaches QMListenCharPower as -1, and the record's own range check refuses it
  // too, so 1500 survives in both places.
  for (Value bad : {Value(-1), Value("strong"), Value(-30)}) {
    power(bad);
    EXPECT_FALSE(pw.QMGetCharPowerFlag());
  }
  EXPECT_EQ(L.golbalCharData().battleEff, 1500);
}

}  // namespace
}  // namespace qm
