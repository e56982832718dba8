// The session's drag and land steps, and the skills steps file as it is shipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/client.h"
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

// The skills session as the program plays it after the road: the skill window, a learnt skill
// flown onto the bar and dragged along it, the talent tab and a talent raised.
TEST(SkillsSteps, ProgramLearnsASkillAndRaisesATalent) {
  namespace fs = std::filesystem;
  const fs::path here = fs::path(__FILE__).parent_path();
  fs::path dir = fs::temp_directory_path() / ("qm-skills-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  ClientOptions o;
  o.scripts = {(here / "road.steps").string(), (here / "skills.steps").string()};
  o.data_dir = (dir / "data").string();
  o.png_dir = (dir / "png").string();
  o.frame_ms = 2;
  o.step_limit_ms = 5000;
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(run_client(o, in, out, err), 0) << out.str() << err.str();
  EXPECT_NE(out.str().find("steps passed"), std::string::npos) << out.str();
  for (const char* png : {"31-skills.png", "32-skill-on-bar.png", "33-skill-moved.png",
                          "34-talents.png", "35-talent-popup.png", "36-talent-raised.png"}) {
    EXPECT_TRUE(fs::exists(dir / "png" / png)) << png;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qm::app
