/*
 * Each call goes straight to the gateway member; no other state is kept here.
 */
#include "devserver/devserver.h"

namespace qm::devserver {

bool DevServer::start(int gateway_port) {
  return gateway.listen(gateway_port);
}

int DevServer::poll() {
  return gateway.poll();
}

int DevServer::wait(int timeout_ms) {
  return gateway.wait(timeout_ms);
}

}  // namespace qm::devserver
