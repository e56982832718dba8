/*
 * Keeps a fixed array of robot rows and answers lookups by scanning it for an id; the avatar and
 * first-robot checks both go through that scan.
 */
#include "model/robot_player.h"

namespace qm::data_robotplayer {
namespace {

constexpr RobotRow kRobots[] = {
    {1, "青禾", 3, 1, 21, 8654, 4500, "C006T2", 1, "38002", 2, "42639_1_1|42658_1_1", 41000, 5},
    {2, "半岛铁炫", 2, 0, 16, 5818, 4528, "C006T2", 2, "38021|38026", 2, "42339_1_1|42344_1_1",
     41000, 5},
    {3, "渣烂炫012", 3, 1, 15, 5523, 5742, "C006T2", 2, "38002|38008", 2, "42639_1_1|42658_1_1",
     41000, 5},
    {4, "愚蠢的人类", 2, 0, 14, 12563, 5125, "C006T2", 2, "38000|38006", 2, "42339_1_1|42344_1_1",
     41000, 5},
    {5, "风月翘佳人", 2, 0, 15, 9632, 3204, "C006T2", 2, "38000|38006", 2, "42339_1_1|42344_1_1",
     41000, 5},
    {6, "我接受5到咯", 2, 0, 15, 9632, 3204, "C006T2", 2, "38000|38006", 2, "42339_1_1|42344_1_1",
     41000, 5},
};

}  // namespace

// A literal that has to equal the number of rows in kRobots, so adding or removing a row means
// changing it too.
int robotplayer_num() {
  return 6;
}
std::span<const RobotRow> robotplayer_info() {
  return kRobots;
}
const RobotRow* robot(int id) {
  for (const auto& r : kRobots) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

std::optional<std::string> robot_avatar(std::int64_t sex) {
  if (sex != 3) return std::nullopt;
  // Only sex 3 gets this far, so the id is 3 - 2 = 1 and the result is "res/icon/C006T2.png".
  const RobotRow* r = robot(static_cast<int>(sex - 2));
  if (!r || r->minAva.empty()) return std::nullopt;
  return "res/icon/" + std::string(r->minAva) + ".png";
}

bool is_first_robot(std::string_view name) {
  const RobotRow* r = robot(1);
  return r && r->name == name;
}

}  // namespace qm::data_robotplayer
