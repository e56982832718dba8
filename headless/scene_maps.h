// The maps the headless host walks on: a tile grid per map id with its size in tiles, its tile
// size in pixels and its blocked tiles (rectangles of scenery). Our own content: the city, the
// tutorial dungeon and the first dungeon of the map; every other map is an open field large
// enough for every tile its layout names.
#pragma once

#include <string>
#include <vector>

namespace qm::headless {

struct TileRect {
  int x0, y0, x1, y1;  // both corners included
  std::string what;    // shown on the picture of the scene
};

struct MapGrid {
  int map_id = 0;
  std::string name;
  int cols = 80, rows = 80;
  int tile_w = 64, tile_h = 32;
  std::vector<TileRect> blocked;

  bool inside(int tx, int ty) const { return tx >= 0 && ty >= 0 && tx < cols && ty < rows; }
  bool wall(int tx, int ty) const;
  // Scene position of a tile's centre: x to the right, y up, row 0 at the top of the map.
  double px(int tx) const { return tx * tile_w + tile_w / 2.0; }
  double py(int ty) const { return (rows - 1 - ty) * tile_h + tile_h / 2.0; }
  int tile_x(double x) const { return static_cast<int>(x / tile_w); }
  int tile_y(double y) const { return rows - 1 - static_cast<int>(y / tile_h); }
  double width() const { return cols * tile_w; }
  double height() const { return rows * tile_h; }
};

// The grid of a map id (an open field for maps without content of their own).
const MapGrid& map_grid(int mapId);

}  // namespace qm::headless
