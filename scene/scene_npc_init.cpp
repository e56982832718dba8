// Where the path search, the auto-walk, the NPCs, the stories and the plot player meet the rest
// of the logic: the handlers of fixed name the host calls, the handler names given to it, and
// the slots of the scene, the battle and the main screen that they fill.
#include "battle/battle.h"
#include "host/ops_scene.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "runtime/logic.h"
#include "scene/scene.h"

namespace qm {

void Scene::register_npc_story_handlers() {
  auto& h = L.handlers;
  // The map callbacks of the host's path search.
  h.add("GetMapWidth", [this](std::int64_t m) { return GetMapWidth(m); });
  h.add("GetMapHeight", [this](std::int64_t m) { return GetMapHeight(m); });
  h.add("GetMapTileWidth", [this](std::int64_t m) { return GetMapTileWidth(m); });
  h.add("GetMapTileHeight", [this](std::int64_t m) { return GetMapTileHeight(m); });
  h.add("IniWallData", [this](std::int64_t m) { IniWallData(m); });
  h.add("isWallAtTileCoord",
        [this](int x, int y, std::int64_t m) { return isWallAtTileCoord(x, y, m); });
  h.add("isShelterAtTileCoord",
        [this](int x, int y, std::int64_t m) { return isShelterAtTileCoord(x, y, m); });
  h.add("findReplace", [this](int cx, int cy, int dx, int dy, std::int64_t m) {
    return findReplace(cx, cy, dx, dy, m);
  });
  h.add("GetTaskPos", [this](std::int64_t taskId) { return GetTaskPos(taskId); });

  // Auto-walk.
  h.add("QMSceneAutoGuideButtonOnClick", [this] { QMSceneAutoGuideButtonOnClick(); });
  h.add("QMSetglobalScenePopWinBeExist", [this](bool e) { QMSetglobalScenePopWinBeExist(e); });
  h.add("QMSceneSetPopWinBeExist", [this](bool e) { QMSceneSetPopWinBeExist(e); });
  h.add("QMSceneSetWindowOverScene", [this](bool o) { QMSceneSetWindowOverScene(o); });

  // NPCs.
  h.add("MsgSceneNpcExecuteTrigerEvent",
        [this](std::int64_t npcId) { MsgSceneNpcExecuteTrigerEvent(npcId); });
  h.add("QMSceneNpcDisplay", [this](std::int64_t npcId, int obj, int status, int face, int kind) {
    QMSceneNpcDisplay(npcId, obj, status, face, kind);
  });
  h.add("OnClickFuncTip", [this](int button) { OnClickFuncTip(button); });
  h.add("QMNPCDestructor", [this] { QMNPCDestructor(); });

  // The plot player.
  h.add("QMClickPlot", [this] { QMClickPlot(); });
  h.add("onClickManhua", [this](int page) { onClickManhua(page); });
  h.add("QMClickPageTurn", [this](double dt) { QMClickPageTurn(dt); });
  h.add("QMSessionDestructorInterface", [this] { QMSessionDestructorInterface(); });
}

void Scene::fill_npc_story_slots() {
  auto& n = neighbours;
  n.SetSceneId = [this](int mapId) { SetSceneId(mapId); };
  n.QMSceneNpcCreateNpcDeque = [this] { QMSceneNpcCreateNpcDeque(); };
  n.QMNPCSetIshaveDialog = [this](int obj, bool on) {
    L.host.scene.CQMNPCSetIshaveDialog(obj, on);
  };
  n.QMSceneEnterPlayingTaskStory = [this] { QMSceneEnterPlayingTaskStory(); };
  n.QMSceneLeavePlayingTaskStory = [this] { QMSceneLeavePlayingTaskStory(); };
  n.QMSceneAutoGuideInit = [this] { QMSceneAutoGuideInit(); };
  n.QMSceneAtuoGuideRunStill = [this] { QMSceneAtuoGuideRunStill(); };
  n.QMSceneAutoGuideLoop = [this](std::int64_t tick) { QMSceneAutoGuideLoop(tick); };

  L.hud.scene.QMSceneAutoGuideStop = [this] { QMSceneAutoGuideStop(); };
  L.battle.neighbours.QMBattleStartPlayingTaskStory = [this] { QMBattleStartPlayingTaskStory(); };
  L.battle.neighbours.QMBattleEndPlayingTaskStory = [this] { QMBattleEndPlayingTaskStory(); };

  // Router type 109: a plot opened as a feature opens it, (plot, plot type), without a
  // continuation (the story manager plays its stories itself, with theirs).
  L.router.register_opener(
      QMgameFunctionType::openPlotSession, [this](std::span<const Value> args) {
        std::string text = args.empty() ? "" : args[0].as_text();
        if (text.empty()) {
          L._LogInfo("【剧情】", "路由类型" + std::to_string(QMgameFunctionType::openPlotSession) +
                                     "：没有剧情可放");
          return Value();
        }
        std::optional<int> type;
        if (args.size() >= 2 && args.back().is_int()) type = static_cast<int>(args.back().as_int());
        QMBattleSession(text, nullptr, type.value_or(1));
        return Value();
      });
}

}  // namespace qm
