// The scene's NPCs: their records at each scene load with the show rule, the task marks of
// the talk tasks' NPCs, the touch of an NPC (a task talk, or its dialog with its line and its
// feature buttons), and the movies of NPC figures.
#include "host/ops_battle.h"
#include "host/ops_scene.h"
#include "hud/function_open.h"
#include "hud/guide_targets.h"
#include "hud/hud.h"
#include "runtime/logic.h"
#include "scene/scene.h"
#include "scene/scene_npc_tables.h"

namespace qm {

namespace {

// Keeps a record for the NPCs placed in the current scene and answers a touch on one: a task mark
// leads to the quest talk, otherwise a dialog opens. The marks live in
// npcTalk.shared_task_npc_deque, apart from the scene's records, so a rebuild reads them back. An
// open dialog maps its button ids to function numbers in npcTalk.buttons, where OnClickFuncTip
// looks up the choice.
constexpr const char* kDialogSheet = "uitexture/npcDialog/npcDialog.plist";
constexpr int kGuideMsgBoxLayer = 7;
// NPC 20003 stays hidden while the current task's number is below 1022: at 1021 it is hidden, at
// 1022 it shows.
constexpr std::int64_t kHiddenEarlyNpc = 20003;
constexpr std::int64_t kShowEarlyNpcFromTask = 1022;

// This is the rule for an NPC without a task mark; QMSceneNpcCreateNpcDeque overrides it for
// marked ones.
bool shown_in(int sceneType, std::int64_t npcId, std::int64_t curTask) {
  if (sceneType != scene::kPublicCity) return false;
  return !(npcId == kHiddenEarlyNpc && curTask < kShowEarlyNpcFromTask);
}

}  // namespace

void Scene::QMSceneNpcCreateNpcDeque() {
  auto& s = state;
  s.shared_scene_npc_deque.clear();
  if (!s.globalCurScene) return;
  // An unset scene type counts as the public city, so the NPCs then fall under the city's show
  // rule.
  int type = s.globalSceneType.value_or(scene::kPublicCity);
  std::int64_t cur = quests.QMGetCurTask();
  for (const scene::NpcPlace& p : s.globalCurScene->npcs) {
    const scene::NpcRow* row = scene::drNPC(p.npcId);
    if (!row) continue;
    scene::SceneNpc n;
    n.npcId = p.npcId;
    n.npc_name = std::string(row->name);
    n.tx = p.tx;
    n.ty = p.ty;
    if (auto info = L.ui.QMResOperateGetTargetInfo(p.npcId)) n.scale = info->scale;
    n.bDisplay = shown_in(type, p.npcId, cur);
    n.bTask = n.isTip = false;
    // This must follow the show rule, because a mark wins over it: 20003 at task 1010 is hidden by
    // shown_in but displayed if a task waits there.
    if (npcTalk.shared_task_npc_deque.count(p.npcId)) n.bDisplay = n.bTask = n.isTip = true;
    s.shared_scene_npc_deque.insert(p.npcId, std::move(n));
  }
}

// Callers must handle null, the answer for an NPC without a record here. Don't keep the pointer
// across a scene load, which clears the records.
scene::SceneNpc* Scene::_get_scene_npc(std::int64_t npcId) {
  return state.shared_scene_npc_deque.get(npcId);
}

void Scene::QMNpcInsertTaskNpc(std::int64_t taskId, std::int64_t npcId) {
  // The mark is stored even when the NPC has no record yet; the next rebuild then applies it. An
  // NPC holds one task, so a second insert replaces the first.
  npcTalk.shared_task_npc_deque[npcId] = taskId;
  if (scene::SceneNpc* n = _get_scene_npc(npcId)) {
    n->bDisplay = n->bTask = n->isTip = true;
    state.shared_scene_npc_deque.look_through = true;
  }
}

void Scene::QMNpcDeleteTaskNpc(std::int64_t npcId) {
  if (scene::SceneNpc* n = _get_scene_npc(npcId)) {
    // bDisplay is left as it was, so an NPC shown for its task keeps that flag until the records
    // are rebuilt.
    n->bTask = false;
    if (state.globalSceneType == scene::kDungeon) {
      // The old destination is cleared first, so that the next way point is worked out afresh
      // before the auto-walk goes on.
      state.globalFBGuideDestination.clear();
      QMSceneGetNextWayGuidePos();
      QMSceneAtuoGuideRunStill();
    }
  }
  // Erasing stands outside the branch above, so the mark also goes when the NPC has no record in
  // this scene.
  npcTalk.shared_task_npc_deque.erase(npcId);
}

std::optional<std::int64_t> Scene::QMNpcGetTaskNpc(std::int64_t npcId) const {
  auto it = npcTalk.shared_task_npc_deque.find(npcId);
  if (it == npcTalk.shared_task_npc_deque.end()) return std::nullopt;
  return it->second;
}

void Scene::MsgSceneNpcExecuteTrigerEvent(std::int64_t npcId) {
  L.guide.QMGuideTargetEventHandler(npcId);
  // The guide has already been told of the touch; an open dialog stops just the rest.
  if (npcTalk.dialogOpen) return;
  if (const scene::NpcRow* row = scene::drNPC(npcId)) {
    if (auto task = QMNpcGetTaskNpc(npcId)) {
      npcTalk.taskTip = {*task, npcId};
      quests.QMFinishNPCTalk(*task, npcId);
      // A task talk ends here, without a dialog and without QMHelperMoveToNpcComplete, which the
      // other way through reaches even for an id without a row.
      return;
    }
    open_npc_dialog(*row);
    npcTalk.npcTip = npcId;
  }
  neighbours.QMHelperMoveToNpcComplete();
}

void Scene::open_npc_dialog(const scene::NpcRow& row) {
  Host& h = L.host;
  auto& t = npcTalk;
  h.CQMaddSpriteFramesWithFile(kDialogSheet);
  std::string name = L.NSLocalizedString(std::string(row.name), "");
  int dialog = h.scene.CQMCreateDialogBoxInsetMsgLayer(
      name, L.NSLocalizedString(std::string(row.default_dialog), ""), row.animation_id);
  t.dialogOpen = true;
  t.dialogId = dialog;
  // Ids of an earlier dialog's buttons are dropped here, not in QMNPCDestructor.
  t.buttons.clear();
  // The host finds the destructor by this name. It lowers dialogOpen again; without it, later
  // touches would stop at the check in MsgSceneNpcExecuteTrigerEvent.
  h.CQMsetScriptDestructor(dialog, "QMNPCDestructor");
  h.CQMCreateSceneMask(dialog);

  int portrait = h.CQMSpriteNew(false);
  h.CQMSpriteLoadFrame(portrait, QMGetpng(row.id), std::nullopt);
  h.CQMSpritePauseAt(portrait, 0);
  h.CQMSpriteFlipX(portrait, true);
  h.CQMSetSpriteAnchorPoint(portrait, 0, 0);
  h.CQMSetSpritePos(portrait, 0, 0);
  h.CQMAddSpriteToSprite(dialog, portrait, std::nullopt, std::nullopt);

  double height = h.CQMGetSpriteConSizeH(dialog);
  L.ui._uiCreateQMLabelTTF(dialog, name + ":", "Arial", 25, 16776960, 460, height - 10, 0, 1);

  // Counts the buttons made, not the entries read, so a 0 in func_type leaves no gap in the
  // layout.
  int place = 0;
  for (int func : row.func_type) {
    if (func == 0) continue;
    double x = place % 2 == 0 ? 430 : 690;
    // Two columns, rows 70 apart: the fourth button has place 3, so x is 690 and y is 70 + 70 * 1
    // = 140.
    double y = 70 + 70 * (place / 2);
    int button = L.ui._creatUi_NewButton("tip.png", "tip1.png", "tip.png", dialog, "OnClickFuncTip",
                                         0, 0, x, y, 0, 0.0);
    t.buttons[button] = func;
    if (const auto* f = data_functionopen::func_row(func); f && !f->text.empty()) {
      L.ui._uiCreateQMLabelTTF(button, L.NSLocalizedString(std::string(f->text), ""), "Arial", 20,
                               0xFFFFFF, 70, 5, 0, 0);
    }
    // Just the first button can become a guide target, and only for these three NPCs; 0 means no
    // target.
    if (place == 0) {
      int target = row.id == 20005 ? 347 : row.id == 20008 ? 344 : row.id == 20004 ? 349 : 0;
      if (target != 0) L.guide.QMGuideRegTargetWithObjId(button, target, kGuideMsgBoxLayer);
    }
    ++place;
  }
}

void Scene::QMNPCDestructor() {
  for (const auto& [button, func] : npcTalk.buttons) L.guide.QMGuideDeleteTargetWithObjId(button);
  npcTalk.dialogOpen = false;
  npcTalk.dialogId.reset();
}

void Scene::OnSelectFuncTip(int func) {
  if (!L.hud.functionOpen.QMGetFunctonOpenState(func)) {
    const auto* f = data_functionopen::func_row(func);
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString(f ? std::string(f->tips) : "", ""), 1);
    return;
  }
  using namespace QMgameFunctionType;
  switch (func) {
    case 15:
      L.router.QMgameOpenOneFunction(openAreaWin, {0});
      break;
    case 16:
      L.router.QMgameOpenOneFunction(openBourse, {false, 1});
      break;
    case 17:
      L.router.QMgameOpenOneFunction(openTowerUIStart);
      break;
    case 18:
      L.router.QMgameOpenOneFunction(openRewardTask);
      break;
    case 19:
      neighbours.QMTowerStoreUICreate();
      break;
    case 34:
      neighbours.QMArenaStoreUICreate();
      break;
    case 49:
      L.router.QMgameOpenOneFunction(openGameAnnouncement);
      break;
    default:
      break;
  }
}

