#include "runtime/logic.h"

#include <gtest/gtest.h>

#include "headless/headless_host.h"

namespace qm {
namespace {

TEST(LogicStartup, OpensLoginThroughRouterWithoutReconnect) {
  headless::HeadlessHost hh;
  Logic logic(hh.host);
  hh.attach(&logic);
  int opened = 0;
  logic.hud.register_opener(QMgameFunctionType::openLogin, [&](std::span<const Value>) {
    ++opened;
    return Value();
  });
  logic.start();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(logic.g.globalCreateGame, 1);
  logic.start();  // start-up runs once per logic
  EXPECT_EQ(opened, 1);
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
  for (const char* name : {"loop", "MsgOnSocketDisconnect", "MsgOnClickMonster",
                           "dealWithResetMenuLayer"}) {
    EXPECT_TRUE(logic.has_handler(name)) << name;
  }
  logic.g.globalFd = 5;
  hh.call("MsgOnSocketDisconnect");
  EXPECT_EQ(logic.g.globalFd, -1);
  EXPECT_TRUE(hh.logged("network down"));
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
