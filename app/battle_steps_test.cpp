// The session's battle steps: their parsing, and the battle steps file as it is shipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/client.h"
#include "app/session.h"
#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(BattleSteps, ParseAndDescribe) {
  ParsedLine p = parse_step("battle 2 3001 22000");
  ASSERT_TRUE(p.step);
  EXPECT_EQ(p.step->op, Step::Op::Battle);
  EXPECT_EQ(p.step->numbers, (std::vector<std::int64_t>{2, 3001, 22000}));
  EXPECT_EQ(describe(*p.step), "battle 2 3001 22000");
  EXPECT_EQ(parse_step("battle 1 55").step->numbers.size(), 2u);
  EXPECT_EQ(parse_step("battle-over").step->op, Step::Op::BattleOver);
  for (const char* bad : {"battle", "battle 2", "battle 2 x", "battle 1 2 3 4", "battle-over 1"}) {
    EXPECT_FALSE(parse_step(bad).step) << bad;
    EXPECT_FALSE(parse_step(bad).error.empty()) << bad;
  }
}

// The battle session as the program plays it after the road: a dungeon battle against the
// local test server, played to its result and left, with its timeline under --verbose.
TEST(BattleSteps, ProgramPlaysADungeonBattleToItsEnd) {
  namespace fs = std::filesystem;
  const fs::path here = test::source_file(__FILE__).parent_path();
  fs::path dir = fs::temp_directory_path() / ("qm-battle-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  ClientOptions o;
  o.scripts = {(here / "road.steps").string(), (here / "battle.steps").string()};
  o.data_dir = (dir / "data").string();
  o.png_dir = (dir / "png").string();
  o.frame_ms = 2;
  o.step_limit_ms = 5000;
  o.verbose = true;
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(run_client(o, in, out, err), 0) << out.str();
  const std::string text = out.str();
  const auto timeline = text.find("== battle timeline");
  ASSERT_NE(timeline, std::string::npos);
  EXPECT_NE(text.find("CQMTempBattle", timeline), std::string::npos);
  EXPECT_NE(text.find("batWin_", timeline), std::string::npos);
  // The skill press blocked the skill bar until the leader's action.
  EXPECT_NE(text.find("CQMUISkllBTSetClosedActively", timeline), std::string::npos);
  for (const char* png :
       {"061-battle-round-1.png", "062-battle-wave-2.png", "063-battle-result.png"}) {
    EXPECT_TRUE(fs::exists(dir / "png" / png)) << png;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qm::app
