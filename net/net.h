// The gateway connection: TCP client, message layer, reply watchdog and heartbeat, error texts.
#pragma once

#include <string>

namespace qm {

class Logic;

class Net {
 public:
  explicit Net(Logic& logic) : L(logic) {}
  void init() {}

  // Starts a connection to the gateway; returns its socket id or -1.
  int QMNetStart(const std::string& /*ip*/, int /*port*/) { return -1; }
  // One poll of every connection: connect checks, receive and dispatch, watchdog, flush.
  void QMNetLoop() {}

 private:
  [[maybe_unused]] Logic& L;
};

}  // namespace qm
