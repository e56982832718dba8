// The player's character: the handlers that keep the record current from the server's
// character details (the record itself is the logic's, model/char_data.h), the features that
// follow it, and the screens that show it.
#pragma once

#include "account/char_listeners.h"
#include "account/char_power.h"
#include "account/char_record.h"
#include "account/char_screen.h"
#include "account/char_stamina.h"
#include "account/char_upgrade.h"
#include "account/player_info.h"

namespace qm {

class Logic;

class Character {
 public:
  explicit Character(Logic& logic);
  // Declares the character's messages and registers its handlers.
  void init();
  // The experience-buff push: its coefficient goes into the record; no notification runs.
  void QMS2CExpBuff(int fd, Message& m);

  CharListeners listeners;
  // The buff of the last experience-buff push.
  std::int64_t globalBufferId = -1;

  CharRecord record;
  CharStamina stamina;
  CharPower power;
  CharScreen screen;      // the character screen in its three kinds
  CharUpgrade upgrade;    // the level-up window
  PlayerInfo playerInfo;  // another player's view

 private:
  Logic& L;
};

}  // namespace qm
