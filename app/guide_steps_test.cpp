// The guide's session as the program plays it after the road, against the local test server:
// the bag's guide followed from the main screen's bag button to the bag's close button, and the
// reward board's guide from the accept button of the selected task to the task tracker.
#include <gtest/gtest.h>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(GuideSteps, ProgramFollowsTheBagsGuidePointerByPointer) {
  test::StepsRun run;
  test::play_steps(run, "guide", {"road.steps", "guide.steps"});
  ASSERT_EQ(run.rc, 0) << run.err << run.out;
  // Each step's pointer stood on its object in the dumps, in turn.
  std::size_t at = 0;
  for (const char* text : {"新背包开放！", "哇啊啊有武器呢！", "装备起来吧！", "可以退出啦！",
                           "悬赏任务奖励丰厚，接下一个吧～", "接下的任务在这里，点一下就去～"}) {
    at = run.out.find(std::string("\\\"") + text, at);
    EXPECT_NE(at, std::string::npos) << text;
    if (at == std::string::npos) break;
  }
  for (const char* png : {"171-guide-bag-button.png", "172-guide-weapon.png", "173-guide-wear.png",
                          "174-guide-close.png", "175-assistant.png", "176-guide-reward-accept.png",
                          "177-guide-tracker.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
