// The mounts steps file as it is shipped: the program unlocks, trains, ranks up and rides a
// mount after the road.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(MountsSteps, ProgramTrainsAMountToItsRankUpAndRidesIt) {
  test::StepsRun run;
  test::play_steps(run, "mounts", {"road.steps", "mounts.steps"});
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  for (const char* png : {"091-mounts.png", "092-mount-training.png", "093-mount-rank-up.png",
                          "094-mount-ridden.png", "095-riding-in-city.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
