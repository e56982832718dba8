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
       {"121-garden.png", "122-seed-shop.png", "123-purchase-box.png", "124-seed-storage.png",
        "125-planted.png", "126-quickened.png", "127-friend-garden.png", "128-herb-stolen.png",
        "129-farm-raised.png", "130-back-in-city.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
