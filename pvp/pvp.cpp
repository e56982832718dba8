#include "pvp/pvp.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "battle/battle.h"
#include "dungeons/dungeons.h"
#include "hud/helper.h"
#include "hud/hud.h"
#include "pvp/pvp_messages.h"
#include "pvp/pvp_names.h"
#include "runtime/logic.h"
#include "scene/scene.h"
#include "ui/ui_types.h"

namespace qm {

namespace data_deathmatch {
const DmConf* dmconf(int row) {
  static constexpr DmConf kRow1{12, 0, 0, 19, 0, 0, 19, 30, 0};
  return row == 1 ? &kRow1 : nullptr;
}
}  // namespace data_deathmatch

namespace {
constexpr const char* kTag = "【真君斗法】";
constexpr const char* kContext = "真君斗法";

std::string hms(int h, int m, int s) {
  char out[16];
  std::snprintf(out, sizeof out, "%02d:%02d:%02d", h, m, s);
  return out;
}
}  // namespace

void Pvp::init() {
  declare_pvp_messages(L.net);
  L.net.QMProtRegHandler(protPvpLoadScene_S2C_Id, [this](int fd, Message& m) { on_load(fd, m); });
  L.handlers.add("QMPvpSceneClose", [this] { QMPvpSceneClose(); });
  L.handlers.add("QMPvpSceneDestructor", [this](int root) {
    if (scene.isOpen && root == scene.root) scene = {};
  });
  L.battle.neighbours.QMPvpSceneLoad = [this](bool fromReplay) { QMPvpSceneLoad(fromReplay); };
  L.scene.neighbours.QMPvpSceneLoad = [this] { QMPvpSceneLoad(false); };
  L.hud.helper.neighbours.QMPvpSceneLoad = [this] { QMPvpSceneLoad(false); };
  L.dungeons.neighbours.GetNameFromType = [this](std::int64_t type) {
    return GetNameFromType(L, type);
  };
}

std::int64_t Pvp::QMPvpGetCurrentTime() const {
  // Times of day are the device's, on the server's clock.
  const std::int64_t t = L.host.CQMUtilGetServerTime();
  const std::int64_t s = L.ui.device_seconds_of_day(t);
  return s / 3600 * 10000 + s % 3600 / 60 * 100 + s % 60;
}

void Pvp::QMPvpSceneLoad(bool fromFight) {
  scene.fromFight = fromFight;
  L.host.CQMStartRequestRunning();
  L.net.send(protPvpLoadScene_C2S_Id);
}

void Pvp::on_load(int, Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t state = m.i("state");
  // Back from a replay with no tournament screen to show, the walking scene comes back in
  // place of the loading view the replay's exit left.
  auto back_to_scene = [this] {
    if (!scene.fromFight || scene.isOpen) return;
    scene.fromFight = false;
    L.host.CQMcloseLoadingView();
    L.scene.QMSceneRecover();
  };
  if (state == -1) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("真君斗法尚未开始", kContext),
                                   kToastFailure);
    back_to_scene();
    return;
  }
  if (state < 0 || state > 1) {
    L._LogInfo(kTag, "tournament state out of range: " + std::to_string(state));
    back_to_scene();
    return;
  }
  scene.state = state;
  if (!scene.isOpen) QMCloseSlendidUI();
  build();
}

// The sign-up page while the tournament takes names (state 0), else its progress page.
void Pvp::build() {
  const auto* conf = data_deathmatch::dmconf(1);
  std::string page;
  if (scene.state == 0) {
    page = L.NSLocalizedString("报名时间", kContext) + " " +
           hms(conf->applyTime, conf->applyTimeMinute, conf->applyTimeSecond) + "-" +
           hms(conf->applyEndtime, conf->applyEndtimeMinute, conf->applyEndtimeSecond);
  } else {
    page = L.NSLocalizedString("比赛开始", kContext) + " " +
           hms(conf->openTime, conf->openTimeMinute, conf->openTimeSecond);
  }
  if (scene.isOpen) {
    L.ui._uiSetQMLabelTTFString(scene.pageLabel, page);
    if (scene.fromFight) L.host.CQMcloseLoadingView();
    scene.fromFight = false;
    return;
  }
  // Back from a replay the walking scene is already gone, and the loading view its exit
  // showed gives way to the screen.
  if (!scene.fromFight) L.scene.QMSceneRemove();
  if (scene.fromFight) L.host.CQMcloseLoadingView();
  L.scene.QMSceneSetBeInGameScene(true);
  UiPair win = L.ui.ShowPublicSceneBigBox();
  scene.root = win.first;
  // A battle started from the screen (a replay) clears the layers and the screen with them:
  // the replay's way back builds it again.
  L.host.CQMsetScriptDestructor(win.first, "QMPvpSceneDestructor");
  L.host.CQMAddSpriteToInterFaceLayer(win.first);
  L.ui._uiCreateQMLabelTTF(win.first, L.NSLocalizedString("真君斗法", kContext), "", 30,
                           RGBColorYellow, 512, 700, 0.5, 0.5, true);
  scene.pageLabel =
      L.ui._uiCreateQMLabelTTF(win.first, page, "", 24, RGBColorWhite, 512, 400, 0.5, 0.5);
  L.ui._creatUi_Button("button/btnclose_00%d.png", "", win.first, "QMPvpSceneClose", 1, 1, 990, 740,
                       5, 2);
  scene.isOpen = true;
}

void Pvp::QMPvpSceneClose() {
  if (!scene.isOpen) return;
  L.ui._uiRemoveFromParent(scene.root);
  scene = {};
  L.scene.QMSceneRecover();
}

}  // namespace qm
