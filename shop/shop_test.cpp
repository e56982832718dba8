// The shops against the gateway over loopback: the reward-back activities from their first
// list at login to a claim, the recharge products the host keeps and the payment it starts,
// the VIP notice and table, the mall's list and purchases, the market's pages and batches,
// the lottery's prize lists, and the payment endpoint by channel.
#include "shop/shop.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "battle/battle.h"
#include "host/ops_account.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_icons.h"
#include "hud/main_ui.h"
#include "model/char_data.h"
#include "shop/shop_data.h"
#include "shop/shop_test_world.h"
#include "shop/storage.h"
#include "testsupport/again.h"
#include "testsupport/once.h"
#include "testsupport/touch.h"
#include "testsupport/translate.h"

namespace qm {
namespace {

namespace F = Prot_FeedBack_Id;

// The shop tests' world: a running logic with a test host, a character of level 30 and shortcuts
// to the shop and the reward-back button. Level 30 matters to the lottery test, where the high
// chest needs 70.
class ShopWorld : public test::ShopTestWorld {
 public:
  explicit ShopWorld(Options o = {}) : test::ShopTestWorld(o) { L.golbalCharData().lv = 30; }
  Shop& shop() { return L.shop; }
  // The login's first list, after the open features name the reward-back button.
  void enter_with(const std::string& activities) {
    // The feature list must come before the main screen is built and the first activity list
    // arrives, since it is what names the reward-back button.
    deliver(protMainUIOpen_S2C_Id, {{"quickbarstr", "52"}, {"result", 0}});
    L.hud.mainUi.QMCreateMainUIForScene();
    // Marks the coming list as the login's own. Such a list updates the button and the count but
    // leaves the screen closed, and it clears this flag.
    L.account.handover.isFirstRequestFeedBack = true;
    // Calls the step Shop::init put into the hand-over, so the request travels the same way as at
    // a real login.
    L.account.handover.steps.MsgFeedBackLoadFaceToc();
    deliver(F::SC_Interface, {{"Activity", activities}});
  }
  // Finds the button's screen object through the right bar's list; nullopt means that the bar has
  // no such entry.
  std::optional<int> feedback_button() {
    for (const auto& b : L.hud.mainUi.ids.rightBarBtv) {
      if (b.id == kFuncFeedback) return b.object;
    }
    return std::nullopt;
  }
};

// Two activities separated by "|", with fields separated by "_", beginning with id, name and text.
// The -1 in the first one stands for no end and is shown as 永久.
constexpr const char* kTwo =
    "7_强化回馈_强化装备领奖励_100_-1_60|8_通天塔回馈_登塔领奖励_100_999_60";

TEST(ShopFeedback, TheFirstListShowsTheButtonAndATouchOpensTheScreen) {
  ShopWorld w;
  w.enter_with(kTwo);
  // The hand-over step sent exactly one request, and its answer left no busy indicator behind.
  EXPECT_EQ(w.sent(F::CS_Interface).size(), 1u);
  EXPECT_FALSE(w.hh.busy);
  // Two records in kTwo, so two activities, and the icon is lit for them.
  EXPECT_EQ(w.L.hud.neighbours.QMGetFeedbackActivityNum(), 2);
  EXPECT_EQ(w.L.hud.icons.QMGetMainIconFlag(30), 1);
  EXPECT_FALSE(w.shop().feedback.open());
  EXPECT_FALSE(w.L.account.handover.isFirstRequestFeedBack);
  std::optional<int> button = w.feedback_button();
  ASSERT_TRUE(button.has_value());
  ASSERT_TRUE(w.hh.screen.shown(*button));

  // Forgets the login's request so that the next count covers the touch alone.
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch(*button));
  // The touch asks for a fresh list; the screen opens when that list arrives, no longer being the
  // first.
  EXPECT_EQ(w.sent(F::CS_Interface).size(), 1u);
  w.deliver(F::SC_Interface, {{"Activity", kTwo}});
  ASSERT_TRUE(w.shop().feedback.open());
  // The first activity is selected and its things asked for.
  ASSERT_EQ(w.sent(F::CS_GetData).size(), 1u);
  EXPECT_EQ(w.sent_one(F::CS_GetData).i("ActivityId"), 7);
  // The first activity's name and its text with the deadline are drawn before its things have
  // arrived.
  EXPECT_TRUE(w.shows("强化回馈"));
  EXPECT_TRUE(w.shows("强化装备领奖励（截止：永久）"));
}

TEST(ShopFeedback, AnEmptyFirstListRemovesTheButtonAndCountPushesAreChecked) {
  ShopWorld w;
  w.enter_with("");
  EXPECT_EQ(w.L.hud.neighbours.QMGetFeedbackActivityNum(), 0);
  // Accepts both ways of having no button: no entry in the bar, or an entry whose object is 0.
  EXPECT_FALSE(w.feedback_button() && *w.feedback_button());
  EXPECT_FALSE(w.shop().feedback.open());
  w.deliver(F::SC_NoticeReward, {{"isReward", 0}});
  EXPECT_EQ(w.L.hud.neighbours.isRewardNum(), 0);
  EXPECT_EQ(w.L.hud.icons.QMGetMainIconFlag(30), 0);
  // A negative count is refused and the last good value, 0, stays.
  w.deliver(F::SC_NoticeReward, {{"isReward", -1}});
  EXPECT_EQ(w.shop().feedback.isRewardNum, 0);
  // 2 to the power of 40 does not fit a 32-bit int, so this count must be refused as well.
  w.deliver(F::SC_NoticeReward, {{"isReward", 1LL << 40}});
  EXPECT_EQ(w.shop().feedback.isRewardNum, 0);
  // A count in range is stored and lights the icon, which the zero above had left dark.
  w.deliver(F::SC_NoticeReward, {{"isReward", 2}});
  EXPECT_EQ(w.shop().feedback.isRewardNum, 2);
  EXPECT_EQ(w.L.hud.icons.QMGetMainIconFlag(30), 1);
}

TEST(ShopFeedback, ThingsAreDrawnClaimedAndRefused) {
  ShopWorld w;
  w.enter_with(kTwo);
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openFeedBack, {Value(kTwo)});
  ASSERT_TRUE(w.shop().feedback.open());
  // A thing is activity id, thing id, condition, target and state; rewards match things by
  // position, and a comma separates the rewards of one thing. The cut-off record "7_x" is dropped,
  // while the one with the unknown condition 999 is kept, which makes three things.
  w.deliver(F::SC_OnGetData, {{"Thing", "7_1_101_5_1|7_2_104_12001_2|7_3_999_1_0|7_x"},
                              {"Reward", "31100_2,-100_20|30000_1|"}});
  auto& things = w.shop().feedback.things;
  ASSERT_EQ(things.size(), 3u);
  EXPECT_EQ(things[0].rewards.size(), 2u);
  EXPECT_TRUE(w.shows("任意装备强化到5级"));
  // The second thing is in state 2, already claimed, and shows this text in place of a button.
  EXPECT_TRUE(w.shows("已领取"));
  // Only the thing in state 1 can be claimed, so there is one button for three things.
  ASSERT_EQ(w.shop().feedback.claimButtons.size(), 1u);
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch(w.shop().feedback.claimButtons.begin()->first));
  ASSERT_EQ(w.sent(F::CS_GetGiftBag).size(), 1u);
  EXPECT_EQ(w.sent_one(F::CS_GetGiftBag).i("ActivityId"), 7);
  EXPECT_EQ(w.sent_one(F::CS_GetGiftBag).i("ThingId"), 1);
  // Success carries no new state of its own; the client asks for the activity's things again and
  // learns it from there.
  w.deliver(F::SC_OnGetGiftBag, {{"Result", 0}});
  EXPECT_EQ(w.sent(F::CS_GetData).size(), 1u);  // the activity asked anew
  // A refusal code is turned into its own text for the player.
  w.deliver(F::SC_OnGetGiftBag, {{"Result", 4202002}});
  EXPECT_TRUE(w.toast("已领取"));
  // A change of another activity only lights the icon; of the selected one it asks again.
  w.clear_sent();
  // Activity 7 is still the selected one, so news about 8 must cause no request.
  w.deliver(F::SC_Notice, {{"activityId", 8}});
  EXPECT_TRUE(w.sent(F::CS_GetData).empty());
  w.deliver(F::SC_Notice, {{"activityId", 7}});
  EXPECT_EQ(w.sent(F::CS_GetData).size(), 1u);
  // Closing empties the list until the next one arrives.
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "FeedBackClose"));
  EXPECT_FALSE(w.shop().feedback.open());
  // The count the main screen reads goes to 0 with the closed list, although the server has
  // withdrawn nothing.
  EXPECT_EQ(w.L.hud.neighbours.QMGetFeedbackActivityNum(), 0);
}

