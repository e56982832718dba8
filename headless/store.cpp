#include "headless/store.h"

#include "headless/headless_host.h"

namespace qm::headless {

void Store::bind(Host& /*host*/, HeadlessHost& /*owner*/) {}

}  // namespace qm::headless
