/*
 * Tests the gateway over real loopback sockets, with client and server on the same thread. Nothing
 * moves on the gateway's side unless it is polled, so RawClient's next and closed, and the loops
 * in the tests, call wait in bounded rounds until the expected thing happens. Requests are made
 * with the wire functions, and results are read from the bytes that come back, the gateway's
 * record of received messages and its trace lines.
 */
#include "devserver/gateway.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "wire/codec.h"

namespace qm::devserver {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A bare client speaking the wire encoding by hand.
class RawClient {
 public:
  // Connecting does not need the gateway to be polled: the kernel completes the connection on the
  // listening socket, and the gateway accepts it at a later poll.
  explicit RawClient(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    ok_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~RawClient() { ::close(fd_); }
  bool ok() const { return ok_; }
  void send(const Bytes& b) {
    // A fatal assertion leaves only this function, so the calling test runs on after a failed
    // send.
    ASSERT_EQ(::send(fd_, b.data(), b.size(), 0), static_cast<long>(b.size()));
  }
  // Polls the gateway until a whole message arrives (bounded); false when none came.
  bool next(Gateway& g, wire::RawMessage& out) {
    // A round waits up to 1 ms in the gateway and 1 ms on the client's socket, so 200 rounds give
    // up after roughly 400 ms.
    for (int i = 0; i < 200; ++i) {
      g.wait(1);
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 1) > 0) {
        std::uint8_t buf[4096];
        ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) return false;
        // TCP keeps no message borders: a read may bring part of a message or several at once.
        // Bytes are gathered in in_, and what follows the first whole message stays there for the
        // next call.
        in_.insert(in_.end(), buf, buf + n);
      }
      // This runs even when no new bytes came, so a message left over from an earlier read is
      // still found.
      wire::Frame fr = wire::pick(in_.data(), static_cast<int>(in_.size()));
      if (fr.state == wire::Frame::State::Whole) {
        bool parsed = wire::parse(in_.data(), fr.length, out);
        // The frame is removed whether or not it parsed, so the next call starts at the following
        // message.
        in_.erase(in_.begin(), in_.begin() + fr.length);
        return parsed;
      }
    }
    return false;
  }
  // True once the gateway has closed the connection.
  bool closed(Gateway& g) {
    for (int i = 0; i < 200; ++i) {
      g.wait(1);
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 1) > 0) {
        std::uint8_t buf[256];
        // Zero is an orderly close and a negative value an error such as a reset; both count as
        // closed. Data that still arrives is read and dropped.
        if (::recv(fd_, buf, sizeof buf, 0) <= 0) return true;
      }
    }
    return false;
  }

 private:
  int fd_ = -1;
  bool ok_ = false;
  Bytes in_;
};

struct GatewayTest : ::testing::Test {
  Gateway g;
  // Names and default values of the two test messages; the position in the list does not have to
  // be the field's number on the wire.
  Schema ask{990400, {{"charId", -1}, {"name", ""}}};
  Schema answer{990401, {{"result", -1}, {"list", "empty"}}};
  std::vector<std::string> trace;

  void SetUp() override {
    // Port 0 lets the system pick a free port, so a test does not collide with another running
    // gateway.
    ASSERT_TRUE(g.listen(0));
    ASSERT_GT(g.port(), 0);
    // Just these two ids have a schema; any other id, such as 123456 in the last test, is kept
    // undecoded.
    g.use_schemas([this](int id) -> const Schema* {
      return id == ask.id() ? &ask : id == answer.id() ? &answer : nullptr;
    });
    g.trace = [this](const std::string& line) { trace.push_back(line); };
  }
  Bytes ask_bytes(int charId, const std::string& name) {
    Message m(&ask);
    m.set({{"charId", charId}, {"name", name}});
    Bytes b(256);
    // The buffer starts larger than needed and is cut to the length that encode returns.
    b.resize(static_cast<std::size_t>(wire::encode(b.data(), 256, m)));
    return b;
  }
};

