// The social steps file as it is shipped: the program opens the friend list, adds a friend,
// accepts a request, sends a chat line and shares a level milestone to its claimed reward.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(SocialSteps, ProgramPlaysFriendsChatAndAShareToItsReward) {
  test::StepsRun run;
  test::play_steps(run, "social", {"road.steps", "social.steps"});
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  for (const char* png : {"151-friends.png", "152-friend-added.png", "153-friend-request.png",
                          "154-friend-accepted.png", "155-chat-view.png", "156-chat-box.png",
                          "157-share-prompt.png", "158-share-success.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
  // The claimed reward was paid: 15000 spirit stones and 30 diamonds on the 5000 and 100 the
  // character started with, shown in the last dump.
  const std::size_t last = run.out.rfind("social.steps");
  ASSERT_NE(last, std::string::npos);
  EXPECT_NE(run.out.find("label text=\"20000\"", last), std::string::npos);
  EXPECT_NE(run.out.find("label text=\"130\"", last), std::string::npos);
}

}  // namespace
}  // namespace qm::app
