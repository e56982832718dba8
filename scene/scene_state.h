// The walking scene's state records: the scene state that the scene and its neighbours read,
// the keyed tables of players, monsters and NPCs in the scene, and the mount-sheet counts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "scene/scene_tables.h"

namespace qm {
struct BasicAnim;
}  // namespace qm

namespace qm::scene {

// A tile that may be unset ({x none, y none}).
struct MaybeTile {
  std::optional<int> x, y;
  bool set() const { return x.has_value() && y.has_value(); }
  void clear() { x.reset(), y.reset(); }
  bool operator==(const MaybeTile&) const = default;
};

// A figure's movie: the animations its look is drawn with, worked out for its template, its
// mount and the mount sheets the scene has loaded, and what the host was last given for its
// object. A walk flips a figure's status at every step; what stays is neither looked up nor
// given again.
struct FigureMovie {
  // What the look below was worked out for; `known` false: not yet, or not to be kept (a
  // lookup that reports what it misses is made each time).
  std::int64_t template_id = 0, mount_id = 0;
  std::uint64_t sheets = 0;  // SceneState::mountSheetsVersion
  bool known = false;
  bool mounted = false;
  // The figure's animation of each action (stand, run, dead) once found, and the mount's.
  const BasicAnim* action[3] = {};
  const BasicAnim* ride = nullptr;
  double ride_scale = 1;

  // What the host was given for the figure object `object` (0: nothing yet).
  int object = 0;
  const BasicAnim* given = nullptr;
  int given_status = 0, given_face = 0;
  double given_scale = 0;
  const BasicAnim* given_ride = nullptr;
  double given_ride_scale = 0;
  int given_visible = -1;  // -1: not yet
  // The host is told everything again (its figure's movie changed without the scene).
  void forget_given() { object = 0; }
};

// What a frame reads of a player comes first: a step reads its place and its movie.
struct ScenePlayer {
  std::int64_t playerId = 0;
  std::int64_t template_id = 0;
  std::int64_t magic_weapon_id = 0;  // 0 or below: no mount
  double scale = 1;
  int status = 2;  // 2 standing, 3 running, 6 dead
  int tx = 0, ty = 0;
  std::optional<int> objectId;
  std::optional<int> last_tx, last_ty;
  double moveSpeed = 280;
  FigureMovie movie;
  std::string name;
};

struct SceneMonster {
  std::int64_t monsterId = 0;
  std::int64_t template_id = 0;  // the monster group
  std::int64_t magic_weapon_id = -1;
  double scale = 1;
  int status = 2;
  int tx = 0, ty = 0;
  std::optional<int> objectId;
  bool bDisplay = true;
  std::int64_t index = 0;
  FigureMovie movie;
  std::string name;
};

// An NPC of the current scene; the NPC table is filled by the NPC module.
struct SceneNpc {
  std::int64_t npcId = 0;
  std::string npc_name;
  double scale = 1;
  int tx = 0, ty = 0;
  std::optional<int> objectId;
  bool bDisplay = true;
  bool bTask = false;
  bool isTip = false;
};

// A keyed table with its record count. Insert replaces a record under the same id; remove
// lowers the count and starts the table anew at 0. Records stay in a tree in id order (walked
// by the scene, their places stable while the host calls back); a lookup goes through a sorted
// list of ids beside it, a few cache lines for the whole table, since a busy scene looks a
// player up for every step.
template <class Record>
struct SceneDeque {
  std::map<std::int64_t, Record> deque;
  int size_count = 0;
  // Whether a record may want its figure made or marked: set by every insert, and by whoever
  // shows a record, marks it or takes its figure away; the frame looks through the table only
  // then, and clears it when nothing is left to do.
  bool look_through = true;

  SceneDeque() = default;
  SceneDeque(const SceneDeque& o)
      : deque(o.deque), size_count(o.size_count), look_through(o.look_through) {
    reindex();
  }
  SceneDeque& operator=(const SceneDeque& o) {
    if (this != &o) {
      deque = o.deque;
      size_count = o.size_count;
      look_through = o.look_through;
      reindex();
    }
    return *this;
  }

  Record* get(std::int64_t id) {
    auto it = std::lower_bound(index_.begin(), index_.end(), id,
                               [](const Entry& e, std::int64_t k) { return e.id < k; });
    return it == index_.end() || it->id != id ? nullptr : it->record;
  }
  void insert(std::int64_t id, Record r) {
    remove(id);
    auto [it, added] = deque.insert_or_assign(id, std::move(r));
    auto at = std::lower_bound(index_.begin(), index_.end(), id,
                               [](const Entry& e, std::int64_t k) { return e.id < k; });
    index_.insert(at, Entry{id, &it->second});
    ++size_count;
    look_through = true;
  }
  void remove(std::int64_t id) {
    if (deque.erase(id) == 0) return;
    auto at = std::lower_bound(index_.begin(), index_.end(), id,
                               [](const Entry& e, std::int64_t k) { return e.id < k; });
    if (at != index_.end() && at->id == id) index_.erase(at);
    if (--size_count <= 0) clear();
  }
  void clear() {
    deque.clear();
    index_.clear();
    size_count = 0;
  }

