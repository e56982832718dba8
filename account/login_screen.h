// The login screen: the account and password boxes with the drop-down of saved accounts on an
// own-account channel, the platform buttons on the others; and the announcement page.
#pragma once

#include <string>

#include "ui/ui_types.h"

namespace qm {

class Logic;

inline constexpr const char* kLoginSheet = "uitexture/uiLogIn/logIn.plist";
inline constexpr const char* kLoginBackground = "sceneLoadTexture/bg_bg_000_003.jpg";

// Puts up the two nodes every screen of the login road stands on: the background, centred on the
// UI layer, kept in bg, and the empty root the screen's widgets hang from, on the interface
// layer, kept in root and returned. A named destructor is set before the background is shown.
int open_login_scene(Logic& L, const char* background, UiId& bg, UiId& root,
                     const std::string& destructor = {});

class LoginScreen {
 public:
  explicit LoginScreen(Logic& logic) : L(logic) {}
  // Registers the handlers, the router entries of the login screen and the announcement page,
  // and fills the login road's slots.
  void init();

  void QMCreateLogIn();
  // 0 hides the screen (root hidden and untouchable, both boxes removed); 1 shows it again with
  // fresh boxes filled from saved slot 1.
  void QMLogInGoback(int state);
  void QMOpenMarketInterface();
  void QMOpenLoginInterface();
  void openGameAnnouncementView();

  // Button and edit-end handlers.
  void QMRegisterbtn();
  void QMLogInbtn();
  void QMChooseId();
  void QMSelectId(int button);
  void QMCleanPswByAccount();

  // What the login road removes on a successful reply.
  void remove_boxes();
  void remove_screen();

  UiId SceneLoginBG, SceneLoginId;
  UiId LogInEditboxName, LogInEditboxPass;
  UiId popId;
  bool _isShowChoose = false;

 private:
  void build_boxes();
  void build_buttons();
  void close_drop_down();
  void password_box_home();
  Logic& L;
};

}  // namespace qm
