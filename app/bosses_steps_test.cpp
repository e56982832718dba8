// The bosses' steps file as it is shipped: the hub at the public boss's opening, the public
// boss's ready phase, fight, death, paid revive and buff, the substitute bought in its window
// and the world boss fought.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(BossesSteps, ProgramPlaysTheHubAndBothBosses) {
  test::StepsRun run;
  test::play_steps(run, "bosses", {"road.steps", "bosses.steps"});
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  for (const char* png :
       {"251-hub-icon-lit.png", "252-hub.png", "253-public-boss-ready.png",
        "254-public-boss-dead.png", "255-public-boss-buy-buff.png", "256-public-boss-fought.png",
        "257-substitute.png", "258-substitute-bought.png", "259-world-boss.png",
        "260-world-boss-after-a-battle.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
