// The test server's main-screen part over the gateway: openings the client reports are kept and
// answered, and the session's commands reach the client as the server's pushes.
#include "devserver/mainui.h"

#include <gtest/gtest.h>

#include "account/char_module.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "model/char_data.h"
#include "testsupport/world.h"

namespace qm::devserver {
namespace {

TEST(MainUiService, KeepsReportedOpeningsAndSendsThePushesItIsAskedFor) {
  test::World w;
  w.use_plain_connect_slots();
  ASSERT_GE(w.connect(), 0);
  MainUiService mainui;
  mainui.serve_on(w.gateway());
  Logic& L = w.L;

  EXPECT_EQ(mainui.command(w.gateway(), "open-list 1|4"), std::nullopt);
  ASSERT_TRUE(w.run_until([&] { return L.hud.functionOpen.QMGetFunctonOpenState(4); }));
  L.hud.functionOpen.QMMonitorPlayerLevelFunctionOpen(5, 0);  // opens 2, among others
  ASSERT_TRUE(w.run_until([&] { return mainui.reported.count(2) > 0; }));
  EXPECT_EQ(mainui.reported.count(1), 0u);  // the list had it: never reported

  EXPECT_EQ(mainui.command(w.gateway(), "icon 16 3 0"), std::nullopt);
  ASSERT_TRUE(w.run_until([&] { return L.hud.icons.QMGetMainIconVulae(16) == 3; }));
  EXPECT_EQ(mainui.command(w.gateway(), "expbuff 60001 20"), std::nullopt);
  ASSERT_TRUE(w.run_until([&] { return L.golbalCharData().exorcism == 20; }));
  EXPECT_EQ(L.character.globalBufferId, 60001);

  EXPECT_TRUE(MainUiService::knows("icon 1 2 3"));
  EXPECT_FALSE(MainUiService::knows("level 3"));
  EXPECT_NE(mainui.command(w.gateway(), "icon 1"), std::nullopt);
  EXPECT_NE(mainui.command(w.gateway(), "icon x y z"), std::nullopt);
}

}  // namespace
}  // namespace qm::devserver
