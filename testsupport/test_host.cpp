/*
 * Stands between the headless host and the logic on both sides: the host's calls pass through
 * Entry and the logic's sends through a wrapped slot, which is where the fault switches act.
 * Connecting, delivering and cutting all run frames through run_until until a condition on the
 * sockets or connections holds. What the logic sent is read after settle(), which compares byte
 * counts at both ends. The logic is known by pointers that attach() sets and detach() clears, so
 * attach() comes before connecting or delivering.
 */
#include "testsupport/test_host.h"

#include "host/ops_account.h"
#include "net/net.h"
#include "runtime/core.h"
#include "testsupport/wall_clock_guard.h"
#include "wire/codec.h"

namespace qm::test {

// The value comes back undecoded, from the first match. For "a?x=1&id=7", "id" gives "7" and "i"
// gives "", because the "=" is part of what is compared.
std::string WebCall::query(const std::string& key) const {
  std::size_t q = address.find('?');
  if (q == std::string::npos) return {};
  std::string rest = address.substr(q + 1);
  std::size_t at = 0;
  // A query ending in "&" leaves at equal to the size, where substr still gives an empty pair
  // instead of throwing.
  while (at <= rest.size()) {
    std::size_t end = rest.find('&', at);
    std::string pair = rest.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (pair.rfind(key + "=", 0) == 0) return pair.substr(key.size() + 1);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return {};
}

void TestHost::Entry::loop() {
  if (inner) inner->loop();
}

Value TestHost::Entry::call(std::string_view handler, std::span<const Value> args) {
  if (!inner) return Value();
  // Tested after the null check, so a drop is not used up while no logic is attached. The caller
  // gets an empty Value, as it does then.
  if (handler == "QMHandleLogIn" && owner->drop_web_replies_ > 0) {
    --owner->drop_web_replies_;
    ++owner->web_dropped_;
    return Value();
  }
  owner->refuse_a_control_by_name(handler);
  return inner->call(handler, args);
}

// A control's handler runs from the screen's act of a finger on it, which the hit test gave the
// control: called by name, it would run where a finger meets a window over it, a mask or
// nothing at all.
void TestHost::refuse_a_control_by_name(std::string_view handler) const {
  const headless::Screen& s = hh.screen;
  if (s.acting_on() != 0) return;  // what the host does on a finger's act
  for (int id : s.find_by_handler(handler)) {
    const headless::Node* n = s.node(id);
    for (const char* role : {"touch", "drop", "move_out", "pick_up"}) {
      auto h = n->handlers.find(role);
      // The name must stand under one of the four finger roles; a node holding it under another
      // role alone is not refused.
      if (h == n->handlers.end() || h->second != handler) continue;
      headless::Screen::Hit control;
      control.what = headless::Screen::Hit::What::Control;
      control.id = id;
      ADD_FAILURE() << "\"" << handler << "\" was called by name, and it is the " << role
                    << " handler of " << s.describe(control)
                    << ": touch the control as a finger does (testsupport/touch.h)";
      return;
    }
  }
}

bool TestHost::Entry::has_handler(std::string_view handler) const {
  return inner && inner->has_handler(handler);
}

TestHost::TestHost() {
  entry_.owner = this;
  // Taken before the slot is replaced, so the wrapper forwards to the real send and not to itself.
  auto send = hh.host.CQMSocketSend.fn();
  hh.host.CQMSocketSend = [this, send](int fd, HostAddr addr, int length) {
    if (fail_sends_ > 0) {
      --fail_sends_;
      return -1;
    }
    return send(fd, addr, length);
  };
  // Looks net_ up at each call, so it can be installed before attach() and answers null again
  // after detach().
  server.gateway.use_schemas([this](int id) -> const Schema* {
    const Message* base = net_ ? net_->QMProtGetBase(id) : nullptr;
    return base ? &base->schema() : nullptr;
  });
  bool listening = server.start();
  EXPECT_TRUE(listening) << "the test server could not listen on loopback";
  wall::watch(this);
}

TestHost::~TestHost() {
  wall::unwatch(this);
  // entry_ is declared after hh and so destroyed before it; detaching here keeps hh from holding a
  // pointer to a dead entry.
  detach();
}

void TestHost::attach(LogicEntry& entry, Core& core, Net& net) {
  // Only addresses are kept: the entry, core and net must live until detach().
  entry_.inner = &entry;
  core_ = &core;
  net_ = &net;
  hh.attach(&entry_);
}

void TestHost::detach() {
  hh.attach(nullptr);
  entry_.inner = nullptr;
  core_ = nullptr;
  net_ = nullptr;
}

void TestHost::frame(std::int64_t ms) {
  server.poll();
  // The clock moves before the frame function, which so runs at the new time; the poll after it
  // lets the server take what this frame sent.
  hh.advance_ms(ms);
  if (wake_each_frame && core_) core_->handlers.wake();
  hh.frame();
  server.poll();
}

// cond may run twice a round, so it should change nothing. If it holds at the start, no frame
// runs. The defaults allow 200 frames of 16 ms, 3200 ms of the host's clock.
bool TestHost::run_until(const std::function<bool()>& cond, int max_frames, std::int64_t ms) {
  for (int i = 0; i < max_frames; ++i) {
    if (cond()) return true;
    frame(ms);
    if (cond()) return true;
    wait_in_flight();
  }
  return cond();
}

bool TestHost::in_flight() const {
  return hh.web.pending() > 0 || hh.sockets.in_flight() || server.gateway.in_flight();
}

void TestHost::wait_in_flight() {
  // Bytes already readable on the logic's side are the next frame's: waiting on the server's
  // sockets would only run out its time-out.
  if (!in_flight() || hh.sockets.readable()) return;
  ++wall_waits_;
  if (hh.web.pending() > 0) {
    hh.web.wait(1);
    server.poll();
  } else {
    server.wait(1);
  }
}

void TestHost::use_plain_connect_slots() {
  // attach() sets core_ and net_ together, so this test covers the core_ used in the slot too.
  if (!net_) return;
  net_->MsgNetOnConnect = [this](int fd) { core_->g.globalFd = fd; };
  net_->MsgNetOnConnectFailed = [](int) {};
}

int TestHost::connect(int max_frames, std::int64_t ms) {
  if (!net_) {
    ADD_FAILURE() << "connect: no logic attached to the test host";
    return -1;
  }
  int fd = net_->QMNetStart("127.0.0.1", server.gateway.port());
  if (fd <= 0) return -1;
  // A positive fd means only that the connect has begun; both ends must have the connection before
  // a test can use it.
  bool up = run_until(
      [&] {
        auto c = net_->connection(fd);
        return c && c->open && server.gateway.connections() > 0;
      },
      max_frames, ms);
  return up ? fd : -1;
}

bool TestHost::connected() const {
  return net_ && server.gateway.connections() > 0 && net_->connection_count() > 0;
}

std::vector<std::uint8_t> TestHost::bytes(int id, const devserver::Fields& fields) const {
  const Message* base = net_ ? net_->QMProtGetBase(id) : nullptr;
  if (!base) {
    ADD_FAILURE() << "no schema for message " << id;
    return {};
  }
  Message m(&base->schema());
  for (const auto& [name, value] : fields) m[name] = value;
  std::vector<std::uint8_t> out(1 << 16);
  wire::Error why = wire::Error::Ok;
  int n = wire::encode(out.data(), static_cast<int>(out.size()), m, &why);
  // On failure the result is empty, which deliver() takes as already reported and does not send.
  if (n <= 0) ADD_FAILURE() << "message " << id << " cannot be encoded: " << wire::error_name(why);
  out.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return out;
}

void TestHost::deliver_raw(const std::vector<std::uint8_t>& data) {
  if (!connected() && connect(100, 0) < 0) {
    ADD_FAILURE() << "deliver: the logic could not connect to the gateway";
    return;
  }
  // Read before sending, so earlier traffic does not count: with 900 bytes received and 40 to
  // deliver, the wait is for 940.
  const long long before = hh.sockets.bytes_received;
  const long long want = before + static_cast<long long>(data.size());
  if (!server.gateway.send_raw(0, data)) {
    ADD_FAILURE() << "the gateway holds no connection to send on";
    return;
  }
  bool read = run_until([&] { return hh.sockets.bytes_received >= want; }, 200, 0);
  if (!read) {
    ADD_FAILURE() << "the logic read " << (hh.sockets.bytes_received - before) << " of "
                  << data.size() << " bytes delivered";
  }
}

void TestHost::deliver(int id, const devserver::Fields& fields) {
  if (!net_) {
    ADD_FAILURE() << "deliver " << id << ": no logic attached to the test host";
    return;
  }
  const Message* base = net_->QMProtGetBase(id);
  if (!base) {
    ADD_FAILURE() << "deliver " << id << ": the logic declares no message " << id;
    return;
  }
  if (!net_->QMProtGetHandler(id)) {
    ADD_FAILURE() << "deliver " << id << ": the logic has no handler for message " << id;
    return;
  }
  const Schema& schema = base->schema();
  devserver::Fields declared;
  for (const auto& field : fields) {
    // An undeclared field fails the test but does not stop the delivery; the declared ones still
    // go out.
    if (schema.index_of(field.first) >= 0) {
      declared.push_back(field);
      continue;
    }
    std::string known;
    for (const FieldDecl& d : schema.fields()) known += (known.empty() ? "" : ", ") + d.name;
    ADD_FAILURE() << "deliver " << id << ": message " << id << " declares no field \""
                  << field.first << "\" (its fields: " << known << ")";
  }
  std::vector<std::uint8_t> data = bytes(id, declared);
  if (!data.empty()) deliver_raw(data);
}

void TestHost::settle() {
  // Loopback hands the bytes over at once; the rounds only cover what the kernel still holds.
  for (int k = 0; k < 50; ++k) {
    long long seen = 0;
    for (const Sent& r : server.gateway.received()) seen += r.length;
    int n = server.poll();
    // Done when a round brings nothing and the counts meet: 120 bytes cleared earlier plus 80
    // still listed match 200 sent. After 50 rounds it returns regardless.
    if (n == 0 && seen + seen_before_clear_ >= hh.sockets.bytes_sent) return;
    if (n == 0) wait_in_flight();
  }
}

const std::vector<Sent>& TestHost::sent() {
  settle();
  return server.gateway.received();
}

std::vector<Sent> TestHost::sent(int id) {
  std::vector<Sent> out;
  for (const Sent& r : sent()) {
    if (r.id == id) out.push_back(r);
  }
  return out;
}

std::vector<int> TestHost::sent_ids() {
  std::vector<int> out;
  for (const Sent& r : sent()) out.push_back(r.id);
  return out;
}

Sent TestHost::sent_one(int id, std::size_t k) {
  auto all = sent(id);
  if (k < all.size()) return all[k];
  ADD_FAILURE() << "message " << id << " #" << k << " was not sent";
  return {};
}

void TestHost::clear_sent() {
  // Without this, messages still on their way would turn up after the clear as if sent later.
  settle();
  // Added up before the gateway forgets them; settle() would otherwise wait for bytes that are no
  // longer listed.
  for (const Sent& r : server.gateway.received()) seen_before_clear_ += r.length;
  server.gateway.clear_received();
}

::testing::AssertionResult TestHost::received(int id, const devserver::Fields& fields) {
  std::string seen;
  for (const auto& r : sent()) {
    if (r.id == id) {
      // Starts true, so with no fields given any message of the id matches; fields not named are
      // not compared.
      bool all = true;
      for (const auto& [name, value] : fields) all = all && r.get(name) == value;
      if (all) return ::testing::AssertionSuccess();
    }
    seen += "\n  " + std::to_string(r.id) + " " + devserver::describe(r.fields);
  }
  return ::testing::AssertionFailure()
         << "no message " << id << " " << devserver::describe(fields)
         << "; the gateway received:" << (seen.empty() ? " nothing" : seen);
}

void TestHost::record_web() {
  // Keeps the kind and address alone. No answer follows a recorded request; the test gives one
  // with reply_web().
  hh.host.account.CQMLIRegister = [this](const std::string& kind, const std::string&,
                                         const std::string&, const std::string&,
                                         const std::string& address) {
    web_calls.push_back(WebCall{kind, address});
  };
}

const WebCall* TestHost::last_web(const std::string& kind) const {
  for (auto it = web_calls.rbegin(); it != web_calls.rend(); ++it) {
    // Points into web_calls, so a request recorded later may leave it dangling.
    if (it->kind == kind) return &*it;
  }
  return nullptr;
}

int TestHost::web_count(const std::string& kind) const {
  int n = 0;
  for (const auto& w : web_calls) n += w.kind == kind ? 1 : 0;
  return n;
}

void TestHost::reply_web(const std::string& kind, const std::string& body) {
  // Goes in through Entry::call, so a pending drop_next_web_reply() swallows this reply too.
  hh.call("QMHandleLogIn", {Value(body), Value(kind)});
}

bool TestHost::cut(int max_frames) {
  if (!net_) return false;
  server.gateway.close(0);
  // The clock moves here, unlike in deliver(): up to 1600 ms at the default 100 frames.
  bool seen = run_until([&] { return net_->connection_count() == 0; }, max_frames);
  if (!seen) ADD_FAILURE() << "cut: the logic still holds its connection";
  return seen;
}

}  // namespace qm::test
