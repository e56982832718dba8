// A list asked of the server and not yet complete. A list comes in one or more messages, and
// any of them may be lost: the wait ends with the list, with a failure, or once kLimitMs of the
// host's clock have passed, when the list counts as lost and its owner starts afresh (its
// assembly emptied, its busy indicator down), so that the next request is sent and nothing
// stays stuck behind the lost one.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/due.h"

namespace qm {

struct ListWait {
  static constexpr std::int64_t kLimitMs = 30000;
  std::optional<std::int64_t> since;  // host tick of the request

  void start(std::int64_t tick) { since = tick; }
  void end() { since.reset(); }
  // Whether the list asked at `since` counts as lost at tick.
  bool lost(std::int64_t tick) const { return since && tick - *since > kLimitMs; }
  // When a frame step must look at it.
  void due(FrameDue& d) const {
    if (since) d.after(*since + kLimitMs);
  }
};

}  // namespace qm
