// Gifts over the real wire: the gift centre's five lists before its window, batches and their
// versions, what each tab keeps, claims and the activation code, main icon 11; the login gifts
// with their day flags, claim and close; the currency pictures and tips; the server's rows
// kept apart from the static table.
#include "shop/gifts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "account/account.h"
#include "account/handover.h"
#include "headless/screen.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "hud/main_ui.h"
#include "shop/shop.h"
#include "shop/shop_test_world.h"
#include "testsupport/once.h"
#include "testsupport/translate.h"
#include "ui/ui.h"

namespace qm {
namespace {

namespace G = Prot_GiftBag_Id;

class GiftWorld : public test::ShopTestWorld {
 public:
  explicit GiftWorld(Options o = {}) : test::ShopTestWorld(std::move(o)) {}
  GiftCentre& gc() { return L.shop.gifts.centre; }
  GiftLogin& gl() { return L.shop.gifts.login; }
  void open() { L.router.QMgameOpenOneFunction(QMgameFunctionType::openGift); }
  void empty_lists(bool server = true, bool priv = true) {
    deliver(G::SC_OnGetSpecialChargeList, {{"result", 0}, {"list", ""}});
    deliver(G::SC_OnGeVIPGiftList, {{"result", 0}, {"list", ""}});
    deliver(G::SC_OnGetPlayerLevelList, {{"result", 0}, {"list", ""}});
    if (server) deliver(G::SC_OnGetServerList, {{"result", 0}, {"count", 0}});
    if (priv) deliver(G::SC_OnGetPrivateList, {{"result", 0}, {"count", 0}});
  }
  static std::string descriptions(int from, int n) {
    std::string d;
    for (int k = 0; k < n; ++k) {
      d += (k ? "|" : "") + std::string("全服礼包_送给大家_开服即可_-1_-1_") +
           std::to_string(from + k) + "_2";
    }
    return d;
  }
};

TEST(GiftCentre, AsksFiveListsInOrderAndBuildsOnlyWhenAllAnswered) {
  GiftWorld w;
  w.open();
  const auto out = w.sent_ids();
  std::vector<int> asked;
  for (int id : out) {
    if (id >= 2400 && id <= 2435) asked.push_back(id);
  }
  EXPECT_EQ(asked, (std::vector<int>{2432, 2411, 2419, 2423, 2427}));
  EXPECT_TRUE(w.hh.busy);
  // An opening while awaited does nothing.
  w.open();
  EXPECT_EQ(w.sent(G::CS_GetVIPGiftList).size(), 1u);
  // A pushed diamond list is not among the lists asked for.
  w.deliver(G::SC_OnGetDiamondGiftList, {{"result", 0}, {"chargeType", 1}, {"list", "100_11_2"}});
  w.empty_lists(true, false);
  EXPECT_EQ(w.gc().window, 0);
  // 25 private gifts in batches of 10, 10 and 5; a batch of another version is dropped.
  w.deliver(G::SC_OnGetPrivateList, {{"result", 0},
                                     {"describeList", GiftWorld::descriptions(100, 10)},
                                     {"itemList", "-1_500|-17_3_31100"},
                                     {"count", 25},
                                     {"version", 7}});
  w.deliver(G::SC_OnGetPrivateList, {{"result", 0},
                                     {"describeList", GiftWorld::descriptions(900, 10)},
                                     {"count", 25},
                                     {"version", 8}});
  w.deliver(G::SC_OnGetPrivateList, {{"result", 0},
                                     {"describeList", GiftWorld::descriptions(110, 10)},
                                     {"count", 25},
                                     {"version", 7}});
  EXPECT_EQ(w.gc().window, 0);
  w.deliver(G::SC_OnGetPrivateList, {{"result", 0},
                                     {"describeList", GiftWorld::descriptions(120, 5)},
                                     {"count", 25},
                                     {"version", 7}});
  ASSERT_NE(w.gc().window, 0);
  EXPECT_FALSE(w.hh.busy);
  // 25 claimable gifts (channel 100: no activation entry); none of the foreign version.
  EXPECT_EQ(w.gc().giftData[GiftCentre::kPersonal].items.size(), 25u);
  for (const auto& e : w.gc().giftData[GiftCentre::kPersonal].items) EXPECT_LT(e.id, 900);
  // The diamond gift sits in the recharge list, but 2433 gave no entry: no recharge tab.
  EXPECT_FALSE(w.gc().giftData[GiftCentre::kRecharge].show);
  EXPECT_EQ(w.gc().selectedTab, GiftCentre::kPersonal);
  // The first reward list came with the first description.
  const GiftBagRow* r = w.gc().row_of(GiftCentre::kPersonal, 100);
  ASSERT_TRUE(r && r->drop_data);
  const auto rewards = gift_rewards(*r);
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[0].value, 500);
  EXPECT_EQ(rewards[1].matID, 31100);
  EXPECT_EQ(rewards[1].count, 3);
  // The selected gift's item reward opens the item's tip.
  ASSERT_EQ(w.gc().rewardItems.size(), 1u);
  const std::string name = w.L.ui.getResourcesName(31100);
  ASSERT_FALSE(name.empty());
  EXPECT_TRUE(w.hh.screen.find_by_text(name).empty());
  ASSERT_TRUE(w.hh.screen.touch(w.gc().rewardItems.begin()->first));
  EXPECT_FALSE(w.hh.screen.find_by_text(name).empty());
}

TEST(GiftCentre, TabsKeepTheLowestNotYetMetAndClaimsMarkTheGift) {
  GiftWorld w;
  w.hh.web.market_cid = 101;
  w.L.hud.icons.QMResetMainUIIconFlag(11, 1);
  w.open();
  std::string vip;
  for (int k = 0; k < 10; ++k)
    vip += (k ? "|" : "") + std::to_string(k + 1) + "_" + std::to_string(23 - k) + "_1";
  w.deliver(G::SC_OnGetSpecialChargeList, {{"result", 0}, {"list", ""}});
  w.deliver(G::SC_OnGeVIPGiftList, {{"result", 0}, {"list", vip}});
  w.deliver(G::SC_OnGetPlayerLevelList, {{"result", 0}, {"list", "10_24_2|15_25_2|20_26_3"}});
  w.deliver(G::SC_OnGetServerList, {{"result", 0}, {"count", 0}});
  w.deliver(G::SC_OnGetPrivateList, {{"result", 0}, {"count", 0}});
  ASSERT_NE(w.gc().window, 0);
  const auto& v = w.gc().giftData[GiftCentre::kVip].items;
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].id, 14);
  EXPECT_EQ(v[1].id, 15);
  // The level tab holds a claimable gift: it is the first tab shown.
  EXPECT_EQ(w.gc().selectedTab, GiftCentre::kLevel);
  ASSERT_EQ(w.gc().giftData[GiftCentre::kLevel].items.size(), 2u);
  // Claimable rows and the tabs holding them glow.
  auto shown = [&w](int node) { return node && w.hh.screen.node(node)->visible; };
  const GiftTab& level = w.gc().giftData[GiftCentre::kLevel];
  EXPECT_TRUE(shown(level.effect));
  EXPECT_TRUE(shown(level.items[0].effect) && shown(level.items[1].effect));
  EXPECT_FALSE(shown(w.gc().giftData[GiftCentre::kVip].effect));
  w.gc().receive();
  ASSERT_EQ(w.sent(G::CS_GetPlayerLevelGift).size(), 1u);
  EXPECT_EQ(w.sent(G::CS_GetPlayerLevelGift)[0].i("playerLv"), 10);
  EXPECT_EQ(w.sent(G::CS_GetPlayerLevelGift)[0].i("giftId"), 24);
  w.deliver(G::SC_OnGetPlayerLevelGift, {{"giftId", 24}, {"result", -3}});
  EXPECT_TRUE(w.toast("已经领取"));
  EXPECT_EQ(w.gc().giftData[GiftCentre::kLevel].items[0].state, 2);
  w.deliver(G::SC_OnGetPlayerLevelGift, {{"giftId", 24}, {"result", 0}});
  EXPECT_TRUE(w.toast("领取成功"));
  EXPECT_EQ(w.gc().giftData[GiftCentre::kLevel].items[0].state, 3);
  EXPECT_EQ(w.gc().selected, 1u);  // the next claimable gift
  EXPECT_FALSE(shown(level.items[0].effect));
  EXPECT_TRUE(shown(level.effect));  // gift 25 is still claimable
  // Channel 101: the personal tab holds the activation entry; an empty code is refused.
  ASSERT_TRUE(w.gc().giftData[GiftCentre::kPersonal].show);
  w.gc().select_tab(GiftCentre::kPersonal);
  ASSERT_NE(w.gc().codeBox, 0);
  w.gc().receive();
  EXPECT_TRUE(w.toast("激活码不能为空"));
  EXPECT_TRUE(w.sent(G::CS_GetGiftBag).empty());
  w.hh.screen.type_text(w.gc().codeBox, "QM2026");
  w.gc().receive();
  ASSERT_EQ(w.sent(G::CS_GetGiftBag).size(), 1u);
  EXPECT_EQ(w.sent(G::CS_GetGiftBag)[0].s("key"), "QM2026");
  w.deliver(G::SC_OnGetGiftBag, {{"result", 2400005}});
  EXPECT_TRUE(w.toast("激活码错误"));
  // A claimable level gift is left: closing keeps icon 11.
  w.hh.screen.touch(w.hh.screen.find_by_handler("MsgClickCloseGiftView").at(0));
  EXPECT_EQ(w.gc().window, 0);
  EXPECT_FALSE(w.gc().open);
  EXPECT_EQ(w.L.hud.icons.QMGetMainIconFlag(11), 1);
}

