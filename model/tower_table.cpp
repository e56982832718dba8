/*
 * Builds the floor rows of both towers once, on first use, and serves them with the settings row
 * and the store rows from function statics, so returned pointers and spans stay valid while the
 * program runs. A floor number becomes a template id by arithmetic, and the row is then found by
 * scanning for that id; the way back reads round from the row. Building uses the same arithmetic,
 * so ids and lookups agree.
 */
#include "model/tower_table.h"

#include <algorithm>

#include "model/monster_table.h"

namespace qm::maze {

static_assert(kMaxFloor == kTowerFloors, "every floor has its guard group");

namespace {

// The chest of a floor: the first floor's and every fifth floor's. Chests deeper in the tower
// hold more coins and finer gems.
std::optional<Spot> chest_of(int floor) {
  if (floor == 1) return Spot{70000, 24, 19};
  if (floor % 5 != 0) return std::nullopt;
  // Floor 5 gives 70001 and floor 100 gives 70020; 70000 stays with floor 1.
  return Spot{70000 + floor / 5, 24, 19};
}

void describe_chest(BattleRow& r, int floor) {
  if (floor == 1 || floor == 5) {
    r.reward_description = {
        {"一级宝石x1", "ffffff"}, {"古殿铜钱x2", "c045ff"}, {"炼魂石x1", "ffba00"}};
    r.reward_icon = {34000, kTowerCoin, 31074};
    return;
  }
  // Integer division: floors 10 and 15 both give 3 coins, floor 100 gives 12. Icons are listed in
  // the same order as the texts.
  const int coins = 2 + floor / 10;
  r.reward_description = {{"古殿铜钱x" + std::to_string(coins), "c045ff"},
                          {"小体力丹x1", "00ff00"}};
  r.reward_icon = {kTowerCoin, 31230};
  if (floor % 20 == 0) {
    r.reward_description.push_back({"幸运符x1", "ffba00"});
    r.reward_icon.push_back(31100);
  }
}

std::vector<BattleRow> build() {
  std::vector<BattleRow> rows;
  for (int type = 0; type <= 1; ++type) {
    for (int n = 1; n <= kMaxFloor; ++n) {
      BattleRow r;
      r.id = floor_template_id(type, n);
      r.name = std::to_string(n);
      r.type = type;
      r.map_id = 11900;
      r.round = n;
      r.min_level = type == 0 ? 1 : 40;
      // The first floor's guard stands further in; the others wait by the circle's path.
      const std::int64_t group = tower_group(type, n);
      r.monster_groups = {n == 1 && type == 0 ? Spot{group, 16, 18} : Spot{group, 18, 16}};
      r.collector = chest_of(n);
      if (r.collector) describe_chest(r, n);
      rows.push_back(std::move(r));
    }
  }
  return rows;
}

}  // namespace

std::span<const BattleRow> maze_battle() {
  static const std::vector<BattleRow> rows = build();
  return rows;
}

const BattleRow* maze_battle_row(std::int64_t id) {
  for (const BattleRow& r : maze_battle()) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

const BaseRow& maze_base() {
  static const BaseRow row{50, 60, 1000, 20, 2, 3};
  return row;
}

std::span<const ExchangeRow> maze_exchange() {
  static const std::vector<ExchangeRow> rows = {
      {31230, 0, 5, 1, "道具"},   {31231, 0, 12, 2, "道具"},  {31100, 0, 20, 3, "强化"},
      {31101, 0, 45, 4, "强化"},  {31102, 0, 60, 5, "强化"},  {30730, 0, 8, 6, "洗炼"},
      {31200, 0, 10, 7, "洗炼"},  {31000, 1, 15, 8, "职业"},  {31001, 2, 15, 9, "职业"},
      {32000, 3, 15, 10, "职业"}, {31051, 0, 30, 11, "道具"},
  };
  return rows;
}

const ExchangeRow* maze_exchange_row(std::int64_t itemId) {
  for (const ExchangeRow& r : maze_exchange()) {
    if (r.id == itemId) return &r;
  }
  return nullptr;
}

int QMTowerGetFloorById(std::int64_t towerFloorId) {
  const BattleRow* r = maze_battle_row(towerFloorId);
  return r ? r->round : 1;
}

std::int64_t floor_template_id(int towerType, std::int64_t floor) {
  // The bases are the ids of floor 1, hence the - 1: normal floor 1 is 15000, advanced floor 1 is
  // 15100.
  return (towerType == 0 ? kNormalBase - 1 : kAdvancedBase - 1) + floor;
}

const BattleRow* floor_row(int towerType, std::int64_t floor) {
  // The two id ranges touch, so without this check normal floor 101 would become 15100 and return
  // advanced floor 1.
  if (floor < 1 || floor > kMaxFloor) return nullptr;
  return maze_battle_row(floor_template_id(towerType, floor));
}

}  // namespace qm::maze
