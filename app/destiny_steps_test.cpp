// The destiny steps file as it is shipped: divination, picking up, wearing and buying with
// points, played by the program after the road.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(DestinySteps, ProgramDivinesWearsAndBuysAnOrb) {
  test::StepsRun run;
  test::play_steps(run, "destiny", {"road.steps", "destiny.steps"});
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  for (const char* png :
       {"081-divination.png", "082-divined.png", "083-orb-popup.png", "084-orb-bag.png",
        "085-orb-worn.png", "086-exchange.png", "087-bought.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
  // The exchange's balance after the energy orb was bought.
  EXPECT_NE(run.out.find("text=\"19150\""), std::string::npos) << run.out;
}

}  // namespace
}  // namespace qm::app
