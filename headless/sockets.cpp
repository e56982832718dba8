#include "headless/sockets.h"

#include "headless/headless_host.h"

namespace qm::headless {

void Sockets::bind(Host& /*host*/, HeadlessHost& /*owner*/) {}

}  // namespace qm::headless
