#include "headless/screen.h"

#include "headless/headless_host.h"

namespace qm::headless {

void Screen::bind(Host& /*host*/, HeadlessHost& /*owner*/) {}

}  // namespace qm::headless