// The condition texts are read through their context and filled with the thing's target; a
// reward's currency is named, never shown by its code.
TEST(ShopFeedback, ConditionsReadThroughTheirContextAndCurrenciesByName) {
  ShopWorld w;
  // A multimap, because five texts share the one context 回馈活动.
  std::multimap<std::string, std::string> texts;
  for (const char* t : {"任意装备强化到%d级", "获得一颗%d级宝石", "通天塔前进到%d层", "通关%s",
                        "任意坐骑培养到%d阶"}) {
    texts.emplace("回馈活动", t);
  }
  test::translate_in_context(w.hh, texts);
  w.enter_with(kTwo);
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openFeedBack, {Value(kTwo)});
  ASSERT_TRUE(w.shop().feedback.open());
  // The five conditions 101 to 105, one thing each, all in state 0. Target 15004 must appear as
  // floor 5 and 12001 as a place name, so these targets cannot be printed as they come.
  w.deliver(F::SC_OnGetData,
            {{"Thing", "7_1_101_5_0|7_2_102_3_0|7_3_103_15004_0|7_4_104_12001_0|7_5_105_6_0"},
             {"Reward", "31100_2,-1_5000|-100_20|-3_7|-15_40|-12_9"}});
  // The expected texts go through test::translated, the counterpart of the translation set up
  // above.
  for (const char* shown : {"任意装备强化到5级", "获得一颗3级宝石", "通天塔前进到5层", "通关张家庄",
                            "任意坐骑培养到6阶"}) {
    EXPECT_TRUE(w.shows(test::translated(shown))) << shown;
  }
  // Two rewards of one thing are joined by a full-width comma, and the codes -1, -100, -3 and -15
  // appear under their currency names.
  for (const char* shown : {"幸运符 × 2，灵石 × 5000", "灵钻 × 20", "阅历 × 7", "经验 × 40"}) {
    EXPECT_TRUE(w.shows(shown)) << shown;
  }
  // A printed code would stand in front of " ×", so "-1 " finds a bare -1 without matching longer
  // numbers. Code -12 must not show up either.
  EXPECT_TRUE(w.hh.screen.find_text_containing("-1 ").empty());
  EXPECT_TRUE(w.hh.screen.find_text_containing("-12").empty());
}

// ---- Recharge ---------------------------------------------------------------------------------

TEST(ShopRecharge, OnlyWholeRowsBeforeAnEmptyOneAreStoredAndReplayed) {
  ShopWorld w;
  // The channel number goes out as text in the request's platformcode.
  w.hh.host.account.CQMGetMarketCid = [] { return 103; };
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openConsume);
  ASSERT_TRUE(w.shop().mall.consume_open());
  ASSERT_EQ(w.sent(protRechargeList_C2S_Id).size(), 1u);
  EXPECT_EQ(w.sent_one(protRechargeList_C2S_Id).s("platformcode"), "103");
  EXPECT_EQ(w.sent_one(protRechargeList_C2S_Id).s("serverName"),
            w.L.account.login_register.servername);
  // A row is product id, diamonds, price, restock time, discount, timed-offer key and icon. Seven
  // fields are required exactly; a row with another count is skipped and reading goes on, but an
  // empty record ends the list.
  w.deliver(protRechargeList_S2C_Id,
            {{"rechargeList",
              "p1,60,6,0,0,0,sc01;"         // seven fields: stored
              "p2,700,68,0,0,0;"            // six: skipped
              "p3,2000,188,0,0,0,sc03,x;"   // eight: skipped
              "p4,5800,518,0,9,0,sc05;"     // stored
              ";p5,300,30,0,0,33,sc06"}});  // after the empty record: not stored
  // p1 and p4 remain. The skipped p2 and p3 did not stop p4 from being read, and the two
  // semicolons in a row kept p5 out.
  ASSERT_EQ(w.hh.shop.rows.size(), 2u);
  EXPECT_EQ(w.hh.shop.rows[0][0], "p1");
  EXPECT_EQ(w.hh.shop.rows[1][0], "p4");
  ASSERT_EQ(w.shop().mall.rechargeRows.size(), 2u);
  // The fifth field, 9, is the discount and appears as 9折 in the product's caption.
  EXPECT_EQ(w.shop().mall.rechargeRows[1].scale, 9);
  EXPECT_TRUE(w.shows("5800灵钻（9折）"));
  // The host holds rows now: a new screen replays them and asks nothing.
  w.clear_sent();
  // Only the screen is closed; the host's rows outlive it.
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMConsumeClose"));
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openConsume);
  EXPECT_TRUE(w.sent(protRechargeList_C2S_Id).empty());
  EXPECT_EQ(w.shop().mall.rechargeRows.size(), 2u);
}

