// The reward steps file as it is shipped: the board, an accepted task completed and claimed,
// and an activity gift tier.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(RewardSteps, ProgramWorksTheBoardAndClaimsAnActivityTier) {
  test::StepsRun run;
  test::play_steps(run, "reward", {"road.steps", "reward.steps"});
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  for (const char* png :
       {"111-reward-board.png", "112-reward-accepted.png", "113-reward-window.png",
        "114-reward-claimed.png", "115-activity-points.png", "116-activity-gift.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
