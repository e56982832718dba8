/*
 * Builds the start scene and the password-change scene, and turns their button presses into calls
 * on the login road, the web requests and the login screen. Buttons name their handlers as text,
 * so init has to register those names before a press can reach a method here. The ids of the open
 * scenes and edit boxes are the shared state: an empty id means the item is not open, and the
 * methods that hide, read or remove items test the ids first. A confirmed password change comes
 * back through the two slots set in L.account.screens.
 */
#include "account/start_screen.h"

#include "account/account.h"
#include "account/login_screen.h"
#include "account/login_texts.h"
#include "account/screens.h"
#include "host/ops_account.h"
#include "runtime/logic.h"

namespace qm {

namespace {
constexpr const char* kStartBackground = "logIn/bg/bg_000_001.jpg";
constexpr const char* kNameBox = "logIn/icon/nameBox_000_001.png";
constexpr double kResetBoxW = 363, kResetBoxH = 49;
constexpr int kBoxMaxChars = 20;
}  // namespace

void StartScreen::init() {
  L.handlers.add("QMStartGamebtn", [this] { QMStartGamebtn(); });
  L.handlers.add("QMResetPassword", [this] { QMResetPassword(); });
  L.handlers.add("QMStartSwitchIDbtn", [this] { QMStartSwitchIDbtn(); });
  L.handlers.add("QMStartServerListbtn", [this] { QMStartServerListbtn(); });
  L.handlers.add("QMResetOkbtn", [this] { QMResetOkbtn(); });
  L.handlers.add("QMResetBackbtn", [this] { QMResetBackbtn(); });
  // AccountWeb calls these two slots when the service confirms a password change:
  // remove_reset_screen first, then QMStartGoback(1). The lambdas hold this, so the StartScreen
  // has to outlive their use.
  auto& s = L.account.screens;
  s.remove_reset_screen = [this] { remove_reset(); };
  s.QMStartGoback = [this](int state) { QMStartGoback(state); };
}

void StartScreen::QMCreateStart() {
  int root = open_login_scene(L, kStartBackground, SceneStartBG, SceneStartId);
  L.ui._uiCreatePicture("logo.png", root, 0.5, 0.5, 512, 584);
  L.ui._uiCreatePicture("logIn/icon/halfblacBg.png", root, 0.5, 0, 512, 0);
  L.ui._uiCreatePicture("logIn/icon/avaBox_000_002.png", root, 0.5, 0.5, 300, 200);
  L.ui._uiCreatePicture("logIn/icon/ava_000_001.png", root, 0.5, 0.5, 300, 200, 1);
  L.ui._uiCreatePicture("logIn/icon/avaBox_000_001.png", root, 0.5, 0.5, 300, 200, 2);
  int name_box = L.ui._uiCreatePicture(kNameBox, root, 0.5, 0.5, 300, 110);
  // Half the box's size puts the character name in its middle: a box of 200 by 40 gives the point
  // 100, 20.
  Point nb = L.host.CQMGetSpriteConSize(name_box);
  L.ui._uiCreateQMLabelTTF(name_box, L.g.globalCharName, "", 24, RGBColorWhite, nb.x / 2, nb.y / 2,
                           0.5, 0.5);

  L.ui._creatUi_Button("logIn/button/start.png", "", root, "QMStartGamebtn", 0.5, 0.5, 780, 200);
  L.ui._creatUi_Button("logIn/text/resetPW.png", "", root, "QMResetPassword", 0.5, 0.5, 640, 60);
  L.ui._creatUi_Button("logIn/text/switchID.png", "", root, "QMStartSwitchIDbtn", 0.5, 0.5, 900,
                       60);
  int server = L.ui._creatUi_Button(kNameBox, "", root, "QMStartServerListbtn", 0.5, 0.5, 512, 330);
  // The parts of the button are placed by fractions of its own width, so they follow the picture's
  // size: at a width of 300 the yellow label is at 51, the line at 105 and the server name at 201.
  Point sb = L.host.CQMGetSpriteConSize(server);
  L.ui._uiCreatePicture("logIn/icon/line.png", server, 0.5, 0.5, sb.x * 0.35, sb.y / 2);
  L.ui._uiCreateQMLabelTTF(server, "101区", "", 22, RGBColorYellow, sb.x * 0.17, sb.y / 2, 0.5,
                           0.5);
  L.ui._uiCreateQMLabelTTF(server, L.account.login_register.servername, "", 22, RGBColorWhite,
                           sb.x * 0.67, sb.y / 2, 0.5, 0.5);
}

void StartScreen::QMStartGoback(int state) {
  // The dereferences below depend on this test, since the slot can be called while no start scene
  // is open. A state other than 0 or 1 changes nothing.
  if (!SceneStartId) return;
  if (state == 0) {
    L.host.CQMSpriteVisible(*SceneStartId, 0);
    L.host.CQMSpriteTouchable(*SceneStartId, 0);
  } else if (state == 1) {
    L.host.CQMSpriteVisible(*SceneStartId, 1);
    L.host.CQMSpriteTouchable(*SceneStartId, 1);
  }
}

void StartScreen::QMCreateReset() {
  int root = open_login_scene(L, kStartBackground, SceneResetBG, SceneResetId);
  L.ui._uiCreatePicture("logo.png", root, 0.5, 0.5, 512, 584);
  L.ui._uiCreatePicture("logIn/icon/IDbox.png", root, 0.5, 0.5, 512, 300);
  L.ui._uiCreatePicture("logIn/text/inputAccount.png", root, 0.5, 0.5, 512, 420, 1);

  int name = L.host.CQMCreateEditBox(kResetBoxW, kResetBoxH, kBoxMaxChars, kNameBox);
  L.host.CQMSetEditboxPosition(name, 512, 350);
  L.host.CQMAddSpriteToSprite(root, name, 2, std::nullopt);
  // The box is filled from the stored value account1, while QMResetOkbtn compares its text with
  // login_register.name; the request goes out only when the two texts agree.
  L.host.CQMSetEditboxContent(name, L.host.account.CQMGetDefaultString("account1"));
  ResetEditboxName = name;
  int pass = L.host.CQMCreateEditBox(kResetBoxW, kResetBoxH, kBoxMaxChars, kNameBox);
  L.host.CQMSetEditboxinputFlag(pass, 0);
  L.host.CQMSetEditboxPosition(pass, 512, 285);
  L.host.CQMAddSpriteToSprite(root, pass, 2, std::nullopt);
  ResetEditboxPass = pass;

  L.ui._uiCreateQMLabelTTF(root,
                           L.NSLocalizedString("限6-12个字母，数字，区分大小写", "重设密码界面"),
                           "", 20, RGBColorWhite, 512, 235, 0.5, 0.5, false, 2);
  L.ui._creatUi_Button("logIn/button/ok.png", "", root, "QMResetOkbtn", 0.5, 0.5, 420, 170, 2);
  L.ui._creatUi_Button("logIn/button/back.png", "", root, "QMResetBackbtn", 0.5, 0.5, 604, 170, 2);
}

void StartScreen::QMStartGamebtn() {
  L.account.road.MsgClientClickSelectCharButton();
}

void StartScreen::QMResetPassword() {
  // The start scene is hidden rather than removed, so the back button or a confirmed change can
  // show it again without building it anew.
  QMStartGoback(0);
  QMCreateReset();
}

void StartScreen::QMStartSwitchIDbtn() {
  // This runs before the layers are cleared and closes the gateway connection of the account being
  // left. The login screen is created last, because the layer reset would remove it too.
  L.account.road.QMChangeServer();
  L.ui.QMResetAllLayers();
  for (int layer = guide_layer::guideSceneLayer; layer <= guide_layer::guideMsgBoxLayer; ++layer)
    L.guide.QMGuideResetLayer(layer);
  // The reset removed every screen of this module.
  SceneStartBG.reset();
  // A stale id would pass the tests in QMStartGoback and remove_reset and send them to sprites
  // that are gone.
  SceneStartId.reset();
  SceneResetBG.reset();
  SceneResetId.reset();
  ResetEditboxName.reset();
  ResetEditboxPass.reset();
  L.account_screens.login.QMCreateLogIn();
}

void StartScreen::QMStartServerListbtn() {
  L.account.web.send_getserverlist();
}

void StartScreen::QMResetOkbtn() {
  if (!ResetEditboxName || !ResetEditboxPass) return;
  std::string account = L.host.CQMGetEditboxContent(*ResetEditboxName);
  std::string password = L.host.CQMGetEditboxContent(*ResetEditboxPass);
  // Only the signed-in account can be changed: with "alice" signed in, "bob" in the box ends here
  // with no request and no message.
  if (account != L.account.login_register.name) return;
  // An empty new password could never be typed at the login screen again (it refuses an empty
  // password box), so the player would be locked out of the account.
  if (password.empty()) {
    login_failure(L, 3);
    return;
  }
  // The account keeps its digest until the service confirms the change.
  L.account.web.send_modifypwd(L.host.account.CQMMD5Digest(password));
}

void StartScreen::QMResetBackbtn() {
  remove_reset();
  QMStartGoback(1);
}

void StartScreen::remove_reset() {
  // The boxes go before the scene that holds them. Each id is tested by itself and emptied
  // afterwards, so a second call does nothing.
  if (ResetEditboxName) L.ui._uiRemoveFromParent(ResetEditboxName);
  if (ResetEditboxPass) L.ui._uiRemoveFromParent(ResetEditboxPass);
  if (SceneResetId) L.ui._uiRemoveFromParent(SceneResetId);
  if (SceneResetBG) L.ui._uiRemoveFromParent(SceneResetBG);
  ResetEditboxName.reset();
  ResetEditboxPass.reset();
  SceneResetId.reset();
  SceneResetBG.reset();
}

}  // namespace qm