// A button missing from the map still closes the dialog but opens nothing.
void Scene::OnClickFuncTip(int buttonId) {
  if (!npcTalk.npcTip) return;
  auto it = npcTalk.buttons.find(buttonId);
  std::optional<int> func;
  // The number is copied out before the dialog is deleted, and the function opens after the dialog
  // and its sheet are gone.
  if (it != npcTalk.buttons.end()) func = it->second;
  if (npcTalk.dialogId) L.host.CQMDelSprite(*npcTalk.dialogId);
  L.host.CQMremoveSpriteFramesFromFile(kDialogSheet);
  if (func) OnSelectFuncTip(*func);
}

void Scene::QMSceneNpcDisplay(std::int64_t npcId, int objectId, int status, int faceToSide,
                              int kind) {
  double scale = 1;
  // Kind 0 looks among the scene's NPCs, any other kind among the plot's story NPCs. Without a
  // record there, no movie is loaded.
  if (kind == 0) {
    const scene::SceneNpc* n = _get_scene_npc(npcId);
    if (!n) return;
    scale = n->scale;
  } else {
    auto it = storyNpcs.shared_sceneStory_npc_deque.find(npcId);
    if (it == storyNpcs.shared_sceneStory_npc_deque.end()) return;
    scale = it->second.scale;
  }
  const BasicAnim* a =
      L.ui.QMResAnimGetBasicAnimOnChar(npcId, _SceneCharStatusToCharAnimKeyStr(status));
  if (!a) return;
  // A frameSpeed of 120 reaches the host as 0.12.
  L.host.battle.CQMCharMovieLoadMovieWithPath(objectId, a->path, a->frameCount,
                                              a->frameSpeed / 1000.0, status, a->anchorX,
                                              a->anchorY, faceToSide, scale);
}

}  // namespace qm
