#include "headless/web.h"

#include "headless/headless_host.h"

namespace qm::headless {

void Web::bind(Host& /*host*/, HeadlessHost& /*owner*/) {}

}  // namespace qm::headless
