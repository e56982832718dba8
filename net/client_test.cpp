// The TCP client over real loopback sockets, against the local test server's gateway.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "testsupport/core_rig.h"
#include "wire/codec.h"

namespace qm {
namespace {

constexpr int kNote = 990100;  // a message with a number and a text
// Declared in SetUp but never given a handler there, so a test can tell "decoded" apart from
// "handled".
constexpr int kNoHandler = 990101;

using Bytes = std::vector<std::uint8_t>;

// Joining messages before one send_raw lets a test choose where message ends fall in the byte
// stream, rather than sending each on its own.
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// GoogleTest builds a new fixture for each TEST_F, so every test starts with its own world, one
// fresh connection and an empty handled list.
struct NetClient : ::testing::Test {
  test::CoreWorld w;
  int fd = -1;
  std::vector<std::int64_t> handled;  // the n of every kNote handled, in order

  // The ids are declared and the handler set before the connection is made, so no byte can arrive
  // ahead of them. A fatal failure here keeps the test body from running with a bad fd.
  void SetUp() override {
    w.L.net.QMProtInclude("testNotes",
                          {{kNote, {{"n", -1}, {"text", ""}}}, {kNoHandler, {{"n", -1}}}});
    w.L.net.QMProtRegHandler(kNote, [this](int, Message& m) { handled.push_back(m.i("n")); });
    w.use_plain_connect_slots();
    fd = w.connect();
    ASSERT_GT(fd, 0);
    // Later tests call send without an fd and then look at connection(fd); this equality is what
    // ties the two together.
    ASSERT_EQ(w.L.g.globalFd, fd);
  }
  Bytes note(int n, const std::string& text = "") {
    return w.bytes(kNote, {{"n", n}, {"text", text}});
  }
  // Reads through the connection without a check, so call it while the connection still exists;
  // dropped() is the test for that.
  int recv_buffered() { return w.L.net.connection(fd)->recvBufferLength; }
  bool dropped() { return !w.L.net.connection(fd).has_value(); }
};

TEST_F(NetClient, TwoWholeMessagesAndHalfAThirdInOneRead) {
  Bytes third = note(3, "third");
  Bytes half(third.begin(), third.begin() + static_cast<long>(third.size() / 2));
  // Starts where half ends, so the two pieces join without gap or overlap. With an odd size the
  // division rounds down and the extra byte goes here.
  Bytes rest(third.begin() + static_cast<long>(half.size()), third.end());
  ASSERT_TRUE(w.gateway().send_raw(0, cat({note(1), note(2), half})));
  // Waiting for both conditions makes the test independent of how TCP cuts the stream. The second
  // one shows that the two finished messages have left the receive buffer and just the half is
  // kept.
  ASSERT_TRUE(w.run_until(
      [&] { return handled.size() == 2 && recv_buffered() == static_cast<int>(half.size()); }));
  EXPECT_EQ(handled, (std::vector<std::int64_t>{1, 2}));

  ASSERT_TRUE(w.gateway().send_raw(0, rest));
  ASSERT_TRUE(w.run_until([&] { return handled.size() == 3; }));
  EXPECT_EQ(handled.back(), 3);
  EXPECT_EQ(w.L.net.QMProtGet(kNote)->s("text"), "third");
  EXPECT_EQ(recv_buffered(), 0);
}

TEST_F(NetClient, MessageSplitOverTwoReads) {
  Bytes m = note(7, "split");
  ASSERT_TRUE(w.gateway().send_raw(0, Bytes(m.begin(), m.begin() + 5)));
  ASSERT_TRUE(w.run_until([&] { return recv_buffered() == 5; }));
  // Frames without new bytes must not make the client take the five it holds for a message.
  for (int i = 0; i < 3; ++i) w.frame();
  EXPECT_TRUE(handled.empty());

  ASSERT_TRUE(w.gateway().send_raw(0, Bytes(m.begin() + 5, m.end())));
  ASSERT_TRUE(w.run_until([&] { return !handled.empty(); }));
  // Had the finished message stayed in the buffer, these extra frames would handle it again and 7
  // would stand twice in the list.
  for (int i = 0; i < 3; ++i) w.frame();
  EXPECT_EQ(handled, std::vector<std::int64_t>{7});
}

TEST_F(NetClient, PartialSendLeavesTheRestFirstInLine) {
  std::string long_text(280, 'x');
  // The host's socket now takes at most 100 bytes of a write. The text of 280 makes the message
  // longer than twice that, so a rest is certain to remain.
  w.hh.sockets.send_cap = 100;
  Message& m = *w.L.net.QMProtGet(kNote);
  m["n"] = 1;
  m["text"] = long_text;
  int written = w.L.net.QMNetSendProt(fd, m);
  ASSERT_GT(written, 200);
  auto c = w.L.net.connection(fd);
  // The return value is the size of the whole message, not of the part that went out: for 300
  // written, 200 would still be queued.
  EXPECT_EQ(c->sendBufferLength, written - 100);
  EXPECT_TRUE(c->unsent);

  // Sent meanwhile: queued behind the rest of the first, never before it.
  w.hh.sockets.send_cap = 0;
  w.L.net.send(kNote, {{"n", 2}, {"text", "short"}});
  EXPECT_EQ(w.L.net.connection(fd)->sendBufferLength,
            written - 100 + static_cast<int>(note(2, "short").size()));

  // Reset removes the limit, while the 0 above was a limit that let nothing through. The frames of
  // run_until then flush the queue.
  w.hh.sockets.send_cap.reset();
  ASSERT_TRUE(w.run_until([&] { return w.gateway().count(kNote) == 2; }));
  const auto& got = w.gateway().received();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].i("n"), 1);
  EXPECT_EQ(got[0].s("text"), long_text);
  EXPECT_EQ(got[1].i("n"), 2);
  EXPECT_FALSE(w.L.net.connection(fd)->unsent);
  EXPECT_EQ(w.L.net.connection(fd)->sendBufferLength, 0);
}

