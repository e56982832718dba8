/*
 * Stores blocked tiles and merges them into rectangles; the array stays empty until the first tile
 * is blocked, which lookups and merging read as no walls.
 */
#include "headless/scene_maps.h"

namespace qm::headless {

bool MapGrid::wall(int tx, int ty) const {
  if (!inside(tx, ty)) return true;
  if (walls.empty()) return false;
  return walls[static_cast<std::size_t>(ty * cols + tx)] != 0;
}

void MapGrid::set_wall(int tx, int ty) {
  if (!inside(tx, ty)) return;
  // Sized and indexed by cols and rows, so both must be settled before the first wall.
  if (walls.empty()) walls.assign(static_cast<std::size_t>(cols * rows), 0);
  walls[static_cast<std::size_t>(ty * cols + tx)] = 1;
}

std::vector<TileRect> MapGrid::blocked_runs() const {
  std::vector<TileRect> out;
  if (walls.empty()) return out;
  // Runs along each row, a run going on from the row above when it spans the same columns.
  std::vector<TileRect> open;
  for (int y = 0; y < rows; ++y) {
    std::vector<TileRect> row;
    for (int x = 0; x < cols;) {
      if (!wall(x, y)) {
        ++x;
        continue;
      }
      int x0 = x;
      while (x < cols && wall(x, y)) ++x;
      row.push_back({x0, y, x - 1, y, "blocked"});
    }
    std::vector<TileRect> next;
    for (TileRect& r : row) {
      bool joined = false;
      for (TileRect& o : open) {
        if (o.x0 == r.x0 && o.x1 == r.x1 && o.y1 == y - 1) {
          o.y1 = y;
          next.push_back(o);
          // The copy in next carries on; this mark keeps the loop below from emitting it too.
          // Columns 2 to 4 blocked in rows 1 and 2 give one {2, 1, 4, 2}.
          o.x0 = -1;  // taken
          joined = true;
          break;
        }
      }
      if (!joined) next.push_back(r);
    }
    for (const TileRect& o : open) {
      if (o.x0 >= 0) out.push_back(o);
    }
    open = std::move(next);
  }
  // Rectangles reaching the last row have no later row to close them.
  out.insert(out.end(), open.begin(), open.end());
  return out;
}

}  // namespace qm::headless
