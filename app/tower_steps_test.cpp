// The tower steps file as it is shipped: a run with a chest opened and two floors climbed
// through their circles, a lost fight revived and a second one ending the run, an auto-climb
// sped up with its rewards, the ranking, and the store.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(TowerSteps, ProgramClimbsRevivesAutoClimbsAndBuys) {
  test::StepsRun run;
  test::play_steps(run, "tower", {"road.steps", "tower.steps"});
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  for (const char* png :
       {"281-tower-start.png", "282-tower-chest.png", "283-tower-floor.png", "284-tower-revive.png",
        "285-tower-auto-setup.png", "286-tower-auto-progress.png", "287-tower-auto-rewards.png",
        "288-tower-ranking.png", "289-tower-store.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
