// The walking scene's static data: the scene types and their id ranges, the template rows the
// scene reads, the map layouts (mapConf), the task rule that hides monster groups of the
// tutorial dungeon, and what the scene reads of the monster groups and the mounts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm::scene {

enum SceneType : int {
  kPublicCity = 1,
  kDungeon = 2,
  kTowerFloor = 3,
  kWorldBoss = 4,
  kPublicBoss = 5,
};

struct Tile {
  int x = 0, y = 0;
  bool operator==(const Tile&) const = default;
};

struct NpcPlace {
  int npcId;
  int tx, ty;
};

// What the scene reads of a template row, whichever table holds it.
struct SceneTemplateRow {
  int id = 0;
  int map_id = 0;
  std::vector<NpcPlace> npcs;
};

// The scene type of a template id by its range, or none outside the five ranges.
std::optional<int> scene_type_of_range(std::int64_t templateId);
// The template row of an id in one of the five ranges, or none.
std::optional<SceneTemplateRow> scene_template_row(std::int64_t templateId);
// The map of that row, without the row's copy: a scene update asks it every time.
std::optional<std::int64_t> scene_template_map(std::int64_t templateId);

struct MapLayout {
  int map_id;
  Tile entrance_pos;
  int portal_id;  // 0: the map has no portal
  Tile portal_pos;
  std::vector<std::string> pic_001;  // near backgrounds
  std::vector<std::string> pic_002;  // far backgrounds
  std::optional<Tile> fbout;
};
const MapLayout* mapConf(std::int64_t mapId);
std::span<const MapLayout> mapConf_rows();

// Portal ids.
inline constexpr int kCityPortal = 20011;
inline constexpr int kDungeonExitPortal = 20012;
inline constexpr int kTowerPortal = 20013;

// Monster groups hidden in a scene until the main task reaches a task id.
struct MonsterControlRow {
  int sceneTemplateId;
  int taskId;
  std::vector<int> groups;
};
std::span<const MonsterControlRow> sceneMonsterControlConf();

// What the scene reads of a monster-group row.
struct MonsterGroupInfo {
  int mainmon_type = 0;  // 1 a boss group
  std::vector<std::string> dialogue1;
};
// The row of the battle's monster-group table, as the scene reads it.
std::optional<MonsterGroupInfo> default_monster_group(std::int64_t groupId);

// What the scene reads of a mount row: the walking-speed bonus, when it is a number.
struct RideInfo {
  std::optional<double> moveSpend;
};

}  // namespace qm::scene
