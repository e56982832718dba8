// The mount table: the fourteen mounts with their unlock price, walking-speed bonus, base
// attributes, skill, place in the list and look (ridebase), the one source of what a mount is
// called and how it is drawn; the training row of every mount and level
// 1-100 (ridefoster) and the rank-up row of every stage 2-10 (riderank); and the mounts' own
// display rows (their materials, their skills, their icons) for ids the shared tables lack.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm {

inline constexpr int kMountLevelTop = 100;
inline constexpr int kMountStageTop = 10;

struct RideBaseRow {
  int id = 0;
  std::string name;
  int unlockItem = 0;
  int unlockCount = 0;
  double moveSpend = 0;
  std::vector<std::pair<int, int>> baseProp;  // attribute id -> base value, ascending id
  std::vector<std::pair<int, int>> skill;     // skill id -> level that unlocks it, ascending id
  int index = 0;
  // How the mount is drawn: its icon, its action set, the drawing scale of the ridden figure.
  std::string icon;
  int animation = 5001;
  double scale = 1.0;
};

struct RideFosterRow {
  int fragItem = 0;
  int fragCount = 0;
  std::map<int, int> fosterProp;    // attribute id -> bonus at this level
  std::map<int, int> fosterEffect;  // attribute id -> what training up to this level adds
};

struct RideRankRow {
  int rankItem = 0;
  int rankCount = 0;
};

struct DataRide {
  std::map<int, RideBaseRow> ridebase;
  std::map<std::string, RideFosterRow> ridefoster;  // "40000_1"
  std::map<std::string, RideRankRow> riderank;      // "40000_2"

  static const DataRide& standard();
  const RideBaseRow* base(std::int64_t id) const;
  const RideFosterRow* foster(std::int64_t id, std::int64_t lv) const;
  const RideRankRow* rank(std::int64_t id, std::int64_t stage) const;
};

// The item that ranking up consumes.
inline constexpr int kRankStone = 31074;

// A material of the mounts (fragments, the rank stone): its name, its quick-purchase price in
// diamonds and its source row, for an item id the shared item tables have no row of.
struct MountMaterialRow {
  int id = 0;
  std::string name;
  int item_low_price = 0;
  std::string item_desc;
};
const MountMaterialRow* mount_material(std::int64_t itemId);

// A mount skill's display row.
struct MountSkillRow {
  int id = 0;
  std::string name, icon, description;
};
const MountSkillRow* mount_skill(std::int64_t skillId);

// The icon stem of a mount the shared resource rows lack.
std::string mount_icon_stem(std::int64_t mountId);

}  // namespace qm
