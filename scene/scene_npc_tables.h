// The NPCs' and stories' static data: the NPC table (drNPC, in the model layer), the city templates
// with their NPC places (drPublicCity), the plot sessions (TaskStoryWords) and the map grids the
// path search walks on (mapdata's _config).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/npc_table.h"
#include "scene/scene_tables.h"

namespace qm::scene {

struct PublicCityRow {
  int id;
  int map_id;
  std::vector<NpcPlace> npcs;
};
const PublicCityRow* drPublicCity(std::int64_t templateId);

// One plot session: 1 narration, 2 dialogue, 3 comic; up to six lines, each one or more pages
// joined by "|"; the story NPCs shown while it plays with their tiles ("x_y").
struct PlotSessionRow {
  int session;
  int type;
  int count;
  std::vector<std::string_view> lines;  // six slots, "" after the last line
  std::vector<int> npc_id;              // empty: none
  std::vector<std::string_view> appear_pos;
};
const PlotSessionRow* TaskStoryWords(std::int64_t sessionId);

// A map's grid: the tile and map sizes in pixels, the blocked tiles and the tiles under
// covering scenery, both keyed [row][column] from 1.
struct MapGridInfo {
  int titleW = 64, titleH = 32;
  int width = 0, height = 0;
  std::map<int, std::set<int>> grid;
  std::map<int, std::set<int>> Mask;
  bool hasMask = false;
};
struct MapGridEntry {
  std::string name;
  int mode = 1, type = 1, relive = 1, level = 1;
  MapGridInfo info;
};
const MapGridEntry* mapdata_config(std::int64_t mapId);

}  // namespace qm::scene
