// The grid the headless host walks on: the current map's size in tiles, its tile size in pixels
// and its blocked tiles, as the logic hands them over through the path search's callbacks
// (headless/path_search.h). Before any map is handed over it is an open field.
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
  int cols = 80, rows = 80;
  int tile_w = 64, tile_h = 32;
  std::vector<char> walls;  // cols x rows, row by row; empty: none blocked

  bool inside(int tx, int ty) const { return tx >= 0 && ty >= 0 && tx < cols && ty < rows; }
  bool wall(int tx, int ty) const;
  void set_wall(int tx, int ty);
  // The blocked tiles as runs along each row, for the picture of the scene.
  std::vector<TileRect> blocked_runs() const;
  // Scene position of a tile's centre: x to the right, y up, row 0 at the top of the map.
  double px(int tx) const { return tx * tile_w + tile_w / 2.0; }
  double py(int ty) const { return (rows - 1 - ty) * tile_h + tile_h / 2.0; }
  int tile_x(double x) const { return static_cast<int>(x / tile_w); }
  int tile_y(double y) const { return rows - 1 - static_cast<int>(y / tile_h); }
  double width() const { return cols * tile_w; }
  double height() const { return rows * tile_h; }
};

}  // namespace qm::headless
