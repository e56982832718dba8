// Stand-ins send their plain requests on the wire, so the built features that call them reach
// the server before their own subsystem exists.
#include <gtest/gtest.h>

#include "hud/hud.h"
#include "testsupport/world.h"

namespace qm {
namespace {

TEST(Standins, LeavingTheTowerSendsTheQuitRequest) {
  test::World w;
  w.use_plain_connect_slots();
  w.L.g.globalFd = w.connect();
  w.L.hud.neighbours.qmMsgSendExitTower();
  EXPECT_EQ(w.sent(1412).size(), 1u);
}

}  // namespace
}  // namespace qm
