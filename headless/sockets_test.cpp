/*
 * Drives the socket operations through the host's own function slots against a gateway on the
 * loopback address. Waiting is done in loops that alternate a check with peer.wait(1) and give up
 * after 200 rounds, so a lost event fails an expectation instead of hanging the run. The cases
 * cover bytes both ways, the recording, both kinds of close, capped sends and failed connects.
 */
#include "headless/sockets.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "devserver/gateway.h"
#include "headless/headless_host.h"

namespace qm::headless {
namespace {

struct SocketsTest : ::testing::Test {
  HeadlessHost hh;
  devserver::Gateway peer;
  Host& h = hh.host;

  void SetUp() override { ASSERT_TRUE(peer.listen(0)); }
  // A connected socket id.
  int connected() {
    // Read before connecting, so that the last loop can tell this connection's arrival at the peer
    // from an earlier one.
    int before = peer.latest();
    int id = h.CQMClientSockConnect(h.CQMClientSockCreate(), "127.0.0.1", peer.port());
    EXPECT_GT(id, 0);
    for (int i = 0; i < 200 && h.CQMNetCheckEventConnect(id) == 0; ++i) peer.wait(1);
    EXPECT_EQ(h.CQMNetCheckEventConnect(id), 1);
    for (int i = 0; i < 200 && peer.latest() == before; ++i) peer.wait(1);
    return id;
  }
  // Gives the last event seen: 1 readable, -1 error, 0 when all the rounds passed with nothing.
  int wait_readable(int id) {
    int ev = 0;
    for (int i = 0; i < 200 && (ev = h.CQMNetCheckEventRecv(id)) == 0; ++i) peer.wait(1);
    return ev;
  }
};

TEST_F(SocketsTest, BytesBothWays) {
  int id = connected();
  // The type is stored low byte first: 0x48, 0x0D is 0x0D48, which is 3400.
  std::vector<std::uint8_t> out = {6, 0, 0x48, 0x0D, 0, 0};  // a message 3400 without fields
  EXPECT_EQ(h.CQMSocketSend(id, out.data(), 6), 6);
  for (int i = 0; i < 200 && peer.count(3400) == 0; ++i) peer.wait(1);
  ASSERT_EQ(peer.count(3400), 1);
  ASSERT_EQ(wait_readable(id), 1);  // the heartbeat reply
  std::vector<std::uint8_t> in(4096);
  EXPECT_GT(h.CQMSocketRecv(id, in.data(), 4096), 0);
  EXPECT_EQ(hh.sockets.last_read_fd(), id);
}

// The main program's --record: what the logic reads is written out as it came, byte for byte.
TEST_F(SocketsTest, RecordingKeepsEveryByteReceivedInOrder) {
  std::ostringstream recording;
  hh.sockets.record = &recording;
  int id = connected();
  std::vector<std::uint8_t> heartbeat = {6, 0, 0x48, 0x0D, 0, 0};
  std::string got;
  // Two rounds show that a later read is appended to the recording and does not replace the first.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(h.CQMSocketSend(id, heartbeat.data(), 6), 6);
    std::vector<std::uint8_t> in(4096);
    int n = 0;
    for (int i = 0; i < 200 && n <= 0; ++i) {
      if (wait_readable(id) == 1) n = h.CQMSocketRecv(id, in.data(), 4096);
    }
    ASSERT_GT(n, 0);
    got.append(reinterpret_cast<const char*>(in.data()), static_cast<std::size_t>(n));
  }
  EXPECT_EQ(recording.str(), got);
  EXPECT_EQ(static_cast<long long>(got.size()), hh.sockets.bytes_received);
}

TEST_F(SocketsTest, ClosedByTheLogicIsQuietClosedByThePeerIsAnError) {
  int mine = connected();
  h.CQMSocketClose(mine);
  EXPECT_EQ(h.CQMNetCheckEventRecv(mine), 0);
  EXPECT_FALSE(hh.sockets.is_open(mine));

  int theirs = connected();
  peer.close();
  peer.poll();
  // The peer's close first shows as readable; only the read that follows finds the end and marks
  // the socket failed, after which the check answers -1 as well.
  ASSERT_EQ(wait_readable(theirs), 1);
  std::vector<std::uint8_t> in(64);
  EXPECT_EQ(h.CQMSocketRecv(theirs, in.data(), 64), -1);
  EXPECT_EQ(h.CQMNetCheckEventRecv(theirs), -1);
  EXPECT_NE(theirs, mine) << "socket ids are not handed out twice";
  EXPECT_EQ(h.CQMNetCheckEventRecv(999), -1) << "an id the host never gave";
}

TEST_F(SocketsTest, SendCapTakesPartOfASend) {
  int id = connected();
  hh.sockets.send_cap = 2;
  std::vector<std::uint8_t> out(10, 0);
  EXPECT_EQ(h.CQMSocketSend(id, out.data(), 10), 2);
  // A cap of 0 gives 0, not -1: a full socket is no broken one.
  hh.sockets.send_cap = 0;
  EXPECT_EQ(h.CQMSocketSend(id, out.data(), 10), 0);
}

TEST_F(SocketsTest, ConnectFailures) {
  // The switch wins over an address that would accept. It is used up by that connect, so the
  // second failure comes from the name alone; names under .invalid are reserved and never resolve.
  hh.sockets.fail_next_connect = true;
  int id = h.CQMClientSockCreate();
  EXPECT_EQ(h.CQMClientSockConnect(id, "127.0.0.1", peer.port()), -1);
  EXPECT_EQ(h.CQMNetCheckEventConnect(id), -1);
  int bad = h.CQMClientSockCreate();
  EXPECT_EQ(h.CQMClientSockConnect(bad, "no-such-host.invalid", 80), -1);
}

}  // namespace
}  // namespace qm::headless