TEST(ShopRecharge, APaymentIsStartedAtTheHostAndOnlyTheServerCredits) {
  ShopWorld w;
  // A known balance to compare with after the payment has been started.
  w.L.golbalCharData().diamond = 100;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openConsume);
  w.deliver(protRechargeList_S2C_Id, {{"rechargeList", "p1,60,6,0,0,0,sc01"}});
  ASSERT_EQ(w.shop().mall.rechargeButtons.size(), 1u);
  ASSERT_TRUE(w.hh.screen.touch(w.shop().mall.rechargeButtons.begin()->first));
  EXPECT_EQ(w.hh.shop.payments, std::vector<std::string>{"p1"});
  // Starting a payment must not touch the balance; the money has not been confirmed by the server
  // yet.
  EXPECT_EQ(w.L.golbalCharData().diamond, 100);
  // The push from the server is what announces the credit, and the box names the count it carries.
  w.deliver(protRechargeResult_S2C_Id, {{"count", 60}});
  int box = w.hh.screen.top_box();
  ASSERT_NE(box, 0);
  EXPECT_EQ(w.hh.screen.node(box)->text, "你已成功充值60灵钻");
}

// A credit of no diamonds, or of a count no recharge gives, tells nothing: no box.
TEST(ShopRecharge, ACountNoRechargeCreditsOpensNoBox) {
  // Zero is the boundary and -60 the mirror of a real credit.
  for (const std::int64_t count : {0, -1, -60}) {
    SCOPED_TRACE(count);
    // A new world for each count, so a box opened by one cannot be taken for another's.
    ShopWorld w;
    w.deliver(protRechargeResult_S2C_Id, {{"count", count}});
    EXPECT_EQ(w.hh.screen.top_box(), 0);
    EXPECT_TRUE(w.hh.screen.find_text_containing("你已成功充值").empty());
  }
}

TEST(ShopRecharge, ATimedOfferWaitsForItsRestock) {
  ShopWorld w;
  // The server's clock; the offer below becomes available again at 1000500, 500 seconds later.
  w.hh.server_seconds = 1'000'000;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openShop);
  // Rows placed straight into the host are replayed when the tab opens, so no list message is
  // needed. The key 33 in the sixth field makes this row a timed offer.
  w.hh.shop.rows = {{"week", "300", "30", "1000500", "0", "33", "sc06"}};
  w.shop().mall.open_tab(2);
  ASSERT_EQ(w.shop().mall.offerButtons.size(), 1u);
  // The caption comes from the data_feedback row of key 33, not from the product itself.
  EXPECT_TRUE(w.shows("周基金（点我）"));
  ASSERT_TRUE(w.hh.screen.touch(w.shop().mall.offerButtons.begin()->first));
  // Too early: the button is there and can be touched, but no payment starts.
  EXPECT_TRUE(w.hh.shop.payments.empty());
  // Exactly at the restock time the offer can be bought; the boundary belongs to the open side.
  w.hh.server_seconds = 1'000'500;
  ASSERT_TRUE(w.hh.screen.touch(w.shop().mall.offerButtons.begin()->first));
  EXPECT_EQ(w.hh.shop.payments, std::vector<std::string>{"week"});
}

TEST(ShopRecharge, ThePaymentEndpointIsTheChannelsSetting) {
  Config c;
  c.CONF_PAYMENTADDR = {{101, "https://pay.example/a"}, {103, "https://pay.example:12111/b"}};
  c.CONF_PAYMENT_DEFAULT = "https://pay.example/a";
  // The settings go in with the world's options because Shop::init copies the default endpoint
  // once; a later change to the config would not reach it.
  test::World::Options o;
  o.config = c;
  ShopWorld w(o);
  int cid = 103;
  // Captures cid by reference, so assigning it below changes the channel that the host reports.
  w.hh.host.account.CQMGetMarketCid = [&cid] { return cid; };
  // The host's payment page asks by this fixed name.
  EXPECT_EQ(w.hh.call("QMgetPayUrlByCid", {}).as_text(), "https://pay.example:12111/b");
  // Channel 107 has no address of its own, so the default is used.
  cid = 107;
  EXPECT_EQ(w.hh.call("QMgetPayUrlByCid", {}).as_text(), "https://pay.example/a");
}

// ---- VIP --------------------------------------------------------------------------------------

