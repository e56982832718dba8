// A test's world: the headless host, the local test server and one logic running in the host,
// with helpers to run frames until something holds and to check what went over the wire.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/devserver.h"
#include "headless/headless_host.h"
#include "runtime/logic.h"

namespace qm::test {

class World {
 public:
  struct Options {
    bool start = true;  // run the logic's start-up in the constructor
  };
  World() : World(Options{}) {}
  explicit World(Options options);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  headless::HeadlessHost hh;
  devserver::DevServer server;
  std::unique_ptr<Logic> logic;
  Logic& L;

  devserver::Gateway& gateway() { return server.gateway; }

  // The connect slots only record the socket as the gateway connection, so that a test of
  // the network sees no message it did not send.
  void use_plain_connect_slots();
  // Connects the logic to the test server's gateway and runs frames until the connection is
  // open on both ends. The socket id, or -1 when it did not come up.
  int connect(int max_frames = 100);

  // One frame: the server's round, the host clock moved by ms, the frame function, and the
  // server's round again.
  void frame(std::int64_t ms = 16);
  // Frames until cond holds, at most max_frames. Whether it held.
  bool run_until(const std::function<bool()>& cond, int max_frames = 200, std::int64_t ms = 16);

  // The bytes of a message of the logic's catalogue with these fields (others: defaults).
  std::vector<std::uint8_t> bytes(int id, const devserver::Fields& fields = {}) const;
  // Success when the gateway received a message of that id holding all these fields; else
  // a failure listing what it received.
  ::testing::AssertionResult received(int id, const devserver::Fields& fields = {}) const;
};

}  // namespace qm::test
