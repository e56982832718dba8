// The reward board's accepted task counts what the character does of its kind, as the game
// server counts it: played by the program against the local test server after the road, a
// divination task counts each divination and no purchase, completes at its target and is
// claimed; a mall task then completes with its purchase.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/client.h"
#include "app/local_server.h"
#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSteps = R"(expect-ingame
expect-scene 14000
call QMSceneSetPopWinBeExist 0
server level 30
server currency 20000 100
open 110
expect 提升实力（占卜）
touch text 接受任务
expect 已接取
touch handler _onCloseRewardTask
open 410
touch text 购买
expect 你获得了
touch picture button/btnclose_%03d.png
open 110
expect 占卜(0/2)次
touch handler _onCloseRewardTask
call MsgClientClickUIDivineButton
touch handler MsgClientClickDivineButton
wait 200
touch handler QMDestinyCloseBtn
open 110
expect 占卜(1/2)次
touch handler _onCloseRewardTask
call MsgClientClickUIDivineButton
touch handler MsgClientClickDivineButton
wait 200
touch handler QMDestinyCloseBtn
expect (已完成)
touch handler QMAcceptRewards
open 110
# The second slot, by its row.
touch at 300 500
expect 商城购买(0/1)件
touch text 接受任务
expect 已接取
touch handler _onCloseRewardTask
open 410
touch text 购买
expect (已完成)
)";

TEST(LocalServerRewardTasks, TheAcceptedTaskCountsWhatTheCharacterDoesOfItsKind) {
  const fs::path dir =
      fs::temp_directory_path() / ("qm-reward-count-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path steps = dir / "counted.steps";
  std::ofstream(steps) << kSteps;
  ClientOptions o;
  o.scripts = {(test::source_file(__FILE__).parent_path() / "road.steps").string(), steps.string()};
  o.data_dir = (dir / "data").string();
  o.png_dir = (dir / "png").string();
  o.frame_ms = 2;
  bool rolled = false;
  o.on_local_server = [&rolled](LocalServer& s) {
    rolled = true;
    devserver::BoardTask divine, mall;
    divine.taskId = 4005;
    divine.target = 2;
    mall.taskId = 4004;
    mall.target = 1;
    s.reward.first_roll = {divine, mall};
  };
  std::istringstream in;
  std::ostringstream out, err;
  const int rc = run_client(o, in, out, err);
  fs::remove_all(dir);
  ASSERT_TRUE(rolled);
  EXPECT_EQ(rc, 0) << out.str() << err.str();
}

}  // namespace
}  // namespace qm::app
