// Player versus player: the tournament's times of day, its screen load and the screen the
// reply opens, the return from a tournament replay, and the currency names of reward types.
//
// Slots it asks for: of the activities hub `QMCloseSlendidUI` (the hub closes before the
// tournament screen first opens; default: nothing to close).
// Slots it fills: `QMPvpSceneLoad` of the battle (the replay's return), of the walking scene
// (a scene built to reopen the tournament) and of the assistant screen.
#pragma once

#include <cstdint>
#include <optional>

#include "host/message.h"
#include "pvp/pvp_names.h"
#include "runtime/slot.h"

namespace qm {

class Logic;

namespace data_deathmatch {
// The tournament's day: sign-up from applyTime to applyEndtime, the fights from openTime.
struct DmConf {
  int applyTime, applyTimeMinute, applyTimeSecond;
  int applyEndtime, applyEndtimeMinute, applyEndtimeSecond;
  int openTime, openTimeMinute, openTimeSecond;
};
// Row 1, the only one; nullptr for any other row.
const DmConf* dmconf(int row);
}  // namespace data_deathmatch

// The tournament screen's record.
struct PvpScene {
  bool isOpen = false;
  bool fromFight = false;
  std::int64_t state = -1;  // of the last load reply
  int root = 0;
  int pageLabel = 0;
};

class Pvp {
 public:
  explicit Pvp(Logic& logic) : L(logic) {}
  void init();

  // The server's time of day as the whole number HHMMSS.
  std::int64_t QMPvpGetCurrentTime() const;
  // Asks for the tournament screen (8060); fromFight is true on the way back from a replay.
  void QMPvpSceneLoad(bool fromFight);
  void QMPvpSceneClose();

  Slot<void()> QMCloseSlendidUI{"QMCloseSlendidUI"};
  PvpScene scene;

 private:
  void on_load(int fd, Message& m);
  void build();
  Logic& L;
};

}  // namespace qm
