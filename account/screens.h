// The screens of the login road (login, registration, server selection, start and password
// change, character creation) and the settings screen, built on the account logic.
#pragma once

#include "account/create_screen.h"
#include "account/login_screen.h"
#include "account/register_screen.h"
#include "account/server_screen.h"
#include "account/settings_screen.h"
#include "account/start_screen.h"

namespace qm {

class Logic;

class AccountScreens {
 public:
  explicit AccountScreens(Logic& logic)
      : login(logic), reg(logic), server(logic), start(logic), create(logic), settings(logic) {}
  // After the account logic's: fills its screen slots and registers the router entries.
  void init() {
    login.init();
    reg.init();
    server.init();
    start.init();
    create.init();
    settings.init();
  }

  LoginScreen login;
  RegisterScreen reg;
  ServerScreen server;
  StartScreen start;
  CreateScreen create;
  SettingsScreen settings;
};

}  // namespace qm
