// The map grid and the host's path search: the map's sizes and blocked tiles handed to the host
// through callbacks of fixed names, a free tile near a blocked destination, and the task walk's
// decision tree that turns a task into a tile, a walk to the city portal or a question to leave
// the current dungeon.
//
// The host's tiles start at 0; the grid's rows and columns at 1: the host's tile (x, y) is the
// grid's entry [x + 1][y + 1] in every callback alike.
#include "battle/battle.h"
#include "battle/battle_tables.h"
#include "host/ops_scene.h"
#include "runtime/logic.h"
#include "scene/scene.h"
#include "scene/scene_npc_tables.h"

namespace qm {

namespace {

// Answers the host's questions about a map's grid and turns a task into a goal for its path
// search. GetTaskPos passes the goal to the host and returns a code for its kind. It reads
// astar.AstarSceneId to choose between city and dungeon, so SetSceneId must have run for the
// current map.
constexpr std::int64_t kCityMap = 11000;
constexpr std::int64_t kTutorialMap = 11200;

bool is_npc(std::int64_t id) {
  return id >= 20000 && id < 22000;
}
// The second range holds dungeon ids, which QMFindFBIdByMonsterId returns unchanged. 22000 is the
// first fight target, as is_npc stops at 21999.
bool is_fight_target(std::int64_t id) {
  return (id >= 22000 && id <= 25999) || (id >= 12000 && id <= 12999);
}

bool marked(const std::map<int, std::set<int>>& g, int x, int y) {
  auto row = g.find(x + 1);
  return row != g.end() && row->second.count(y + 1) > 0;
}

}  // namespace

void Scene::SetSceneId(int mapId) {
  L.host.scene.CQMSetMapId(mapId);
  astar.AstarSceneId = mapId;
  // -1 tells the host that the scene has no temp id.
  L.host.scene.CQMSetFBid(state.globalCurSceneTempId.value_or(-1));
}

// This and the three size getters below return 0 for a map without a grid.
int Scene::GetMapWidth(std::int64_t mapId) const {
  const scene::MapGridEntry* e = scene::mapdata_config(mapId);
  return e ? e->info.width : 0;
}
int Scene::GetMapHeight(std::int64_t mapId) const {
  const scene::MapGridEntry* e = scene::mapdata_config(mapId);
  return e ? e->info.height : 0;
}
int Scene::GetMapTileWidth(std::int64_t mapId) const {
  const scene::MapGridEntry* e = scene::mapdata_config(mapId);
  return e ? e->info.titleW : 0;
}
int Scene::GetMapTileHeight(std::int64_t mapId) const {
  const scene::MapGridEntry* e = scene::mapdata_config(mapId);
  return e ? e->info.titleH : 0;
}

void Scene::IniWallData(std::int64_t mapId) {
  const scene::MapGridEntry* e = scene::mapdata_config(mapId);
  if (!e) {
    warn("the path search asked for the walls of a map without a grid: " + std::to_string(mapId));
    return;
  }
  for (const auto& [row, cols] : e->info.grid) {
    for (int col : cols) L.host.scene.CQMIniWallData(row - 1, col - 1);
  }
}

// False also covers a map without a grid and a tile outside it, so the answer alone does not prove
// that a tile exists.
bool Scene::isWallAtTileCoord(int x, int y, std::int64_t mapId) const {
  const scene::MapGridEntry* e = scene::mapdata_config(mapId);
  return e && marked(e->info.grid, x, y);
}

bool Scene::isShelterAtTileCoord(int x, int y, std::int64_t mapId) const {
  const scene::MapGridEntry* e = scene::mapdata_config(mapId);
  return e && e->info.hasMask && marked(e->info.Mask, x, y);
}

// Scans the rectangle between destination and walker, starting at the destination, and hands the
// first free tile to the host. From (2,3) to (5,3), dx is -3, so it tries (5,3), (4,3), (3,3) and
// (2,3). Scan order decides, not distance: y runs before x.
bool Scene::findReplace(int curx, int cury, int desx, int desy, std::int64_t mapId) {
  const scene::MapGridEntry* e = scene::mapdata_config(mapId);
  if (!e) return false;
  int dx = curx - desx, dy = cury - desy;
  int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
  int nx = dx < 0 ? -dx : dx, ny = dy < 0 ? -dy : dy;
  for (int i = 0; i <= nx; ++i) {
    for (int j = 0; j <= ny; ++j) {
      int x = desx + sx * i, y = desy + sy * j;
      if (!marked(e->info.grid, x, y)) {
        L.host.scene.CQMSetReplacePos(x, y);
        return true;
      }
    }
  }
  return false;
}

void Scene::start_leave_first_box(const std::string& text) {
  L.ui.QMMsgBoxCreateWithString(L.NSLocalizedString(text, ""), 1, "QMContinueFindRoadExitFB");
}

// Returns 0 for no walk, 1 for an NPC's tile, 2 for the way to the city portal, 3 when the NPC's
// talk needs the city first, and 4 for a target in the current dungeon. A target in another
// dungeon asks the player to leave and gives 0. Task -1 stands for the dungeon in astar.Maxfbid.
int Scene::GetTaskPos(std::int64_t taskId) {
  std::optional<std::int64_t> target = taskId == -1 ? std::optional<std::int64_t>(astar.Maxfbid)
                                                    : quests.QMGetTargetByTaskId(taskId);
  if (!target) return 0;
  std::int64_t id = *target;
  L.host.scene.CQMSetNPCId(id);
  std::int64_t map = astar.AstarSceneId;
  if (is_npc(id)) {
    if (map == kTutorialMap) {
      if (const scene::SceneNpc* n = _get_scene_npc(id)) {
        L.host.scene.CQMSetTaskPos(n->tx, n->ty);
        return 1;
      }
      // The NPC is not in this dungeon: the talk waits in the city.
    }
    // The tutorial map also gets here when its records lack the NPC.
    if (map != kCityMap) {
      start_leave_first_box("任务要到主城完成，是否退出当前副本？");
      return 3;
    }
    if (const scene::PublicCityRow* city = scene::drPublicCity(14000)) {
      for (const scene::NpcPlace& p : city->npcs) {
        if (p.npcId == id) {
          L.host.scene.CQMSetTaskPos(p.tx, p.ty);
          break;
        }
      }
    }
    return 1;
  }
  if (!is_fight_target(id)) return 0;
  if (map == kCityMap) {
    const scene::MapLayout* city = scene::mapConf(kCityMap);
    QMSceneTransferMatrixSetOpenTriggerListen(true);
    // -2 is GoMaxFB's mark and must survive; otherwise the target's own dungeon is noted as the
    // next scene.
    if (astar.NextSceneId != -2) astar.NextSceneId = QMFindFBIdByMonsterId(id);
    if (city) L.host.scene.CQMSetSendPos(city->portal_pos.x, city->portal_pos.y);
    return 2;
  }
  // For -1 the current dungeon counts as the goal, so the walk follows its guide and no question
  // to leave comes up.
  std::optional<std::int64_t> fb =
      taskId == -1 ? state.globalCurSceneTempId : QMFindFBIdByMonsterId(id);
  // The test of fb comes first because two empty optionals compare equal: a monster without a
  // dungeon would otherwise match an unset scene id.
  if (fb && fb == state.globalCurSceneTempId) {
    if (auto tile = QMSceneReturnFBGuideDestination()) {
      L.host.scene.CQMSetTaskPos(tile->x, tile->y);
    }
    return 4;
  }
  start_leave_first_box("当前任务不在同一副本，你确定退出？");
  return 0;
}

void Scene::startSearchRoud(std::int64_t taskId) {
  // The goal must be set before the search starts; a failed search is just logged.
  L.host.scene.CQMGetTaskPos(taskId);
  if (!L.host.scene.CQMTaskStartSearch())
    warn("the task walk of " + std::to_string(taskId) + " found no way");
}

void Scene::GoMaxFB() {
  // Set before the search, since GetTaskPos checks for -2 when the walk starts in the city.
  astar.NextSceneId = -2;
  startSearchRoud(-1);
}

void Scene::SetMaxfbid(std::int64_t id) {
  // A refused id leaves the earlier Maxfbid in place.
  if (id < 12000 || id > 12999) {
    warn("not a dungeon to walk to: " + std::to_string(id));
    return;
  }
  astar.Maxfbid = id;
}

std::optional<std::int64_t> Scene::QMFindFBIdByMonsterId(std::int64_t id) const {
  if (id >= 12000 && id <= 12999) return id;
  const MonsterRow* row = L.battle.tables().monster(id);
  // A belongffb of 0 means that the monster belongs to no dungeon.
  if (row && row->belongffb != 0) return row->belongffb;
  return std::nullopt;
}

// The current scene's record comes first; the city's placements serve an NPC that has none here.
std::optional<scene::Tile> Scene::npc_walk_target(std::int64_t npcId) {
  if (const scene::SceneNpc* n = _get_scene_npc(npcId)) return scene::Tile{n->tx, n->ty};
  if (const scene::PublicCityRow* city = scene::drPublicCity(14000)) {
    for (const scene::NpcPlace& p : city->npcs) {
      if (p.npcId == npcId) return scene::Tile{p.tx, p.ty};
    }
  }
  return std::nullopt;
}

}  // namespace qm
