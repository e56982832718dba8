// A finger swiping the page views and dragging the scroll views of the screens as the program
// plays them after the road: what stood outside a view's first page or frame cannot be touched
// until the finger brings it in, then takes the touch; at either end a view goes no further.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

// Each view: what stood outside it is checked out of a finger's reach first (the if-touchable
// steps, whose notes the test reads), then swiped in and touched; then the view is swiped back
// to its other end and what stood at that end is touched again.
constexpr const char* kViews = R"(expect-ingame
call QMSceneSetPopWinBeExist 0
server open-list 1|2|3|9|13|20|21|22|37|41
server level 40
server currency 100000 200
server destiny-points 20000
server garden-level 20
# The garden's seed shop: 20 seeds on three pages of nine.
touch handler _qmMainUIButtonTouchCity
expect 洞天福地
touch handler host:cityGarden
expect 的药园  等级20
touch handler QMCreateGardenShop
expect 生长周期： 1小时
if-touchable text 聚灵仙种·20阶
end
swipe 600 350 200 350
swipe 600 350 200 350
swipe 600 350 200 350
touch text 聚灵仙种·20阶
expect 生长周期： 2小时
swipe 200 350 600 350
swipe 200 350 600 350
swipe 200 350 600 350
touch text 聚灵草种
expect 生长周期： 1小时
touch picture button/btnclose_00%d.png
touch handler host:gardenExit
expect 洞天福地
touch handler _qmMainUIButtonTouchCity
expect-scene 14000
# The destiny exchange: 27 orbs on three pages of nine.
call MsgClientClickUIDivineButton
expect 8000
touch handler QMDestinyClickQuality
expect 能量
touch handler QMDestinyClickRedeem
expect 太虚1级
if-touchable text 天相神运
end
swipe 800 400 300 400
swipe 800 400 300 400
swipe 800 400 300 400
touch text 天相神运
expect 天相神运1级
swipe 300 400 800 400
swipe 300 400 800 400
swipe 300 400 800 400
touch text 太虚
expect 太虚1级
touch handler QMRedeemClickClose
expect 积分
touch handler QMQualityCloseBtn
# The mount window's list: 14 mounts, four in its frame.
open 101
expect 本次解锁需要消耗：七彩祥云碎片X10
if-touchable picture res/icon/zq113.png
end
swipe 117 150 117 750
swipe 117 150 117 750
swipe 117 150 117 750
touch picture res/icon/zq113.png
expect 本次解锁需要消耗：凤凰碎片X40
if-touchable picture res/icon/zq001.png
end
swipe 117 640 117 90
swipe 117 640 117 90
swipe 117 640 117 90
touch picture res/icon/zq001.png
expect 本次解锁需要消耗：七彩祥云碎片X10
touch handler QMZuoqiCloseBtn
# The skill tree: its fifth row below the frame.
open 406
expect 技能说明：对单个敌人造成110%的法术伤害
if-touchable picture res/icon/jn017.png
end
swipe 300 150 300 500
swipe 300 150 300 500
touch picture res/icon/jn017.png
expect 天外飞仙
if-touchable picture res/icon/jn011.png
end
swipe 300 500 300 150
swipe 300 500 300 150
touch picture res/icon/jn011.png
expect 技能说明：对单个敌人造成110%的法术伤害
touch picture button/btnclose_00%d.png
# The synthesis menu of gems: its last header below the frame.
open 408
expect 合成的装备会比一般副本掉落的装备属性要高
touch picture button/label_2_0.png
expect 物攻宝石
if-touchable text 速度宝石
end
swipe 150 150 150 750
touch text 速度宝石
expect 速度:  10
)";

// The note of the if-touchable step on that control.
std::string reach_note(const std::string& out, const std::string& control) {
  const std::string head = ": if-touchable " + control + "\n";
  const std::size_t at = out.find(head);
  if (at == std::string::npos) return "(no such step)";
  const std::size_t from = at + head.size();
  return out.substr(from, out.find('\n', from) - from);
}

TEST(SwipeSteps, WhatStoodOutsideAViewIsSwipedInAndTouched) {
  test::StepsRun run;
  test::play_steps_after_road(run, "views", kViews);
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos);
  for (const char* outside : {"text 聚灵仙种·20阶", "text 天相神运", "picture res/icon/zq113.png",
                              "picture res/icon/zq001.png", "picture res/icon/jn017.png",
                              "picture res/icon/jn011.png", "text 速度宝石"}) {
    EXPECT_EQ(reach_note(run.out, outside), "no finger reaches it: the steps after else play")
        << outside;
  }
  // Each page turned to, each end of a list reached, and no further.
  for (const char* stood : {"page 2 of 3", "page 3 of 3", "offset 0 1470 of reach 0/0/0/1470",
                            "offset 0 190 of reach 0/0/0/190", "offset 0 0 of reach 0/0/0/1470"}) {
    EXPECT_NE(run.out.find(stood), std::string::npos) << stood;
  }
}

}  // namespace
}  // namespace qm::app
