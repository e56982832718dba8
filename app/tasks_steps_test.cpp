// The quest screens' session as the program plays it after the road: the tracker, the task
// window, a daily task claimed from its commit button and find-road from a tracker row.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(TasksSteps, ProgramShowsTheTrackerTheWindowAClaimAndFindRoad) {
  test::StepsRun run;
  test::play_steps(run, "tasks", {"road.steps", "tasks.steps"});
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  for (const char* png : {"131-task-tracker.png", "132-task-window.png", "133-daily-finished.png",
                          "134-daily-claimed.png", "135-find-road.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
