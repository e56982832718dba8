// The registration screen: a new account name and password, tested against the account rules
// before the register request goes.
#pragma once

#include "ui/ui_types.h"

namespace qm {

class Logic;

class RegisterScreen {
 public:
  explicit RegisterScreen(Logic& logic) : L(logic) {}
  // Registers the handlers and the router entry, and fills the login road's slot.
  void init();

  void QMCreateRegister();
  void QMRegisterOkbtn();
  void QMRegisterBackbtn();
  // Removes the screen with its two boxes.
  void remove_screen();

  UiId SceneRegisterId;
  UiId RegisterEditboxName, RegisterEditboxPass;

 private:
  Logic& L;
};

}  // namespace qm
