// The dungeon steps file as it is shipped: the map from the portal, a run fought and graded,
// three cards turned, the way out, and a sweep of five.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(DungeonSteps, ProgramRunsADungeonTurnsItsCardsAndSweepsIt) {
  test::StepsRun run;
  test::play_steps(run, "dungeons", {"road.steps", "dungeons.steps"});
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  for (const char* png :
       {"201-dungeon-map.png", "202-dungeon-choice.png", "203-dungeon-result.png",
        "204-dungeon-cards.png", "205-dungeon-sweep.png", "206-dungeon-sweep-rewards.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
