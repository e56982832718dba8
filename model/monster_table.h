// The monster tables (data_monster, data_monster_group): every monster and monster group with
// what a battle needs of it and how it is drawn, the one source of what a monster or a group is
// called and shows. Static; loaded once and only read.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/value.h"

namespace qm {

// How a monster or a group is drawn: its icon, its portrait ("res/pic/" + pictrue +
// ".pvr.ccz"), its figure's action set and drawing scale.
struct MonsterLook {
  std::string icon, pictrue;
  int animation = 201;
  double scale = 1.0;
};

// data_monster, section monster.
struct MonsterRow {
  std::string mon_name;
  int animation_id = 0;
  int mon_blood = 1;
  int mon_type = 0;  // 1 a boss
  int default_attack = 0;
  int mon_life = 0;
  int immunize = 61900;
  int belongffb = 0;
  MonsterLook look{};
};

// data_monster_group, section monster_group. dialogue2 entries are {wave, round, slot, text};
// none stands for the empty text.
struct MonsterGroupRow {
  std::string mainmon_name;
  int animation_id = 0;
  int mainmon_lv = 1;
  int mainmon_type = 0;  // 1 a boss group, 0 a guard group
  int mainmon_exp = 0;
  std::vector<std::vector<std::pair<int, int>>> mainmon_group;  // {slot, monster id}
  std::vector<std::string> dialogue1;
  std::optional<std::vector<std::vector<Value>>> dialogue2;
  MonsterLook look{};  // no portrait: a group is shown by its figure
};

struct MonsterTables {
  std::map<int, MonsterRow> monsters;
  std::map<int, MonsterGroupRow> groups;
  // The game's own tables.
  static const MonsterTables& standard();
};

// The monsters of the dungeons of the map: dungeon 12000 + k (k from 1) has its guard, elite
// and boss (role 0, 1, 2) and four groups, two of guards, one led by the elite and the boss's
// last. The tutorial dungeon 12000 has its own rows (groups 22000-22003).
inline constexpr int kMapDungeons = 49;
constexpr std::int64_t dungeon_monster(int k, int role) {
  return 24100 + 3 * (k - 1) + role;
}
constexpr std::int64_t dungeon_group(int k, int n) {
  return 22000 + 4 * k + n;
}

// The tower's guard groups: floor f (1 to kTowerFloors) of the normal tower (type 0) and of the
// advanced one (type 1).
inline constexpr int kTowerFloors = 100;
constexpr std::int64_t tower_group(int type, int floor) {
  return (type == 0 ? 23900 : 23800) + floor - 1;
}

}  // namespace qm