TEST_F(NetClient, WithTheHostLogOffASendBuildsNoDebugLine) {
  int lines = 0;
  w.hh.host.CQMLogDebug = [&](const std::string&) { ++lines; };
  w.hh.log_off = true;
  // The positive result proves that the message was really sent, so a count of zero lines cannot
  // come from a send that stopped early.
  ASSERT_GT(w.L.net.send(kNote, {{"n", 1}}), 0);
  EXPECT_EQ(lines, 0);
  w.hh.log_off = false;
  ASSERT_GT(w.L.net.send(kNote, {{"n", 2}}), 0);
  EXPECT_GT(lines, 0) << "the same send logs while the log is on";
}

TEST_F(NetClient, SendOnAConnectionStillPendingIsLoggedAndDropped) {
  int pending = w.L.net.QMNetStart("127.0.0.1", w.gateway().port());
  ASSERT_GT(pending, 0);
  // No frame has run since QMNetStart, so the connection has its fd and record but is not open
  // yet.
  ASSERT_FALSE(w.L.net.connection(pending)->open);
  Message& m = *w.L.net.QMProtGet(kNote);
  EXPECT_EQ(w.L.net.QMNetSendProt(pending, m), 0);
  EXPECT_TRUE(w.hh.logged("不存在接收和发送队列中"));
  EXPECT_TRUE(w.hh.logged("【Warning】消息未发送 protId:990100"));
  EXPECT_EQ(w.L.net.connection(pending)->sendBufferLength, 0);
  // A message that never left must not set the watchdog's send time.
  EXPECT_FALSE(w.L.net.watchdog().send_time.has_value());
}