// The activation-code entry's name, line and condition are read through the gift centre's
// context, in its row and in its detail.
TEST(GiftCentre, TheActivationEntryReadsThroughItsContext) {
  const char* const texts[] = {"激活码礼包", "输入激活码可获得道具礼包",
                               "输入正确的激活码可获得赠与的礼包"};
  std::multimap<std::string, std::string> by_context;
  for (const char* t : texts) by_context.emplace("礼包系统", t);
  GiftWorld w({.before_start = test::translate_from_start(by_context)});
  w.hh.web.market_cid = 101;
  w.open();
  w.empty_lists();
  ASSERT_NE(w.gc().window, 0);
  ASSERT_TRUE(w.gc().giftData[GiftCentre::kPersonal].show);
  w.gc().select_tab(GiftCentre::kPersonal);
  EXPECT_EQ(w.hh.screen.find_by_text(test::translated(texts[0])).size(), 2u);  // row, detail
  EXPECT_EQ(w.hh.screen.find_by_text(test::translated(texts[1])).size(), 1u);
  EXPECT_EQ(w.hh.screen.find_by_text(test::translated(texts[2])).size(), 1u);
  for (const char* t : texts) EXPECT_TRUE(w.hh.screen.find_by_text(t).empty()) << t;
}

// The rows hang from the list's top, each its height and 8 below the one before; their texts
// and the tabs' names stand on their middles.
TEST(GiftCentre, RowsStandFromTheTopAndTextsOnTheirMiddles) {
  GiftWorld w;
  w.hh.screen.picture_sizes["gift_select_%02d.png"] = {400, 80};
  w.hh.screen.picture_sizes["gift_button_level_%02d.png"] = {120, 50};
  w.open();
  w.deliver(G::SC_OnGetSpecialChargeList, {{"result", 0}, {"list", ""}});
  w.deliver(G::SC_OnGeVIPGiftList, {{"result", 0}, {"list", ""}});
  w.deliver(G::SC_OnGetPlayerLevelList, {{"result", 0}, {"list", "10_24_2|15_25_2|20_26_3"}});
  w.deliver(G::SC_OnGetServerList, {{"result", 0}, {"count", 0}});
  w.deliver(G::SC_OnGetPrivateList, {{"result", 0}, {"count", 0}});
  const GiftTab& level = w.gc().giftData[GiftCentre::kLevel];
  ASSERT_EQ(level.items.size(), 2u);
  auto node = [&w](int id) { return *w.hh.screen.node(id); };
  for (std::size_t k = 0; k < 2; ++k) {
    const headless::Node row = node(level.items[k].button);
    EXPECT_EQ(row.y, 600 - 40 - 88.0 * static_cast<double>(k)) << k;
    EXPECT_EQ(node(level.items[k].stateLabel).y, 40) << k;
    std::vector<double> ys;
    for (int c : row.children) {
      if (node(c).kind == headless::Kind::Label) ys.push_back(node(c).y);
    }
    EXPECT_EQ(ys, (std::vector<double>{54, 26, 40})) << k;  // title, description, state
  }
  const headless::Node tab = node(level.tab);
  ASSERT_FALSE(tab.children.empty());
  const headless::Node name = node(tab.children.front());
  EXPECT_EQ(name.text, "等级");
  EXPECT_EQ(std::pair(name.x, name.y), std::pair(60.0, 25.0));
}

