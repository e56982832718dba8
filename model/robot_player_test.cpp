// The robot-player table as the garden's friend list and the other player's view read it.
#include "model/robot_player.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(RobotPlayers, SixRowsAndTheRulesThatTellARobotApart) {
  namespace R = data_robotplayer;
  ASSERT_EQ(R::robotplayer_num(), 6);
  ASSERT_EQ(R::robotplayer_info().size(), 6u);
  EXPECT_EQ(R::robot(1)->name, "青禾");
  EXPECT_EQ(R::robot(4)->equip, "38000|38006");
  EXPECT_EQ(R::robot(7), nullptr);
  EXPECT_EQ(R::robot_avatar(3), "res/icon/C006T2.png");
  for (int sex : {0, 1, 2, 4}) EXPECT_FALSE(R::robot_avatar(sex)) << sex;
  EXPECT_TRUE(R::is_first_robot("青禾"));
  EXPECT_FALSE(R::is_first_robot("半岛铁炫"));
}

}  // namespace
}  // namespace qm
