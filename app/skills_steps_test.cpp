// The session's drag and land steps as they are parsed and described.
#include <gtest/gtest.h>

#include "app/session.h"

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

}  // namespace
}  // namespace qm::app
