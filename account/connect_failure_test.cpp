// A gateway connect that fails, over real sockets: a loopback port where nothing listens. The
// player is told and is left where the road can go on.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "account/account.h"
#include "account/screens.h"
#include "host/ops_account.h"
#include "testsupport/world.h"

namespace qm {
namespace {

constexpr const char* kConnectFailed = "连接服务器失败，请稍后再试";

// A loopback port that is bound but not listening: a connect to it is refused.
class DeadPort {
 public:
  DeadPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t n = sizeof a;
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) == 0) {
      port_ = ntohs(a.sin_port);
    }
  }
  ~DeadPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

struct FailWorld {
  test::World w{test::World::Options{.start = false}};
  DeadPort dead;
  std::vector<std::string> web_kinds;  // account web requests asked of the host
  int login_opened = 0;

  FailWorld() {
    w.hh.host.account.CQMLIRegister = [this](const std::string& kind, const std::string&,
                                             const std::string&, const std::string&,
                                             const std::string&) { web_kinds.push_back(kind); };
  }
  bool has_toast(const std::string& text) const {
    for (const auto& t : w.hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  // Frames of 100 ms until the failure text shows; a refused connect is reported at once, a
  // connect that hangs is given up after the client's time-out.
  bool run_to_failure() {
    return w.run_until([&] { return has_toast(kConnectFailed); }, 400, 100);
  }
};

TEST(ConnectFailure, AReconnectStartThatCannotConnectLeadsToServerSelection) {
  FailWorld f;
  ASSERT_GT(f.dead.port(), 0);
  f.w.hh.reconnect_flag = true;
  f.w.hh.reconnect_data = {"s2", "abcde", "digest", "127.0.0.1", f.dead.port(), 77};
  f.w.L.start();
  ASSERT_TRUE(f.run_to_failure()) << "no text told the player";
  EXPECT_EQ(f.w.L.g.globalFd, -1);
  EXPECT_EQ(f.w.L.net.connection_count(), 0u);
  // Server selection is open and asks the account web service for its list.
  EXPECT_TRUE(f.w.L.account_screens.server.SceneServerLBG);
  EXPECT_EQ(f.web_kinds, std::vector<std::string>{"getserverplist"});
  // Its back button leads to the login screen.
  EXPECT_FALSE(f.w.hh.screen.find_by_handler("QMSwitchAccountBtn").empty());
}

TEST(ConnectFailure, AReconnectStartWithoutTheAccountLeadsToTheLoginScreen) {
  FailWorld f;
  f.w.hh.reconnect_flag = true;
  f.w.hh.reconnect_data = {"s2", "", "", "127.0.0.1", f.dead.port(), -1};
  f.w.L.start();
  ASSERT_TRUE(f.run_to_failure());
  EXPECT_FALSE(f.w.L.account_screens.server.SceneServerLBG);
  EXPECT_TRUE(f.w.L.account_screens.login.SceneLoginId);
  EXPECT_TRUE(f.web_kinds.empty());
  EXPECT_FALSE(f.w.hh.busy);
}

TEST(ConnectFailure, AFailedConnectFromServerSelectionSaysSoAndAllowsAnotherTry) {
  FailWorld f;
  f.w.L.start();
  auto& lr = f.w.L.account.login_register;
  lr.name = "abcde";
  lr.psw = "digest";
  f.w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openSelectServer);
  ASSERT_TRUE(f.w.L.account_screens.server.SceneServerLBG);
  f.w.hh.host.CQMStopRequestRunning();  // the server list arrived
  // The player confirms a server whose gateway does not answer.
  f.w.L.g.CONF_GATEWAY_IP = "127.0.0.1";
  f.w.L.g.CONF_GATEWAY_PORT = f.dead.port();
  f.w.hh.host.CQMStartRequestRunning();
  f.w.L.net.QMNetStart(f.w.L.g.CONF_GATEWAY_IP, f.w.L.g.CONF_GATEWAY_PORT);
  ASSERT_TRUE(f.run_to_failure());
  EXPECT_FALSE(f.w.hh.busy);
  EXPECT_TRUE(f.w.L.account_screens.server.SceneServerLBG);  // still there to try again
  EXPECT_EQ(f.w.L.g.globalFd, -1);
  EXPECT_EQ(f.web_kinds.size(), 1u);  // the list is not asked again
}

}  // namespace
}  // namespace qm