 private:
  struct Entry {
    std::int64_t id;
    Record* record;
  };
  void reindex() {
    index_.clear();
    for (auto& [id, r] : deque) index_.push_back(Entry{id, &r});
  }
  std::vector<Entry> index_;
};

// The world-boss and public-boss state: one record each for the whole run, kept with the scene
// state because the scene's monster touch reads them; the bosses write the rest. Times are
// seconds.
struct SceneBossVars {
  std::optional<std::int64_t> bossId;
  bool canCheckBattle = true;
  bool beReceivedEnterProt = false;
  bool beClosed = false;
  std::optional<std::string> killReward;
  bool isCreatedUI = false;
  std::int64_t bossTempId = -1, bossGrpTempId = -1, bossSurplusHp = -1;
  std::int64_t openTime = -1, closeTime = -1, distanceCloseTime = -1;
  std::int64_t isbegin = -1, distanceBattleTime = 0;
  std::int64_t battleLeftTimes = 0, curBuffTimes = 0, isvip = -1, canBuyBattleTimes = 0;
};
struct PublicBossVars {
  std::optional<std::int64_t> bossId;
  bool canCheckBattle = true;
  bool isDead = false;
  bool isCreatedUI = false;
  bool isReceivedEnterProt = false;
  std::int64_t openTime = -1, closeTime = -1;
  std::optional<std::int64_t> bossTempId, bossGrpId;
  std::int64_t bossSurplusHp = -1, distanceCloseTime = -1, isbegin = -1, distanceBattleTime = -1;
  std::int64_t curBuffCount = 0;
  std::optional<std::string> ranklist, myrank;
  std::string noticeMsg = "empty";
};

// A mount sheet's riders.
struct MountSheetRefs {
  int referenceCount = 0;
  std::set<std::string> charDeque;  // rider keys: character type, "_", id
};

struct SceneState {
  std::optional<int> globalSceneType;
  std::optional<std::int64_t> globalCurSceneTempId;
  std::optional<std::int64_t> globalGotoSceneTempId;
  std::optional<SceneTemplateRow> globalCurScene;
  std::optional<int> globalCurSceneObjectId;
  bool globalFinishCreatedScene = false;
  std::int64_t globalSceneBeginLoadDelay = 0;
  bool globalBeWaittingChangeScene = false;
  bool globalBeSceneChange = true;
  bool globalBeFirstEnterScene = true;
  bool globalLeaderBeAutoBattle = false;
  bool globalBePopBatFailedGuideWin = false;
  int globalSceneCreatedWithWindowType = 0;
  bool globalBeShowOtherPlayersMovie = true;
  double globalCharMoveSpeedBaseNum = 280;
  std::optional<std::int64_t> globalSceneMonsterFirstIndex;
  MaybeTile globalFBGuideDestination;
  MaybeTile globalFBPlayingDirectDes;
  MaybeTile globalSceneBossPos;
  std::optional<int> sceneMatrixObjectId;
  // The dungeon auto-walk keeps on across a battle while this is set.
  bool globalSceneAutoGuideRunBeStill = false;
  std::int64_t globalSceneAutoGuideButtonShowTick = 0;

  SceneBossVars globalSceneBossVars;
  PublicBossVars globalPublicBossVars;

  SceneDeque<ScenePlayer> shared_scene_player_deque;
  SceneDeque<SceneMonster> shared_scene_monster_deque;
  SceneDeque<SceneNpc> shared_scene_npc_deque;

  // Monster group -> the task id that shows it and the actors added while it was hidden.
  struct Hidden {
    int taskId = 0;
    std::vector<std::int64_t> actorIds;
  };
  std::map<std::int64_t, Hidden> sceneMonsterHiddenArray;

  std::map<std::string, MountSheetRefs> sharedSceneMgWeaponReferenceArray;
  std::map<std::string, int> sharedSceneMgWeaponLoadedArray;
  // Grows at every change of the loaded sheets: a figure's look worked out before is worked
  // out again.
  std::uint64_t mountSheetsVersion = 0;
  std::deque<std::string> sharedSceneMgWeaponWaitDeque;
};

}  // namespace qm::scene