TEST_F(NetClient, MessageTheEncoderCannotPlaceIsLoggedAndNothingIsArmed) {
  EXPECT_EQ(w.L.net.send(kNote, {{"text", std::string(5000, 'y')}}), 0);
  EXPECT_TRUE(w.hh.logged("【Warning】消息未发送 protId:990100 无法编码"));
  // The encoder fails as a whole: no first part of the message is left in the send buffer, where
  // it would spoil the stream for the next one.
  EXPECT_EQ(w.L.net.connection(fd)->sendBufferLength, 0);
  EXPECT_FALSE(w.L.net.watchdog().send_time.has_value());
  EXPECT_EQ(w.L.net.send(424242), 0) << "an undeclared id";
  EXPECT_TRUE(w.hh.logged("【Warning】消息未发送 protId:424242 未声明"));
}

TEST_F(NetClient, UnknownIdAndMissingHandlerDoNotStopTheNextMessage) {
  // Built from raw field numbers, because an id that is not declared has no field names to go by.
  Bytes unknown = wire::frame(990999, std::vector<std::pair<std::uint16_t, Value>>{{2, 1}});
  ASSERT_TRUE(w.gateway().send_raw(0, cat({unknown, w.bytes(kNoHandler, {{"n", 41}}), note(5)})));
  // The good message is last in the stream, so once it is handled the two before it have been
  // dealt with as well.
  ASSERT_TRUE(w.run_until([&] { return !handled.empty(); }));
  EXPECT_TRUE(w.hh.logged("有未注册的协议,protId是:990999"));
  EXPECT_TRUE(w.hh.logged("***prot is NULL"));
  EXPECT_EQ(w.L.net.QMProtGet(kNoHandler)->i("n"), 41) << "decoded without a handler";
  EXPECT_EQ(handled, std::vector<std::int64_t>{5});
  EXPECT_FALSE(dropped());
}

