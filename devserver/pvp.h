// The local test server's tournament screen load: 8060 answered with the state of the day by
// the test server's clock: sign-up 12:00-19:00 (0), the fights from 19:30 (1), else not
// started (-1).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "devserver/gateway.h"

namespace qm::devserver {

class PvpService {
 public:
  void serve_on(Gateway& gateway);
  // The state at a second of the day.
  static int state_at(std::int64_t secondOfDay);
  // The device's offset from UTC for the times of day; none uses the local zone.
  std::optional<int> utc_offset;
};

}  // namespace qm::devserver
