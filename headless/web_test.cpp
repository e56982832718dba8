/*
 * Checks the digests, the signature and the account requests through the host's own operations.
 * The request tests run real HTTP against a server thread or a bare socket on loopback, with a
 * fixture that joins a host to a logic and gathers the replies. A test starts its requests, lets
 * settle() run frames until none is pending, and then compares replies, counts and log lines. The
 * time-out test moves the host's clock by hand instead.
 */
#include "headless/web.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "headless/headless_host.h"
#include "host/ops_account.h"
#include "runtime/logic.h"

namespace qm::headless {
namespace {

TEST(Digests, KnownVectors) {
  EXPECT_EQ(md5_hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5_hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // RFC 4231, test case 2.
  EXPECT_EQ(hmac_sha256_hex("Jefe", "what do ya want for nothing?"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

// The key is read at each call, so changing it takes effect on the next signature. The last check
// ties the result to the plain HMAC under the first key.
TEST(Signature, KeyedByTheDeploymentSetting) {
  HeadlessHost hh;
  EXPECT_EQ(hh.host.account.CQMgameEncryption("abc"), "");  // no key, no signature
  hh.web.set_signing_key("k1");
  std::string a = hh.host.account.CQMgameEncryption("abc");
  hh.web.set_signing_key("k2");
  EXPECT_NE(a, hh.host.account.CQMgameEncryption("abc"));
  EXPECT_EQ(a, hmac_sha256_hex("k1", "abc"));
}

// A small web service on loopback that the tests point requests at.
struct Service {
  httplib::Server srv;
  int port = 0;
  std::thread thread;
  Service() {
    srv.Get("/login", [](const httplib::Request& req, httplib::Response& res) {
      // The parameter comes back decoded, so a request for "a%20b" is answered with "a b".
      res.set_content("result=0;account=" + req.get_param_value("account"), "text/plain");
    });
    srv.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'x'), "text/plain");
    });
    srv.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    srv.set_keep_alive_max_count(1);  // so that stopping does not wait on an idle connection
    // Bound before the thread starts, so the port is known to url() as soon as the constructor
    // ends.
    port = srv.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { srv.listen_after_bind(); });
    // Waits, with a bound, until the server runs, so that neither a request nor stop() comes ahead
    // of it.
    for (int i = 0; i < 100000 && !srv.is_running(); ++i) std::this_thread::yield();
  }
  ~Service() {
    // Stopping makes the listening call return; without it the join would wait for good.
    srv.stop();
    thread.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
};

// The host is declared before the logic because the logic is built on it, and so it also outlives
// the logic.
struct HttpFixture : ::testing::Test {
  HeadlessHost hh;
  Logic L{hh.host};
  std::vector<std::pair<std::string, std::string>> replies;  // body, kind
  HttpFixture() {
    hh.attach(&L);
    L.start();
    L.handlers.add("QMHandleLogIn", [this](std::string body, std::string kind) {
      replies.emplace_back(body, kind);
    });
  }
  // Frames until nothing is pending, with a bound on the wait.
  void settle() {
    // At most 500 rounds of up to 10 ms waiting each, about five seconds, so a stuck transfer
    // fails the test's checks instead of hanging it.
    for (int i = 0; i < 500 && hh.web.pending() > 0; ++i) {
      hh.web.wait(10);
      hh.frame();
    }
    hh.frame();
  }
};

TEST_F(HttpFixture, RepliesArriveBetweenFramesWithTheirKind) {
  Service svc;
  hh.host.account.CQMLIRegister("login", "n", "p", "e", svc.url("/login?account=a%20b"));
  hh.host.account.CQMLIRegister("register", "n", "p", "e", svc.url("/login?account=c"));
  EXPECT_TRUE(replies.empty());  // nothing is delivered inside the request
  EXPECT_EQ(hh.web.pending(), 2);
  settle();
  ASSERT_EQ(replies.size(), 2u);
  // The two transfers run side by side and may finish in either order; sorting by body makes the
  // comparison fixed.
  std::sort(replies.begin(), replies.end());
  EXPECT_EQ(replies[0], (std::pair<std::string, std::string>{"result=0;account=a b", "login"}));
  EXPECT_EQ(replies[1], (std::pair<std::string, std::string>{"result=0;account=c", "register"}));
  EXPECT_EQ(hh.web.delivered, 2);
}

TEST_F(HttpFixture, FailuresDeliverNothingAndLogNoAddress) {
  Service svc;
  // Set before the requests, since the cap is copied when one starts. The 4096 bytes of "/big"
  // then exceed it.
  hh.web.max_body = 1000;
  hh.host.account.CQMLIRegister("login", "", "", "", svc.url("/missing?account=secretname"));
  hh.host.account.CQMLIRegister("login", "", "", "", svc.url("/big?account=secretname"));
  hh.host.account.CQMLIRegister("login", "", "", "", "file:///etc/passwd?secretname");
  // A port nobody listens on: bound, never listened on, closed.
  int dead_port = 0;
  {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname then reads back.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    dead_port = ntohs(a.sin_port);
    ::close(fd);
  }
  hh.host.account.CQMLIRegister(
      "login", "", "", "", "http://127.0.0.1:" + std::to_string(dead_port) + "/login?secretname");
  settle();
  EXPECT_TRUE(replies.empty());
  // One each for the 404 status, the body over the cap, the refused scheme and the refused
  // connection.
  EXPECT_EQ(hh.web.failed, 4);
  for (const auto& line : hh.log_lines) {
    EXPECT_EQ(line.find("secretname"), std::string::npos) << line;
    EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << line;
  }
}

TEST_F(HttpFixture, AReplyHandlerMayStartTheNextRequest) {
  Service svc;
  int chained = 0;
  L.handlers.add("QMHandleLogIn", [&](std::string, std::string kind) {
    replies.emplace_back("", kind);
    // Only the first reply starts another request, so the chain ends after two.
    if (chained++ == 0) hh.host.account.CQMLIRegister("second", "", "", "", svc.url("/login"));
  });
  hh.host.account.CQMLIRegister("first", "", "", "", svc.url("/login"));
  settle();
  settle();
  // Two entries, one per request, also show that this test's handler took the place of the
  // fixture's, which would have added its own. No sorting is needed: the second request starts
  // only after the first reply.
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[1].second, "second");
}

// A peer that takes the connection and never answers: the request ends when the host's clock
// has run past its time-out, the wall's standing still.
TEST_F(HttpFixture, ARequestTimesOutOnTheHostsClock) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(fd, 4), 0);  // the kernel takes the connection; nobody reads it
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  std::vector<std::string> failed;
  L.handlers.add("QMHandleLogInFailed", [&](std::string kind) { failed.push_back(kind); });
  // Must be set before the request, whose deadline is worked out at its start.
  hh.web.timeout_ms = 60000;  // the wall's backstop stays far off
  hh.host.account.CQMLIRegister("login", "", "", "",
                                "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/login");
  // One millisecond short of the deadline the request must still be pending; the single
  // millisecond added below reaches it exactly.
  hh.advance_ms(59999);
  hh.frame();
  EXPECT_EQ(hh.web.pending(), 1);
  EXPECT_TRUE(failed.empty());
  hh.advance_ms(1);
  hh.frame();
  EXPECT_EQ(hh.web.pending(), 0);
  EXPECT_EQ(hh.web.failed, 1);
  EXPECT_EQ(failed, (std::vector<std::string>{"login"}));
  EXPECT_TRUE(replies.empty());
  // The tail of this line is libcurl's own text for a time-out, so the check depends on that
  // wording.
  EXPECT_TRUE(hh.logged("账号请求失败:login Timeout was reached"));
  ::close(fd);
}

}  // namespace
}  // namespace qm::headless