TEST(GiftCentre, ATabStopsGlowingWithItsLastClaimableGift) {
  GiftWorld w;
  w.open();
  w.deliver(G::SC_OnGetSpecialChargeList, {{"result", 0}, {"list", ""}});
  w.deliver(G::SC_OnGeVIPGiftList, {{"result", 0}, {"list", "1_14_2"}});
  w.deliver(G::SC_OnGetPlayerLevelList, {{"result", 0}, {"list", ""}});
  w.deliver(G::SC_OnGetServerList, {{"result", 0}, {"count", 0}});
  w.deliver(G::SC_OnGetPrivateList, {{"result", 0}, {"count", 0}});
  ASSERT_NE(w.gc().window, 0);
  const GiftTab& vip = w.gc().giftData[GiftCentre::kVip];
  ASSERT_EQ(vip.items.size(), 1u);
  ASSERT_TRUE(vip.effect && vip.items[0].effect);
  EXPECT_TRUE(w.hh.screen.node(vip.effect)->visible);
  w.deliver(G::SC_OnGetVIPGift, {{"giftId", 14}, {"result", 0}});
  EXPECT_FALSE(w.hh.screen.node(vip.effect)->visible);
  EXPECT_FALSE(w.hh.screen.node(vip.items[0].effect)->visible);
  EXPECT_TRUE(w.hh.screen.find_by_picture("rect_fang_%05d.png").size() == 1);
}

