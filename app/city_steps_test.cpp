// The personal city steps file as it is shipped, played by the program after the road.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

// The city entered, the main building risen and its cool-down cleared, the stones collected,
// a tech risen and an exchange made.
TEST(CitySteps, ProgramRisesClearsCollectsAndTrades) {
  test::StepsRun run;
  test::play_steps(run, "city", {"road.steps", "city.steps"});
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  for (const char* png : {"211-city.png", "212-main-building.png", "213-clear-box.png",
                          "214-cooldown-cleared.png", "215-collected.png", "216-tech-box.png",
                          "217-tech-risen.png", "218-exchange.png", "219-exchange-traded.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
