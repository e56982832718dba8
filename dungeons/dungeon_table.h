// The dungeon table: one row per dungeon of the dungeon map (and the tutorial dungeon), keyed
// by dungeon id 12000-12999. Static; loaded once and only read. It is the one source of what a
// dungeon is called and shows: the names and icons of the id space's dungeon range read it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace qm::drfb {

struct SceneBattleRow {
  int id;
  std::string_view fb_name;
  std::string_view level;  // level band shown under the name
  int enter_level;         // the level from which it can be entered
  int enter_vp;
  int prefix;  // the dungeon before it, 0 for none
  int map_id;
  int pass_monster;
  int batScene;
  int suggest_power[3];   // by class 1, 2, 3
  std::string_view icon;  // picture in "res/FBIcon/"
};

// The rows in id order (entry levels rise with the id from 12001 on).
std::span<const SceneBattleRow> scene_battle();
const SceneBattleRow* scene_battle_row(std::int64_t id);

// Name and icon of an id of the dungeon range: a dungeon's row, or one of the range's places
// that are no dungeon of the map (the tower); none for an id without either.
struct DungeonLook {
  int id;
  std::string_view name, icon;
};
std::span<const DungeonLook> dungeon_range_places();
std::optional<DungeonLook> dungeon_look(std::int64_t id);

}  // namespace qm::drfb
