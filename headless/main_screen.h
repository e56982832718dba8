// The headless host's part of the main screen: new-feature flights that land a while after
// they start and then call their handler, relative moves, and a record of the
// host-drawn screens the main screen opens (chat, exchange, channel recharge) and of dungeon
// exits, so that a test reads what was asked of the host.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

struct IconFlight {
  int id = 0;  // the flying picture's object, removed when it lands
  std::string picture;
  double x = 0, y = 0;
  std::string handler;
  std::int64_t lands_ms = 0;
  bool landed = false;
};

class MainScreenHost {
 public:
  void bind(Host& host, HeadlessHost& owner);
  // Runs before each frame of the host: flights whose time is up land and call their handler.
  void step();
  // The tick from which step() has work (headless/step_due.h).
  std::int64_t next_due() const;

  // How long a flight takes, in host ms.
  std::int64_t flight_ms = 1000;
  std::vector<IconFlight> flights;
  int chat_views = 0, whispers = 0, exchange_screens = 0, channel_recharges = 0, dungeon_exits = 0;

 private:
  // A dungeon exit asked for and not yet made: the host leaves on its next step, as the leave
  // button of the dungeon's result does, once the handler that asked has returned.
  bool exit_asked_ = false;
  Host* host_ = nullptr;
  HeadlessHost* owner_ = nullptr;
};

}  // namespace qm::headless
