/*
 * Turns a scene template id into its type, its template row and its map, and holds the map layouts
 * and monster-group rules. The id's range is settled first and picks the table to ask: dungeon,
 * tower, city or the boss rows kept here. The map id found that way is the key mapConf takes. The
 * local tables are built once and not changed afterwards, so the pointers and spans handed out
 * stay valid while the program runs. An id without a row gives an empty result, not a default row.
 */
#include "scene/scene_tables.h"

#include "battle/battle_tables.h"
#include "model/dungeon_table.h"
#include "model/tower_table.h"
#include "scene/scene_npc_tables.h"

namespace qm::scene {

namespace {

// Both lo and hi belong to the range.
struct Range {
  int lo, hi, type;
};
// The ranges do not overlap, so their order has no effect on the result. They leave a gap: 13500
// lies in none of them and has no scene type.
constexpr Range kRanges[] = {
    {14000, 14999, kPublicCity}, {12000, 12999, kDungeon},    {15000, 15999, kTowerFloor},
    {16000, 16999, kWorldBoss},  {17000, 17999, kPublicBoss},
};

// Template rows of the bosses' scenes: the world boss's of each level bracket (16000-16005) and
// the public boss's of each opening (17000 at 13:00, 17001 at 22:00). The city's rows are the
// city template table's, the tower floors' the tower's.
struct OwnRow {
  // A boss scene needs both a row here and an id inside its range in kRanges, because the range is
  // tested before these rows are searched.
  int id, map_id;
};
constexpr OwnRow kOwnRows[] = {{16000, 11800}, {16001, 11800}, {16002, 11800}, {16003, 11800},
                               {16004, 11800}, {16005, 11800}, {17000, 11800}, {17001, 11800}};

// Built on the first call and kept for good, which lets mapConf return pointers into it. The
// braces follow the field order of MapLayout: map, entrance, portal id, portal tile, near
// pictures, far pictures, fbout. Only map 11000 has far pictures and an fbout tile; map 11800,
// used by the boss rows, has portal id 0 and so no portal.
const std::vector<MapLayout>& layouts() {
  static const std::vector<MapLayout> rows = {
      {11000,
       {15, 47},
       20011,
       {47, 14},
       {"res/scene/city_0.pvr.ccz", "res/scene/city_1.pvr.ccz"},
       {"res/scene/city_vista.jpg"},
       Tile{44, 18}},
      {11200, {66, 45}, 20012, {20, 42}, {"res/scene/jxgq.jpg"}, {}, std::nullopt},
      {11205, {44, 61}, 20012, {17, 35}, {"res/scene/xhz.jpg"}, {}, std::nullopt},
      {11206, {29, 39}, 20012, {68, 43}, {"res/scene/dhlz.jpg"}, {}, std::nullopt},
      {11211, {38, 27}, 20012, {51, 52}, {"res/scene/dhwq.jpg"}, {}, std::nullopt},
      {11212, {13, 31}, 20012, {44, 66}, {"res/scene/llxf.jpg"}, {}, std::nullopt},
      {11215, {27, 27}, 20012, {62, 38}, {"res/scene/lrsd.jpg"}, {}, std::nullopt},
      {11217, {30, 23}, 20012, {52, 31}, {"res/scene/yxz.jpg"}, {}, std::nullopt},
      {11219, {40, 21}, 20012, {15, 34}, {"res/scene/lrmk.jpg"}, {}, std::nullopt},
      {11220, {16, 40}, 20012, {46, 63}, {"res/scene/jgs.jpg"}, {}, std::nullopt},
      {11221, {32, 49}, 20012, {32, 15}, {"res/scene/mjdg.jpg"}, {}, std::nullopt},
      {11222, {42, 19}, 20012, {7, 32}, {"res/scene/xlz.jpg"}, {}, std::nullopt},
      {11223, {59, 36}, 20012, {49, 59}, {"res/scene/tdlk.jpg"}, {}, std::nullopt},
      {11224, {35, 14}, 20012, {55, 42}, {"res/scene/sld.jpg"}, {}, std::nullopt},
      {11227, {58, 35}, 20012, {46, 63}, {"res/scene/lyd.jpg"}, {}, std::nullopt},
      {11229, {43, 20}, 20012, {68, 43}, {"res/scene/smm.jpg"}, {}, std::nullopt},
      {11231, {53, 57}, 20012, {44, 22}, {"res/scene/dycy.jpg"}, {}, std::nullopt},
      {11232, {18, 21}, 20012, {60, 70}, {"res/scene/xhlg.jpg"}, {}, std::nullopt},
      {11235, {17, 38}, 20012, {44, 66}, {"res/scene/hld.jpg"}, {}, std::nullopt},
      {11237, {17, 37}, 20012, {18, 41}, {"res/scene/ghg.jpg"}, {}, std::nullopt},
      {11238, {15, 32}, 20012, {62, 38}, {"res/scene/yhbj.jpg"}, {}, std::nullopt},
      {11239, {52, 31}, 20012, {46, 63}, {"res/scene/pty.jpg"}, {}, std::nullopt},
      {11240, {33, 7}, 20012, {40, 63}, {"res/scene/ntm.jpg"}, {}, std::nullopt},
      {11242, {4, 33}, 20012, {45, 30}, {"res/scene/lxbd.jpg"}, {}, std::nullopt},
      {11246, {26, 50}, 20012, {62, 47}, {"res/scene/fbzd.jpg"}, {}, std::nullopt},
      {11247, {19, 30}, 20012, {43, 62}, {"res/scene/ldgz.jpg"}, {}, std::nullopt},
      {11248, {36, 15}, 20012, {62, 45}, {"res/scene/gzc.jpg"}, {}, std::nullopt},
      {11249, {38, 9}, 20012, {51, 52}, {"res/scene/msd.jpg"}, {}, std::nullopt},
      {11900, {6, 16}, 20013, {27, 18}, {"res/scene/ttt.jpg"}, {}, std::nullopt},
      {11800, {12, 30}, 0, {0, 0}, {"res/battleBackground/batScene_005.jpg"}, {}, std::nullopt},
  };
  return rows;
}

}  // namespace

std::optional<int> scene_type_of_range(std::int64_t id) {
  for (const Range& r : kRanges) {
    if (id >= r.lo && id <= r.hi) return r.type;
  }
  return std::nullopt;
}

// Being in a range is not enough: 16006 counts as a world boss id but has no row in kOwnRows, so
// the result is empty.
std::optional<SceneTemplateRow> scene_template_row(std::int64_t id) {
  auto type = scene_type_of_range(id);
  if (!type) return std::nullopt;
  if (*type == kDungeon) {
    const drfb::SceneBattleRow* row = drfb::scene_battle_row(id);
    if (!row) return std::nullopt;
    SceneTemplateRow out{row->id, row->map_id, {}};
    // The tutorial dungeon's two NPCs.
    if (row->id == 12000) out.npcs = {{20001, 63, 37}, {20002, 22, 31}};
    return out;
  }
  if (*type == kTowerFloor) {
    const maze::BattleRow* floor = maze::maze_battle_row(id);
    if (!floor) return std::nullopt;
    return SceneTemplateRow{static_cast<int>(floor->id), floor->map_id, {}};
  }
  if (*type == kPublicCity) {
    const PublicCityRow* city = drPublicCity(id);
    if (!city) return std::nullopt;
    return SceneTemplateRow{city->id, city->map_id, city->npcs};
  }
  // Only the two boss types get this far, as the other three types have returned above.
  for (const OwnRow& r : kOwnRows) {
    if (r.id == id) return SceneTemplateRow{r.id, r.map_id, {}};
  }
  return std::nullopt;
}

// Follows the same choice of table as scene_template_row, so a type or table changed in one must
// be changed in the other, or a scene's row and its map will disagree.
std::optional<std::int64_t> scene_template_map(std::int64_t id) {
  auto type = scene_type_of_range(id);
  if (!type) return std::nullopt;
  if (*type == kDungeon) {
    const drfb::SceneBattleRow* row = drfb::scene_battle_row(id);
    if (!row) return std::nullopt;
    return row->map_id;
  }
  if (*type == kTowerFloor) {
    const maze::BattleRow* floor = maze::maze_battle_row(id);
    if (!floor) return std::nullopt;
    return floor->map_id;
  }
  if (*type == kPublicCity) {
    const PublicCityRow* city = drPublicCity(id);
    if (!city) return std::nullopt;
    return city->map_id;
  }
  for (const OwnRow& r : kOwnRows) {
    if (r.id == id) return r.map_id;
  }
  return std::nullopt;
}

// Returns null for a map without a layout, so the caller has to test the result.
const MapLayout* mapConf(std::int64_t mapId) {
  for (const MapLayout& m : layouts()) {
    if (m.map_id == mapId) return &m;
  }
  return nullptr;
}

std::span<const MapLayout> mapConf_rows() {
  return layouts();
}

// A scene may have several rows, one for each task: 12000 has one for task 1002 and one for 1007.
// A reader must therefore not stop at the first row of its scene.
std::span<const MonsterControlRow> sceneMonsterControlConf() {
  static const std::vector<MonsterControlRow> rows = {
      {12000, 1002, {22000, 22001, 22002}},
      {12000, 1007, {22003}},
  };
  return rows;
}

// The battle table is asked first, so a group id found there never reaches the tower floors.
std::optional<MonsterGroupInfo> default_monster_group(std::int64_t groupId) {
  // The battle's monster-group table is the one the scene reads too, so that a group shows in
  // the scene what it is in battle.
  if (const MonsterGroupRow* row = BattleTables::standard().group(groupId)) {
    return MonsterGroupInfo{row->mainmon_type, row->dialogue1};
  }
  // The tower floors' guards: every tenth floor's is a boss.
  for (const maze::BattleRow& r : maze::maze_battle()) {
    for (const maze::Spot& g : r.monster_groups) {
      // Round 20 gives type 1 and round 21 gives 0. The first floor that lists the group decides.
      if (g.id == groupId) return MonsterGroupInfo{r.round % 10 == 0 ? 1 : 0, {"闯塔者，留步！"}};
    }
  }
  return std::nullopt;
}

}  // namespace qm::scene
