// A sale whose request could not go out (a send buffer the peer does not drain) is not waited
// for: the next sale's answer names that sale's money. Against the test server's gateway.
#include <gtest/gtest.h>

#include <string>

#include "items/bag_protocol.h"
#include "items/items.h"
#include "testsupport/world.h"

namespace qm {
namespace {

TEST(SaleQueue, ASaleThatDidNotGoOutIsNotWaitedFor) {
  test::World w;
  w.use_plain_connect_slots();
  ASSERT_GT(w.connect(), 0);
  w.gateway().reply(protSellItem_C2S_Id, protSellItem_S2C_Id, {{"result", 0}});

  // The socket takes nothing for a while: the connection's send buffer fills up.
  auto send = w.hh.host.CQMSocketSend.fn();
  w.hh.host.CQMSocketSend = [](int, HostAddr, int) { return 0; };
  int guard = 0;
  while (w.L.net.send(3400) > 0 && ++guard < 10000) {
  }
  ASSERT_LT(guard, 10000);
  w.L.items.msgs.sSellItem(30001, 3, 0);  // 3 x 10: cannot be encoded into the full buffer
  EXPECT_EQ(w.L.items.msgs.pending_sales(), 0u);
  EXPECT_TRUE(w.hh.logged("消息未发送 protId:5004"));
  // The player is told, and no busy indicator waits for an answer that cannot come.
  ASSERT_FALSE(w.hh.screen.toasts.empty());
  EXPECT_EQ(w.hh.screen.toasts.back().text, "道具出售失败");
  EXPECT_FALSE(w.hh.busy);

  // The socket drains again; the next sale goes out and is answered.
  w.hh.host.CQMSocketSend = send;
  ASSERT_TRUE(w.run_until([&] { return w.gateway().count(3400) >= guard; }, 500));
  w.hh.screen.toasts.clear();
  w.L.items.msgs.sSellItem(31230, 2, 0);  // 2 x 20
  ASSERT_TRUE(w.run_until([&] { return !w.hh.screen.toasts.empty(); }));
  EXPECT_EQ(w.hh.screen.toasts.front().text, "成功卖出物品，获得40灵石");
  EXPECT_EQ(w.L.items.msgs.pending_sales(), 0u);
  EXPECT_EQ(w.gateway().count(protSellItem_C2S_Id), 1);
}

}  // namespace
}  // namespace qm
