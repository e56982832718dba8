// The one test host: the headless host, the local test server's gateway on loopback and the
// logic under test, with one vocabulary for every test of the logic.
//
// - deliver(id, fields): the gateway encodes the message with the logic's own schema and sends
//   it; frames run (the clock held) until the logic has read it through its socket, picker,
//   decoder and handler. A field the schema does not declare, an id the logic does not declare
//   or an id without a handler fails the test.
// - sent(id), sent_one(id, k), sent_ids(): what the logic sent, as the gateway decoded it with
//   the logic's schemas, fields by name.
// - reply_web(kind, body): the host hands the logic an account web reply; record_web() keeps
//   the requests (web_calls) instead of sending them.
// - Fault switches: fail_next_send(), drop_next_web_reply(), cut().
//
// It sees the logic through LogicEntry, Core and Net alone, so tests of net/ and ui/ can run it
// on a core with the modules under test (testsupport/core_rig.h); World (testsupport/world.h)
// runs it on a whole logic.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/devserver.h"
#include "headless/headless_host.h"
#include "host/host.h"

namespace qm {
class Core;
class Net;
}  // namespace qm

namespace qm::test {

// A message the logic sent, fields by name (its i(), s() and get() read them).
using Sent = devserver::Received;

// An account web request the logic made while web requests are recorded.
struct WebCall {
  std::string kind, address;
  // The value of a query key as placed in the address ("" when absent).
  std::string query(const std::string& key) const;
};

class TestHost {
 public:
  TestHost();
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;
  ~TestHost();

  // The logic under test: what the host calls back, its core and its message layer. The gateway
  // numbers fields by the logic's catalogue from then on.
  void attach(LogicEntry& entry, Core& core, Net& net);
  void detach();

  headless::HeadlessHost hh;
  devserver::DevServer server;
  devserver::Gateway& gateway() { return server.gateway; }

  // ---- Running ------------------------------------------------------------------------------
  // One frame: the server's round, the host clock moved by ms, the frame function, and the
  // server's round again.
  void frame(std::int64_t ms = 16);
  // Whether each frame wakes the logic's steps first. A test that calls into a module directly
  // stands for a handler the host would have called, which wakes them: so by default every
  // frame does. A test of the quiet frame itself turns it off and reaches the logic only as a
  // host does, by handlers and messages.
  bool wake_each_frame = true;
  // Frames until cond holds, at most max_frames. Whether it held. Between frames it waits on
  // the wall only while something is in flight.
  bool run_until(const std::function<bool()>& cond, int max_frames = 200, std::int64_t ms = 16);

  // ---- The wall clock ---------------------------------------------------------------------------
  // Tests run on the host's clock. The one wait on the wall a test has is for what is in flight:
  // a connect or bytes on loopback not yet taken up by either end, or an account web request
  // under way. While a test host lives, its thread failing to sleep or poll with a time-out
  // with nothing in flight fails the test (testsupport/wall_clock_guard.cpp).
  bool in_flight() const;
  // Waits at most a millisecond for what is in flight; returns at once when nothing is, or when
  // bytes wait readable on the logic's side (the next frame takes them).
  void wait_in_flight();
  // How often it waited.
  int wall_waits() const { return wall_waits_; }

  // ---- The gateway connection ------------------------------------------------------------------
  // The connect slots only record the socket as the gateway connection, so that a test sees no
  // message it did not send.
  void use_plain_connect_slots();
  // Connects the logic to the gateway and runs frames until the connection is open on both
  // ends (frames ms apart). The socket id, or -1 when it did not come up.
  int connect(int max_frames = 100, std::int64_t ms = 16);
  // Whether the logic holds an open connection that the gateway has accepted.
  bool connected() const;

  // ---- Delivering -------------------------------------------------------------------------------
  // Sends the message from the gateway (other fields: the schema's defaults) and runs frames
  // without moving the clock until the logic has read every byte of it. Connects first (the
  // clock held) when the logic holds no connection. Fails the test for an undeclared id, an id
  // without a handler or an undeclared field (such a field is left out).
  void deliver(int id, const devserver::Fields& fields = {});
  // The bytes of a message of the logic's catalogue with these fields (others: defaults).
  std::vector<std::uint8_t> bytes(int id, const devserver::Fields& fields = {}) const;
  // Sends bytes as they are and runs frames until the logic has read them (malformed input).
  void deliver_raw(const std::vector<std::uint8_t>& bytes);

  // ---- What the logic sent ------------------------------------------------------------------
  // Every message the gateway got from the logic since the last clear_sent(), in order.
  const std::vector<Sent>& sent();
  std::vector<Sent> sent(int id);
  std::vector<int> sent_ids();
  // The k-th message of id sent; a failure and an empty record when there is none.
  Sent sent_one(int id, std::size_t k = 0);
  void clear_sent();
  // Success when the gateway received a message of that id holding all these fields; else a
  // failure listing what it received.
  ::testing::AssertionResult received(int id, const devserver::Fields& fields = {});

  // ---- Account web ----------------------------------------------------------------------------
  // From now on the account web requests are kept in web_calls instead of sent.
  void record_web();
  std::vector<WebCall> web_calls;
  const WebCall* last_web(const std::string& kind) const;
  int web_count(const std::string& kind) const;
  // The host delivers an account web reply of that kind.
  void reply_web(const std::string& kind, const std::string& body);

  // ---- Fault switches -------------------------------------------------------------------------
  // The next socket send of the logic reports a socket error (nothing leaves).
  void fail_next_send() { ++fail_sends_; }
  // The next account web reply the host has is dropped: the logic never gets it.
  void drop_next_web_reply() { ++drop_web_replies_; }
  // The gateway closes the logic's connection; frames run until the logic has seen it. Whether
  // it did.
  bool cut(int max_frames = 100);
  // Web replies dropped so far.
  int web_replies_dropped() const { return web_dropped_; }

 private:
  // What the host calls goes through here, so that a web reply can be dropped.
  struct Entry final : LogicEntry {
    TestHost* owner = nullptr;
    LogicEntry* inner = nullptr;
    void loop() override;
    Value call(std::string_view handler, std::span<const Value> args) override;
    bool has_handler(std::string_view handler) const override;
    std::uint64_t activity() const override { return inner ? inner->activity() : 0; }
  };
  void settle();
  // Fails the test when a control on the screen takes the handler as its touch or a drag's and
  // no finger is acting on the screen.
  void refuse_a_control_by_name(std::string_view handler) const;

  Entry entry_;
  Core* core_ = nullptr;
  Net* net_ = nullptr;
  int fail_sends_ = 0;
  int drop_web_replies_ = 0;
  int web_dropped_ = 0;
  int wall_waits_ = 0;
  long long seen_before_clear_ = 0;  // bytes of the messages clear_sent() let go
};

}  // namespace qm::test
