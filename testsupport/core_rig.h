// A logic of the core, the UI services and the network alone, for the tests of net/ and ui/
// that need nothing of the subsystems: an edit of a subsystem header rebuilds none of them.
// Attach it to a TestHost (CoreRig rig{host}) to deliver messages and read what it sent.
#pragma once

#include <span>
#include <string_view>

#include "host/host.h"
#include "net/net.h"
#include "runtime/core.h"
#include "testsupport/test_host.h"
#include "ui/ui.h"

namespace qm::test {

class CoreRig final : public Core, public LogicEntry {
 public:
  // Builds the core on host.hh and attaches it to host; start() initialises the modules.
  explicit CoreRig(TestHost& host, Config config = {});
  // The headless host alone, for tests of ui/ that need no gateway.
  explicit CoreRig(headless::HeadlessHost& hh, Config config = {});
  ~CoreRig() override;

  // The network's and the UI services' init(), in the logic's order, and the socket handler
  // the logic itself registers.
  void start();

  // LogicEntry: the frame function runs the network's poll and the pop-up queue.
  void loop() override;
  Value call(std::string_view handler, std::span<const Value> args) override;
  bool has_handler(std::string_view handler) const override { return handlers.has(handler); }

  Ui ui;
  Net net;

 private:
  TestHost* test_host_ = nullptr;
  headless::HeadlessHost* hh_ = nullptr;
};

// The test host with a core rig on it, started unless the options say otherwise: World's shape
// (w.hh, w.L, w.deliver ...) for the tests of net/ and ui/.
class CoreWorld : public TestHost {
 public:
  struct Options {
    bool start = true;
  };
  CoreWorld() : CoreWorld(Options{}) {}
  explicit CoreWorld(Options options) {
    if (options.start) L.start();
  }

  CoreRig L{*this};
};

}  // namespace qm::test