TEST(ShopVip, TheLevelPushShowsTheNoticeAndItsButtonsLeadOn) {
  ShopWorld w;
  // Starts at -1, which no level push gives, so a slot that was not called would be noticed.
  int shared = -1;
  // The slot is filled before the push, since the notice calls it as it handles the message.
  w.shop().vip.neighbours.vipUpgradeForShare = [&shared](int lv) { shared = lv; };
  w.deliver(protVipTellLevelId, {{"charVipLevel", 3}});
  EXPECT_TRUE(w.shows("恭喜您成为VIP3，享受专属特权！"));
  EXPECT_EQ(shared, 3);
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch_text("查看特权"));
  // Opening the privileges asks for the diamonds bought so far, which the progress text needs.
  EXPECT_EQ(w.sent(protVipGetDiamondCountId).size(), 1u);
  w.deliver(protVipGetDiamondCountId, {{"diamondCount", 1500}, {"result", 0}});
  EXPECT_EQ(w.shop().vip.diamondCount, 1500);
  // 1500 bought and 500 still missing: VIP4 requires 2000.
  EXPECT_TRUE(w.shows("再购买500灵钻升级到VIP4"));
  // A refused count keeps the last one.
  w.shop().vip.CS_GetDiamondCount();
  // With a result other than 0 the count 9 must be ignored, though the field is present.
  w.deliver(protVipGetDiamondCountId, {{"diamondCount", 9}, {"result", 1}});
  EXPECT_EQ(w.shop().vip.diamondCount, 1500);
  // A level outside the table shows nothing (the first notice went with its privileges' touch).
  EXPECT_TRUE(test::controls(w.hh.screen, "QMVipNoticeClose").empty());
  // The table ends at level 9, so a push of 12 has no row to show.
  w.deliver(protVipTellLevelId, {{"charVipLevel", 12}});
  EXPECT_FALSE(w.shows("恭喜您成为VIP12，享受专属特权！"));
}

TEST(ShopVip, ALevelWithoutARowHasNoPrivilegesAndTheRowsNeverShrink) {
  ShopWorld w;
  const DataVip& v = w.shop().data_vip();
  // Ten rows, levels 0 to 9; the levels tried next lie just below, just above and far above that
  // range.
  ASSERT_EQ(v.vip.size(), 10u);
  for (int lv : {-1, 10, 99}) {
    // Without a row the bag count falls back to 1, while the ratio and both privileges are 0.
    EXPECT_EQ(w.L.ui.getStaticDataCharBagCount(lv), 1) << lv;
    EXPECT_EQ(w.L.battle.view.neighbours.vip_exp_ratio(lv), 0.0) << lv;
    EXPECT_EQ(vip_clean_soon(v, lv), 0) << lv;
    EXPECT_EQ(vip_free_buildingcd(v, lv), 0) << lv;
  }
  EXPECT_EQ(w.L.ui.getStaticDataCharBagCount(2), 4);
  EXPECT_DOUBLE_EQ(w.L.battle.view.neighbours.vip_exp_ratio(1), 0.1);
  // Compares each row with the one before it, hence the start at 1.
  for (std::size_t k = 1; k < v.vip.size(); ++k) {
    const VipRow &a = v.vip[k - 1], &b = v.vip[k];
    // The level equals the row's position, which lets a level be used as an index.
    EXPECT_EQ(b.vip_lv, static_cast<int>(k));
    // The requirement must strictly rise, or two levels would be reached with the same purchase.
    // The privileges may stay equal but must not drop.
    EXPECT_GT(b.require, a.require) << k;
    EXPECT_GE(b.itembag, a.itembag) << k;
    EXPECT_GE(b.destinybag, a.destinybag) << k;
    EXPECT_GE(b.exp, a.exp) << k;
    EXPECT_GE(b.reward_limit, a.reward_limit) << k;
    EXPECT_GE(b.clean_soon, a.clean_soon) << k;
    EXPECT_GE(b.free_buildingcd, a.free_buildingcd) << k;
    EXPECT_FALSE(b.description.empty()) << k;
  }
  // The search returns a level, and 2 is the first whose free_buildingcd is granted.
  EXPECT_EQ(v.lowest_granting([](const VipRow& r) { return r.free_buildingcd; }), 2);
  EXPECT_EQ(v.vipconf.maxlv, static_cast<int>(v.vip.size()) - 1);
}

// ---- Mall -------------------------------------------------------------------------------------

TEST(ShopMall, TabsAskTheirListsWhichAreSortedAndLimited) {
  ShopWorld w;
  // With offset 0 the table's restock hours can be read as UTC.
  w.L.ui.local_utc_offset = 0;
  w.hh.server_seconds = 1'767'268'800;  // 2026-01-01 12:00 UTC, a Thursday
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openShop);
  ASSERT_TRUE(w.shop().mall.mall_open());
  ASSERT_EQ(w.sent(protShopLoadFace_C2S_Id).size(), 1u);
  // The tab number is not the list number: the first tab asks for list 4, and tab 4 below asks for
  // list 3.
  EXPECT_EQ(w.sent_one(protShopLoadFace_C2S_Id).i("idx"), 4);
  // A record is shop id, item id, price, current price, end time and count left, with -1 for a
  // value not set. The short record of 105 is accepted with its last values missing; "bad" is
  // dropped.
  w.deliver(
      protShopLoadFace_S2C_Id,
      {{"info", "102,31231,15,-1,-1,3;101,31101,60,48,-1,150;105,31001,25,-1;bad"}, {"result", 0}});
  auto& g = w.shop().mall.goods;
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].shopId, 101);  // by the table's index
  // Kind 1 is the limit shared by the server, kind 2 the player's own, as the table sets them for
  // 101 and 102.
  EXPECT_EQ(g[0].limitKind, 1);
  EXPECT_EQ(*g[0].currentPrice, 48);
  // The clock stands at noon, itself one of the two restock times. Noon is no longer ahead, so the
  // answer is 20:00, eight hours on.
  EXPECT_EQ(*g[0].restockAt, 1'767'268'800 + 8 * 3600);  // 20:00 today
  EXPECT_EQ(g[1].limitKind, 2);
  EXPECT_FALSE(g[2].countLeft || g[2].currentPrice || g[2].endTime);
  EXPECT_FALSE(g[2].restockAt);
  EXPECT_TRUE(w.shows("全服剩余150  20:00补货"));
  // Other tabs ask their own lists; a refused list changes nothing.
  w.clear_sent();
  w.shop().mall.open_tab(4);
  EXPECT_EQ(w.sent_one(protShopLoadFace_C2S_Id).i("idx"), 3);
  // The refused answer carries a well-formed row on purpose; it must not reach the list.
  w.deliver(protShopLoadFace_S2C_Id, {{"info", "13,34000,5"}, {"result", 1}});
  EXPECT_TRUE(w.shop().mall.goods.empty());
}

