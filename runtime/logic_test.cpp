/*
 * Starts real logics on headless hosts and checks what start() leaves behind: the login or
 * reconnect branch, the registered handlers and the report on unbound host operations. Most tests
 * build the host, set its flags or operations, then construct, attach and start the logic, because
 * start() reads them at once. Results are read from the logic's state and from the host's recorded
 * screen and log.
 */
#include "runtime/logic.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "account/screens.h"
#include "headless/headless_host.h"

namespace qm {
namespace {

TEST(LogicStartup, OpensLoginWithoutReconnect) {
  headless::HeadlessHost hh;
  Logic logic(hh.host);
  hh.attach(&logic);
  logic.start();
  EXPECT_FALSE(hh.screen.find_by_picture("sceneLoadTexture/bg_bg_000_003.jpg").empty());
  EXPECT_EQ(logic.g.globalCreateGame, 1);
  EXPECT_EQ(logic.g.globalFd, -1);
  std::size_t nodes = hh.screen.dump().size();
  // The started_ flag makes this call return at once; a second run would show as a changed node
  // count.
  logic.start();  // start-up runs once per logic
  EXPECT_EQ(hh.screen.dump().size(), nodes);
}

TEST(LogicStartup, ReconnectTakesTheKeptLoginAndConnectsAtOnce) {
  headless::HeadlessHost hh;
  hh.reconnect_flag = true;
  hh.reconnect_data = ReconnectData{"s1", "acc", "digest", "127.0.0.1", 1, 77};
  Logic logic(hh.host);
  hh.attach(&logic);
  logic.start();
  const auto& lr = logic.account.login_register;
  EXPECT_EQ(lr.servername, "s1");
  EXPECT_EQ(lr.name, "acc");
  EXPECT_EQ(lr.psw, "digest");
  EXPECT_EQ(lr.ip, "127.0.0.1");
  EXPECT_EQ(lr.port, 1);
  EXPECT_EQ(lr.userid, 77);
  EXPECT_EQ(logic.g.CONF_GATEWAY_IP, "127.0.0.1");
  // first_run() signals busy itself before it connects, so at least one start is counted even when
  // the connect is refused.
  EXPECT_GE(hh.busy_starts, 1);
  // The login screen is not opened (nothing listens at port 1, so the refused connect leads
  // to server selection, which shares its background).
  EXPECT_FALSE(logic.account_screens.login.SceneLoginId);
}

TEST(LogicStartup, TwoLogicsDoNotShareState) {
  headless::HeadlessHost a, b;
  Logic la(a.host), lb(b.host);
  la.start();
  lb.start();
  la.g.globalCharId = 7;
  EXPECT_EQ(lb.g.globalCharId, -1);
}

TEST(LogicHandlers, FixedNamesAreRegistered) {
  headless::HeadlessHost hh;
  Logic logic(hh.host);
  hh.attach(&logic);
  logic.start();
  // The first three come from register_fixed_handlers(), the last from elsewhere.
  for (const char* name :
       {"loop", "MsgOnSocketDisconnect", "MsgOnClickMonster", "dealWithResetMenuLayer"}) {
    EXPECT_TRUE(logic.has_handler(name)) << name;
  }
  // After a login start globalFd is already -1, so without another value here the check below
  // would pass even if the handler did nothing.
  logic.g.globalFd = 5;
  hh.call("MsgOnSocketDisconnect");
  EXPECT_EQ(logic.g.globalFd, -1);
  EXPECT_TRUE(hh.logged("network down"));
}

TEST(HostOps, AMissingNetworkOperationIsNamedAtStartUp) {
  headless::HeadlessHost hh;
  // Must precede start(), where check_bindings() looks at each operation once.
  hh.host.CQMSocketSend = nullptr;
  Logic logic(hh.host);
  hh.attach(&logic);
  logic.start();
  EXPECT_TRUE(hh.logged("error:运行了未注册的C函数CQMSocketSend"));
  EXPECT_FALSE(hh.logged("error:运行了未注册的C函数CQMSocketRecv"));
  EXPECT_EQ(logic.g.globalCreateGame, 1);  // start-up went on
}

TEST(HostOps, MissingOperationYieldsDefaultAndGoesOn) {
  Host host;
  EXPECT_FALSE(host.CQMUtilGetSysTick.bound());
  EXPECT_EQ(host.CQMUtilGetSysTick(), 0);
  host.CQMUtilGetSysTick = [] { return std::int64_t{42}; };
  EXPECT_EQ(host.CQMUtilGetSysTick(), 42);
}

}  // namespace
}  // namespace qm
