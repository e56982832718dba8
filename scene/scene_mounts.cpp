// Mounts in the scene: each mount's sheet is counted by its riders, loaded once the scene
// stands, one sheet a frame with the player's own first, and unloaded when its last rider goes.
#include "host/ops_scene.h"
#include "runtime/logic.h"
#include "scene/scene.h"

namespace qm {

namespace {

// Player 900001 gives "1_900001". QMSceneMagicWeaponLoadingLoop splits the key at the underscore
// and reads both numbers back, so the two must change together.
std::string rider_key(int charType, std::int64_t charId) {
  return std::to_string(charType) + "_" + std::to_string(charId);
}

}  // namespace

// Riders are counted by the sheet of the stand animation, not by the mount, so different mounts
// drawn from one sheet share a count.
void Scene::QMSceneMagicWeaponAdd(std::int64_t mgwpId, int charType, std::int64_t charId) {
  const BasicAnim* a = L.ui.QMResAnimGetBasicAnimOnChar(mgwpId, "stand");
  if (!a) {
    warn("mount " + std::to_string(mgwpId) + " has no stand animation; its rider walks");
    return;
  }
  QMSceneMagicWeaponPushReferenceArray(a->plist, charType, charId);
}

void Scene::QMSceneMagicWeaponDelete(std::int64_t mgwpId, int charType, std::int64_t charId) {
  const BasicAnim* a = L.ui.QMResAnimGetBasicAnimOnChar(mgwpId, "stand");
  // A mount without a stand animation was not counted when added, so there is nothing to take
  // back.
  if (!a) return;
  QMSceneMagicWeaponEraseReferenceArray(a->plist, charType, charId);
}

void Scene::QMSceneMagicWeaponPushReferenceArray(const std::string& plist, int charType,
                                                 std::int64_t charId) {
  auto& refs = state.sharedSceneMgWeaponReferenceArray;
  auto it = refs.find(plist);
  // Only a sheet's first rider puts it in the queue; later ones just raise the count.
  if (it == refs.end()) {
    refs[plist] = scene::MountSheetRefs{1, {rider_key(charType, charId)}};
    // The player's own sheet goes to the front only if nobody rides on it yet. One already queued
    // for another rider keeps its place.
    if (charId == L.g.globalCharId) {
      state.sharedSceneMgWeaponWaitDeque.push_front(plist);
    } else {
      state.sharedSceneMgWeaponWaitDeque.push_back(plist);
    }
    return;
  }
  // Each call counts, whether or not the rider is already listed, so each add needs one matching
  // delete.
  ++it->second.referenceCount;
  it->second.charDeque.insert(rider_key(charType, charId));
}

void Scene::QMSceneMagicWeaponEraseReferenceArray(const std::string& plist, int charType,
                                                  std::int64_t charId) {
  auto& refs = state.sharedSceneMgWeaponReferenceArray;
  auto it = refs.find(plist);
  if (it == refs.end()) return;
  --it->second.referenceCount;
  it->second.charDeque.erase(rider_key(charType, charId));
  if (it->second.referenceCount > 0) return;
  refs.erase(it);
  // A sheet that was still waiting is not in the loaded array, so the host is not asked to unload
  // it. Its queue entry stays and is passed over if nobody rides on it by then.
  auto loaded = state.sharedSceneMgWeaponLoadedArray.find(plist);
  if (loaded != state.sharedSceneMgWeaponLoadedArray.end()) {
    state.sharedSceneMgWeaponLoadedArray.erase(loaded);
    // The version rises whenever the loaded set changes: here, after a load and at a reset.
    ++state.mountSheetsVersion;
    L.host.CQMremoveSpriteFramesFromFile(plist);
  }
}

// False as well for an unknown mount, one without a usable stand animation, and one whose sheet is
// counted but still waiting.
bool Scene::QMSceneMagicWeaponBeLoaded(std::int64_t mgwpId) {
  const ActionSet* set = L.ui.QMResAnimGetCharAnimOnResConf(mgwpId);
  if (!set) return false;
  auto it = set->find("stand");
  if (it == set->end() || it->second < 0) return false;
  const BasicAnim* a = basicAnimConf(it->second);
  return a && state.sharedSceneMgWeaponLoadedArray.count(a->plist) > 0;
}

void Scene::QMSceneMagicWeaponLoadingLoop() {
  auto& s = state;
  // Leaving before the queue is touched keeps the sheets waiting until login is finished and the
  // scene stands.
  if (!L.g.globalBeFinishLogin || !s.globalFinishCreatedScene) return;
  if (s.sharedSceneMgWeaponWaitDeque.empty()) return;
  std::string plist = std::move(s.sharedSceneMgWeaponWaitDeque.front());
  s.sharedSceneMgWeaponWaitDeque.pop_front();
  auto it = s.sharedSceneMgWeaponReferenceArray.find(plist);
  if (it == s.sharedSceneMgWeaponReferenceArray.end()) return;  // its riders left meanwhile
  L.host.CQMaddSpriteFramesWithFile(plist);
  // Marked as loaded before the riders' movies run again, so QMSceneMagicWeaponBeLoaded already
  // answers true during the re-run.
  s.sharedSceneMgWeaponLoadedArray[plist] = 1;
  ++s.mountSheetsVersion;
  // The riders' movies run again, and a re-run may call back into the tables: the keys are
  // taken first.
  std::vector<std::string> keys(it->second.charDeque.begin(), it->second.charDeque.end());
  for (const std::string& key : keys) {
    std::size_t us = key.find('_');
    if (us == std::string::npos) continue;
    int type = std::stoi(key.substr(0, us));
    std::int64_t id = std::stoll(key.substr(us + 1));
    rerun_movie(type, id);
  }
}

// Type 1 is looked up among the players, any other type among the monsters.
void Scene::rerun_movie(int charType, std::int64_t id) {
  std::optional<int> obj;
  int status = 2;
  if (charType == 1) {
    if (auto* p = state.shared_scene_player_deque.get(id)) {
      obj = p->objectId, status = p->status;
      // What the movie was last given is forgotten before the host runs it again, since the status
      // may be the same and only the sheet new.
      p->movie.forget_given();
    }
  } else {
    if (auto* m = state.shared_scene_monster_deque.get(id)) {
      obj = m->objectId, status = m->status;
      m->movie.forget_given();
    }
  }
  if (!obj) {
    // A rider whose figure is not made yet is passed over silently; the warning is only for one
    // whose record is gone.
    if (!(charType == 1 ? state.shared_scene_player_deque.get(id) != nullptr
                        : state.shared_scene_monster_deque.get(id) != nullptr)) {
      warn("mount rider " + std::to_string(charType) + "_" + std::to_string(id) + " is gone");
    }
    return;
  }
  L.host.scene.CQMCharMovieRunningMovie(*obj, status, charType);
}

// Drops the counts and the queue along with the sheets, so riders that remain must be added again
// before their sheets can load.
void Scene::QMSceneMagicWeaponReset() {
  auto& s = state;
  for (const auto& [plist, on] : s.sharedSceneMgWeaponLoadedArray) {
    L.host.CQMremoveSpriteFramesFromFile(plist);
  }
  s.sharedSceneMgWeaponLoadedArray.clear();
  ++s.mountSheetsVersion;
  s.sharedSceneMgWeaponReferenceArray.clear();
  s.sharedSceneMgWeaponWaitDeque.clear();
}

}  // namespace qm