TEST(ShopMall, APurchaseSendsItsRowAndEachResultHasItsText) {
  ShopWorld w;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openShop);
  // Two pieces left, so the success below has a count it can lower.
  w.deliver(protShopLoadFace_S2C_Id, {{"info", "101,31101,60,-1,-1,2"}, {"result", 0}});
  w.clear_sent();
  ASSERT_EQ(w.shop().mall.buyButtons.size(), 1u);
  ASSERT_TRUE(w.hh.screen.touch(w.shop().mall.buyButtons.begin()->first));
  ASSERT_EQ(w.sent(protShopBuy_C2S_Id).size(), 1u);
  EXPECT_EQ(w.sent_one(protShopBuy_C2S_Id).i("id"), 101);
  EXPECT_EQ(w.sent_one(protShopBuy_C2S_Id).i("count"), 1);
  w.deliver(protShopBuy_S2C_Id, {{"result", 0}});
  EXPECT_TRUE(w.toast("你获得了高级幸运符 * 1"));
  // The count left falls from 2 to 1 on the client, without asking for the list again.
  EXPECT_EQ(*w.shop().mall.goods[0].countLeft, 1);
  // Four refusals with their own text, and 7 as an unlisted code that must fall back to the
  // general one.
  const std::pair<int, const char*> cases[] = {{-2, "商城货物不足"},
                                               {-3, "背包空间不足，请清理背包重试"},
                                               {-4, "灵钻不足"},
                                               {-5, "该商品已经下架，请少侠留意下次活动哦！"},
                                               {7, "购买失败"}};
  for (const auto& [result, text] : cases) {
    w.deliver(protShopBuy_S2C_Id, {{"result", result}});
    EXPECT_TRUE(w.toast(text)) << result;
  }
}

TEST(ShopRestock, EachRuleAcrossAWeek) {
  // 2026-01-01 is a Thursday; offsets put the device eight hours east.
  constexpr std::int64_t kThu = 1'767'225'600;  // 00:00 UTC
  constexpr std::int64_t H = 3600, D = 86400;
  // Puts a rule either under the shared limit or under the player's own, with a limit of 5 so that
  // the rule takes part at all.
  auto row = [](RestockRule r, bool total = true) {
    ShopRow s;
    (total ? s.totalLimit : s.myLimit) = 5;
    (total ? s.totalUpdate : s.myUpdate) = std::move(r);
    return s;
  };
  RestockRule daily, hourly, times, weekly;
  daily.type = 1;
  hourly.type = 2;
  // The start lies a day before the tested times, so the elapsed periods have to be divided out.
  hourly.start = "2025:12:31:0:0";
  hourly.period_minutes = 60;
  times.type = 3;
  times.times = {"12:00", "20:00"};
  weekly.type = 4;
  weekly.weekly = {{4, "10:00"}, {2, "10:00"}};  // Wednesday and Monday
  struct Case {
    const char* what;
    ShopRow row;
    std::int64_t now;
    int offset;
    std::optional<std::int64_t> at;
    int kind;
  };
  // In the eastern cases the device's day differs from the UTC day. "daily in the east": 20:00 UTC
  // is 4:00 on Friday there, so the next midnight is Saturday's, 16:00 UTC on Friday. "times in
  // the east": 13:00 UTC is 21:00 there, past the last time, so noon on Friday follows, 4:00 UTC.
  const Case cases[] = {
      {"no limit", ShopRow{}, kThu, 0, std::nullopt, 1},
      {"daily: the next day", row(daily, false), kThu + 15 * H, 0, kThu + D, 1},
      {"daily in the east", row(daily), kThu + 20 * H, 8 * H, kThu + 2 * D - 8 * H, 1},
      {"hourly", row(hourly), kThu + 15 * H + 20 * 60, 0, kThu + 16 * H, 2},
      {"hourly on the hour", row(hourly), kThu + 15 * H, 0, kThu + 16 * H, 2},
      {"times: later today", row(times), kThu + 15 * H, 0, kThu + 20 * H, 2},
      {"times: the first of today", row(times), kThu + 9 * H, 0, kThu + 12 * H, 2},
      {"times: after the last", row(times), kThu + 21 * H, 0, kThu + D + 12 * H, 2},
      {"times in the east", row(times), kThu + 13 * H, 8 * H, kThu + D + 4 * H, 2},
      {"weekly: Friday noon to Monday", row(weekly), kThu + D + 12 * H, 0, kThu + 4 * D + 10 * H,
       2},
      {"weekly: Monday 9:00", row(weekly), kThu + 4 * D + 9 * H, 0, kThu + 4 * D + 10 * H, 2},
      {"weekly: Monday 10:00 to Wednesday", row(weekly), kThu + 4 * D + 10 * H, 0,
       kThu + 6 * D + 10 * H, 2},
      {"weekly: Wednesday evening to Monday", row(weekly), kThu + 6 * D + 20 * H, 0,
       kThu + 11 * D + 10 * H, 2},
  };
  for (const Case& c : cases) {
    RestockTime t = QMGetGoodsIUpdateTime(c.row, c.now, c.offset);
    EXPECT_EQ(t.at, c.at) << c.what;
    EXPECT_EQ(t.kind, c.kind) << c.what;
    if (t.at) {
      // Holds for every case with a time: a restock that is due right now would read as already
      // refilled.
      EXPECT_GT(*t.at, c.now) << c.what;
    }
  }
}

// ---- Market and lottery -----------------------------------------------------------------------

