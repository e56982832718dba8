// The partners steps file as it is shipped, played by the program after the road.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

// The formation saved, a partner upgraded and another unlocked, the room upgraded and its
// cooldown cleared.
TEST(PartnersSteps, ProgramSetsAFormationUpgradesAPartnerAndTheRoom) {
  test::StepsRun run;
  test::play_steps(run, "partners", {"road.steps", "partners.steps"});
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  for (const char* png :
       {"121-partner-formation.png", "122-formation-saved.png", "123-partner-upgraded.png",
        "124-partner-unlocked.png", "125-room-upgraded.png", "126-room-cleared.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
