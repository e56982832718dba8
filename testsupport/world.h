// A test's world: the test host (testsupport/test_host.h) with one whole logic attached, started
// in the constructor unless the options say otherwise. Everything of the test host's vocabulary
// (deliver, sent, the fault switches, frames) is at hand on it.
#pragma once

#include <functional>
#include <memory>

#include "runtime/logic.h"
#include "testsupport/test_host.h"

namespace qm::test {

class World : public TestHost {
 public:
  struct Options {
    bool start = true;        // run the logic's start-up in the constructor
    bool record_web = false;  // keep the account web requests instead of sending them
    Config config = {};       // the logic's configuration
    // The schema cache the logic declares into; share one to stand for logics of one process.
    std::shared_ptr<SchemaCache> schemas = nullptr;
    // What the host is given before the logic starts: a localiser the start-up reads its text
    // tables through.
    std::function<void(headless::HeadlessHost&)> before_start = nullptr;
  };
  World() : World(Options{}) {}
  explicit World(Options options);
  ~World();

  std::unique_ptr<Logic> logic;
  Logic& L;
};

}  // namespace qm::test