TEST(ShopMarket, PagesWrapAndASinglePageAsksNothing) {
  ShopWorld w;
  namespace X = Prot_Exchange_Id;
  // With the clock at 1000, the end times 6400 and 2200 in the listings below leave 90 and 20
  // minutes.
  w.hh.server_seconds = 1000;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openBourse);
  ASSERT_EQ(w.sent(X::CS_GetExchangeList).size(), 1u);
  // CharId -1 asks for the market of all players; Type 0 is the equipment category, the first
  // filter.
  EXPECT_EQ(w.sent_one(X::CS_GetExchangeList).i("CharId"), -1);
  EXPECT_EQ(w.sent_one(X::CS_GetExchangeList).i("Type"), 0);
  w.deliver(X::SC_OnGetExchangeList,
            {{"SendGoodsString", "5|2|云中客|31100|-1|2|1|6400|300;6|2|x|31200|-1|1|1|2200|1"},
             {"AllPages", 0},
             {"CurPage", 0},
             {"result", 0}});
  // The server's 0 pages and page 0 are raised to 1, so the screen reads 1/1 and the paging
  // arithmetic has a valid page to start from.
  EXPECT_EQ(w.shop().market.allPages, 1);
  EXPECT_EQ(w.shop().market.curPage, 1);
  ASSERT_EQ(w.shop().market.listings.size(), 2u);
  EXPECT_TRUE(w.shows("1/1"));
  w.clear_sent();
  // With a single page both directions would wrap onto the same page, so neither sends a request.
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMBourseNextPage"));
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMBoursePrevPage"));
  EXPECT_TRUE(w.sent(X::CS_GetExchangeList).empty());
  // Page 3 of 3, the upper edge: the next page must wrap round to 1.
  w.deliver(X::SC_OnGetExchangeList,
            {{"SendGoodsString", "empty"}, {"AllPages", 3}, {"CurPage", 3}, {"result", 0}});
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMBourseNextPage"));
  EXPECT_EQ(w.sent_one(X::CS_GetExchangeList).i("page"), 1);
  w.deliver(X::SC_OnGetExchangeList,
            {{"SendGoodsString", "empty"}, {"AllPages", 3}, {"CurPage", 1}, {"result", 0}});
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMBoursePrevPage"));
  // Index 1 picks the second request since the clearing; from page 1 backwards the wrap leads to
  // page 3.
  EXPECT_EQ(w.sent_one(X::CS_GetExchangeList, 1).i("page"), 3);
  // A new category resets the other filters.
  w.shop().market.choose_filter(1, 2);
  w.shop().market.choose_filter(0, 2);
  EXPECT_EQ(w.shop().market.filter, (std::array<int, 4>{2, 0, 0, 0}));
  // Position 2 is the gem category, whose id is also 2. The sub-type is back at position 0, which
  // is sent as its value -1 and not as the position.
  EXPECT_EQ(w.sent().back().i("Type"), 2);
  EXPECT_EQ(w.sent().back().i("SubType"), -1);
}

TEST(ShopMarket, TimeLeftTextsAndSellableGoodsInBatches) {
  // One duration for each of the four texts, deliberately out of order.
  const std::pair<std::int64_t, const char*> left[] = {
      {90 * 60, "中"}, {20 * 60, "短"}, {13 * 3600, "非常长"}, {3 * 3600, "长"}};
  for (const auto& [s, text] : left) EXPECT_EQ(listing_time_left(s), text) << s;
  ShopWorld w;
  namespace X = Prot_Exchange_Id;
  w.shop().market.open_sell();
  ASSERT_EQ(w.sent(X::CS_GetBagGoods).size(), 1u);
  // The batches are cut in the middle of records: "312" and "00" make 31200, "40" and "001" make
  // 40001. They must therefore be joined before they are parsed; parsing each alone would give
  // wrong item ids.
  w.deliver(
      X::SC_OnGetBagGoods,
      {{"SendGoodsString", "31100|-1|3|0;312"}, {"AllTimes", 3}, {"CurTimes", 1}, {"result", 0}});
  w.deliver(X::SC_OnGetBagGoods,
            {{"SendGoodsString", "00|-1|5|0;40"}, {"AllTimes", 3}, {"CurTimes", 2}, {"result", 0}});
  // Nothing is offered for sale before the last batch, and the busy indicator stays up until then.
  EXPECT_TRUE(w.shop().market.sellable.empty());
  EXPECT_TRUE(w.hh.busy);
  w.deliver(X::SC_OnGetBagGoods,
            {{"SendGoodsString", "001|77|1|1"}, {"AllTimes", 3}, {"CurTimes", 3}, {"result", 0}});
  const auto& goods = w.shop().market.sellable;
  ASSERT_EQ(goods.size(), 3u);
  // 40001 arrived last but has an equipment id, 77, and so moves to the front; the other two keep
  // their order.
  EXPECT_EQ(goods[0].TemplateId, 40001);  // equipment first
  EXPECT_EQ(goods[1].TemplateId, 31100);
  EXPECT_EQ(goods[2].TemplateId, 31200);
  EXPECT_FALSE(w.hh.busy);
}

// A list of goods to sell that cannot finish ends: a batch numbered outside its count at once,
// batches that stop coming at the time-out; the busy indicator comes down either way.
TEST(ShopMarket, ASellListThatCannotFinishEnds) {
  ShopWorld w;
  namespace X = Prot_Exchange_Id;
  w.shop().market.open_sell();
  ASSERT_TRUE(w.hh.busy);
  // Batch 5 of 2 cannot belong to a valid list, so waiting for the rest would be pointless.
  w.deliver(X::SC_OnGetBagGoods,
            {{"SendGoodsString", "31100|-1|3|0"}, {"AllTimes", 2}, {"CurTimes", 5}, {"result", 0}});
  EXPECT_FALSE(w.hh.busy);
  // Asking again after the failure must work: a second request goes out and the wait starts anew.
  w.shop().market.open_sell();
  ASSERT_EQ(w.sent(X::CS_GetBagGoods).size(), 2u);
  w.deliver(X::SC_OnGetBagGoods,
            {{"SendGoodsString", "31100|-1|3|0"}, {"AllTimes", 2}, {"CurTimes", 1}, {"result", 0}});
  EXPECT_TRUE(w.hh.busy);
  // One millisecond past the limit; the time-out is noticed in the next frame, not by the clock
  // moving.
  w.hh.advance_ms(ListWait::kLimitMs + 1);
  w.frame();
  EXPECT_FALSE(w.hh.busy);
  // The batch that did arrive is not shown as if it were the whole list.
  EXPECT_TRUE(w.shop().market.sellable.empty());
}