// A list comes once for each opening: one sent again after the window stands, or late after the
// opening gave up, adds no row to a tab.
TEST(GiftCentre, AListNotWaitedForAddsNoRows) {
  GiftWorld w;
  w.open();
  w.deliver(G::SC_OnGetSpecialChargeList, {{"result", 0}, {"list", ""}});
  w.deliver(G::SC_OnGeVIPGiftList, {{"result", 0}, {"list", "1_14_2"}});
  w.deliver(G::SC_OnGetPlayerLevelList, {{"result", 0}, {"list", "5_21_2"}});
  w.deliver(G::SC_OnGetServerList, {{"result", 0}, {"count", 0}});
  w.deliver(G::SC_OnGetPrivateList, {{"result", 0},
                                     {"describeList", GiftWorld::descriptions(100, 2)},
                                     {"count", 2},
                                     {"version", 3}});
  ASSERT_NE(w.gc().window, 0);
  const auto& tabs = w.gc().giftData;
  auto counts = [&] {
    return std::vector<std::size_t>{tabs[GiftCentre::kVip].items.size(),
                                    tabs[GiftCentre::kLevel].items.size(),
                                    tabs[GiftCentre::kPersonal].items.size()};
  };
  const auto before = counts();
  EXPECT_EQ(before, (std::vector<std::size_t>{1, 1, 2}));
  w.deliver(G::SC_OnGeVIPGiftList, {{"result", 0}, {"list", "1_14_2"}});
  w.deliver(G::SC_OnGetPlayerLevelList, {{"result", 0}, {"list", "5_21_2"}});
  w.deliver(G::SC_OnGetPrivateList, {{"result", 0},
                                     {"describeList", GiftWorld::descriptions(100, 2)},
                                     {"count", 2},
                                     {"version", 3}});
  EXPECT_EQ(counts(), before);
  // Closed, and a list arrives late: the next opening starts from its own lists alone.
  w.hh.screen.touch(w.hh.screen.find_by_handler("MsgClickCloseGiftView").at(0));
  w.deliver(G::SC_OnGeVIPGiftList, {{"result", 0}, {"list", "1_14_2"}});
  w.open();
  w.empty_lists();
  ASSERT_NE(w.gc().window, 0);
  EXPECT_TRUE(w.gc().giftData[GiftCentre::kVip].items.empty());
}

TEST(GiftCentre, NothingClaimableLeftClearsIconElevenAndChannelHundredHidesTheCode) {
  GiftWorld w;
  w.hh.web.market_cid = 100;
  w.L.hud.icons.QMResetMainUIIconFlag(11, 1);
  w.open();
  w.empty_lists();
  ASSERT_NE(w.gc().window, 0);
  EXPECT_FALSE(w.gc().giftData[GiftCentre::kPersonal].show);
  EXPECT_EQ(w.gc().selectedTab, -1);
  w.hh.screen.touch(w.hh.screen.find_by_handler("MsgClickCloseGiftView").at(0));
  EXPECT_EQ(w.L.hud.icons.QMGetMainIconFlag(11), 0);
  // Opened again: asked again.
  w.open();
  EXPECT_EQ(w.sent(G::CS_GetSpecialChargeGiftList).size(), 2u);
}

