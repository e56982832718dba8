// The local test server's fault switches, seen from the logic in the headless host over
// loopback: the failure paths they open and what the host shows and logs.
#include "devserver/faults.h"

#include <gtest/gtest.h>

#include "headless/headless_host.h"
#include "host/ops_account.h"
#include "testsupport/world.h"

namespace qm::devserver {
namespace {

// Ids made up for these tests. SetUp must declare them to the client's network layer before they
// can be sent.
constexpr int kAsk = 990400;
constexpr int kAnswer = 990401;

// Each test starts with one open connection and a gateway that would answer kAsk at once, so a
// missing answer comes from the fault.
struct Faults : ::testing::Test {
  test::World w;
  int fd = -1;
  void SetUp() override {
    w.L.net.QMProtInclude("testFault", {{kAsk, {}}, {kAnswer, {{"result", -1}}}});
    w.use_plain_connect_slots();
    fd = w.connect();
    ASSERT_GT(fd, 0);
    w.gateway().reply(kAsk, kAnswer, {{"result", 0}});
  }
  std::optional<std::string> fault(const std::string& c) {
    // Passes no web service, so only the gateway faults can be carried out here. An empty result
    // means success, which is why the tests assert false on it.
    return apply_fault(w.gateway(), nullptr, c);
  }
};

TEST_F(Faults, DropCutsTheConnectionAndTheHostShowsItsReconnectBox) {
  ASSERT_FALSE(fault("drop"));
  // The client learns of the cut only while the world runs, so the test waits for the box.
  ASSERT_TRUE(w.run_until([&] { return w.hh.reconnect_box.has_value(); }));
  EXPECT_TRUE(w.hh.logged("connection lost: closed by the server"));
  EXPECT_TRUE(w.hh.logged("127.0.0.1:" + std::to_string(w.gateway().port())));
  std::string dump = w.hh.screen.dump();
  EXPECT_NE(dump.find("host reconnect-box text=\"与服务器的连接已断开\""), std::string::npos)
      << dump;
  // A request afterwards is not sent, and the log says so at the network level.
  w.L.net.send(kAsk);
  EXPECT_TRUE(w.hh.logged("【Warning】") || w.hh.logged("【网络】not sent"));
  // Answering the box asks the owner of the logic for a fresh start, with the login kept.
  EXPECT_TRUE(w.hh.answer_reconnect_box());
  EXPECT_TRUE(w.hh.restart_pending);
  EXPECT_TRUE(w.hh.reconnect_flag);
  // The box can be answered once; the second try finds none.
  EXPECT_FALSE(w.hh.answer_reconnect_box());
}

TEST_F(Faults, ASilentGatewayLeadsToTheSlowIndicatorThenTheBox) {
  ASSERT_FALSE(fault("silent on"));
  // The device clock is moved by hand, so the test needs no real waiting. After 4 seconds only the
  // slow indicator shows, and after 16 the reconnect box does.
  std::int64_t s = w.hh.device_seconds;
  ASSERT_GT(w.L.net.send(kAsk), 0);
  // Makes sure the gateway has received the request, so that the silence is the fault's doing and
  // not a message still on its way.
  ASSERT_TRUE(w.run_until([&] { return w.gateway().count(kAsk) == 1; }));
  w.hh.device_seconds = s + 4;
  w.frame(0);
  EXPECT_NE(w.hh.screen.first_by_picture("public_delay_box.png"), 0);
  EXPECT_FALSE(w.hh.reconnect_box);
  w.hh.device_seconds = s + 16;
  w.frame(0);
  EXPECT_TRUE(w.hh.reconnect_box);
  EXPECT_TRUE(w.L.g.globalFd > 0);  // the connection itself stayed up
  ASSERT_FALSE(fault("silent off"));
}

TEST_F(Faults, ARefusingGatewayFailsTheConnectAndListensAgainAfter) {
  ASSERT_FALSE(fault("refuse on"));
  EXPECT_TRUE(w.gateway().refusing());
  int again = w.L.net.QMNetStart("127.0.0.1", w.gateway().port());
  // The result of the wait is not checked here, because the log test below fails with a clearer
  // message.
  w.run_until([&] { return w.hh.logged("connect failed"); }, 50);
  EXPECT_TRUE(w.hh.logged("127.0.0.1:" + std::to_string(w.gateway().port()) + " connect failed"))
      << again;
  ASSERT_FALSE(fault("refuse off"));
  int fd2 = w.L.net.QMNetStart("127.0.0.1", w.gateway().port());
  // Two, because the connection from SetUp lived through the refusal and the new one is added to
  // it.
  ASSERT_TRUE(w.run_until([&] { return w.gateway().connections() == 2; })) << fd2;
}

TEST(FaultCommands, RefuseWhatTheyCannotDo) {
  Gateway g;
  ASSERT_TRUE(g.listen(0));
  // Refused with no connection and no web service: some for their wording, others only because
  // there is nothing to act on. "web-error on" is carried out further down, once a service is
  // passed.
  for (const char* bad :
       {"drop", "silent maybe", "web-slow 10", "web-error on", "web-slow", "drop now", "refuse"}) {
    EXPECT_TRUE(apply_fault(g, nullptr, bad)) << bad;
  }
  EXPECT_TRUE(is_fault_command("web-slow 5"));
  EXPECT_FALSE(is_fault_command("level 3"));
  AccountBook book;
  AccountWebService web(book, "k");
  EXPECT_FALSE(apply_fault(g, &web, "web-slow 250"));
  EXPECT_EQ(web.delay_ms.load(), 250);
  EXPECT_TRUE(apply_fault(g, &web, "web-slow -1"));
  EXPECT_FALSE(apply_fault(g, &web, "web-error on"));
  EXPECT_EQ(web.error_status.load(), 500);
}

// The account web service's faults reach the host as failed requests.
TEST(FaultCommands, AnErroringAccountServiceFailsTheRequest) {
  AccountBook book;
  AccountWebService web(book, "k");
  ASSERT_GT(web.start(), 0);
  Gateway g;
  // Set before the first request goes out, so that request meets the error.
  ASSERT_FALSE(apply_fault(g, &web, "web-error on"));
  headless::HeadlessHost hh;
  hh.host.account.CQMLIRegister(
      "login", "", "", "", "http://127.0.0.1:" + std::to_string(web.port()) + "/login?account=x");
  // The number of rounds is bounded, so a request that never ends fails the test instead of
  // hanging it.
  for (int i = 0; i < 200 && hh.web.pending() > 0; ++i) hh.web.wait(10);
  EXPECT_EQ(hh.web.failed, 1);
  EXPECT_TRUE(hh.logged("账号请求失败:login HTTP 500"));
  // The error has to go off first, or the delayed request would fail as well. The second half
  // shows that a late answer is still delivered.
  ASSERT_FALSE(apply_fault(g, &web, "web-error off"));
  ASSERT_FALSE(apply_fault(g, &web, "web-slow 150"));
  hh.host.account.CQMLIRegister(
      "login", "", "", "", "http://127.0.0.1:" + std::to_string(web.port()) + "/login?account=x");
  for (int i = 0; i < 200 && hh.web.pending() > 0; ++i) hh.web.wait(10);
  EXPECT_EQ(hh.web.delivered, 1);
}

}  // namespace
}  // namespace qm::devserver