TEST(ShopLottery, PrizeListsSkipEmptyRecordsAndOpeningsAreChecked) {
  // The trailing "|" leaves an empty record, which must not become a third prize.
  EXPECT_EQ(parse_prizes("31100_2_0|-1_500_1|").size(), 2u);
  EXPECT_TRUE(parse_other_prizes("").empty());
  ShopWorld w;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openLotteryView);
  ASSERT_TRUE(w.shop().lottery.open());
  EXPECT_EQ(w.sent(protCardGetOtherPerson_C2S_Id).size(), 1u);
  w.deliver(protCardOnGetOtherPerson_S2C_Id, {{"otherStr", ""}, {"count", 0}});
  EXPECT_TRUE(w.shop().lottery.others.empty());
  w.deliver(protCardOnGetOtherPerson_S2C_Id, {{"otherStr", "云中客_31100_1|"}, {"count", 1}});
  EXPECT_EQ(w.shop().lottery.others.size(), 1u);
  // The list received again shows the same rows, each once.
  test::expect_received_again_shows_no_more(
      w, protCardOnGetOtherPerson_S2C_Id,
      {{"otherStr", "云中客_31100_1|逍遥子_34000_2|"}, {"count", 2}});
  EXPECT_EQ(w.shop().lottery.others.size(), 2u);
  EXPECT_EQ(w.hh.screen.find_text_containing("逍遥子").size(), 1u);
  // Below the high chest's level, and without keys or diamonds enough, nothing is sent.
  w.L.golbalCharData().diamond = 3000;
  // The high chest in mode 2, which costs 2250 diamonds. The character is level 30, so the level
  // check refuses first, although 3000 diamonds would be enough.
  w.shop().lottery.open_chest(2, 2);
  EXPECT_TRUE(w.toast("需要达到70级才能开启"));
  w.L.golbalCharData().lv = 80;
  // One diamond short of the price; with level 80 only this check is left to refuse.
  w.L.golbalCharData().diamond = 2249;
  w.shop().lottery.open_chest(2, 2);
  EXPECT_TRUE(w.toast("灵钻不足"));
  EXPECT_TRUE(w.sent(protCardOpen_C2S_Id).empty());
  // Exactly the price is enough.
  w.L.golbalCharData().diamond = 2250;
  w.shop().lottery.open_chest(2, 2);
  // The opening waits for the confirmation, and the request leaves after the answer 1.
  ASSERT_TRUE(w.hh.screen.answer_box(w.hh.screen.top_box(), 1));
  // The message counts chests from 1, so chest 2 goes out as 3; the mode is sent unchanged.
  EXPECT_EQ(w.sent_one(protCardOpen_C2S_Id).i("boxType"), 3);
  EXPECT_EQ(w.sent_one(protCardOpen_C2S_Id).i("openType"), 2);
  w.deliver(protCardOnOpen_S2C_Id, {{"result", 0}, {"rewardStr", "31100_20_0|31101_5_1|"}});
  EXPECT_EQ(w.shop().lottery.lastPrizes.size(), 2u);
  EXPECT_TRUE(w.shows("高级幸运符 × 5"));
}

// An opening for diamonds asks first, through the check-box gate with its chest's and mode's
// flag: ticked and answered, that opening asks no more until the next day; the others still
// ask. Keys enough ask nothing.
TEST(ShopLottery, OpeningsForDiamondsAskThroughTheGateByChestAndMode) {
  ShopWorld w;
  w.L.golbalCharData().lv = 80;
  w.L.golbalCharData().diamond = 100000;
  // Noon leaves hours before the day changes, so the ticked answer cannot run out during the test.
  w.hh.server_seconds = 1'798'776'000;  // noon, UTC+8
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openLotteryView);
  // An empty bag holds no keys, so the openings must be paid for in diamonds and therefore ask.
  w.deliver(SC_protBigBagGetAll, {{"result", 0}, {"itemStr", ""}, {"batchCount", 1}});
  // Finds a chest button by its tag, the chest from 1 to 3 followed by the mode: 32 is the high
  // chest in mode 2, 11 the low chest in mode 1. Gives 0 when there is none.
  auto chest = [&](int tag) {
    for (int b : w.hh.screen.find_by_handler("QMLotteryClickChest")) {
      if (w.hh.screen.node(b)->tag == std::optional<int>(tag)) return b;
    }
    return 0;
  };
  w.clear_sent();
  ASSERT_TRUE(test::finger(w.hh.screen, chest(32)));
  const int box = w.hh.screen.top_box();
  ASSERT_NE(box, 0);
  // 2250 is the high chest's entry in costDiamondFifty.
  EXPECT_EQ(w.hh.screen.node(box)->text, "是否花费2250灵钻开启宝箱？");
  EXPECT_TRUE(w.sent(protCardOpen_C2S_Id).empty());
  // The tick has to be set before the answer, which is when it is stored.
  ASSERT_TRUE(w.hh.screen.tick_box(box, true));
  ASSERT_TRUE(w.hh.screen.answer_box(box, 1));
  ASSERT_EQ(w.sent(protCardOpen_C2S_Id).size(), 1u);
  EXPECT_EQ(w.sent_one(protCardOpen_C2S_Id).i("boxType"), 3);
  EXPECT_EQ(w.sent_one(protCardOpen_C2S_Id).i("openType"), 2);
  // The flag's name holds the character's id, so another character is asked again. The last digit
  // tells chest and mode apart: 6 for this opening, 1 for the low chest in mode 1.
  const std::string key = "msgbox" + std::to_string(w.L.g.globalCharId) + "QMLotteryMsgBoxKey6";
  EXPECT_GT(w.hh.host.CQMGetNextTime(key), w.hh.server_seconds);
  // The answer must arrive before the next touch, which would otherwise be held back as a repeat.
  w.deliver(protCardOnOpen_S2C_Id, {{"result", 0}, {"rewardStr", "31100_1_0|"}});
  // Ticked away: the same opening goes at once; another chest's still asks, and cancel sends
  // nothing.
  ASSERT_TRUE(test::finger(w.hh.screen, chest(32)));
  EXPECT_EQ(w.hh.screen.top_box(), 0);
  EXPECT_EQ(w.sent(protCardOpen_C2S_Id).size(), 2u);
  w.deliver(protCardOnOpen_S2C_Id, {{"result", 0}, {"rewardStr", "31100_1_0|"}});
  ASSERT_TRUE(test::finger(w.hh.screen, chest(11)));
  const int other = w.hh.screen.top_box();
  ASSERT_NE(other, 0);
  EXPECT_EQ(w.hh.screen.node(other)->text, "是否花费10灵钻开启宝箱？");
  // Answer 0 is cancel: the count of requests stays at the two already sent.
  ASSERT_TRUE(w.hh.screen.answer_box(other, 0));
  EXPECT_EQ(w.sent(protCardOpen_C2S_Id).size(), 2u);
}