// Opened by its button's first flight, the centre flies back to that button when closed: one
// touch of its close button, and it is gone once the flight lands on the host's clock.
TEST(GiftCentre, OpenedByItsFlightItClosesAtOneTouchOnceItFliesBack) {
  GiftWorld w;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openGift,
                                   {Value(100), Value(true), Value(true)});
  for (int i = 0; i < 5 && w.sent(G::CS_GetVIPGiftList).empty(); ++i) w.frame();
  w.empty_lists();
  for (int i = 0; i < 5 && w.gc().window == 0; ++i) w.frame();
  ASSERT_NE(w.gc().window, 0);
  ASSERT_TRUE(w.gc().first);
  auto& s = w.hh.screen;
  const auto close = s.find_by_handler("MsgClickCloseGiftView");
  ASSERT_EQ(close.size(), 1u);
  const auto b = s.world_box(close[0]);
  const auto hit = s.touch_at(b.x + b.w / 2, b.y + b.h / 2);
  EXPECT_EQ(hit.id, close[0]);
  EXPECT_NE(w.gc().window, 0);  // on its way back
  for (int i = 0; i < 80 && w.gc().window != 0; ++i) w.frame();
  EXPECT_EQ(w.gc().window, 0);
  EXPECT_FALSE(w.gc().open);
  EXPECT_TRUE(s.find_text_containing("礼包中心").empty());
}

// A private gift may carry the id of a static gift: the personal tab shows the served row, the
// VIP tab its own, in its list and in the detail panel alike.
// An opening whose lists stop coming ends at the time-out: the busy indicator comes down,
// nothing is built, and the next opening asks the five lists again and builds from them.
TEST(GiftCentre, ATransferCutInTheMiddleEndsAndTheNextOpeningAsksAgain) {
  GiftWorld w;
  w.open();
  w.empty_lists(true, false);
  w.deliver(G::SC_OnGetPrivateList, {{"result", 0},
                                     {"describeList", GiftWorld::descriptions(100, 10)},
                                     {"count", 25},
                                     {"version", 7}});
  EXPECT_TRUE(w.hh.busy);
  w.open();
  EXPECT_EQ(w.sent(G::CS_GetPrivateGiftList).size(), 1u) << "still waited for";
  w.hh.advance_ms(ListWait::kLimitMs + 1);
  w.frame();
  EXPECT_FALSE(w.hh.busy);
  EXPECT_EQ(w.gc().window, 0);
  w.open();
  EXPECT_EQ(w.sent(G::CS_GetPrivateGiftList).size(), 2u);
  EXPECT_EQ(w.sent(G::CS_GetVIPGiftList).size(), 2u);
  EXPECT_TRUE(w.hh.busy);
  // The new transfer's own batches complete it, whatever the lost one counted.
  w.empty_lists(true, false);
  w.deliver(G::SC_OnGetPrivateList, {{"result", 0},
                                     {"describeList", GiftWorld::descriptions(200, 2)},
                                     {"count", 2},
                                     {"version", 8}});
  ASSERT_NE(w.gc().window, 0);
  EXPECT_FALSE(w.hh.busy);
  EXPECT_EQ(w.gc().giftData[GiftCentre::kPersonal].items.size(), 2u);
}

TEST(GiftTable, EachTabReadsItsOwnRows) {
  GiftWorld w;
  w.open();
  w.deliver(G::SC_OnGetSpecialChargeList, {{"result", 0}, {"list", ""}});
  w.deliver(G::SC_OnGeVIPGiftList, {{"result", 0}, {"list", "1_14_2|"}});
  w.deliver(G::SC_OnGetPlayerLevelList, {{"result", 0}, {"list", ""}});
  w.deliver(G::SC_OnGetServerList, {{"result", 0}, {"count", 0}});
  w.deliver(G::SC_OnGetPrivateList, {{"result", 0},
                                     {"describeList", "私人礼包_给你的_无_-1_-1_14_2"},
                                     {"itemList", "-100_50"},
                                     {"count", 1},
                                     {"version", 1}});
  ASSERT_NE(w.gc().window, 0);
  const int vipList = w.gc().giftData[GiftCentre::kVip].list;
  const int personalList = w.gc().giftData[GiftCentre::kPersonal].list;
  EXPECT_EQ(w.hh.screen.find_by_text("VIP1礼包", vipList).size(), 1u);
  EXPECT_TRUE(w.hh.screen.find_by_text("私人礼包", vipList).empty());
  EXPECT_EQ(w.hh.screen.find_by_text("私人礼包", personalList).size(), 1u);
  // The VIP tab touched: its gift's panel is the static row's.
  ASSERT_TRUE(w.hh.screen.touch(w.gc().giftData[GiftCentre::kVip].tab));
  ASSERT_EQ(w.gc().selectedTab, GiftCentre::kVip);
  ASSERT_NE(w.gc().detail, 0);
  EXPECT_FALSE(w.hh.screen.find_by_text("VIP1礼包", w.gc().detail).empty());
  EXPECT_TRUE(w.hh.screen.find_by_text("私人礼包", w.gc().detail).empty());
  ASSERT_TRUE(w.hh.screen.touch(w.gc().giftData[GiftCentre::kPersonal].tab));
  EXPECT_FALSE(w.hh.screen.find_by_text("私人礼包", w.gc().detail).empty());
}

