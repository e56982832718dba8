// The public boss fought twice through the real wire, as the program plays it against the local
// test server after the road: a fight that leaves the boss standing is lost, the leader waits
// out the revive while the boss stands, the ranking panel counts each fight's damage, and the
// second fight is refused only while the leader is dead.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

constexpr const char* kTwoFights = R"(expect-ingame
call QMSceneSetPopWinBeExist 0
server level 30
server bosses clock 13:00:00
open 302
expect-scene 17000
expect 少侠莫急,稍等片刻后有他好看的!
server bosses clock 13:10:00
wait 500
touch-figure 上古魔神
touch handler QMExitBat
battle-over
expect-scene 17000
expect 我的伤害:8%
touch-figure 上古魔神
expect 等待复活
wait 16000
wait 16000
wait 4000
touch-figure 上古魔神
touch handler QMExitBat
battle-over
expect-scene 17000
expect 我的伤害:16%
touch-figure 上古魔神
expect 等待复活
)";

TEST(PublicBossSteps, AFightThatLeavesTheBossStandingIsLostAndTheBossStandsForTheNext) {
  test::StepsRun run;
  test::play_steps_after_road(run, "boss", kTwoFights);
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos);
}

}  // namespace
}  // namespace qm::app