// ---- A touch that buys, claims or pays sends once --------------------------------------------

// Every button of the shops that buys, claims or pays, touched twice in one frame: one request
// (one payment at the host) goes out until the answer, which lets the next touch through.
TEST(ShopOnce, EachBuyingButtonTouchedTwiceInOneFrameSendsOnce) {
  // One button under test: how to reach it, the request it sends and the answer that frees it
  // again.
  struct Row {
    const char* name;
    int request;  // 0: the payment the host starts
    int reply;
    devserver::Fields answer;
    // Takes the world as an argument because a row is opened in two separate worlds below.
    std::function<int(ShopWorld&)> open;  // the button, on its screen
  };
  const Row rows[] = {
      {"mall purchase",
       protShopBuy_C2S_Id,
       protShopBuy_S2C_Id,
       {{"result", 0}},
       [](ShopWorld& w) {
         w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openShop);
         w.deliver(protShopLoadFace_S2C_Id, {{"info", "101,31101,60,-1,-1,5"}, {"result", 0}});
         return w.shop().mall.buyButtons.begin()->first;
       }},
      {"recharge product",
       0,
       protRechargeResult_S2C_Id,
       {{"count", 60}},
       [](ShopWorld& w) {
         w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openConsume);
         w.deliver(protRechargeList_S2C_Id, {{"rechargeList", "p1,60,6,0,0,0,sc01"}});
         return w.shop().mall.rechargeButtons.begin()->first;
       }},
      {"reward-back claim",
       F::CS_GetGiftBag,
       F::SC_OnGetGiftBag,
       {{"Result", 4202002}},
       [](ShopWorld& w) {
         w.enter_with(kTwo);
         w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openFeedBack, {Value(kTwo)});
         w.deliver(F::SC_OnGetData, {{"Thing", "7_1_101_5_1"}, {"Reward", "31100_2"}});
         return w.shop().feedback.claimButtons.begin()->first;
       }},
      {"market purchase",
       Prot_Exchange_Id::CS_BuyGoods,
       Prot_Exchange_Id::SC_OnBuyGoods,
       {{"result", 2300001}},
       [](ShopWorld& w) {
         w.hh.server_seconds = 1000;
         w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openBourse);
         w.deliver(Prot_Exchange_Id::SC_OnGetExchangeList,
                   {{"SendGoodsString", "5|2|云中客|31100|-1|2|1|6400|300"},
                    {"AllPages", 1},
                    {"CurPage", 1},
                    {"result", 0}});
         // Gives 0 when no button was drawn, rather than reading the first entry of an empty map.
         return w.shop().market.buyButtons.empty() ? 0 : w.shop().market.buyButtons.begin()->first;
       }},
      {"market sale",
       Prot_Exchange_Id::CS_SellGoods,
       Prot_Exchange_Id::SC_OnSellGoods,
       {{"result", 2300001}},
       [](ShopWorld& w) {
         w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openBourse);
         const auto tab = w.hh.screen.find_by_handler("QMBourseTabSell");
         if (tab.empty() || !w.hh.screen.touch(tab.at(0))) return 0;
         // A single batch, 1 of 1, completes the list at once and draws the sell buttons.
         w.deliver(Prot_Exchange_Id::SC_OnGetBagGoods, {{"SendGoodsString", "31100|-1|3|0"},
                                                        {"AllTimes", 1},
                                                        {"CurTimes", 1},
                                                        {"result", 0}});
         const auto& b = w.shop().market.sellButtons;
         return b.empty() ? 0 : b.begin()->first;
       }},
      {"market cancel",
       Prot_Exchange_Id::CS_CancelSelling,
       Prot_Exchange_Id::SC_OnCancelSelling,
       {{"Count", 0}, {"result", 2300001}},
       [](ShopWorld& w) {
         w.hh.server_seconds = 1000;
         w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openBourse);
         const auto tab = w.hh.screen.find_by_handler("QMBourseTabMine");
         if (tab.empty() || !w.hh.screen.touch(tab.at(0))) return 0;
         // The same message fills both tabs; on the player's own tab its rows get cancel buttons
         // instead of buy buttons.
         w.deliver(Prot_Exchange_Id::SC_OnGetExchangeList,
                   {{"SendGoodsString", "5|2|云中客|31100|-1|2|1|6400|300"},
                    {"AllPages", 1},
                    {"CurPage", 1},
                    {"result", 0}});
         const auto& b = w.shop().market.cancelButtons;
         return b.empty() ? 0 : b.begin()->first;
       }},
      {"lottery chest",
       protCardOpen_C2S_Id,
       protCardOnOpen_S2C_Id,
       {{"result", 0}, {"rewardStr", "31100_1_0|"}},
       [](ShopWorld& w) {
         // Plenty of diamonds, so both touches could pay and only the guard against repeats can
         // stop the second.
         w.L.golbalCharData().diamond = 100000;
         // Its question ticked away for today: the touch opens at once.
         w.hh.host.CQMSetInterDataForKey(
             "msgbox" + std::to_string(w.L.g.globalCharId) + "QMLotteryMsgBoxKey1",
             w.hh.server_seconds + 3600);
         w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openLotteryView);
         for (int b : w.hh.screen.find_by_handler("QMLotteryClickChest")) {
           if (w.hh.screen.node(b)->tag == std::optional<int>(11)) return b;
         }
         return 0;
       }},
  };
  // Each row runs in a fresh world, so no pending request of one button can hold back another.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ShopWorld w;
    // The helper gets the button, a way to count what went out and a way to deliver the answer. A
    // request of 0 counts the host's payments instead.
    test::expect_touched_twice_sends_once(
        w, r.open(w),
        {[&] { return r.request ? w.sent(r.request).size() : w.hh.shop.payments.size(); },
         [&] { w.deliver(r.reply, r.answer); }});
    // The payment goes to the host, not the socket.
    if (r.request == 0) continue;
    // A second world with nothing sent yet from this button, for the case where the send itself
    // fails.
    ShopWorld failing;
    test::expect_failed_send_raises_nothing(failing, r.open(failing), r.request);
  }
}

}  // namespace
}  // namespace qm
