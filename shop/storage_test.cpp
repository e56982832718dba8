// The prize warehouse over the real wire: the load in batches and its failure, additions
// before and after it, the kinds and pages of the tabs, one-stack and whole-tab pick-ups, and
// main icon 28.
#include "shop/storage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "account/account.h"
#include "account/handover.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "shop/shop.h"
#include "shop/shop_test_world.h"
#include "testsupport/once.h"
#include "testsupport/touch.h"

namespace qm {
namespace {

class StorageWorld : public test::ShopTestWorld {
 public:
  Storage& st() { return L.shop.storage; }
  void load(const std::string& text) {
    st().sGetBag();
    deliver(SC_protBigBagGetAll, {{"result", 0}, {"itemStr", text}, {"batchCount", 1}});
  }
};

TEST(Storage, TheLoadComesInBatchesAndOnlyASuccessfulOneCounts) {
  StorageWorld w;
  // A refused load: asked again the next time.
  w.st().sGetBag();
  ASSERT_EQ(w.sent(CS_protBigBagGetAll).size(), 1u);
  w.deliver(SC_protBigBagGetAll, {{"result", 3}, {"itemStr", ""}, {"batchCount", 1}});
  EXPECT_FALSE(w.st().loaded);
  EXPECT_FALSE(w.hh.busy);
  // Additions before a load are dropped.
  w.deliver(SC_protBigBagGetAdd, {{"itemStr", "31100_5_0"}});
  EXPECT_TRUE(w.st().storageList.empty());
  w.st().sGetBag();
  ASSERT_EQ(w.sent(CS_protBigBagGetAll).size(), 2u);
  w.deliver(SC_protBigBagGetAll, {{"result", 0}, {"itemStr", "31100_5_0|340"}, {"batchCount", 2}});
  EXPECT_FALSE(w.st().loaded);
  w.deliver(SC_protBigBagGetAll, {{"result", 0}, {"itemStr", "00_2_1"}, {"batchCount", 2}});
  ASSERT_TRUE(w.st().loaded);
  ASSERT_EQ(w.st().storageList.size(), 2u);
  EXPECT_EQ(w.st().storageList[1].kind, 4);
  EXPECT_EQ(w.L.hud.icons.QMGetMainIconVulae(28), 7);  // items, not stacks
  EXPECT_EQ(w.L.hud.icons.QMGetMainIconFlag(28), 1);
  w.st().sGetBag();
  EXPECT_EQ(w.sent(CS_protBigBagGetAll).size(), 2u);  // loaded: never asked again
  // Additions merge by id and bind.
  w.deliver(SC_protBigBagGetAdd, {{"itemStr", "31100_3_0|31100_1_1|38000_1_0"}});
  ASSERT_EQ(w.st().storageList.size(), 4u);
  EXPECT_EQ(w.st().storageList[0].count, 8);
  EXPECT_EQ(w.st().tab_entries(2).size(), 1u);
  EXPECT_EQ(w.L.hud.icons.QMGetMainIconVulae(28), 12);
  // A new character asks for its own.
  w.L.account.handover.QMDoSomethingWhenGameStart();
  EXPECT_FALSE(w.st().loaded);
  EXPECT_TRUE(w.st().storageList.empty());
}

// A record of an empty stack is no stack: neither the load nor an addition keeps one, and the
// icon counts what is there.
TEST(Storage, AStackOfNothingIsNotKept) {
  StorageWorld w;
  w.load("31100_0_0|31101_4_0|38000_0_1");
  ASSERT_TRUE(w.st().loaded);
  ASSERT_EQ(w.st().storageList.size(), 1u);
  EXPECT_EQ(w.st().storageList[0].id, 31101);
  w.deliver(SC_protBigBagGetAdd, {{"itemStr", "31100_0_0|31101_2_0"}});
  ASSERT_EQ(w.st().storageList.size(), 1u);
  EXPECT_EQ(w.st().storageList[0].count, 6);
  EXPECT_EQ(w.L.hud.icons.QMGetMainIconVulae(28), 6);
}

// A load that cannot finish ends: a reply of no batches at once, batches that stop coming at
// the time-out; either way the busy indicator comes down and the next load asks again.
TEST(Storage, ALoadThatCannotFinishEndsAndIsAskedAgain) {
  StorageWorld w;
  w.st().sGetBag();
  ASSERT_TRUE(w.hh.busy);
  w.deliver(SC_protBigBagGetAll, {{"result", 0}, {"itemStr", "31100_5_0"}, {"batchCount", 0}});
  EXPECT_FALSE(w.hh.busy);
  EXPECT_FALSE(w.st().loaded);
  w.st().sGetBag();
  ASSERT_EQ(w.sent(CS_protBigBagGetAll).size(), 2u);
  // The first of two batches, then nothing.
  w.deliver(SC_protBigBagGetAll, {{"result", 0}, {"itemStr", "31100_5_0|"}, {"batchCount", 2}});
  EXPECT_TRUE(w.hh.busy);
  w.hh.advance_ms(ListWait::kLimitMs - 1000);
  w.frame();
  EXPECT_TRUE(w.hh.busy) << "not before its time";
  w.hh.advance_ms(1000);
  w.frame();
  EXPECT_FALSE(w.hh.busy);
  w.st().sGetBag();
  ASSERT_EQ(w.sent(CS_protBigBagGetAll).size(), 3u);
  // The lost transfer's batch counts for nothing in the new one.
  w.deliver(SC_protBigBagGetAll, {{"result", 0}, {"itemStr", "31101_2_0"}, {"batchCount", 1}});
  ASSERT_TRUE(w.st().loaded);
  ASSERT_EQ(w.st().storageList.size(), 1u);
  EXPECT_EQ(w.st().storageList[0].id, 31101);
  EXPECT_FALSE(w.hh.busy);
}

TEST(Storage, TabsPageTheirStacksAndPickUpsTakeThemOff) {
  StorageWorld w;
  // The pick-up's texts pass through their context.
  std::set<std::string> asked;
  w.L.host.CQMNSLocalizedString = [&asked](const std::string& text, const std::string& ctx) {
    asked.insert(text + "@" + ctx);
    return text;
  };
  std::string text;
  for (int k = 0; k < 22; ++k) text += (k ? "|" : "") + std::to_string(34000 + k) + "_1_0";
  text += "|31100_4_0";
  w.load(text);
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openStorage);
  ASSERT_TRUE(w.st().isOpen);
  EXPECT_EQ(w.L.hud.icons.QMGetMainIconFlag(28), 0);
  w.st().select_tab(4);
  EXPECT_EQ(w.st().tab_entries(4).size(), 22u);
  EXPECT_TRUE(w.hh.screen.find_by_text("宝石  1/2").size() == 1);
  w.st().show_page(2);
  EXPECT_EQ(w.st().stackButtons.size(), 1u);
  // Pick up the one stack of page 2: a bag too full moves none of it.
  ASSERT_TRUE(w.hh.screen.touch(w.st().stackButtons.begin()->first));
  ASSERT_NE(w.st().pickButton, 0);
  ASSERT_TRUE(w.hh.screen.touch(w.st().pickButton));
  ASSERT_EQ(w.sent(CS_protBigBagPickUpOne).size(), 1u);
  const std::int64_t id = w.sent_one(CS_protBigBagPickUpOne).i("itemId");
  w.deliver(SC_protBigBagPickUpOne, {{"result", -99}, {"itemId", id}, {"bind", 0}});
  EXPECT_TRUE(w.toast("系统错误"));
  EXPECT_EQ(w.st().storageList.size(), 23u);
  // The whole gem tab, answered 0, leaves tab 1 with the other kinds only.
  w.st().select_tab(4);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "_storage_TouchFunc_pickUpPage"));
  ASSERT_EQ(w.sent(CS_protBigBagPickUpPage).size(), 1u);
  EXPECT_EQ(w.sent_one(CS_protBigBagPickUpPage).i("page"), 4);
  w.deliver(SC_protBigBagPickUpPage,
            {{"page", 4}, {"result", 0}, {"itemStr", ""}, {"batchCount", 1}});
  EXPECT_TRUE(w.toast("提取成功，请大侠留意背包"));
  ASSERT_EQ(w.st().tab_entries(1).size(), 1u);
  EXPECT_EQ(w.st().tab_entries(1)[0]->id, 31100);
  EXPECT_EQ(w.L.hud.icons.QMGetMainIconVulae(28), 4);
  // An empty tab sends nothing.
  w.clear_sent();
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "_storage_TouchFunc_pickUpPage"));
  EXPECT_TRUE(w.sent(CS_protBigBagPickUpPage).empty());
  EXPECT_TRUE(w.toast("没有可提取的道具"));
  // A part moved: the stack keeps the rest.
  w.st().select_tab(1);
  w.st().sPickUp(w.st().storageList[0]);
  w.deliver(SC_protBigBagPickUpOne,
            {{"result", 1}, {"itemId", 31100}, {"bind", 0}, {"successCount", 3}});
  EXPECT_EQ(w.st().storageList[0].count, 1);
  EXPECT_TRUE(w.toast("背包已满，部分道具已经提取成功，请大侠留意背包"));
  // A tab the bag has no room for.
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "_storage_TouchFunc_pickUpPage"));
  w.deliver(SC_protBigBagPickUpPage,
            {{"page", 1}, {"result", -1}, {"itemStr", ""}, {"batchCount", 1}});
  EXPECT_TRUE(w.toast("背包已满，请清理背包重试"));
  EXPECT_EQ(w.st().storageList[0].count, 1);
  for (const char* t :
       {"提取成功，请大侠留意背包", "背包已满，部分道具已经提取成功，请大侠留意背包", "系统错误",
        "背包已满，请清理背包重试", "没有可提取的道具"}) {
    EXPECT_TRUE(asked.count(std::string(t) + "@宝箱仓库，提取返回")) << t;
  }
  // Replies after the window closed change nothing.
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "_storage_TouchFunc_closeScene"));
  EXPECT_FALSE(w.st().isOpen);
  w.st().sPickUp(w.st().storageList[0]);
  w.deliver(SC_protBigBagPickUpOne, {{"result", 0}, {"itemId", 31100}, {"bind", 0}});
  EXPECT_EQ(w.st().storageList.size(), 1u);
  EXPECT_FALSE(w.hh.busy);
}

