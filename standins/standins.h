// Stand-ins for subsystems not built yet: the messages they declare, the handlers the host
// calls by their names, and the plain requests they send, each in the simplest form the built
// subsystems need. Start-up loads this module before every subsystem, so that a subsystem's own
// registration, once it is built, replaces its stand-in (the later registration wins). Delete a
// stand-in when its subsystem fills its place.
#pragma once

namespace qm {

class Logic;

class Standins {
 public:
  explicit Standins(Logic& logic) : L(logic) {}
  void init();

 private:
  [[maybe_unused]] Logic& L;
};

}  // namespace qm
