// The server's clock as a host keeps it: set from the heartbeat's reply (or by a test), it runs
// on with the host's tick from the moment it was set, as a phone's does between heartbeats. A
// clock that stood still until the next reply would make every countdown drawn from it depend
// on whether that reply was read before the screen was drawn.
#pragma once

#include <cstdint>
#include <iosfwd>

namespace qm::headless {

class ServerClock {
 public:
  explicit ServerClock(const std::int64_t& tick_ms) : tick_ms_(tick_ms) {}
  // A copy would be a second clock running on the same tick: read the seconds instead.
  ServerClock(const ServerClock&) = delete;
  ServerClock& operator=(const ServerClock&) = delete;

  // The server's seconds now: those it was set to, and the whole seconds of the tick since.
  std::int64_t now() const {
    const std::int64_t ms = tick_ms_ - set_at_ms_;
    // Whole seconds toward the past: a test may set the tick back.
    return set_s_ + (ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
  }
  operator std::int64_t() const { return now(); }

  // Set: the clock shows s now and runs on from this tick.
  ServerClock& operator=(std::int64_t s) {
    set_s_ = s;
    set_at_ms_ = tick_ms_;
    return *this;
  }
  // Moved by so many seconds, still running from where it was last set.
  ServerClock& operator+=(std::int64_t d) {
    set_s_ += d;
    return *this;
  }
  ServerClock& operator-=(std::int64_t d) {
    set_s_ -= d;
    return *this;
  }

 private:
  const std::int64_t& tick_ms_;
  std::int64_t set_s_ = 0;
  std::int64_t set_at_ms_ = 0;
};

std::ostream& operator<<(std::ostream& out, const ServerClock& clock);

}  // namespace qm::headless
