// The NPCs' and stories' session as the program plays it after the road, against the local
// test server: an NPC's dialog, a talk, a story's pages and a dungeon walked by auto-walk.
#include <gtest/gtest.h>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(NpcSteps, ProgramWalksToNpcsTalksWatchesAStoryAndAutoWalks) {
  test::StepsRun run;
  test::play_steps(run, "npc", {"road.steps", "npc.steps"});
  ASSERT_EQ(run.rc, 0) << run.err << run.out;
  for (const char* png : {"021-city-npcs.png", "022-npc-dialog.png", "023-story-narration.png",
                          "024-story-dialogue.png", "025-story-comic.png", "026-auto-walk.png",
                          "027-auto-walk-goes-on.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