TEST(GiftTable, ServerRowsStayApartAndGoAtTheHandOver) {
  GiftWorld w;
  w.open();
  w.empty_lists(true, false);
  w.deliver(G::SC_OnGetPrivateList,
            {{"result", 0},
             {"describeList", "私人礼包_给你的_无_-1_-1_14_2|坏的_1_2|另一个_x_y_-1_-1_40_2"},
             {"itemList", "-100_50;-2_-5_-1"},
             {"count", 3},
             {"version", 1}});
  ASSERT_NE(w.gc().window, 0);
  EXPECT_EQ(w.gc().row_of(GiftCentre::kPersonal, 14)->gift_name, "私人礼包");
  EXPECT_EQ(w.gc().table.gift(14)->gift_name, "VIP1礼包");
  EXPECT_EQ(data_gift_gift().at(14).gift_name, "VIP1礼包");
  // The third description had no reward list; the second was dropped with its list.
  EXPECT_TRUE(gift_rewards(*w.gc().row_of(GiftCentre::kPersonal, 40)).empty());
  w.L.account.handover.QMDoSomethingWhenGameStart();
  EXPECT_EQ(w.gc().row_of(GiftCentre::kPersonal, 14)->gift_name, "VIP1礼包");
  EXPECT_EQ(w.gc().row_of(GiftCentre::kPersonal, 40), nullptr);
  EXPECT_TRUE(w.gc().giftData[GiftCentre::kPersonal].items.empty());
  // Reward entries: a currency, an item, a currency without an amount.
  auto r = parse_gift_rewards("-1_500|-17_3_31002|-2_-5_-1|1_2_3_4");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].type, -1);
  EXPECT_EQ(r[0].value, 500);
  EXPECT_EQ(r[1].matID, 31002);
  EXPECT_FALSE(r[2].value.has_value());
}

