// The synthesis steps file as it is shipped: the program makes gems, quick-makes one with the
// diamond box, makes an item and advances a piece after the road, with a picture of each tab.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(SynthesisSteps, ProgramMakesOnEveryTab) {
  test::StepsRun run;
  test::play_steps(run, "synthesis", {"road.steps", "synthesis.steps"});
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  for (const char* png : {"191-synthesis-suit.png", "192-synthesis-gem.png",
                          "193-synthesis-item.png", "194-synthesis-advance.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
