// The garden steps file as it is shipped, played by the program after the road.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

// The garden entered from the city, a seed bought and planted and quickened, a friend's herb
// stolen, the farm raised and the city again.
TEST(GardenSteps, ProgramBuysPlantsStealsAndRaisesTheFarm) {
  test::StepsRun run;
  test::play_steps(run, "garden", {"road.steps", "garden.steps"});
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  for (const char* png :
       {"271-garden.png", "272-seed-shop.png", "273-purchase-box.png", "274-seed-storage.png",
        "275-planted.png", "276-quickened.png", "277-friend-garden.png", "278-herb-stolen.png",
        "279-farm-raised.png", "280-back-in-city.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