// Ids that share the network's memory of recent kinds, interleaved, and an id that first
// arrives before it is declared: each reaches its own record and handler.
TEST_F(NetClient, MessagesOfKindsInTurnReachTheirOwnHandlers) {
  constexpr int kOther = kNote + 4, kLate = kNote + 8;
  w.L.net.QMProtInclude("testOthers", {{kOther, {{"n", -1}}}});
  std::vector<std::int64_t> others, late;
  w.L.net.QMProtRegHandler(kOther, [&](int, Message& m) { others.push_back(m.i("n")); });
  const Bytes early = wire::frame(kLate, std::vector<std::pair<std::uint16_t, Value>>{{2, 7}});
  ASSERT_TRUE(w.gateway().send_raw(0, cat({note(1), w.bytes(kOther, {{"n", 10}}), early, note(2),
                                           w.bytes(kOther, {{"n", 11}})})));
  ASSERT_TRUE(w.run_until([&] { return handled.size() == 2 && others.size() == 2; }));
  EXPECT_EQ(handled, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(others, (std::vector<std::int64_t>{10, 11}));
  EXPECT_TRUE(w.hh.logged("有未注册的协议,protId是:" + std::to_string(kLate)));

  w.L.net.QMProtInclude("testLate", {{kLate, {{"n", -1}}}});
  w.L.net.QMProtRegHandler(kLate, [&](int, Message& m) { late.push_back(m.i("n")); });
  ASSERT_TRUE(w.gateway().send_raw(0, cat({w.bytes(kLate, {{"n", 8}}), note(3)})));
  ASSERT_TRUE(w.run_until([&] { return handled.size() == 3; }));
  // Just the 8 sent after the declaration arrives. The early message with 7 was dropped when it
  // was read, not kept until its id became known.
  EXPECT_EQ(late, std::vector<std::int64_t>{8});
}

// What the peer may send that is not a message: the client never overflows, hangs or crashes;
// it drops what it cannot read, and takes the failure path when the stream cannot go on.
TEST_F(NetClient, OversizedMessageFailsOnceTheBufferIsFullWhenItsLengthIsNotKnownEarlier) {
  // The original function is taken out first and captured by value, so the replacement can still
  // call it after the slot is overwritten.
  auto real = w.hh.host.CQMPickBufferInfo.fn();
  w.hh.host.CQMPickBufferInfo = [real](HostAddr a, int n) {
    PickInfo p = real(a, n);
    p.needed = 0;  // a picker that only tells whole messages
    return p;
  };
  Bytes big = {0x88, 0x13, 0x10, 0x1C, 0x0F, 0};  // 5000 bytes announced
  // The length stands low byte first: 0x13 * 256 + 0x88 = 5000. With 3000 zeros after the six
  // bytes, 3006 have arrived, which still fit the buffer; the 2000 sent below take it past its
  // end.
  ASSERT_TRUE(w.gateway().send_raw(0, cat({big, Bytes(3000, 0)})));
  for (int i = 0; i < 5; ++i) w.frame();
  ASSERT_FALSE(dropped()) << "waits while the message may still fit";
  ASSERT_TRUE(w.gateway().send_raw(0, Bytes(2000, 0)));
  ASSERT_TRUE(w.run_until([&] { return dropped(); }));
  EXPECT_EQ(w.hh.reconnect_boxes, 1);
  EXPECT_TRUE(w.hh.logged("超过接收缓冲区"));
}

// Each case runs in a world of its own, as a broken stream ends the connection. A good message
// follows the bad bytes at once: it must be handled if the stream survives and must not be if it
// breaks.
TEST(NetClientMalformed, PeerInputThatIsNotAMessage) {
  struct Case {
    const char* what;
    std::function<Bytes(test::CoreWorld&)> bytes;
    bool stream_broken;  // the connection is dropped and the reconnect box opens
  };
  auto header = [](std::uint16_t length) {
    return Bytes{static_cast<std::uint8_t>(length),
                 static_cast<std::uint8_t>(length >> 8),
                 0x10,
                 0x1C,
                 0x0F,
                 0};
  };
  // What decides stream_broken is whether the end of the bad message can be found. With an
  // unusable length the next message has no known start; with a good length and bad contents, the
  // client can skip to the next one.
  const Case cases[] = {
      {"length smaller than its header", [&](test::CoreWorld&) { return header(3); }, true},
      {"zero length", [&](test::CoreWorld&) { return header(0); }, true},
      {"length beyond the receive buffer",
       [&](test::CoreWorld&) {
         // Only 206 bytes of the 5000 announced come before the good message, so the client has to
         // fail on the length alone, without waiting for the buffer to fill.
         return cat({header(5000), Bytes(200, 0)});
       },
       true},
      {"whole message longer than the receive buffer",
       [&](test::CoreWorld&) {
         return wire::frame(
             kNote, std::vector<std::pair<std::uint16_t, Value>>{{3, std::string(6000, 'z')}});
       },
       true},
      {"text bytes from another protocol",
       [&](test::CoreWorld&) {
         // Read as a length, the first two letters give 0x45 * 256 + 0x47 = 17735, more than the
         // buffer holds.
         std::string t = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
         return Bytes(t.begin(), t.end());
       },
       true},
      {"field number the schema lacks",
       [&](test::CoreWorld&) {
         return wire::frame(kNote, std::vector<std::pair<std::uint16_t, Value>>{{2, 9}, {99, 1}});
       },
       false},
      {"field running past the message",
       [&](test::CoreWorld& w) {
         Bytes b = w.bytes(kNote, {{"n", 9}, {"text", "abc"}});
         // The three letters of "abc" end the message and their count stands in the two bytes
         // before them, hence size - 5. The count now claims 255 bytes where 3 are left.
         b[b.size() - 5] = 0xFF;  // the text's byte count
         return b;
       },
       false},
      {"unknown id", [&](test::CoreWorld&) { return wire::frame(987654, {}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::CoreWorld w;
    std::vector<std::int64_t> handled;
    w.L.net.QMProtInclude("testNotes", {{kNote, {{"n", -1}, {"text", ""}}}});
    w.L.net.QMProtRegHandler(kNote, [&](int, Message& m) { handled.push_back(m.i("n")); });
    w.use_plain_connect_slots();
    int fd = w.connect();
    ASSERT_GT(fd, 0);
    Bytes good = w.bytes(kNote, {{"n", 1}});
    ASSERT_TRUE(w.gateway().send_raw(0, cat({c.bytes(w), good})));
    if (c.stream_broken) {
      ASSERT_TRUE(w.run_until([&] { return !w.L.net.connection(fd).has_value(); }));
      EXPECT_EQ(w.hh.reconnect_boxes, 1);
      EXPECT_TRUE(handled.empty());
      EXPECT_EQ(w.L.net.QMProtGet(kNote)->i("n"), -1) << "nothing of it reached the record";
      // Further frames after the drop must not open a second reconnect box.
      for (int i = 0; i < 5; ++i) w.frame();
      EXPECT_EQ(w.hh.reconnect_boxes, 1);
    } else {
      ASSERT_TRUE(w.run_until([&] { return !handled.empty(); }));
      EXPECT_EQ(handled, std::vector<std::int64_t>{1}) << "the broken one was dropped";
      EXPECT_TRUE(w.L.net.connection(fd).has_value());
      EXPECT_EQ(w.hh.reconnect_boxes, 0);
    }
  }
}

TEST(NetClientConnect, RefusedConnectCallsTheFailureSlotOnceAndLeavesNoRecord) {
  test::CoreWorld w;
  // A port nobody listens on: bind one, note it, close it.
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  // The port in the zeroed address is 0, which asks the system for a free one; getsockname then
  // reads back which it chose.
  ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&a), &len), 0);
  int port = ntohs(a.sin_port);
  ::close(probe);

  struct Case {
    const char* what;
    bool fail_at_once;  // the host's connect itself fails
  };
  // Both cases share one world, so the second also depends on the first having left no record
  // behind.
  for (Case c : {Case{"refused by the peer", false}, Case{"refused by the host", true}}) {
    SCOPED_TRACE(c.what);
    int failed = 0, connected = 0;
    w.L.net.MsgNetOnConnect = [&](int) { ++connected; };
    w.L.net.MsgNetOnConnectFailed = [&](int) { ++failed; };
    w.hh.sockets.fail_next_connect = c.fail_at_once;
    int fd = w.L.net.QMNetStart("127.0.0.1", port);
    ASSERT_TRUE(w.run_until([&] { return failed > 0; }));
    // A few frames more, so that a second call of the failure slot would be counted.
    for (int i = 0; i < 5; ++i) w.frame();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(connected, 0);
    EXPECT_FALSE(w.L.net.connection(fd).has_value());
    EXPECT_EQ(w.L.net.connection_count(), 0u);
  }
}

TEST(NetClientConnect, ConnectTheHostNeverAnswersIsGivenUpAfterTheTimeout) {
  test::CoreWorld w;
  int failed = 0;
  w.L.net.MsgNetOnConnectFailed = [&](int) { ++failed; };
  // The gateway is listening, but the host reports no result for the connect, so time is the one
  // thing that can end it.
  w.hh.host.CQMNetCheckEventConnect = [](int) { return 0; };
  int fd = w.L.net.QMNetStart("127.0.0.1", w.gateway().port());
  ASSERT_GT(fd, 0);
  // The two frames add up to exactly the timeout: 100 short of it the connection still stands, and
  // on reaching it, not after, it is given up.
  w.frame(Net::QMNetConnectTimeout() - 100);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(w.L.net.connection(fd).has_value());
  w.frame(100);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(w.L.net.connection(fd).has_value());
  EXPECT_TRUE(w.hh.logged("【Warning】连接超时"));
}

TEST(NetClientConnect, NoSocketFromTheHost) {
  test::CoreWorld w;
  // Without a socket there is nothing to wait for: QMNetStart itself returns -1, and no connection
  // is recorded.
  w.hh.host.CQMClientSockCreate = [] { return -1; };
  EXPECT_EQ(w.L.net.QMNetStart("127.0.0.1", 1), -1);
  EXPECT_TRUE(w.hh.logged("创建select的客户端失败"));
  EXPECT_EQ(w.L.net.connection_count(), 0u);
}

}  // namespace
}  // namespace qm
