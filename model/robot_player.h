// The robot-player table: made-up characters that the game server lists among a player's
// friends like real players. Static; loaded once and only read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qm::data_robotplayer {

struct RobotRow {
  int id;  // robot number, from 1
  // robotplayer_info
  std::string_view name;
  int jobs;  // class 1 to 3
  int sex;   // 0 male, 1 female
  int level;
  int gold;
  int diamond;
  std::string_view minAva;  // small avatar: "res/icon/" + minAva + ".png"
  // robotplayer_equip
  int equip_num;
  std::string_view equip;  // equipment ids joined by "|"
  // robotplayer_skill
  int skill_num;
  std::string_view skill;  // skill id, 1, 1 joined by "_", entries joined by "|"
  // robotplayer_partner
  int partner_id;
  int partner_level;
};

// robotplayer_num
int robotplayer_num();
// The rows 1 to robotplayer_num(), in order.
std::span<const RobotRow> robotplayer_info();
const RobotRow* robot(int id);
// A friend the server lists with sex 3 is a robot; it shows the avatar of robot (sex - 2),
// "res/icon/" + minAva + ".png". None for any other sex, or a row without an avatar.
std::optional<std::string> robot_avatar(std::int64_t sex);
// Whether a friend's name is robot 1's, the robot the other player's view tells apart.
bool is_first_robot(std::string_view name);

}  // namespace qm::data_robotplayer
