/*
 * Finds walking routes over the current map's tiles with A*, leaning on the logic for what the map
 * is. Loading asks the logic for sizes and then for walls, which come back tile by tile through
 * hooks installed by bind, so bind must run before anything else. A search first settles the
 * destination, swapping a blocked one for the tile the logic offers, then runs A* over the stored
 * grid.
 */
#include "headless/path_search.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "headless/headless_host.h"
#include "host/host.h"
#include "host/ops_scene.h"

namespace qm::headless {

namespace {

// Grids larger than this are taken as a fault of the data, not walked.
constexpr int kMaxTiles = 1 << 20;

}  // namespace

void PathSearch::bind(Host& h, HeadlessHost& owner) {
  host_ = &h;
  owner_ = &owner;
  h.scene.CQMIniWallData = [this](int tx, int ty) { grid_.set_wall(tx, ty); };
  h.scene.CQMSetReplacePos = [this](int tx, int ty) { replace_ = PathTile{tx, ty}; };
  h.scene.CQMSetNPCId = [this](std::int64_t id) { task_.target_id = id; };
  h.scene.CQMSetTaskPos = [this](int tx, int ty) { task_.task_pos = PathTile{tx, ty}; };
  h.scene.CQMSetSendPos = [this](int tx, int ty) { task_.send_pos = PathTile{tx, ty}; };
  h.scene.CQMGetTaskPos = [this](std::int64_t taskId) {
    // Cleared before the call because the logic fills the target, task and send positions through
    // the hooks above while GetTaskPos runs; what it doesn't set stays empty rather than left from
    // an earlier task.
    task_ = TaskTarget{};
    task_.answer = static_cast<int>(owner_->call("GetTaskPos", {Value(taskId)}).as_int());
    return task_.answer;
  };
}

void PathSearch::load(int mapId) {
  MapGrid g;
  g.map_id = mapId;
  auto ask = [&](const char* name) {
    return static_cast<int>(owner_->call(name, {Value(mapId)}).as_int());
  };
  int w = ask("GetMapWidth"), h = ask("GetMapHeight");
  int tw = ask("GetMapTileWidth"), th = ask("GetMapTileHeight");
  // Integer division drops a partial tile at the edge: width 1000 with tiles of 64 gives 15
  // columns.
  if (w > 0 && h > 0 && tw > 0 && th > 0 && (w / tw) * (h / th) <= kMaxTiles) {
    g.cols = w / tw;
    g.rows = h / th;
    g.tile_w = tw;
    g.tile_h = th;
  }
  // The new grid must be in place before IniWallData, whose wall hook writes into grid_.
  grid_ = std::move(g);
  owner_->call("IniWallData", {Value(mapId)});
}

std::vector<PathTile> PathSearch::astar(PathTile from, PathTile to) const {
  ++grid_searches;
  const MapGrid& g = grid_;
  if (!g.inside(to.x, to.y) || g.wall(to.x, to.y) || !g.inside(from.x, from.y)) return {};
  if (from == to) return {};
  const std::size_t n = static_cast<std::size_t>(g.cols * g.rows);
  auto key = [&](PathTile t) { return static_cast<std::size_t>(t.y * g.cols + t.x); };
  std::vector<double> cost(n, -1);
  std::vector<int> prev(n, -1);
  std::vector<char> closed(n, 0);
  // The cheapest cost if nothing blocked the way: for dx 5 and dy 2, two diagonals and three
  // straight steps, about 5.83.
  auto h = [&](PathTile t) {
    double dx = std::abs(t.x - to.x), dy = std::abs(t.y - to.y);
    return std::max(dx, dy) + (std::sqrt(2.0) - 1) * std::min(dx, dy);
  };
  struct Open {
    double f;
    int order;
    PathTile t;
    // With std::greater the lowest f comes out first, and equal ones in the order pushed, so
    // results are repeatable.
    bool operator>(const Open& o) const { return f != o.f ? f > o.f : order > o.order; }
  };
  std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
  int order = 0;
  cost[key(from)] = 0;
  open.push({h(from), order++, from});
  static constexpr int kDirs[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                      {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  while (!open.empty()) {
    PathTile t = open.top().t;
    open.pop();
    // A tile is pushed again whenever a cheaper way to it turns up; its older entries are dropped
    // here.
    if (closed[key(t)]) continue;
    closed[key(t)] = 1;
    if (t == to) break;
    for (const auto& d : kDirs) {
      PathTile nt{t.x + d[0], t.y + d[1]};
      if (!g.inside(nt.x, nt.y) || g.wall(nt.x, nt.y) || closed[key(nt)]) continue;
      // No corner cutting past scenery.
      if (d[0] != 0 && d[1] != 0 && (g.wall(t.x + d[0], t.y) || g.wall(t.x, t.y + d[1]))) continue;
      double c = cost[key(t)] + (d[0] != 0 && d[1] != 0 ? std::sqrt(2.0) : 1.0);
      // A cost of -1 marks a tile not reached yet.
      if (cost[key(nt)] >= 0 && cost[key(nt)] <= c) continue;
      cost[key(nt)] = c;
      prev[key(nt)] = static_cast<int>(key(t));
      open.push({c + h(nt), order++, nt});
    }
  }
  if (!closed[key(to)]) return {};
  std::vector<PathTile> path;
  for (PathTile t = to; !(t == from);) {
    path.push_back(t);
    int p = prev[key(t)];
    // Undoes key: with 10 columns, 23 becomes x 3, y 2.
    t = {p % g.cols, p / g.cols};
  }
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<PathTile> PathSearch::find(PathTile from, PathTile to, PathTile* ended_at) {
  ++searches;
  PathTile dest = to;
  if (!grid_.inside(to.x, to.y)) {
    ++failed_searches;
    return {};
  }
  bool blocked =
      owner_->call("isWallAtTileCoord", {Value(to.x), Value(to.y), Value(grid_.map_id)}).as_int() !=
      0;
  if (blocked) {
    // Emptied so that an earlier search's tile can't pass for this answer, which arrives through
    // CQMSetReplacePos during the call.
    replace_.reset();
    bool found = owner_
                     ->call("findReplace", {Value(from.x), Value(from.y), Value(to.x), Value(to.y),
                                            Value(grid_.map_id)})
                     .as_int() != 0;
    if (!found || !replace_) {
      ++failed_searches;
      return {};
    }
    dest = *replace_;
  }
  if (ended_at) *ended_at = dest;
  std::vector<PathTile> path = astar(from, dest);
  // Already standing on the destination also gives an empty path, but isn't a failure.
  if (path.empty() && !(from == dest)) ++failed_searches;
  return path;
}

}  // namespace qm::headless
