#include "headless/scene_maps.h"

namespace qm::headless {

bool MapGrid::wall(int tx, int ty) const {
  if (!inside(tx, ty)) return true;
  if (walls.empty()) return false;
  return walls[static_cast<std::size_t>(ty * cols + tx)] != 0;
}

void MapGrid::set_wall(int tx, int ty) {
  if (!inside(tx, ty)) return;
  if (walls.empty()) walls.assign(static_cast<std::size_t>(cols * rows), 0);
  walls[static_cast<std::size_t>(ty * cols + tx)] = 1;
}

std::vector<TileRect> MapGrid::blocked_runs() const {
  std::vector<TileRect> out;
  if (walls.empty()) return out;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols;) {
      if (!wall(x, y)) {
        ++x;
        continue;
      }
      int x0 = x;
      while (x < cols && wall(x, y)) ++x;
      out.push_back({x0, y, x - 1, y, "blocked"});
    }
  }
  return out;
}

}  // namespace qm::headless
