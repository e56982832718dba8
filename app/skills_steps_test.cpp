// The session's drag and land steps, and the skills steps file as it is shipped.
#include <gtest/gtest.h>

#include <string>

#include "app/session.h"
#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(SkillsSteps, ParseAndDescribe) {
  ParsedLine p = parse_step("drag a.png b.png 2");
  ASSERT_TRUE(p.step);
  EXPECT_EQ(p.step->op, Step::Op::Drag);
  EXPECT_EQ(describe(*p.step), "drag a.png b.png 2");
  EXPECT_EQ(parse_step("drag a.png -").step->box, 1);
  EXPECT_EQ(parse_step("land a.png").step->op, Step::Op::Land);
  for (const char* bad : {"drag", "drag a.png", "drag a.png b.png 0", "drag a b x", "land"}) {
    EXPECT_FALSE(parse_step(bad).step) << bad;
    EXPECT_FALSE(parse_step(bad).error.empty()) << bad;
  }
}

// The skills session as the program plays it after the road: the skill window, a learnt skill
// flown onto the bar and dragged along it, the talent tab and a talent raised.
TEST(SkillsSteps, ProgramLearnsASkillAndRaisesATalent) {
  test::StepsRun run;
  test::play_steps(run, "skills", {"road.steps", "skills.steps"});
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  for (const char* png : {"071-skills.png", "072-skill-on-bar.png", "073-skill-moved.png",
                          "074-talents.png", "075-talent-popup.png", "076-talent-raised.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
