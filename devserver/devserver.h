// The local test server: plays the game server's gateway (and the services the login road
// needs) on loopback, for tests and the main program. Polled on the caller's thread.
#pragma once

#include "devserver/gateway.h"

namespace qm::devserver {

class DevServer {
 public:
  // Starts listening on loopback; port 0 lets the system choose. False when it cannot.
  bool start(int gateway_port = 0);
  // One round of every service; never blocks. Returns the messages the gateway received.
  int poll();
  // Waits at most timeout_ms for something to arrive, then polls.
  int wait(int timeout_ms);

  Gateway gateway;
};

}  // namespace qm::devserver