TEST(Storage, KindsAndTheOrderOfEachTab) {
  EXPECT_EQ(storage_kind(38001), 2);
  EXPECT_EQ(storage_kind(34010), 4);
  StorageEntry a{31100, 1, 0, 6}, b{31100, 1, 1, 6}, c{31200, 1, 0, 6};
  EXPECT_TRUE(storage_before(6, c, a));  // id descending
  EXPECT_TRUE(storage_before(6, a, b));  // then bind ascending
  EXPECT_FALSE(storage_before(6, a, a));
  StorageEntry gear{38000, 1, 0, 2}, gem{34000, 1, 0, 4};
  EXPECT_TRUE(storage_before(1, gear, gem));
  EXPECT_FALSE(storage_before(1, gem, gear));
}

// The pick-up button touched twice in one frame takes the stack once; the answer lets the next
// touch through.
TEST(Storage, ThePickUpTouchedTwiceInOneFrameSendsOnce) {
  StorageWorld w;
  w.load("34000_1_0|34001_1_0");
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openStorage);
  ASSERT_TRUE(w.st().isOpen);
  w.st().select_tab(4);
  ASSERT_TRUE(w.hh.screen.touch(w.st().stackButtons.begin()->first));
  const int pick = w.st().pickButton;
  ASSERT_NE(pick, 0);
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch(pick));
  w.hh.screen.touch(pick);
  for (int k = 0; k < 5; ++k) w.frame();
  ASSERT_EQ(w.sent(CS_protBigBagPickUpOne).size(), 1u);
  const std::int64_t id = w.sent_one(CS_protBigBagPickUpOne).i("itemId");
  w.deliver(SC_protBigBagPickUpOne, {{"result", -99}, {"itemId", id}, {"bind", 0}});
  // The answer redraws the tab: the stack chosen again picks up again.
  ASSERT_TRUE(w.hh.screen.touch(w.st().stackButtons.begin()->first));
  ASSERT_TRUE(w.hh.screen.touch(w.st().pickButton));
  for (int k = 0; k < 5; ++k) w.frame();
  EXPECT_EQ(w.sent(CS_protBigBagPickUpOne).size(), 2u);
}

TEST(Storage, ThePickUpsRefusedByTheSocketLeaveNothingRaised) {
  for (const int request : {CS_protBigBagPickUpOne, CS_protBigBagPickUpPage}) {
    SCOPED_TRACE(request);
    StorageWorld w;
    w.load("34000_1_0|34001_1_0");
    w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openStorage);
    ASSERT_TRUE(w.st().isOpen);
    w.st().select_tab(4);
    int button = 0;
    if (request == CS_protBigBagPickUpOne) {
      ASSERT_TRUE(w.hh.screen.touch(w.st().stackButtons.begin()->first));
      button = w.st().pickButton;
    } else {
      const auto page = w.hh.screen.find_by_handler("_storage_TouchFunc_pickUpPage");
      ASSERT_EQ(page.size(), 1u);
      button = page[0];
    }
    test::expect_failed_send_raises_nothing(w, button, request);
  }
}

}  // namespace
}  // namespace qm
