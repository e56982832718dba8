// The reward board's accepted task counts what the character does of its kind, as the game
// server counts it: played by the program against the local test server after the road, a
// divination task counts each divination and no purchase, completes at its target and is
// claimed; a mall task then completes with its purchase.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/client.h"
#include "app/local_server.h"
#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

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
  ClientOptions o;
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
  test::StepsRun run;
  test::play_after_road(run, "reward-count", kSteps, std::move(o));
  ASSERT_TRUE(rolled);
  EXPECT_EQ(run.rc, 0) << run.out << run.err;
}

}  // namespace
}  // namespace qm::app
