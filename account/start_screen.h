// The start screen, between sign-in and the game for an account with a character, and the
// password change it opens.
#pragma once

#include "ui/ui_types.h"

namespace qm {

class Logic;

class StartScreen {
 public:
  explicit StartScreen(Logic& logic) : L(logic) {}
  // Registers the handlers and fills the login road's slots.
  void init();

  void QMCreateStart();
  // 0 hides the start screen and stops it taking touches; 1 shows it again.
  void QMStartGoback(int state);
  void QMCreateReset();

  void QMStartGamebtn();
  void QMResetPassword();
  void QMStartSwitchIDbtn();
  void QMStartServerListbtn();
  void QMResetOkbtn();
  void QMResetBackbtn();
  // Removes the password-change screen with its boxes and background.
  void remove_reset();

  UiId SceneStartBG, SceneStartId;
  UiId SceneResetBG, SceneResetId;
  UiId ResetEditboxName, ResetEditboxPass;

 private:
  Logic& L;
};

}  // namespace qm
