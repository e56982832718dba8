/*
 * Shows the registration screen and turns a press on OK into a register request. The buttons name
 * their handlers by string, so init() ties those strings to the methods here. The three ids are
 * set while the screen is up and emptied on removal, and the other methods test them to tell which
 * state they are in.
 */
#include "account/register_screen.h"

#include "account/account.h"
#include "account/login_texts.h"
#include "account/screens.h"
#include "host/ops_account.h"
#include "hud/router.h"
#include "runtime/logic.h"

namespace qm {

namespace {
constexpr double kBoxW = 322, kBoxH = 52;
constexpr int kBoxMaxChars = 20;
}  // namespace

void RegisterScreen::init() {
  L.handlers.add("QMRegisterOkbtn", [this] { QMRegisterOkbtn(); });
  L.handlers.add("QMRegisterBackbtn", [this] { QMRegisterBackbtn(); });
  L.router.register_opener(QMgameFunctionType::openRegister, [this](std::span<const Value>) {
    QMCreateRegister();
    return Value();
  });
  // Lets code that holds just the account object take this screen down.
  L.account.screens.remove_register_screen = [this] { remove_screen(); };
}

void RegisterScreen::QMCreateRegister() {
  if (SceneRegisterId) remove_screen();  // one registration screen at a time
  const auto& w = L.g.win;
  int root = L.ui._uiCreatePicture("newUI_register_box.png", {}, 0.5, 0.5, w.globalWinCenterX,
                                   w.globalWinCenterY);
  L.host.CQMAddSpriteToInterFaceLayer(root);
  SceneRegisterId = root;
  Point size = L.host.CQMGetSpriteConSize(root);
  L.ui._creatUi_Button("sceneLoadTexture/btn_OK_000%d.png", "", root, "QMRegisterOkbtn", 0.5, 0,
                       size.x / 2, 20, std::nullopt, 2);
  L.ui._creatUi_Button("button/btnclose_00%d.png", "", root, "QMRegisterBackbtn", 1, 1, size.x,
                       size.y, std::nullopt, 2);

  int name = L.host.CQMCreateEditBox(kBoxW, kBoxH, kBoxMaxChars, "newUI_account_box_0.png");
  // The boxes sit at +45 and -25 from the middle, 70 apart; at 52 high each, 18 is left between
  // them.
  L.host.CQMSetEditboxPosition(name, size.x / 2, size.y / 2 + 45);
  L.host.CQMAddSpriteToSprite(root, name, std::nullopt, std::nullopt);
  RegisterEditboxName = name;
  int pass = L.host.CQMCreateEditBox(kBoxW, kBoxH, kBoxMaxChars, "newUI_account_box_0.png");
  L.host.CQMSetEditboxinputFlag(pass, 0);
  L.host.CQMSetEditboxPosition(pass, size.x / 2, size.y / 2 - 25);
  L.host.CQMAddSpriteToSprite(root, pass, std::nullopt, std::nullopt);
  RegisterEditboxPass = pass;
}

void RegisterScreen::QMRegisterOkbtn() {
  // Both ids are dereferenced below, so a press with no screen up ends here.
  if (!RegisterEditboxName || !RegisterEditboxPass) return;
  std::string account = L.host.CQMGetEditboxContent(*RegisterEditboxName);
  std::string password = L.host.CQMGetEditboxContent(*RegisterEditboxPass);
  // Emptiness is tested ahead of the account rules, so an empty box gets its own message.
  if (account.empty() || password.empty()) {
    login_failure(L, 3);
    return;
  }
  auto& checks = L.account.checks;
  // 1 means passed. A refused name returns before the password is looked at, so one press shows
  // one failure.
  if (checks.QMJugdeAccount(account) != 1) return;
  if (checks.QMJugdePsw(password) != 1) return;
  auto& lr = L.account.login_register;
  lr.name = account;
  // send_register() takes no arguments, so the name and digest must be stored before the call. The
  // password as typed stays in this function.
  lr.psw = L.host.account.CQMMD5Digest(password);
  L.account.web.send_register();
}

void RegisterScreen::QMRegisterBackbtn() {
  remove_screen();
  L.account_screens.login.QMLogInGoback(1);
}

void RegisterScreen::remove_screen() {
  // The boxes go before the root that holds them. Emptying the ids afterwards makes a second call
  // do nothing.
  if (RegisterEditboxName) L.ui._uiRemoveFromParent(RegisterEditboxName);
  if (RegisterEditboxPass) L.ui._uiRemoveFromParent(RegisterEditboxPass);
  if (SceneRegisterId) L.ui._uiRemoveFromParent(SceneRegisterId);
  RegisterEditboxName.reset();
  RegisterEditboxPass.reset();
  SceneRegisterId.reset();
}

}  // namespace qm
