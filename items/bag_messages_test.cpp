/*
 * Drives the bag's messages end to end: a test sends requests or delivers server messages by id,
 * then checks what was sent, the client copy, the toasts, the listeners and the wait state.
 * BagWorld supplies the logic, the fake host hh and the record of sent messages. Tables of cases
 * run within one test and share its world, so toasts and counters are cleared between cases while
 * the bag's contents carry over. Where a reply depends on an earlier request, the request has to
 * be made first.
 */
#include "items/bag_messages.h"

#include "account/account.h"
#include "items/bag_protocol.h"
#include "items/bag_test_world.h"
#include "items/equip_messages.h"
#include "testsupport/translate.h"

namespace qm {
namespace {

using testing_bag::BagWorld;

class BagMessagesTest : public BagWorld {};

TEST_F(BagMessagesTest, TheHandOverAsksForTheBagInOrder) {
  // The step is a function slot of the account's hand-over. The assertion ends the test before an
  // empty slot could be called.
  ASSERT_TRUE(logic->account.handover.steps.sGetBagInfo);
  logic->account.handover.steps.sGetBagInfo();
  // In order: all stacks, all bag pieces, all details, the own worn list.
  EXPECT_EQ(sent_ids(), (std::vector<int>{5023, 5025, 5146, 5006}));
  EXPECT_EQ(sent_one(5006, 0).i("charId"), kMe);
  EXPECT_TRUE(items().msgs.own_list());
  // The wait comes from the worn-list request, as the other three start none.
  EXPECT_TRUE(hh.busy);
}

TEST_F(BagMessagesTest, ABatchedTransferIsJoinedInOrderAndSplitIntoTheCopy) {
  logic->account.handover.steps.sGetBagInfo();
  // The joined text is cut at characters 20 and 45 without regard to where a record ends, so the
  // parts must be put together in order with nothing in between before they are split.
  const std::string all =
      detail(38010, 11) + "|" + detail(38020, 12, "47000#38020") + "|" + detail(38000, 13, "n", 3);
  deliver(protEquipInfoGetAllEx_S2C_Id, {{"info", all.substr(0, 20)}, {"batchCount", 3}});
  deliver(protEquipInfoGetAllEx_S2C_Id, {{"info", all.substr(20, 25)}, {"batchCount", 3}});
  // Two of three batches are in, and the copy must not show a partial result.
  EXPECT_TRUE(bag().equipAttributeList.empty());
  deliver(protEquipInfoGetAllEx_S2C_Id, {{"info", all.substr(45)}, {"batchCount", 3}});
  ASSERT_EQ(bag().equipAttributeList.size(), 3u);
  EXPECT_EQ(bag().GetEquipTMId(12), 38020);
  EXPECT_EQ(bag().GetStrengthenLv(13), 3);
  // The suit id is the first number of the suit field "47000#38020".
  EXPECT_EQ(bag().equipAttributeList.at(12).suitId, 47000);
}

TEST_F(BagMessagesTest, AFailedBatchIsAskedForAgain) {
  logic->account.handover.steps.sGetBagInfo();
  // Forgets the login requests, so that the list checked below holds only what the failure caused.
  sent.clear();
  deliver(protEquipInfoGetAllEx_S2C_Id, {{"info", detail(38010, 11)}, {"batchCount", 2}});
  // The second of two batches ends the transfer. As it failed, the details request goes out again
  // and the good first batch is thrown away with it.
  deliver(protEquipInfoGetAllEx_S2C_Id, {{"result", -1}, {"batchCount", 2}});
  EXPECT_EQ(sent_ids(), (std::vector<int>{protEquipInfoGetAllEx_C2S_Id}));
  EXPECT_TRUE(bag().equipAttributeList.empty());
  // The new transfer is counted from its own first batch.
  deliver(protEquipInfoGetAllEx_S2C_Id, {{"info", detail(38010, 11)}, {"batchCount", 1}});
  // A single batch with batchCount 1 completes the transfer. Had the earlier two still been
  // counted, this one would not fit.
  EXPECT_EQ(bag().GetEquipTMId(11), 38010);
  EXPECT_TRUE(hh.logged("【背包】"));
}

TEST_F(BagMessagesTest, APushThatChangesOneStackCallsEveryListenerOnce) {
  int a = 0, b = 0;
  // Starts at -1 so that a listener that did not run cannot be mistaken for one that counted 0.
  std::int64_t seen = -1;
  items().QMRegisterBagItemVariationHander([&] {
    ++a;
    // Counting inside the listener proves that the copy changes before the listeners are called.
    seen = items().QMGetBagItemCount(31230);
  });
  items().QMRegisterBagItemVariationHander([&] { ++b; });
  items().QMRegisterBagItemVariationHander({});  // not a function: ignored
  deliver(protBagGetAllItemEx_S2C_Id, {{"itemStr", "31230|5|0;31230|3|1;30001|1|0"}});
  // The fill just delivered has called the listeners too, so the counters start again from 0.
  a = b = 0;
  deliver(protBagItemAdd_S2C_Id, {{"addstr", "31230|2|0"}});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  // 5 + 2 in the stack with bind 0 and 3 in the one with bind 1 make 10; the count ignores the
  // bind state.
  EXPECT_EQ(seen, 10);
  EXPECT_EQ(items().QMGetBagItemCount(31230), 10);
  // Removing the last pieces of a stack: the listeners see it gone.
  deliver(protBagItemDel_S2C_Id, {{"delstr", "31230|7|0;31230|3|1"}});
  EXPECT_EQ(seen, 0);
  // One message that removes two stacks still makes one call, the second after the one for the
  // added items.
  EXPECT_EQ(a, 2);
}

TEST_F(BagMessagesTest, WhichMessagesCallTheListeners) {
  int calls = 0;
  items().QMRegisterBagItemVariationHander([&] { ++calls; });
  struct Case {
    int id;
    devserver::Fields fields;
    int calls;
  };
  // Changes of the bag's contents call the listeners even when the text is empty. The fill of the
  // bag pieces, the worn lists, the details and the replies do not, nor does a failed fill of the
  // stacks.
  const std::vector<Case> cases = {
      {5024, {{"itemStr", "empty"}}, 1},
      {5024, {{"result", -1}, {"itemStr", "30001|1|1"}}, 0},
      {5026, {{"itemStr", "38000|1|0"}}, 0},
      {5027, {{"addstr", ""}}, 1},
      {5028, {{"delstr", "30001|1|1"}}, 1},
      {5029, {{"info", detail(38000, 2)}, {"bind", ""}}, 1},
      {5030, {{"equipIdTblStr", ""}}, 1},
      {5031, {{"pos", 1}, {"equipId", 2}}, 0},
      {5007, {{"result", 0}, {"equipBagInfo", "empty"}}, 0},
      {5033, {{"equipInfoStr", "empty"}}, 0},
      {5147, {{"info", ""}, {"batchCount", 1}}, 0},
      {5148, {{"info", detail(38000, 3)}}, 0},
      {5003, {{"result", 0}}, 0},
      {5022, {{"position", 0}}, 0},
  };
  for (const auto& c : cases) {
    calls = 0;
    deliver(c.id, c.fields);
    EXPECT_EQ(calls, c.calls) << c.id;
  }
  // 5029 with details but no bind flags added nothing.
  EXPECT_TRUE(bag().myBagItemEquip.size() == 1);
}

TEST_F(BagMessagesTest, UseReplyTexts) {
  struct Case {
    std::int64_t result, itemId, usedCount, errorCode;
    std::string text;
  };
  // The -5 row has usedCount 0, so the fixed text is shown although an error code is given. -99
  // stands for any result without a case of its own.
  const Case cases[] = {
      {0, 31230, 1, 0, "使用成功"},
      {-1, 31230, 0, 0, "道具不可直接使用"},
      {-2, 31230, 0, 0, "请检查你是否拥有此道具"},
      {-3, 31230, 0, 0, "道具数量不足"},
      {-4, 31230, 0, 0, "你的等级不足"},
      {-4, 31300, 0, 0, "30级才可开启"},  // a pack that opens from a level
      {-5, 31230, 0, 5000002, "使用失败，体力已达上限"},
      {-6, 31230, 0, 0, "背包空间不足，请先整理一下背包吧"},
      {-99, 31230, 0, 0, "道具使用失败"},
  };
  for (const auto& c : cases) {
    hh.screen.toasts.clear();
    deliver(protUseItem_S2C_Id, {{"result", c.result},
                                 {"itemId", c.itemId},
                                 {"usedCount", c.usedCount},
                                 {"errorCode", c.errorCode}});
    // Must hold before the next lines read the first toast; it also rules out a second toast for
    // the same reply.
    ASSERT_EQ(hh.screen.toasts.size(), 1u) << c.result;
    EXPECT_EQ(hh.screen.toasts[0].text, c.text) << c.result;
    // Kind 0 is the notice shown on success, 1 the failure.
    EXPECT_EQ(hh.screen.toasts[0].kind, c.result == 0 ? 0 : 1);
    EXPECT_FALSE(hh.busy);
  }
  // The error text of the code takes the item's name and the count used.
  hh.screen.toasts.clear();
  // The same error code as in the table, now with 3 items used, so the text of the code is shown
  // instead of the fixed one.
  deliver(protUseItem_S2C_Id,
          {{"result", -5}, {"itemId", 31230}, {"usedCount", 3}, {"errorCode", 5000002}});
  std::string name = logic->ui.getResourcesName(31230);
  EXPECT_EQ(toast_texts(), (std::vector<std::string>{"已使用" + name + "3个,体力已达上限！"}));
}

TEST_F(BagMessagesTest, EquipmentReplyTexts) {
  struct Case {
    int id;
    std::int64_t result;
    std::string text;
  };
  // 5009 and 5015 are the two wear replies and share their texts; 5011 answers taking off and 5013
  // selling. The results 7, -9 and 4 have no case of their own and fall to the general failure
  // text.
  const Case cases[] = {
      {5009, 0, "装备穿戴成功"},
      {5009, -1, "请检查你是否拥有此装备"},
      {5015, -2, "你的职业不适合穿戴此装备"},
      {5015, -3, "你的等级不足穿戴此装备"},
      {5009, 7, "装备穿戴失败"},
      {5011, 0, "装备卸下成功"},
      {5011, -2, "背包空间不足，无法卸下装备"},
      {5011, -9, "装备卸下失败"},
      {5013, 0, "装备出售成功"},
      {5013, -2, "穿戴中的装备不能出售"},
      {5013, -3, "请先卸下宝石再来出售把"},
      {5013, 4, "装备出售失败了"},
  };
  for (const auto& c : cases) {
    hh.screen.toasts.clear();
    // Only the wear reply carries the slot; the other replies hold their result alone.
    devserver::Fields fields{{"result", c.result}};
    if (c.id == 5009) fields.emplace_back("position", 2);
    deliver(c.id, fields);
    EXPECT_EQ(toast_texts(), (std::vector<std::string>{c.text})) << c.id << " " << c.result;
  }
  // The better-equipment reply: a slot shows the wear text, slot 0 only ends the wait.
  hh.screen.toasts.clear();
  deliver(protPutOnBetterEquip_S2C_Id, {{"position", 3}, {"result", -3}});
  // Result 0 would show the success text for a real slot; with slot 0 no toast may appear, so the
  // list below holds one text.
  deliver(protPutOnBetterEquip_S2C_Id, {{"position", 0}, {"result", 0}});
  EXPECT_EQ(toast_texts(), (std::vector<std::string>{"你的等级不足穿戴此装备"}));
}

// Every text the bag's replies and pushes show, read through the context it belongs to: the
// equipment's replies, the item's use and sale replies and the full bag's push.
TEST_F(BagMessagesTest, EveryReplyTextReadsThroughItsContext) {
  constexpr const char* kEquip = "装备操作返回";
  constexpr const char* kItem = "道具操作返回";
  struct Case {
    int id;
    devserver::Fields fields;
    const char* context;
    const char* text;
    std::string shown;  // as the toast fills it in
  };
  // usedCount stays 0 here, which keeps result -5 on its fixed text.
  auto use = [](std::int64_t result, std::int64_t item = 31230, std::int64_t error = 0) {
    return devserver::Fields{
        {"result", result}, {"itemId", item}, {"usedCount", 0}, {"errorCode", error}};
  };
  // text is the string before its blanks are filled and shown is the result: "%d级才可开启" becomes
  // "30级才可开启". The successful sale has no request behind it, so its money is 0.
  const Case cases[] = {
      {5013, {{"result", 0}}, kEquip, "装备出售成功", "装备出售成功"},
      {5013, {{"result", -1}}, kEquip, "请检查你是否拥有此装备", "请检查你是否拥有此装备"},
      {5013, {{"result", -2}}, kEquip, "穿戴中的装备不能出售", "穿戴中的装备不能出售"},
      {5013, {{"result", -3}}, kEquip, "请先卸下宝石再来出售把", "请先卸下宝石再来出售把"},
      {5013, {{"result", 4}}, kEquip, "装备出售失败了", "装备出售失败了"},
      {5011, {{"result", 0}}, kEquip, "装备卸下成功", "装备卸下成功"},
      {5011, {{"result", -2}}, kEquip, "背包空间不足，无法卸下装备", "背包空间不足，无法卸下装备"},
      {5011, {{"result", -9}}, kEquip, "装备卸下失败", "装备卸下失败"},
      {5009, {{"result", 0}, {"position", 2}}, kEquip, "装备穿戴成功", "装备穿戴成功"},
      {5015, {{"result", -2}}, kEquip, "你的职业不适合穿戴此装备", "你的职业不适合穿戴此装备"},
      {5015, {{"result", -3}}, kEquip, "你的等级不足穿戴此装备", "你的等级不足穿戴此装备"},
      {5015, {{"result", 7}}, kEquip, "装备穿戴失败", "装备穿戴失败"},
      {5003, use(0), kItem, "使用成功", "使用成功"},
      {5003, use(-1), kItem, "道具不可直接使用", "道具不可直接使用"},
      {5003, use(-2), kItem, "请检查你是否拥有此道具", "请检查你是否拥有此道具"},
      {5003, use(-3), kItem, "道具数量不足", "道具数量不足"},
      {5003, use(-4), kItem, "你的等级不足", "你的等级不足"},
      {5003, use(-4, 31300), kItem, "%d级才可开启", "30级才可开启"},
      {5003, use(-5, 31230, 5000002), kItem, "使用失败，体力已达上限", "使用失败，体力已达上限"},
      {5003, use(-6), kItem, "背包空间不足，请先整理一下背包吧",
       "背包空间不足，请先整理一下背包吧"},
      {5003, use(-99), kItem, "道具使用失败", "道具使用失败"},
      {5005, {{"result", 0}}, kItem, "成功卖出物品，获得%s灵石", "成功卖出物品，获得0灵石"},
      {5005, {{"result", -1}}, kItem, "道具不允许出售", "道具不允许出售"},
      {5005, {{"result", -2}}, kItem, "未找到该道具", "未找到该道具"},
      {5005, {{"result", -3}}, kItem, "道具数量不足", "道具数量不足"},
      {5005, {{"result", 9}}, kItem, "道具出售失败", "道具出售失败"},
      {protTellYouBagIsFull_S2C_Id,
       {},
       "背包满格推送提示",
       "你的背包已满，请清理",
       "你的背包已满，请清理"},
  };
  // A multimap, because one context holds many texts.
  std::multimap<std::string, std::string> texts;
  for (const Case& c : cases) texts.emplace(c.context, c.text);
  // Set up for all texts before the first delivery, so that each toast below is built from a
  // translated text.
  test::translate_in_context(hh, texts);
  for (const Case& c : cases) {
    hh.screen.toasts.clear();
    deliver(c.id, c.fields);
    ASSERT_FALSE(hh.screen.toasts.empty()) << c.id << " " << c.text;
    // A text looked up outside its context would not match the translated one.
    EXPECT_EQ(hh.screen.toasts.back().text, test::translated(c.shown)) << c.id << " " << c.text;
  }
}

// The money of a sale is that of the request answered, not of the tooltip opened last.
TEST_F(BagMessagesTest, SaleMoneyComesFromTheRequestAnswered) {
  // The expected money is 3 × 20 = 60 for this sale and 2 × 500 = 1000 for the next.
  items().msgs.sSellItem(31230, 3, 0);  // 20 each
  items().msgs.sSellItem(32000, 2, 0);  // 500 each
  // Fills the tooltip with an unrelated item and count, so money taken from it would not match the
  // texts expected below.
  items().itemTips.info = BagItemEntry{30001, 99, 0};
  items().itemTips.sendCount = 99;
  ASSERT_EQ(sent_of(protSellItem_C2S_Id).size(), 2u);
  EXPECT_EQ(sent_one(protSellItem_C2S_Id, 1).i("count"), 2);
  deliver(protSellItem_S2C_Id, {{"result", 0}});
  // Answers the sale of 32000. It fails, yet its entry must leave the queue, or the third sale
  // would show 1000 instead of 200.
  deliver(protSellItem_S2C_Id, {{"result", -2}});
  items().msgs.sSellItem(31231, 4, 1);
  deliver(protSellItem_S2C_Id, {{"result", 0}});
  EXPECT_EQ(toast_texts(), (std::vector<std::string>{"成功卖出物品，获得60灵石", "未找到该道具",
                                                     "成功卖出物品，获得200灵石"}));
  EXPECT_EQ(items().msgs.pending_sales(), 0u);
  // An answer nobody asked for says no money rather than someone else's.
  hh.screen.toasts.clear();
  deliver(protSellItem_S2C_Id, {{"result", 0}});
  // The queue is empty, so there is no item to take a price from and the money is 0.
  EXPECT_EQ(toast_texts(), (std::vector<std::string>{"成功卖出物品，获得0灵石"}));
}

TEST_F(BagMessagesTest, BagFullToastWaitsInTheQueue) {
  deliver(protTellYouBagIsFull_S2C_Id);
  ASSERT_EQ(hh.screen.toasts.size(), 1u);
  EXPECT_EQ(hh.screen.toasts[0].text, "你的背包已满，请清理");
  // Held is what the bag-full push asks for with its last argument; the toast also sits in the
  // UI's queue.
  EXPECT_TRUE(hh.screen.toasts[0].held);
  EXPECT_EQ(logic->ui.deque().UIdequeDataTable.size(), 1u);
}

TEST_F(BagMessagesTest, WornListsAndSlotChangesRecountTheStrengthenBadge) {
  int recounts = 0;
  items().neighbours.mainUIFlagEquipStrengthenMoneySP = [&](std::optional<std::int64_t> p) {
    // The callback takes an optional value, and both ways of changing the worn list pass none.
    EXPECT_FALSE(p);
    ++recounts;
  };
  // Makes the list count as the own one; without this request own_list_ is false and the reply
  // would not be kept.
  items().msgs.sGetWearEquipList(kMe);
  deliver(protEquipBagInfoGet_S2C_Id, {{"result", 0}, {"equipBagInfo", "38000|1|1;38001|2|2"}});
  EXPECT_EQ(bag().myWearEquipList.size(), 2u);
  EXPECT_FALSE(hh.busy);
  // The details of piece 9 come before the slot push, so the push can find the template 38010. In
  // the other order the entry would start with -1.
  deliver(protEquipInfoUpdate_S2C_Id, {{"info", detail(38010, 9)}});
  deliver(protBodyPosEquipUpdate_S2C_Id, {{"pos", 1}, {"equipId", 9}});
  EXPECT_EQ(bag().myWearEquipList[0], (WornEquipEntry{38010, 9, 1}));
  deliver(protEquipBagInfoGet_S2C_Id, {{"result", -1}, {"equipBagInfo", "empty"}});
  // The failed reply carries "empty", which would clear the list if it were read.
  EXPECT_EQ(bag().myWearEquipList.size(), 2u);
  // One for the worn list and one for the slot push; the details update and the failed reply add
  // none.
  EXPECT_EQ(recounts, 2);
}

TEST_F(BagMessagesTest, MalformedTextsLeaveTheCopySoundAndAreLogged) {
  // One stack and one piece to start from, so that junk which removes or changes something shows
  // up at the end.
  deliver(protBagGetAllItemEx_S2C_Id, {{"itemStr", "30001|5|1"}});
  deliver(protBagGetAllEquipEx_S2C_Id, {{"itemStr", "38000|1|0"}});
  // Covers no text, the word for an empty list, separators without values, letters in place of
  // numbers and a record with only its first field.
  const char* junk[] = {"", "empty", ";|;|", "x|y|z;1|2", "38000;;;;;;;;", "|||||", "#_#_"};
  for (const char* t : junk) {
    deliver(protBagItemAdd_S2C_Id, {{"addstr", t}});
    deliver(protBagItemDel_S2C_Id, {{"delstr", t}});
    deliver(protBagEquipAdd_S2C_Id, {{"info", t}, {"bind", t}});
    deliver(protBagEquipDel_S2C_Id, {{"equipIdTblStr", t}});
    deliver(protEquipInfoUpdate_S2C_Id, {{"info", t}});
    deliver(protEquipBagInfoGetEx_S2C_Id, {{"equipInfoStr", t}, {"posStr", t}});
    deliver(protGetBetterEquip_S2C_Id, {{"equipInfo", t}});
  }
  // A field of the wrong type is read as no value.
  deliver(protBodyPosEquipUpdate_S2C_Id, {{"pos", "x"}, {"equipId", "y"}});
  EXPECT_EQ(bag().myBagItem, (std::vector<BagItemEntry>{{30001, 5, 1}}));
  EXPECT_EQ(bag().myBagItemEquip, (std::vector<BagEquipEntry>{{38000, 1, 0}}));
  EXPECT_TRUE(hh.logged("【背包】"));
  // Lets some frames pass, so that per-frame work runs on the copy after the junk as well.
  for (int k = 0; k < 5; ++k) frame();
}

}  // namespace
}  // namespace qm
