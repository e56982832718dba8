// The smithy steps file as it is shipped: the program strengthens, inlays, washes, infuses and
// converts after the road, with a picture of each tab.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(SmithySteps, ProgramWorksEveryTabOfTheSmithy) {
  test::StepsRun run;
  test::play_steps(run, "smithy", {"road.steps", "smithy.steps"});
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  for (const char* png :
       {"181-smithy-strengthen.png", "182-smithy-inlay.png", "183-smithy-wash.png",
        "184-smithy-reiki.png", "185-smithy-convert.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
