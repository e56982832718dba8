// The rules of the seams: a later registration replaces an earlier one (slots, handlers,
// message handlers, router entries), and an empty slot does its harmless default.
#include <gtest/gtest.h>

#include <string>

#include "account/account.h"
#include "account/char_module.h"
#include "items/items.h"
#include "model/char_data.h"
#include "runtime/slot.h"
#include "testsupport/world.h"

namespace qm {
namespace {

TEST(Slot, AnEmptySlotDoesItsDefault) {
  Slot<int(int)> doubled{"doubled", [](int x) { return 2 * x; }};
  Slot<int(int)> number{"number"};
  Slot<std::string(const std::string&)> text{"text"};
  Slot<void(int)> action{"action"};
  EXPECT_FALSE(doubled.filled());
  EXPECT_EQ(doubled(4), 8);
  EXPECT_EQ(number(4), 0);
  EXPECT_EQ(text("x"), "");
  action(1);  // does nothing, throws nothing
  EXPECT_STREQ(doubled.name(), "doubled");
}

TEST(Slot, ALaterFillReplacesAnEarlierOneAndAnEmptyFillGivesTheDefaultBack) {
  Slot<int(int)> s{"s", [](int) { return -1; }};
  s = [](int x) { return x + 1; };
  EXPECT_TRUE(s.filled());
  EXPECT_EQ(s(1), 2);
  s = [](int x) { return x + 10; };
  EXPECT_EQ(s(1), 11);
  s = nullptr;
  EXPECT_FALSE(s.filled());
  EXPECT_EQ(s(1), -1);
}

TEST(Slot, AFillerReplacingItsOwnSlotWhileItRunsFinishesItsCall) {
  Slot<std::string()> s{"s"};
  std::string first = "first, and long enough to live on the heap";
  // The capture lives in the function being replaced; the call must still read it.
  s = [&s, first] {
    s = [] { return std::string("second"); };
    return first;
  };
  EXPECT_EQ(s(), first);
  EXPECT_EQ(s(), "second");
}

// The exp-buff push is served by a stand-in until the battle handles it.
constexpr int kExpBuffPush = 2457;

TEST(Seams, ALaterRegistrationReplacesAnEarlierOne) {
  test::World w;
  Logic& L = w.L;

  L.handlers.add("seamProbe", [] { return 1; });
  L.handlers.add("seamProbe", [] { return 2; });
  EXPECT_EQ(L.handlers.call("seamProbe", {}).as_int(), 2);

  L.router.register_opener(9001, [](std::span<const Value>) { return Value(1); });
  L.router.register_opener(9001, [](std::span<const Value>) { return Value(2); });
  EXPECT_EQ(L.router.QMgameOpenOneFunction(9001).as_int(), 2);

  // A module loaded after the stand-ins names its own handler of a stand-in's name.
  L.handlers.add("QMSceneSetPopWinBeExist", [&L](int) { L.g.globalScenePopWinBeExist = false; });
  L.handlers.call("QMSceneSetPopWinBeExist", {Value(1)});
  EXPECT_FALSE(L.g.globalScenePopWinBeExist);
}

TEST(Seams, AStandInServesUntilALaterMessageHandlerReplacesIt) {
  test::World w;
  w.use_plain_connect_slots();
  ASSERT_GE(w.connect(), 0);
  Logic& L = w.L;

  ASSERT_TRUE(w.gateway().send(0, kExpBuffPush, {{"BuffId", 7}, {"Coefficient", 5}}));
  ASSERT_TRUE(w.run_until([&] { return L.golbalCharData().exorcism == 5; }));

  int seen = 0;
  L.net.QMProtRegHandler(kExpBuffPush, [&](int, Message& m) { seen = m.get("BuffId").as_int(); });
  ASSERT_TRUE(w.gateway().send(0, kExpBuffPush, {{"BuffId", 8}, {"Coefficient", 9}}));
  ASSERT_TRUE(w.run_until([&] { return seen == 8; }));
  EXPECT_EQ(L.golbalCharData().exorcism, 5);  // the stand-in no longer runs
}

TEST(Seams, EmptySlotsOfAStartedLogicDoTheirHarmlessDefaults) {
  test::World w;
  Logic& L = w.L;
  EXPECT_EQ(L.ui.QMgetPayUrlByCid(), L.ui.default_payment_endpoint);
  EXPECT_EQ(L.ui.getStaticDataCharBagCount(0), 2);  // the shipped VIP rows: two pages at VIP 0
  EXPECT_EQ(L.items.neighbours.QMGetFunctonOpenLevel(46), 16);
  EXPECT_FALSE(L.character.screen.services.QMPartnerGetUsingPartner().demonId);
  L.character.listeners.QMGuideSetStatusWithLevel(5);
  L.account.screens.QMStartGoback(1);
  const ReconnectData none = [&] {
    L.net.login_data = nullptr;
    return L.net.login_data();
  }();
  EXPECT_EQ(none.userid, -1);
  EXPECT_EQ(none.name, "");

  // Emptied, the router slot of the UI services opens nothing: the jump's OK only closes.
  L.ui.neighbours.QMgameOpenOneFunction = nullptr;
  L.ui.neighbours.QMGetFunctonOpenState = [](int) { return true; };
  L.ui.QMJumptoHelperSceneWithoutResource(1);
  L.ui._____JumptoHelperSceneWithoutResource(0, 1);
}

TEST(Seams, TheHandOverSendsNoBagRequestWhileNoFeatureFillsIt) {
  test::World w;
  w.use_plain_connect_slots();
  ASSERT_GE(w.connect(), 0);
  Logic& L = w.L;
  L.account.handover.steps.sGetBagInfo = nullptr;  // as if the bag were not built
  L.account.handover.QMDoSomethingWhenGameStart();
  ASSERT_TRUE(w.run_until([&] { return bool(w.received(handover_ids::feedback_list)); }));
  EXPECT_TRUE(w.received(handover_ids::main_ui_open));
  EXPECT_FALSE(w.received(handover_ids::bag_items));
}

}  // namespace
}  // namespace qm
