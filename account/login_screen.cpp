/*
 * Builds the login screen and turns its buttons into calls on the account web service or the host.
 * init() registers handlers and openers by name; QMCreateLogIn() then creates background and root,
 * with account and password boxes only where pType is 0. The boxes, the drop-down of saved
 * accounts and login_register.psw depend on each other: a password box equal to psw holds a digest
 * already, and anything else is digested at login. Other screens take this one down through the
 * hooks set in init().
 */
#include "account/login_screen.h"

#include "account/account.h"
#include "account/login_texts.h"
#include "host/ops_account.h"
#include "host/ops_login_screens.h"
#include "hud/router.h"
#include "runtime/logic.h"

namespace qm {

namespace {

constexpr double kBoxHeight = 52;
constexpr int kBoxMaxChars = 20;
constexpr const char* kBoxFrame = "newUI_account_box_0.png";
constexpr double kNameBoxX = 488, kNameBoxY = 367, kNameBoxW = 270;
// password_box_home() returns the box to this position after the drop-down has moved it away.
constexpr double kPassBoxX = 514, kPassBoxY = 295, kPassBoxW = 322;
constexpr double kRowHeight = 52;
constexpr int kChannelOneButton = 103;   // a platform channel with the platform login alone
constexpr int kChannelLoginTwice = 106;  // its second button opens the platform login again

}  // namespace

// Background and root go on different layers, so removing one leaves the other in place; the
// caller receives both ids and has to remove both. A destructor name, when given, is tied to the
// background only.
int open_login_scene(Logic& L, const char* background, UiId& bg, UiId& root,
                     const std::string& destructor) {
  const auto& w = L.g.win;
  int b = L.ui._uiCreatePicture(background, {}, 0.5, 0.5, w.globalWinCenterX, w.globalWinCenterY);
  if (!destructor.empty()) L.host.CQMsetScriptDestructor(b, destructor);
  L.host.CQMAddSpriteToUILayer(b);
  bg = b;
  int r = L.host.CQMSpriteNew(false);
  L.host.CQMAddSpriteToInterFaceLayer(r);
  root = r;
  return r;
}

// Buttons and edit boxes refer to their handlers by these strings, so a name changed here must
// change where the control is built as well.
void LoginScreen::init() {
  L.handlers.add("QMRegisterbtn", [this] { QMRegisterbtn(); });
  L.handlers.add("QMLogInbtn", [this] { QMLogInbtn(); });
  L.handlers.add("QMChooseId", [this] { QMChooseId(); });
  // Takes the button id because all rows of the drop-down share this handler.
  L.handlers.add("QMSelectId", [this](int button) { QMSelectId(button); });
  L.handlers.add("QMOpenLoginInterface", [this] { QMOpenLoginInterface(); });
  L.handlers.add("QMOpenMarketInterface", [this] { QMOpenMarketInterface(); });
  L.handlers.add("QMCleanPswByAccount", [this] { QMCleanPswByAccount(); });

  L.router.register_opener(QMgameFunctionType::openLogin, [this](std::span<const Value>) {
    QMCreateLogIn();
    return Value();
  });
  L.router.register_opener(QMgameFunctionType::openGameAnnouncement,
                           [this](std::span<const Value>) {
                             openGameAnnouncementView();
                             return Value();
                           });

  // The hooks capture this, so the LoginScreen must outlive any call made through them.
  auto& s = L.account.screens;
  s.remove_login_boxes = [this] { remove_boxes(); };
  s.remove_login_screen = [this] { remove_screen(); };
  s.release_login_sheet = [this] { L.host.CQMremoveSpriteFramesFromFile(kLoginSheet); };
}

void LoginScreen::QMCreateLogIn() {
  L.account.web.QMPlatformData();
  // remove_screen() does not release this sheet; that is left to the separate release_login_sheet
  // hook.
  L.host.CQMaddSpriteFramesWithFile(kLoginSheet);
  int root = open_login_scene(L, kLoginBackground, SceneLoginBG, SceneLoginId);
  popId.reset();
  _isShowChoose = false;
  L.ui._uiCreatePicture("logo.png", root, 0.5, 0.5, 512, 584);
  if (L.account.platform_info.pType == 0) {
    L.ui._uiCreatePicture("newUI_account_input.png", root, 0, 0, 0, 188);
    build_boxes();
    // May follow build_boxes(), which fills the boxes from the host's stored defaults and not from
    // the saved list.
    L.account.saved.QMRecordInit();
  }
  build_buttons();
  L.host.login_screens.CQMLoginViewIsFinish();
}

// Overwrites both box ids, so boxes from an earlier call must be removed first or they can no
// longer be reached.
void LoginScreen::build_boxes() {
  if (!SceneLoginId) return;
  int root = *SceneLoginId;
  int name = L.host.CQMCreateEditBox(kNameBoxW, kBoxHeight, kBoxMaxChars, kBoxFrame);
  L.host.CQMSetEditboxinputMode(name, 1);
  L.host.CQMsetEditBoxEndCallBack(name, "QMCleanPswByAccount");
  L.host.CQMSetEditboxPosition(name, kNameBoxX, kNameBoxY);
  L.host.CQMAddSpriteToSprite(root, name, std::nullopt, std::nullopt);
  LogInEditboxName = name;

  int pass = L.host.CQMCreateEditBox(kPassBoxW, kBoxHeight, kBoxMaxChars, kBoxFrame);
  if (!L.account.web.QMGameLoginDebug) L.host.CQMSetEditboxinputFlag(pass, 0);
  L.host.CQMSetEditboxPosition(pass, kPassBoxX, kPassBoxY);
  L.host.CQMAddSpriteToSprite(root, pass, std::nullopt, std::nullopt);
  LogInEditboxPass = pass;

  std::string account1 = L.host.account.CQMGetDefaultString("account1");
  std::string psw1 = L.host.account.CQMGetDefaultString("psw1");
  L.host.CQMSetEditboxContent(name, account1);
  L.host.CQMSetEditboxContent(pass, psw1);
  // Box and psw start out equal, so a password the player leaves untouched is not digested a
  // second time in QMLogInbtn().
  L.account.login_register.psw = psw1;
}

void LoginScreen::build_buttons() {
  if (!SceneLoginId) return;
  int root = *SceneLoginId;
  if (L.account.platform_info.pType == 0) {
    L.ui._creatUi_Button("button_register_00%d.png", "", root, "QMRegisterbtn", 0.5, 0.5, 150, 110,
                         std::nullopt, 2);
    L.ui._creatUi_Button("button_btn_login_00%d.png", "", root, "QMLogInbtn", 0.5, 0.5, 770, 330,
                         std::nullopt, 2);
    L.host.CQMDelayLoad(root, "button_btn_login1_000.png", 770, 400, 0.5, 0.5);
    // Anchored by its right edge at x = 488 + 270 / 2 = 623, so it follows the name box if the box
    // constants change.
    L.ui._creatUi_Button("button_dropdown_00%d.png", "", root, "QMChooseId", 1, 0.5,
                         kNameBoxX + kNameBoxW / 2, kNameBoxY, std::nullopt, 2);
    return;
  }
  L.ui._creatUi_Button("button_btn_login2_00%d.png", "", root, "QMOpenLoginInterface", 0.5, 0.5,
                       512, 300, std::nullopt, 2);
  // An unset channel reads as -1, which matches neither constant and so gets the second button
  // with the market handler.
  int cid = L.account.platform_info.cid();
  if (cid == kChannelOneButton) return;
  const char* handler =
      cid == kChannelLoginTwice ? "QMOpenLoginInterface" : "QMOpenMarketInterface";
  L.ui._creatUi_Button("button_switchaccount1_00%d.png", "", root, handler, 0.5, 0.5, 512, 200,
                       std::nullopt, 2);
}

// Resetting the ids makes a repeated call do nothing, and lets the handlers that read the boxes
// return early.
void LoginScreen::remove_boxes() {
  if (LogInEditboxName) L.ui._uiRemoveFromParent(LogInEditboxName);
  if (LogInEditboxPass) L.ui._uiRemoveFromParent(LogInEditboxPass);
  LogInEditboxName.reset();
  LogInEditboxPass.reset();
}

void LoginScreen::remove_screen() {
  // The drop-down lives on the interface layer beside the root; it goes with the screen.
  close_drop_down();
  // The boxes are children of the root, so they are removed while it still exists.
  remove_boxes();
  if (SceneLoginId) L.ui._uiRemoveFromParent(SceneLoginId);
  if (SceneLoginBG) L.ui._uiRemoveFromParent(SceneLoginBG);
  SceneLoginId.reset();
  SceneLoginBG.reset();
}

// State 0 hides the screen and drops its boxes, state 1 shows it with new ones, and other values
// change nothing. The new boxes are filled from the stored defaults, so text typed before is lost.
void LoginScreen::QMLogInGoback(int state) {
  if (!SceneLoginId) return;
  int root = *SceneLoginId;
  if (state == 0) {
    L.host.CQMSpriteVisible(root, 0);
    L.host.CQMSpriteTouchable(root, 0);
    remove_boxes();
  } else if (state == 1) {
    L.host.CQMSpriteVisible(root, 1);
    L.host.CQMSpriteTouchable(root, 1);
    // Keeps a call with 1 that was not preceded by 0 from leaving two pairs of boxes.
    remove_boxes();
    build_boxes();
  }
}

void LoginScreen::QMOpenMarketInterface() {
  L.host.account.CQMOpenMarketInterface();
}

void LoginScreen::QMOpenLoginInterface() {
  L.host.account.CQMOpenLoginInterface();
}

void LoginScreen::openGameAnnouncementView() {
  L.g.globalScenePopWinBeExist = true;
  // The %d placeholders are handed on as they stand; only the endpoint is put in here.
  L.host.account.CQMopenAnnouncementView(L.config.CONF_ANNOUNCEMENT_ENDPOINT +
                                         "/notice?type=client&cid=%d&width=%d&height=%d");
}

void LoginScreen::QMRegisterbtn() {
  QMLogInGoback(0);
  // Hiding the root does not hide the drop-down, which sits on the interface layer by itself.
  close_drop_down();
  L.router.QMgameOpenOneFunction(QMgameFunctionType::openRegister);
}

void LoginScreen::QMLogInbtn() {
  if (!LogInEditboxName || !LogInEditboxPass) return;
  std::string account = L.host.CQMGetEditboxContent(*LogInEditboxName);
  std::string password = L.host.CQMGetEditboxContent(*LogInEditboxPass);
  auto& web = L.account.web;
  if (web.QMGameLoginDebug) {
    web.send_masterlogin(account, password);
    return;
  }
  if (account.empty() || password.empty()) {
    login_failure(L, 3);
    return;
  }
  auto& lr = L.account.login_register;
  // If the box still holds the digest from a saved account, it equals psw and is used as it is. A
  // typed "secret1" differs from psw and is replaced by its MD5 digest.
  if (password != lr.psw) lr.psw = L.host.account.CQMMD5Digest(password);
  lr.name = account;
  web.QMPrettyLogin(lr.name, lr.psw, L.account.platform_info.cid());
}

void LoginScreen::QMChooseId() {
  // The list opens only when the host has accountInfo2 set, so a single saved account does not
  // bring it up.
  if (!L.host.account.CQMGetDefaultBool("accountInfo2")) return;
  if (_isShowChoose) {
    close_drop_down();
    return;
  }
  auto& saved = L.account.saved;
  const auto& w = L.g.win;
  int frame = L.host.login_screens.CQMCreateLoginDropDownBox();
  L.host.CQMSetSpritePosition(frame, w.globalWinCenterX + 35, w.globalWinCenterY - 158);
  L.host.CQMAddSpriteToInterFaceLayer(frame);
  popId = frame;
  // For n = 3 the background is 3 * 52 = 156 high, and the rows below are placed at y = -52, -104
  // and -156, each anchored at its bottom edge.
  int n = saved.QMGetRecordAccountNum();
  // The frame's origin is its top edge: the list hangs down from it.
  L.ui._uiCreateScale9Sprite(0, 0, 0.5, 1, kPassBoxW, kRowHeight * n, "newUI_account_box_1.png",
                             frame);
  int row = 0;
  for (auto& e : saved.login_record) {
    if (e.status != 1) continue;
    ++row;
    int btn = L.ui._creatUi_Button("newUI_xiala_%d.png", "", frame, "QMSelectId", 0.5, 0, 0,
                                   -kRowHeight * row, std::nullopt, 2);
    Point size = L.host.CQMGetSpriteConSize(btn);
    L.ui._uiCreateQMLabelTTF(btn, e.account, "", 24, RGBColorWhite, size.x / 2, size.y / 2, 0.5,
                             0.5);
    // QMSelectId() finds the account again by this id.
    e.btn = btn;
  }
  _isShowChoose = true;
  // Parked at -500, -500 while the list is open; close_drop_down() brings it back.
  if (LogInEditboxPass) L.host.CQMSetEditboxPosition(*LogInEditboxPass, -500, -500);
}

void LoginScreen::QMSelectId(int button) {
  auto& saved = L.account.saved;
  const SavedAccount* chosen = nullptr;
  // The search has to come before close_drop_down(), which resets the button ids it compares.
  for (const auto& e : saved.login_record) {
    if (e.status == 1 && e.btn == button) chosen = &e;
  }
  if (!chosen) return;
  std::string account = chosen->account;
  std::string psw = chosen->psw;
  close_drop_down();
  if (LogInEditboxName) L.host.CQMSetEditboxContent(*LogInEditboxName, account);
  if (LogInEditboxPass) L.host.CQMSetEditboxContent(*LogInEditboxPass, psw);
  // Set together with the box, so that the login takes the saved digest without digesting it
  // again.
  L.account.login_register.psw = psw;
}

void LoginScreen::QMCleanPswByAccount() {
  if (!LogInEditboxName || !LogInEditboxPass) return;
  std::string typed = L.host.CQMGetEditboxContent(*LogInEditboxName);
  // When the typed name belongs to a saved account, its digest goes into both the box and psw. The
  // first match among the entries with status 1 wins.
  for (const auto& e : L.account.saved.login_record) {
    if (e.status != 1) continue;
    if (e.account == typed) {
      L.host.CQMSetEditboxContent(*LogInEditboxPass, e.psw);
      L.account.login_register.psw = e.psw;
      return;
    }
  }
  // psw keeps its value, so that a password typed next differs from it and is digested.
  L.host.CQMSetEditboxContent(*LogInEditboxPass, "");
}

void LoginScreen::close_drop_down() {
  if (_isShowChoose || popId) {
    L.ui._uiRemoveFromParent(popId);
    // The buttons go with their frame; an id kept here could later match an unrelated button.
    for (auto& e : L.account.saved.login_record) e.btn.reset();
  }
  popId.reset();
  _isShowChoose = false;
  // Runs even when no list was open, and does nothing once the boxes are gone, as in
  // QMRegisterbtn().
  password_box_home();
}

void LoginScreen::password_box_home() {
  if (LogInEditboxPass) L.host.CQMSetEditboxPosition(*LogInEditboxPass, kPassBoxX, kPassBoxY);
}

}  // namespace qm