// The claim's texts are read through the login gift's context, a failure's through the gift
// texts'.
TEST(GiftLogin, DayFlagsClaimAndCloseRemoveTheButton) {
  GiftWorld w;
  test::translate_in_context(w.hh, {{"连续登陆", "领取成功"},
                                    {"连续登陆", "已领取"},
                                    {"礼包系统", "背包空间不足，请先整理一下背包吧"}});
  w.gl().QMShowGiftLoginView(false);
  ASSERT_EQ(w.sent(G::CS_GetLoginGiftList).size(), 1u);
  w.deliver(G::SC_OnGetLoginGiftList, {{"result", 0}, {"list", "5_5_1|4_4_2|6_6_1"}});
  ASSERT_NE(w.gl().window, 0);
  EXPECT_EQ(w.gl().days, 4);
  EXPECT_EQ(w.gl().dayFlags, (std::vector<int>{1, 1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(w.gl().gifts, (std::pair<std::int64_t, std::int64_t>{4, 5}));
  EXPECT_EQ(w.hh.screen.find_by_picture("GiftLoginNum_4.png").size(), 1u);
  w.hh.screen.touch(w.hh.screen.find_by_handler("MsgClickQMGiftLoginReward").at(0));
  ASSERT_EQ(w.sent(G::CS_GetTheLoginGift).size(), 1u);
  EXPECT_EQ(w.sent(G::CS_GetTheLoginGift)[0].i("giftId"), 4);
  EXPECT_EQ(w.sent(G::CS_GetTheLoginGift)[0].i("days"), 4);
  // Today's row holds the rewards of gift 4, tomorrow's those of gift 5.
  ASSERT_EQ(w.gl().todayPictures.size(), 3u);
  auto grey = [&w] {
    int n = 0;
    for (int pic : w.gl().todayPictures) n += w.hh.screen.node(pic)->gray ? 1 : 0;
    return n;
  };
  w.deliver(G::SC_OnGetTheLoginGift, {{"giftId", 4}, {"result", -4}});
  EXPECT_TRUE(w.toast(test::translated("背包空间不足，请先整理一下背包吧")));
  EXPECT_NE(w.gl().claimButton, 0);
  EXPECT_EQ(grey(), 0);
  w.deliver(G::SC_OnGetTheLoginGift, {{"giftId", 4}, {"result", 0}});
  EXPECT_TRUE(w.toast(test::translated("领取成功")));
  EXPECT_EQ(w.gl().state, 3);
  EXPECT_EQ(w.gl().claimButton, 0);
  EXPECT_EQ(grey(), 3);
  EXPECT_EQ(w.hh.screen.find_by_picture("GiftLogin_getflag.png").size(), 1u);
  w.gl().claim();
  EXPECT_TRUE(w.toast(test::translated("已领取")));
  EXPECT_EQ(w.sent(G::CS_GetTheLoginGift).size(), 1u);
  auto& bar = w.L.hud.mainUi.logic.rightInfo;
  bar.push_back({45, 3});
  w.hh.screen.touch(w.hh.screen.find_by_handler("MsgClickCloseGiftLoginView").at(0));
  EXPECT_EQ(w.gl().window, 0);
  EXPECT_TRUE(std::none_of(bar.begin(), bar.end(), [](const BarEntry& e) { return e.id == 45; }));
  EXPECT_TRUE(w.gl().currencyButtons.empty());
}

TEST(GiftLogin, ClaimedTodayShowsNothingAndLongRunsReachEveryFlag) {
  GiftWorld w;
  w.gl().QMShowGiftLoginView(false);
  w.deliver(G::SC_OnGetLoginGiftList, {{"result", 0}, {"list", "3_3_3|4_4_1"}});
  EXPECT_EQ(w.gl().window, 0);
  EXPECT_TRUE(w.hh.screen.toasts.empty());
  w.gl().QMShowGiftLoginView(false);
  w.deliver(G::SC_OnGetLoginGiftList, {{"result", 0}, {"list", "12_7_2"}});
  ASSERT_NE(w.gl().window, 0);
  EXPECT_EQ(w.gl().gifts, (std::pair<std::int64_t, std::int64_t>{7, 7}));
  // Closing without a claim leaves the continuous-login button.
  auto& bar = w.L.hud.mainUi.logic.rightInfo;
  bar.push_back({45, 3});
  EXPECT_EQ(w.gl().dayFlags, std::vector<int>(7, 1));
  EXPECT_EQ(w.hh.screen.find_by_picture("GiftLoginNum_1.png").size(), 1u);
  EXPECT_EQ(w.hh.screen.find_by_picture("GiftLoginNum_2.png").size(), 1u);
  w.hh.screen.touch(w.hh.screen.find_by_handler("MsgClickCloseGiftLoginView").at(0));
  EXPECT_EQ(w.gl().window, 0);
  EXPECT_TRUE(std::any_of(bar.begin(), bar.end(), [](const BarEntry& e) { return e.id == 45; }));
}

TEST(GiftTips, BigPicturesAndTipPlacement) {
  GiftWorld w;
  EXPECT_EQ(QMGetValueBigPic(-100), "res/icon/djtb213.png");
  EXPECT_EQ(QMGetValueBigPic(-12), "");
  EXPECT_EQ(gift_tip_text(w.L, -1, 300), "灵石 × 300");
  const int scene = w.L.host.CQMSpriteNew(false);
  w.L.host.CQMAddSpriteToInterFaceLayer(scene);
  const int b = w.L.host.CQMSpriteNew(false);
  w.L.host.CQMAddSpriteToSprite(scene, b, std::nullopt, std::nullopt);
  w.L.host.CQMSetSpritePosition(b, 900, 20);
  const auto at = QMGiftLoginTip(w.L, -1, 300, b, scene);
  EXPECT_EQ(at.first, 750);
  EXPECT_EQ(at.second, 70);
}

// Each currency's tip text reads through the tips' context, its amount after it.
TEST(GiftTips, EachCurrencysTextReadsThroughTheTipsContext) {
  const std::pair<int, const char*> cases[] = {{-1, "灵石 × "},  {-2, "战魂 × "},
                                               {-3, "阅历 × "},  {-7, "声望 × "},
                                               {-15, "经验 × "}, {-100, "灵钻 × "}};
  GiftWorld w;
  std::multimap<std::string, std::string> texts;
  for (const auto& [code, text] : cases) texts.emplace("连续登陆 奖励x数量", text);
  test::translate_in_context(w.hh, texts);
  const int scene = w.L.host.CQMSpriteNew(false);
  w.L.host.CQMAddSpriteToInterFaceLayer(scene);
  const int b = w.L.host.CQMSpriteNew(false);
  w.L.host.CQMAddSpriteToSprite(scene, b, std::nullopt, std::nullopt);
  for (const auto& [code, text] : cases) {
    QMGiftLoginTip(w.L, code, 300, b, scene);
    EXPECT_FALSE(w.hh.screen.find_by_text(test::translated(text) + "300").empty()) << code;
  }
}

// The gift claims touched twice in one frame: one claim crosses the wire until its answer.
TEST(GiftOnce, EachClaimTouchedTwiceInOneFrameSendsOnce) {
  struct Row {
    const char* name;
    int request, reply;
    std::function<int(GiftWorld&)> open;  // the claim button, on its screen
  };
  // The centre opened with one claimable gift in one tab, that tab touched: its claim button.
  auto tab = [](GiftWorld& w, GiftCentre::Tab t, const char* recharge, const char* vip,
                const std::string& whole, const std::string& personal) {
    w.open();
    w.deliver(G::SC_OnGetSpecialChargeList, {{"result", 0}, {"list", recharge}});
    w.deliver(G::SC_OnGeVIPGiftList, {{"result", 0}, {"list", vip}});
    w.deliver(G::SC_OnGetPlayerLevelList, {{"result", 0}, {"list", ""}});
    auto batch = [](const std::string& d) -> devserver::Fields {
      if (d.empty()) return {{"result", 0}, {"count", 0}};
      return {
          {"result", 0}, {"describeList", d}, {"itemList", "-1_500"}, {"count", 1}, {"version", 1}};
    };
    w.deliver(G::SC_OnGetServerList, batch(whole));
    w.deliver(G::SC_OnGetPrivateList, batch(personal));
    EXPECT_NE(w.gc().window, 0);
    EXPECT_TRUE(w.hh.screen.touch(w.gc().giftData[t].tab));
    EXPECT_EQ(w.gc().selectedTab, t);
    const auto buttons = w.hh.screen.find_by_handler("MsgClickGiftReceive");
    return buttons.empty() ? 0 : buttons.at(0);
  };
  const Row rows[] = {
      {"login gift", G::CS_GetTheLoginGift, G::SC_OnGetTheLoginGift,
       [](GiftWorld& w) {
         w.gl().QMShowGiftLoginView(false);
         w.deliver(G::SC_OnGetLoginGiftList, {{"result", 0}, {"list", "5_5_1|4_4_2|6_6_1"}});
         return w.hh.screen.find_by_handler("MsgClickQMGiftLoginReward").at(0);
       }},
      {"level gift", G::CS_GetPlayerLevelGift, G::SC_OnGetPlayerLevelGift,
       [](GiftWorld& w) {
         w.hh.web.market_cid = 101;
         w.open();
         w.deliver(G::SC_OnGetSpecialChargeList, {{"result", 0}, {"list", ""}});
         w.deliver(G::SC_OnGeVIPGiftList, {{"result", 0}, {"list", ""}});
         w.deliver(G::SC_OnGetPlayerLevelList, {{"result", 0}, {"list", "10_24_2|15_25_2"}});
         w.deliver(G::SC_OnGetServerList, {{"result", 0}, {"count", 0}});
         w.deliver(G::SC_OnGetPrivateList, {{"result", 0}, {"count", 0}});
         return w.hh.screen.find_by_handler("MsgClickGiftReceive").at(0);
       }},
      {"recharge gift", G::CS_GetSpecialChargeGift, G::SC_OnGetSpecialChargeGift,
       [&](GiftWorld& w) { return tab(w, GiftCentre::kRecharge, "6_1_0_0_24_2", "", "", ""); }},
      {"VIP gift", G::CS_GetVIPGift, G::SC_OnGetVIPGift,
       [&](GiftWorld& w) { return tab(w, GiftCentre::kVip, "", "1_14_2", "", ""); }},
      {"whole-server gift", G::CS_GetServerGift, G::SC_OnGetServerGift,
       [&](GiftWorld& w) {
         return tab(w, GiftCentre::kWhole, "", "", GiftWorld::descriptions(100, 1), "");
       }},
      {"personal gift", G::CS_GetPrivateGift, G::SC_OnGetPrivateGift,
       [&](GiftWorld& w) {
         return tab(w, GiftCentre::kPersonal, "", "", "", GiftWorld::descriptions(200, 1));
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    GiftWorld w;
    // A refusal answers it: the next touch goes out.
    test::expect_touched_twice_sends_once(
        w, r.open(w), r.request,
        [&] {
          w.deliver(r.reply, {{"giftId", 0}, {"result", -4}});
        },
        /*stands_after=*/true);
    GiftWorld failing;
    test::expect_failed_send_raises_nothing(failing, r.open(failing), r.request);
  }
}

}  // namespace
}  // namespace qm
