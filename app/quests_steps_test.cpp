// The quests' session as the program plays it after the road, against the local test server:
// the first main task listed, its road found in the tutorial dungeon from the tracker to the
// NPC, the talk reported, its end words played before its reward window, the reward claimed,
// then a kill task counted by two won battles and claimed, and the way back to the city.
#include <gtest/gtest.h>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(QuestsSteps, ProgramClaimsATalkTaskAndAKillTask) {
  test::StepsRun run;
  test::play_steps(run, "quests", {"road.steps", "quests.steps"});
  ASSERT_EQ(run.rc, 0) << run.err << run.out;
  for (const char* png :
       {"101-task-listed.png", "102-talk-task-end-words.png", "103-talk-task-complete.png",
        "104-kill-task-complete.png", "105-next-task.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
