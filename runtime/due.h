// When the frame's steps next have work, as each step's owner tells it: a frame with nothing
// due and nothing come in reads this and returns.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace qm {

struct FrameDue {
  static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
  static constexpr std::int64_t kNow = std::numeric_limits<std::int64_t>::min();

  // The first host tick (ms) at which a step has work without any input before then.
  std::int64_t tick = kNever;
  // The first server second at which a step reading the server's clock has work.
  std::int64_t server_s = kNever;

  // The step has work on the next frame.
  void now() { tick = kNow; }
  // The step has work on the first frame whose tick is at least t.
  void at(std::int64_t t) { tick = std::min(tick, t); }
  // The step has work once a tick passes t: the form of `deadline < tick`.
  void after(std::int64_t t) { at(t == kNever ? kNever : t + 1); }
  void at_server(std::int64_t s) { server_s = std::min(server_s, s); }
  // The step has work once the server's clock moves on a second from where it stands: the
  // frame reads the clock once for every step that asks so.
  void at_next_server_second() { next_server_second = true; }
  bool next_server_second = false;
};

}  // namespace qm
