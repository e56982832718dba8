// The main screen's session as the program plays it after the road, against the local test
// server: the screen in the city with its bars and badges, a fly-in, the screens reached by
// touch from it, and the screen in a dungeon.
#include <gtest/gtest.h>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(MainScreenSteps, ProgramReachesTheMainScreenAndItsScreens) {
  test::StepsRun run;
  test::play_steps(run, "mainscreen", {"road.steps", "mainscreen.steps"});
  ASSERT_EQ(run.rc, 0) << run.err << run.out;
  for (const char* png : {"051-main-screen-city.png", "052-bag-from-main-screen.png",
                          "053-main-screen-dungeon.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
