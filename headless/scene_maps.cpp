#include "headless/scene_maps.h"

#include <map>

namespace qm::headless {

bool MapGrid::wall(int tx, int ty) const {
  if (!inside(tx, ty)) return true;
  for (const TileRect& r : blocked) {
    if (tx >= r.x0 && tx <= r.x1 && ty >= r.y0 && ty <= r.y1) return true;
  }
  return false;
}

const MapGrid& map_grid(int mapId) {
  static const std::map<int, MapGrid> grids = [] {
    std::map<int, MapGrid> m;
    // The city: the entrance at the south-west (15, 47), the portal to the dungeons at the
    // north-east (47, 14), houses and a pond between them.
    m[11000] = MapGrid{11000,
                       "city",
                       60,
                       56,
                       64,
                       32,
                       {{0, 0, 59, 2, "city wall"},
                        {0, 53, 59, 55, "city wall"},
                        {0, 0, 2, 55, "city wall"},
                        {57, 0, 59, 55, "city wall"},
                        {8, 8, 20, 16, "inn"},
                        {26, 20, 34, 30, "pond"},
                        {40, 32, 52, 40, "market"},
                        {6, 30, 14, 38, "smithy"},
                        {22, 40, 30, 44, "garden"}}};
    // The tutorial dungeon: the entrance at the east (66, 45), the exit at the west (20, 42),
    // rocks along the way.
    m[11200] = MapGrid{11200,
                       "jxgq",
                       72,
                       52,
                       64,
                       32,
                       {{0, 0, 71, 1, "cliff"},
                        {0, 50, 71, 51, "cliff"},
                        {0, 0, 1, 51, "cliff"},
                        {70, 0, 71, 51, "cliff"},
                        {30, 30, 40, 48, "rocks"},
                        {48, 10, 56, 36, "rocks"},
                        {10, 10, 24, 20, "trees"}}};
    // The first dungeon of the map: the entrance at the north (43, 20), the exit at the
    // south-east (68, 43).
    m[11229] = MapGrid{11229,
                       "smm",
                       72,
                       50,
                       64,
                       32,
                       {{0, 0, 71, 1, "cliff"},
                        {0, 48, 71, 49, "cliff"},
                        {0, 0, 1, 49, "cliff"},
                        {70, 0, 71, 49, "cliff"},
                        {20, 24, 36, 30, "ruins"},
                        {50, 26, 60, 34, "ruins"},
                        {44, 36, 48, 46, "gate"}}};
    return m;
  }();
  auto it = grids.find(mapId);
  if (it != grids.end()) return it->second;
  static const MapGrid kOpen{0, "open", 80, 80, 64, 32, {}};
  return kOpen;
}

}  // namespace qm::headless
