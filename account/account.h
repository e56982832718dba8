// Account, login and the player's character.
#pragma once

#include <cstdint>
#include <string>

#include "account/gateway_road.h"
#include "account/handover.h"
#include "account/login_checks.h"
#include "account/login_records.h"
#include "account/login_slots.h"
#include "account/saved_accounts.h"
#include "account/web_requests.h"

namespace qm {

class Logic;

class Account {
 public:
  explicit Account(Logic& logic)
      : web(logic), saved(logic), checks(logic), road(logic), handover(logic), L(logic) {}
  void init() {
    web.init();
    road.init();
  }

  LoginRegister login_register;
  PlatformInfo platform_info;
  // What the login road asks of the login screens; the screens fill these when they load.
  LoginScreenSlots screens;
  AccountWeb web;       // account web requests and their replies
  SavedAccounts saved;  // the up to five accounts remembered on the device
  LoginChecks checks;   // input rules of accounts, passwords and character names
  GatewayRoad road;     // from the gateway connection to character selection
  Handover handover;    // the step into the game

 private:
  [[maybe_unused]] Logic& L;
};

}  // namespace qm
