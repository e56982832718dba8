// The scene's resources: the figures' animations and the map's images collected before a load,
// handed to the host's loader with the scene build's handler, and released with the scene. The
// walking scene is owner 2 of the animations it loads.
#include "runtime/logic.h"
#include "scene/scene.h"

namespace qm {

namespace {

// Collects the map's image paths and the animation ids of the figures now in the scene's tables,
// marks both as retained and starts the load. Release keeps no record of its own: it builds its
// lists again from the same shared tables, so it has to run before another load overwrites them.
constexpr int kSceneOwner = 2;

}  // namespace

void Scene::QMSceneAddCharAnimToAnimTab() {
  AnimSet& tab = L.ui.res.sharedResSceneCharAnims;
  auto add = [&](std::int64_t figureId, bool withRun) {
    const ActionSet* set = L.ui.QMResAnimGetCharAnimOnResConf(figureId);
    if (!set) return;
    for (const char* key : {"stand", "run"}) {
      if (!withRun && std::string_view(key) == "run") continue;
      auto it = set->find(key);
      // An id of 0 counts as an animation; only negative ones, such as -1, are skipped.
      if (it != set->end() && it->second > -1) L.ui.QMResAddAnimToAnimTab(it->second, tab);
    }
  };
  // Only figures already in the tables are collected, so the tables have to be filled before the
  // load. NPCs ask for no "run" animation.
  for (const auto& [id, p] : state.shared_scene_player_deque.deque) add(p.template_id, true);
  for (const auto& [id, m] : state.shared_scene_monster_deque.deque) add(m.template_id, true);
  for (const auto& [id, n] : state.shared_scene_npc_deque.deque) add(n.npcId, false);
}

void Scene::QMSceneAddSceneResToTab() {
  if (!state.globalCurScene) return;
  const scene::MapLayout* map = QMSceneGetMapInfo(state.globalCurScene->map_id);
  if (!map) {
    warn("no map layout for the scene's images: " + std::to_string(state.globalCurScene->map_id));
    return;
  }
  // Both lists are replaced, not added to, so nothing of an earlier map stays in them.
  L.ui.res.sharedResSceneProspects = map->pic_001;
  L.ui.res.sharedResSceneVistas = map->pic_002;
}

void Scene::QMSceneLoadingRes() {
  // Lowered first: QMTaskStoryCacheLoop plays no queued story while this is false.
  L.g.globalBeInGameScene = false;
  QMSceneAddSceneResToTab();
  QMSceneAddCharAnimToAnimTab();
  L.ui.QMLoadInitLoadTabs();
  SharedRes& r = L.ui.res;
  r.sharedResPreLoadFiles.clear();
  L.ui.QMResPlistEnterSceneLoadingToPreTab(r.sharedResPreLoadFiles);
  r.sharedResPreLoadFiles.insert(r.sharedResPreLoadFiles.end(), r.sharedResSceneSundryPlist.begin(),
                                 r.sharedResSceneSundryPlist.end());
  L.ui.QMResAddAnimTabToPreLoadTab(r.sharedResSceneCharAnims, kSceneOwner);
  L.ui.QMLoadAddPlistTabToRetain(r.sharedResPreLoadFiles);
  L.ui.QMLoadAddPlistTabToLoading(r.sharedResPreLoadFiles);
  // A copy, so that adding the vistas leaves the shared prospects list as it is for
  // QMSceneReleaseRes to read.
  PathList images = r.sharedResSceneProspects;
  images.insert(images.end(), r.sharedResSceneVistas.begin(), r.sharedResSceneVistas.end());
  L.ui.QMLoadAddImageTabToRetain(images);
  L.ui.QMLoadAddImageTabToLoading(images);
  L.ui.QMLoadStart("QMSceneCreate");
}

void Scene::QMSceneReleaseRes() {
  L.g.globalBeInGameScene = false;
  SharedRes& r = L.ui.res;
  r.sharedResPreDeleteFiles.clear();
  r.sharedResPreDeleteFiles.insert(r.sharedResPreDeleteFiles.end(),
                                   r.sharedResSceneSundryPlist.begin(),
                                   r.sharedResSceneSundryPlist.end());
  L.ui.QMResAddAnimTabToPreDeleteTab(&r.sharedResSceneCharAnims, kSceneOwner);
  // The plists give up their retain before the cache is asked to release them.
  L.ui.QMLoadDeletePlistRetain(r.sharedResPreDeleteFiles);
  L.ui.QMReleaseCachePlist(r.sharedResPreDeleteFiles);
  PathList images = r.sharedResSceneProspects;
  images.insert(images.end(), r.sharedResSceneVistas.begin(), r.sharedResSceneVistas.end());
  L.ui.QMReleaseCacheImage(images);
}

}  // namespace qm
