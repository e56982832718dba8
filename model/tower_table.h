// The tower's static data (data_maze): one row per floor of both towers keyed by the floor
// template id, the tower's settings row and the tower store's rows; and the conversions
// between floor numbers and floor template ids, which the messages carry.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm::maze {

inline constexpr int kMaxFloor = 100;
inline constexpr std::int64_t kNormalBase = 15000;
inline constexpr std::int64_t kAdvancedBase = 15100;
inline constexpr std::int64_t kTowerCoin = 31050;
inline constexpr std::int64_t kTowerKey = 31051;

struct Spot {
  std::int64_t id = 0;  // a monster group or a chest template
  int tx = 0, ty = 0;
};

struct DescLine {
  std::string text;
  std::string colour;  // six hex digits RRGGBB
};

struct BattleRow {
  std::int64_t id = 0;  // the floor template id
  std::string name;     // the floor number as a display name
  int type = 0;         // 0 normal, 1 advanced
  int map_id = 0;
  int round = 0;  // the floor number
  int min_level = 1;
  std::vector<Spot> monster_groups;
  std::optional<Spot> collector;  // none: the floor has no chest
  std::vector<DescLine> reward_description;
  std::vector<std::int64_t> reward_icon;
};

struct BaseRow {
  std::int64_t expx2_cost = 0;
  std::int64_t cost_time = 0;
  std::int64_t cost_gold = 0;
  std::int64_t relive_diamond = 0;
  std::int64_t relive_times = 0;
  std::int64_t relive_limit = 0;
};

struct ExchangeRow {
  std::int64_t id = 0;      // the item sold
  int occupation = 0;       // 0 every class, else the class that may buy it
  std::int64_t srcnum = 0;  // price in tower coins
  int sequence = 1;         // display position from 1
  std::string title;
};

std::span<const BattleRow> maze_battle();
const BattleRow* maze_battle_row(std::int64_t floorTemplateId);
// maze_base[1].
const BaseRow& maze_base();
std::span<const ExchangeRow> maze_exchange();
const ExchangeRow* maze_exchange_row(std::int64_t itemId);

// The floor number of a floor template id; 1 for an id without a row.
int QMTowerGetFloorById(std::int64_t towerFloorId);
// The floor template id of floor n of a tower type (any type but 0 is the advanced tower).
std::int64_t floor_template_id(int towerType, std::int64_t floor);
// The row of floor n of a tower type, none outside 1..100.
const BattleRow* floor_row(int towerType, std::int64_t floor);

}  // namespace qm::maze
