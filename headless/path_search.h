// The headless host's path search: the grid of the map the logic sets (its sizes and blocked
// tiles asked through GetMapWidth, GetMapHeight, GetMapTileWidth, GetMapTileHeight and
// IniWallData), A* over it in eight directions without cutting past a blocked corner, a
// blocked destination replaced through the logic's findReplace, and the task walk's target set
// during GetTaskPos.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "headless/scene_maps.h"

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

struct PathTile {
  int x = 0, y = 0;
  bool operator==(const PathTile&) const = default;
};

class PathSearch {
 public:
  void bind(Host& host, HeadlessHost& owner);

  // Takes the map's grid from the logic; an open field when the logic has none.
  void load(int mapId);
  const MapGrid& grid() const { return grid_; }

  // The tiles from (not included) to the destination, in order; empty when no way leads there
  // (also when from is the destination). A blocked destination is replaced by the free tile
  // the logic's findReplace hands back; replaced_to tells where the path then ends.
  std::vector<PathTile> find(PathTile from, PathTile to, PathTile* ended_at = nullptr);
  // The plain search over the grid, without asking the logic.
  std::vector<PathTile> astar(PathTile from, PathTile to) const;

  // What the last GetTaskPos set.
  struct TaskTarget {
    int answer = 0;
    std::optional<std::int64_t> target_id;
    std::optional<PathTile> task_pos, send_pos;
  };
  const TaskTarget& task_target() const { return task_; }
  int searches = 0, failed_searches = 0;
  // Every grid search run, those of find and the plain ones a touch compares.
  mutable int grid_searches = 0;

 private:
  Host* host_ = nullptr;
  HeadlessHost* owner_ = nullptr;
  MapGrid grid_;
  TaskTarget task_;
  std::optional<PathTile> replace_;
};

}  // namespace qm::headless
