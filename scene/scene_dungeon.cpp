// Dungeon progress and portals: the dungeon's guide tile and the host's arrow, the end of a
// dungeon once its last monster is beaten, the rebuild when the server starts it again, and
// the city, dungeon and tower portals.
#include "host/ops_scene.h"
#include "hud/guide_targets.h"
#include "runtime/logic.h"
#include "scene/scene.h"

namespace qm {

namespace {}  // namespace

// The first task NPC in id order that already has a figure wins, and the return keeps the monsters
// from replacing it. Without one, the first monster decides. As create_npc_figure calls this after
// each new NPC, the destination can pass from a monster to an NPC while the scene fills.
void Scene::QMSceneGetNextWayGuidePos() {
  auto& s = state;
  if (s.globalSceneType != scene::kDungeon) return;
  for (auto& [id, n] : s.shared_scene_npc_deque.deque) {
    if (n.objectId && n.bTask) {
      s.globalFBGuideDestination = {n.tx, n.ty};
      L.host.scene.CQMNpcSetOpenTriggerListen(*n.objectId, true);
      return;
    }
  }
  QMSceneMonsterGetFirstIndexInfo();
}

std::optional<scene::Tile> Scene::QMSceneReturnFBGuideDestination() const {
  const auto& d = state.globalFBGuideDestination;
  if (!d.set()) return std::nullopt;
  return scene::Tile{*d.x, *d.y};
}

void Scene::QMSceneFBGuideDisplay() {
  auto& s = state;
  if (!L.g.globalFinishCreatedLeadChar || s.globalSceneType != scene::kDungeon) return;
  // The host is told of a destination once: after the arrow goes to (43, 20), further calls return
  // here until the destination differs from the one last played.
  if (!s.globalFBGuideDestination.set() ||
      s.globalFBGuideDestination == s.globalFBPlayingDirectDes) {
    return;
  }
  Point p = L.host.scene.CQMMapPositionForTileCoord(*s.globalFBGuideDestination.x,
                                                    *s.globalFBGuideDestination.y);
  L.host.scene.CQMSceneSetDirectDestination(p.x, p.y);
  s.globalFBPlayingDirectDes = s.globalFBGuideDestination;
}

// Judged by the records, not the figures: a monster still hidden or not yet drawn keeps the
// dungeon open.
void Scene::QMSceneFBFinishJudge() {
  auto& s = state;
  if (s.globalSceneType != scene::kDungeon || s.shared_scene_monster_deque.size_count != 0) return;
  neighbours.QMSceneLeavePlayingTaskStory();
  QMSceneFBGradeResult();
  if (s.sceneMatrixObjectId) {
    L.guide.QMGuideRegTargetWithObjId(*s.sceneMatrixObjectId, scene::kDungeonExitPortal,
                                      guideSceneLayer);
  }
}

void Scene::QMSceneFBGradeResult() {
  neighbours.SendFBScore();
}

// A nonzero result leaves the scene as it is. Otherwise the rebuild falls due 300 ms from now, so
// a tick of 5000 gives 5300.
void Scene::MsgReceSceneFBChallengeAnagin(int /*fd*/, Message& m) {
  if (m.i("result") != 0) return;
  auto& s = state;
  s.globalSceneBeginLoadDelay = L.host.CQMUtilGetSysTick() + 300;
  forget_scene_marks();
  s.globalSceneAutoGuideRunBeStill = false;
  neighbours.QMSceneAutoGuideInit();
  QMSceneReleaseRes();
  QMSceneMonsterHideArrayCreate();
  s.shared_scene_player_deque.clear();
  s.shared_scene_monster_deque.clear();
  s.shared_scene_npc_deque.clear();
  // The leader's figure id is held outside the player records, so clearing them does not drop it.
  // Left set, it would let QMSceneCharLoopDisplay go on to the other figures before a new leader
  // exists.
  L.g.globalCharObjectId.reset();
  s.globalCurSceneObjectId.reset();
  neighbours.QMTowerChestDataClear();
  reset_layers_and_show_loading();
}

int Scene::QMSceneTransferMatrixCreate(int matrixId, int tx, int ty) {
  auto& s = state;
  Point p = L.host.scene.CQMMapPositionForTileCoord(tx, ty);
  int obj = L.host.scene.CQMCreateTransferMatrixInPublicCity(s.globalCurSceneObjectId.value_or(0),
                                                             p.x, p.y, matrixId);
  s.sceneMatrixObjectId = obj;
  L.guide.QMGuideRegTargetWithObjId(obj, matrixId, guideSceneLayer);
  return obj;
}

// The guide hears of every portal id first; an id outside the three cases does nothing more.
void Scene::MsgSceneTransferMatrixTrigerEvent(int matrixId) {
  L.guide.QMGuideTargetEventHandler(matrixId);
  switch (matrixId) {
    case scene::kCityPortal:
      L.host.scene.CQMCreateDuplicateChooseInterface();
      break;
    case scene::kDungeonExitPortal:
      neighbours.SendFBScore();
      break;
    case scene::kTowerPortal:
      neighbours.qmTowerSelectTransferHandler();
      break;
    default:
      break;
  }
}

void Scene::QMSceneTransferMatrixSetOpenTriggerListen(bool bListen) {
  if (state.sceneMatrixObjectId) {
    L.host.scene.CQMTransferMatrixSetOpenTriggerListen(*state.sceneMatrixObjectId, bListen);
  }
}

}  // namespace qm
