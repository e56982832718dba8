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
       {"141-tower-start.png", "142-tower-chest.png", "143-tower-floor.png", "144-tower-revive.png",
        "145-tower-auto-setup.png", "146-tower-auto-progress.png", "147-tower-auto-rewards.png",
        "148-tower-ranking.png", "149-tower-store.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
