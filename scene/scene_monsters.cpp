// Scene monsters: their records from the scene updates, the tutorial dungeon's groups hidden
// until the main task reaches them, the dungeon guide's next monster and boss, and the touch
// of a monster that starts a battle (or, in the boss scenes, first asks the server).
#include "hud/guide_targets.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "scene/scene.h"

namespace qm {

namespace {}  // namespace

// An actor without a record is ignored, so a touch that comes after the monster was removed does
// nothing.
void Scene::MsgSceneMonsterExecuteTrigerEvent(std::int64_t actorId) {
  auto& s = state;
  const scene::SceneMonster* m = s.shared_scene_monster_deque.get(actorId);
  if (!m) return;
  std::int64_t group = m->template_id;
  // The guide hears the group before the scene type is looked at, so it is told even when no
  // battle follows, as on the tower while liveStatus is not 0.
  L.guide.QMGuideTargetEventHandler(group);
  int type = s.globalSceneType.value_or(scene::kPublicCity);
  switch (type) {
    case scene::kTowerFloor:
      if (L.golbalCharData().liveStatus == 0) {
        neighbours.QMEnterBattleNew(3, actorId, group);
      }
      break;
    case scene::kWorldBoss:
      // The id is kept on each touch, even while canCheckBattle is off and no question goes to the
      // server.
      s.globalSceneBossVars.bossId = actorId;
      if (s.globalSceneBossVars.canCheckBattle) {
        neighbours.QMSceneWorldBossSendProtCheckBattle();
      }
      break;
    case scene::kPublicBoss:
      s.globalPublicBossVars.bossId = actorId;
      if (!s.globalPublicBossVars.isDead) {
        if (s.globalPublicBossVars.canCheckBattle) {
          neighbours.QMScenePublicBossSendProtBattleCheck();
        }
      } else {
        L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("等待复活", "上古魔神"), 1);
      }
      break;
    default:
      // The scene type itself goes out as the battle's module, while the tower above passes a
      // fixed 3.
      neighbours.QMEnterBattleNew(type, actorId, group);
      break;
  }
}

// opType 1 adds, 2 moves and 3 removes; other values are ignored. Only an add reads the group,
// name and index, so the other two may pass zeros for them.
void Scene::QMSceneMonsterUpdate(int opType, std::int64_t actorId, std::int64_t groupId,
                                 const std::string& name, std::int64_t index, int tx, int ty,
                                 std::int64_t /*mountId*/) {
  auto& s = state;
  auto& monsters = s.shared_scene_monster_deque;
  switch (opType) {
    case 1: {
      // A repeated add keeps the first record with its old tile. Returning here also keeps the
      // actor from being listed twice under a hidden group.
      if (monsters.get(actorId)) return;
      if (groupId < 22000 || groupId > 23999) {
        warn("monster " + std::to_string(actorId) + " of an unknown group " +
             std::to_string(groupId));
        return;
      }
      scene::SceneMonster r;
      // A group stays hidden only while the main task is below its row's: one added after the
      // task was reached (a monster the server stands up again) shows at once.
      auto hidden = s.sceneMonsterHiddenArray.find(groupId);
      if (hidden != s.sceneMonsterHiddenArray.end() &&
          hidden->second.taskId > neighbours.QMTaskGetMainTaskId().value_or(0)) {
        r.bDisplay = false;
        // QMSceneMonsterControlShow finds the monsters to show through this list, so a hidden one
        // that is not listed would stay hidden.
        hidden->second.actorIds.push_back(actorId);
      }
      auto group = neighbours.monster_group(groupId);
      if (group && group->mainmon_type == 1) {
        s.globalSceneBossPos = {tx, ty};
        auto main = neighbours.QMTaskGetMainTaskId();
        // With main task 1001 or lower, or none, in scene 12000 the boss's tile is recorded but
        // the guide is left alone; from 1002 on it leads to the boss.
        bool tutorial_early = s.globalGotoSceneTempId == 12000 && main.value_or(0) <= 1001;
        if (!tutorial_early) s.globalFBGuideDestination = {tx, ty};
      }
      r.monsterId = actorId;
      r.template_id = groupId;
      r.name = name;
      r.index = index;
      if (auto info = L.ui.QMResOperateGetTargetInfo(groupId)) r.scale = info->scale;
      r.tx = tx;
      r.ty = ty;
      monsters.insert(actorId, std::move(r));
      return;
    }
    case 2:
      if (auto* m = monsters.get(actorId)) {
        // Only the record moves; the host is not told, so a figure already made stays where it is.
        m->tx = tx;
        m->ty = ty;
      }
      return;
    case 3:
      if (auto* m = monsters.get(actorId)) {
        // The figure goes first because its id is known only from the record. A monster whose
        // figure was not made has no id.
        if (m->objectId) L.host.CQMSpriteDelete(*m->objectId);
        monsters.remove(actorId);
      }
      return;
    default:
      return;
  }
}

void Scene::QMSceneMonsterGetFirstIndexInfo() {
  auto& s = state;
  for (const auto& [id, m] : s.shared_scene_monster_deque.deque) {
    // The lowest index is kept in the state between calls, so a later call moves the guide only
    // for an equal or lower one. With indexes 3, 0 and 2 and nothing kept, the tile of 0 wins.
    if (!s.globalSceneMonsterFirstIndex || m.index <= *s.globalSceneMonsterFirstIndex) {
      s.globalSceneMonsterFirstIndex = m.index;
      s.globalFBGuideDestination = {m.tx, m.ty};
    }
  }
}

// Has to run before the scene's monsters are added, since an add only looks its group up here.
// With main task 1002 a row for 1002 is left out and one for 1007 is kept.
void Scene::QMSceneMonsterHideArrayCreate() {
  auto& s = state;
  s.sceneMonsterHiddenArray.clear();
  auto main = neighbours.QMTaskGetMainTaskId();
  std::int64_t current = main.value_or(0);
  for (const scene::MonsterControlRow& row : scene::sceneMonsterControlConf()) {
    if (row.sceneTemplateId != s.globalGotoSceneTempId || row.taskId <= current) continue;
    for (int g : row.groups) s.sceneMonsterHiddenArray[g] = {row.taskId, {}};
  }
}

void Scene::QMSceneMonsterControlShow(std::int64_t taskId) {
  auto& s = state;
  bool has_row = false;
  for (const scene::MonsterControlRow& row : scene::sceneMonsterControlConf()) {
    if (row.sceneTemplateId == s.globalCurSceneTempId && row.taskId == taskId) has_row = true;
  }
  // A task without a row of its own shows nothing, even if groups of lower tasks are still hidden.
  if (!has_row) return;
  for (auto& [group, hidden] : s.sceneMonsterHiddenArray) {
    // Lower tasks are taken along, so reaching 1007 also shows groups that waited for 1002.
    if (hidden.taskId > taskId) continue;
    for (std::int64_t actor : hidden.actorIds) {
      // The lists are not trimmed when a monster is removed, so an actor here may have no record
      // any more.
      if (auto* m = s.shared_scene_monster_deque.get(actor)) {
        m->bDisplay = true;
        s.shared_scene_monster_deque.look_through = true;
      }
    }
  }
}

}  // namespace qm