TEST_F(GatewayTest, AnswersTheHeartbeatWithItsClock) {
  // A fixed clock makes the expected reply exact. No script is set in this test, so the answer
  // comes from the gateway's default one for 3400.
  g.clock = [] { return std::int64_t{1'700'000'000}; };
  RawClient c(g.port());
  ASSERT_TRUE(c.ok());
  c.send(wire::frame(3400, {}));
  wire::RawMessage reply;
  ASSERT_TRUE(c.next(g, reply));
  EXPECT_EQ(reply.id, 3401);
  ASSERT_EQ(reply.fields.size(), 1u);
  EXPECT_EQ(reply.fields[0].first, 3);  // systemtime
  EXPECT_EQ(reply.fields[0].second, Value(1'700'000'000));
  EXPECT_EQ(g.count(3400), 1);
}

TEST_F(GatewayTest, ScriptedReplyAndWhatArrivedByFieldName) {
  g.reply(ask.id(), answer.id(), {{"result", 0}, {"list", "1|2"}});
  RawClient c(g.port());
  c.send(ask_bytes(5, "名字"));
  wire::RawMessage reply;
  ASSERT_TRUE(c.next(g, reply));
  EXPECT_EQ(reply.id, answer.id());
  // The pointer refers to the gateway's own list of received messages, so it is read before
  // anything more arrives.
  const Received* r = g.last(ask.id());
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->decoded);
  EXPECT_EQ(r->i("charId"), 5);
  EXPECT_EQ(r->s("name"), "名字");
  bool traced = false;
  // The whole trace is searched for a matching part, so other lines and any text around the match
  // do not matter.
  for (const auto& l : trace)
    traced |= l.find("<- 990400 {charId=5, name=\"名字\"}") != std::string::npos;
  EXPECT_TRUE(traced);
}

// A client that sends its last message and hangs up at once: the message still arrives.
TEST_F(GatewayTest, AMessageSentJustBeforeTheClientClosesStillCounts) {
  {
    RawClient c(g.port());
    ASSERT_TRUE(c.ok());
    // The connection is accepted first, so that the message and the close both happen on a
    // connection the gateway already holds.
    for (int i = 0; i < 200 && g.connections() == 0; ++i) g.wait(1);
    c.send(ask_bytes(7, "最后"));
  }  // closed here, before the gateway has read a byte
  // Ends when the gateway has noticed the close; the checks below then show that it read the
  // waiting bytes before dropping the connection.
  for (int i = 0; i < 200 && g.connections() > 0; ++i) g.wait(1);
  EXPECT_EQ(g.connections(), 0);
  const Received* r = g.last(ask.id());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->i("charId"), 7);
}

TEST_F(GatewayTest, ServiceGetsWhatNoScriptTakes) {
  std::vector<int> served;
  g.serve([&](int conn, const Message& in) {
    served.push_back(in.id());
    // The result of send doubles as the service's "handled" answer. Sending charId back as the
    // result shows that the service got decoded fields.
    return g.send(conn, answer.id(), {{"result", in.i("charId")}});
  });
  RawClient c(g.port());
  c.send(ask_bytes(9, "x"));
  wire::RawMessage reply;
  ASSERT_TRUE(c.next(g, reply));
  EXPECT_EQ(served, std::vector<int>{ask.id()});
  c.send(wire::frame(3400, {}));  // the heartbeat's script wins over the service
  ASSERT_TRUE(c.next(g, reply));
  EXPECT_EQ(reply.id, 3401);
  // The count is still 1 after the heartbeat, which proves that the service was not called for a
  // message that has a script.
  EXPECT_EQ(served.size(), 1u);
}

TEST_F(GatewayTest, UnknownIdIsKeptRawAndABrokenStreamClosesTheConnection) {
  RawClient c(g.port());
  c.send(wire::frame(123456, std::vector<std::pair<std::uint16_t, Value>>{{7, "t"}}));
  // Waiting for the count instead of a reply is needed here, as nothing answers this id.
  for (int i = 0; i < 200 && g.count(123456) == 0; ++i) g.wait(1);
  const Received* r = g.last(123456);
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->decoded);
  // Without a schema the field goes by its wire number, so field 7 is looked up as "#7".
  EXPECT_EQ(r->s("#7"), "t");

  c.send(Bytes{2, 0, 0, 0, 0, 0});  // a length below the header
  // closed also polls the gateway, which is what lets it read the bad bytes and hang up before the
  // counters are checked.
  EXPECT_TRUE(c.closed(g));
  EXPECT_EQ(g.broken_streams, 1);
  EXPECT_EQ(g.connections(), 0);
}

}  // namespace
}  // namespace qm::devserver
