// Account web requests that get no reply, against an HTTP peer on loopback that misbehaves:
// the player is told, the busy indicator goes, and the screen stays to try again.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "account/account.h"
#include "account/login_texts.h"
#include "account/screens.h"
#include "testsupport/touch.h"
#include "testsupport/world.h"

namespace qm {
namespace {

// The peer answers every request after what the path names: "/ok500" an error status,
// "/ok200" a body that is no reply of the service, "/eq502" an error page holding "=", "/slow"
// nothing before the client gives up.
struct BadWeb {
  std::mutex mutex;
  std::condition_variable let_go;
  bool done = false;
  httplib::Server srv;
  int port = 0;
  std::thread thread;
  BadWeb() {
    srv.Get(R"(/e500/.*)", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("result=0;", "text/plain");
    });
    srv.Get(R"(/html/.*)", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><body>maintenance</body></html>", "text/html");
    });
    srv.Get(R"(/eq502/.*)", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html lang=\"en\"><body><h1>502 Bad Gateway</h1></body></html>",
                      "text/html");
    });
    // The slow peer answers only when it is let go, at the end of the test: the client gives
    // up first, on the host's clock.
    srv.Get(R"(/slow/.*)", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex);
      let_go.wait(lock, [this] { return done; });
      res.set_content("result=0;", "text/plain");
    });
    srv.set_keep_alive_max_count(1);
    port = srv.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { srv.listen_after_bind(); });
    for (int i = 0; i < 100000 && !srv.is_running(); ++i) std::this_thread::yield();
  }
  ~BadWeb() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      done = true;
    }
    let_go.notify_all();
    srv.stop();
    thread.join();
  }
  std::string target(const std::string& mode) const {
    return "http://127.0.0.1:" + std::to_string(port) + "/" + mode;
  }
};

// A loopback port that refuses connections: bound, never listened on.
int refusing_port(int& fd) {
  fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return 0;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  return ntohs(a.sin_port);
}

struct WebFailure : ::testing::Test {
  test::World w;
  BadWeb peer;
  int dead_fd = -1;
  int dead_port = refusing_port(dead_fd);
  const std::string net_error = std::string(kConnectFailedText);

  WebFailure() {
    w.hh.web.timeout_ms = 300;
    auto& lr = w.L.account.login_register;
    lr.name = "abcde";
    lr.psw = "digest";
  }
  ~WebFailure() override {
    if (dead_fd >= 0) ::close(dead_fd);
  }
  void point_at(const std::string& target) { w.L.account.login_register.target = target; }
  bool toast(const std::string& text) {
    return w.run_until(
        [&] {
          for (const auto& t : w.hh.screen.toasts) {
            if (t.text == text) return true;
          }
          return false;
        },
        3000);
  }
};

TEST_F(WebFailure, AServerListThatGetsNoReplySaysSoAndLeavesTheScreenToTryAgain) {
  for (const char* mode : {"e500", "html", "eq502", "slow", "refused"}) {
    SCOPED_TRACE(mode);
    point_at(std::string(mode) == "refused" ? "http://127.0.0.1:" + std::to_string(dead_port)
                                            : peer.target(mode));
    w.hh.screen.toasts.clear();
    w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openSelectServer);
    ASSERT_TRUE(w.L.account_screens.server.SceneServerLBG);
    EXPECT_TRUE(w.hh.busy);
    EXPECT_TRUE(toast(net_error));
    EXPECT_FALSE(w.hh.busy);
    // The screen stays, with its way back to the login screen, where signing in asks again.
    EXPECT_TRUE(w.L.account_screens.server.SceneServerLBG);
    EXPECT_TRUE(w.hh.screen.find_by_text("502 Bad Gateway").empty());
    EXPECT_TRUE(w.hh.screen.find_by_text("<html lang").empty());
    EXPECT_FALSE(w.hh.screen.find_by_handler("QMSwitchAccountBtn").empty());
    ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMSwitchAccountBtn"));
    EXPECT_FALSE(w.L.account_screens.server.SceneServerLBG);
  }
}

TEST_F(WebFailure, EachKindShowsItsFailureTextOrTheNetErrorText) {
  struct Case {
    const char* mode;
    void (AccountWeb::*send)();
    const char* text;  // nullptr: the net error text
  } cases[] = {
      {"e500", &AccountWeb::send_login, "登陆失败"},
      {"refused", &AccountWeb::send_register, "注册失败"},
      {"slow", &AccountWeb::send_login, "登陆失败"},
      {"html", &AccountWeb::send_getserverlist, nullptr},
      {"e500", &AccountWeb::send_getserverlist, nullptr},
      {"html", &AccountWeb::QMQuickLand, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    point_at(std::string(c.mode) == "refused" ? "http://127.0.0.1:" + std::to_string(dead_port)
                                              : peer.target(c.mode));
    w.hh.screen.toasts.clear();
    w.hh.host.CQMStartRequestRunning();
    (w.L.account.web.*c.send)();
    EXPECT_TRUE(toast(c.text ? std::string(c.text) : net_error));
    EXPECT_FALSE(w.hh.busy);
  }
  // The caps still hold: the failures above were the host's, counted as such.
  EXPECT_EQ(w.hh.web.failed, 4);
}

}  // namespace
}  // namespace qm
