// Stamina on the main screen: the host's two questions for local reminders while the game is
// closed (when stamina will be full, when to remind of the continuous-login gift), the reply
// of the stamina purchase and the server's daily-task notice. The countdown to the next point
// is the character record's (account/char_stamina.h); the head bar hands it its labels.
#pragma once

#include <cstdint>

#include "host/message.h"

namespace qm {

class Logic;

inline constexpr int protTaskOfDailyPush_S2C_Id = 10028;

class MainStamina {
 public:
  explicit MainStamina(Logic& logic) : L(logic) {}
  void init();

  // Seconds until stamina is full, or -1 (full already, or not known yet).
  std::int64_t getCharVpFullTimePush() const;
  // Seconds until the next continuous-login reminder, or 0 while that feature is closed.
  std::int64_t QMGetLoginGiftOfflinePush() const;
  void rBbuySinew(int fd, Message& m);
  void rTaskOfDailyPush(int fd, Message& m);

 private:
  // Seconds since local midnight of a server time.
  std::int64_t local_seconds_of_day(std::int64_t t) const;
  Logic& L;
};

}  // namespace qm
