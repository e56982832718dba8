/*
 * Prints a server clock as the seconds it reads at that moment.
 */
#include "headless/server_clock.h"

#include <ostream>

namespace qm::headless {

std::ostream& operator<<(std::ostream& out, const ServerClock& clock) {
  return out << clock.now();
}

}  // namespace qm::headless
