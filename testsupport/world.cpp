/*
 * Builds one logic on the test host's own host, attaches it before its start-up can run, and
 * detaches it before freeing it.
 */
#include "testsupport/world.h"

namespace qm::test {

World::World(Options options)
    : logic(
          std::make_unique<Logic>(hh.host, std::move(options.config), std::move(options.schemas))),
      L(*logic) {
  attach(*logic, *logic, logic->net);
  if (options.record_web) record_web();
  if (options.before_start) options.before_start(hh);
  if (options.start) L.start();
}

World::~World() {
  detach();
  logic.reset();
}

}  // namespace qm::test
