// A new player's first steps as the program plays them after the road: the first main task
// after the tutorial, an NPC dialog closed by a touch, a kill counted in the tracker after the
// battle, the city button's way out of a dungeon, the personal city and its garden left with
// the city standing and no loading view, and no idle walk asking to leave the personal city;
// an NPC dialog's feature button and a mail's row taken by a touch on their texts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

std::string dump_of(const test::StepsRun& run, const std::string& png) {
  std::string txt = png.substr(0, png.size() - 4) + ".txt";
  std::ifstream in(run.dir / "png" / txt);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(NewPlayerSteps, ProgramPlaysTheFirstStepsThatOnceStuck) {
  test::StepsRun run;
  test::play_steps(run, "newplayer", {"road.steps", "newplayer.steps"});
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  const std::string closed = dump_of(run, "302-npc-dialog-closed.png");
  ASSERT_FALSE(closed.empty());
  EXPECT_EQ(closed.find("进入通天塔"), std::string::npos) << closed;
  EXPECT_EQ(closed.find("QMNPCDestructor"), std::string::npos) << closed;
  EXPECT_NE(dump_of(run, "304-kill-counted.png").find("击败野狼(1/2)"), std::string::npos);
  const std::string idle = dump_of(run, "305-own-city-idle.png");
  ASSERT_FALSE(idle.empty());
  EXPECT_NE(idle.find("洞天福地"), std::string::npos) << idle;
  EXPECT_EQ(idle.find("当前任务必须退出洞府"), std::string::npos) << idle;
  const std::string left = dump_of(run, "303-city-left.png");
  ASSERT_FALSE(left.empty());
  EXPECT_EQ(left.find("host loading-view"), std::string::npos) << left;
  EXPECT_EQ(left.find("cave_background.png"), std::string::npos) << left;
}

}  // namespace
}  // namespace qm::app
