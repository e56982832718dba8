// The test server's shops, played by the logic over loopback: a recharge from the product list
// to the payment's report and the VIP level it reaches, the mall's limits and purse, the
// reward-back claims, and the state kept per character across connections.
#include "devserver/shop.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "devserver/bag.h"
#include "devserver/shop_test_world.h"
#include "items/items.h"
#include "model/char_data.h"
#include "shop/feedback.h"
#include "shop/lottery.h"
#include "shop/shop.h"
#include "shop/shop_data.h"
#include "shop/storage.h"

namespace qm {
namespace {

using test::ServedShop;

TEST(ShopService, ARechargeRunsFromTheListToTheReportAndTheVipLevel) {
  ServedShop w;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openConsume);
  ASSERT_TRUE(w.settle());
  ASSERT_EQ(w.hh.shop.rows.size(), 10u);
  ASSERT_EQ(w.L.shop.mall.rechargeRows.size(), 10u);
  EXPECT_EQ(w.L.shop.mall.rechargeRows[8].timeKey, 33);
  ASSERT_TRUE(w.hh.screen.touch_text("6元"));
  ASSERT_EQ(w.hh.shop.payments.size(), 1u);
  EXPECT_EQ(w.sheet.diamond, 100);  // starting a payment credits nothing
  EXPECT_FALSE(w.svc.paid(w.gateway(), w.gateway().latest(), w.hh.shop.payments[0]));
  ASSERT_TRUE(w.run_until(
      [&] { return !w.hh.screen.find_by_text("恭喜您成为VIP1，享受专属特权！").empty(); }));
  EXPECT_EQ(w.sheet.diamond, 160);
  EXPECT_EQ(w.sheet.vip, 1);
  EXPECT_EQ(w.hh.screen.node(w.hh.screen.top_box())->text, "你已成功充值60灵钻");
  w.L.shop.vip.CS_GetDiamondCount();
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.L.shop.vip.diamondCount, 60);
  // A timed offer is sold once per restock period.
  EXPECT_FALSE(w.svc.paid(w.gateway(), w.gateway().latest(), "qm.sc9"));
  EXPECT_TRUE(w.svc.paid(w.gateway(), w.gateway().latest(), "qm.sc9").has_value());
  EXPECT_TRUE(w.svc.paid(w.gateway(), w.gateway().latest(), "nothing").has_value());
}

TEST(ShopService, TheMallKeepsItsLimitsAndThePurse) {
  ServedShop w;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openShop);
  ASSERT_TRUE(w.settle());
  auto& goods = w.L.shop.mall.goods;
  ASSERT_FALSE(goods.empty());
  EXPECT_EQ(goods.front().shopId, 101);
  // The once-a-week gift: one, then no more.
  auto buy = [&](int id) {
    w.L.shop.mall.buy(id);
    ASSERT_TRUE(w.settle());
  };
  w.sheet.diamond = 1000;
  buy(103);
  EXPECT_TRUE(w.toast("你获得了三十级礼包 * 1"));
  EXPECT_EQ(w.given.back(), (std::pair<std::int64_t, std::int64_t>{31300, 1}));
  EXPECT_EQ(w.sheet.diamond, 900);
  buy(103);
  EXPECT_TRUE(w.toast("商城货物不足"));
  w.sheet.diamond = 3;
  buy(104);
  EXPECT_TRUE(w.toast("灵钻不足"));
  buy(999);
  EXPECT_TRUE(w.toast("该商品已经下架，请少侠留意下次活动哦！"));
}

// The reward-back window opened on one activity, its two things loaded and none ready.
void open_reward_back(ServedShop& w, const char* activity) {
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openFeedBack, {Value(activity)});
  ASSERT_TRUE(w.settle());
  ASSERT_EQ(w.L.shop.feedback.things.size(), 2u);
  EXPECT_TRUE(w.L.shop.feedback.claimButtons.empty());
}

// The server readies a thing; its claim button comes and is touched.
void claim_when_ready(ServedShop& w, int activity, int thing) {
  ASSERT_TRUE(w.svc.thing_ready(w.gateway(), w.gateway().latest(), activity, thing));
  ASSERT_TRUE(w.run_until([&] { return w.L.shop.feedback.claimButtons.size() == 1; }));
  EXPECT_EQ(w.L.shop.feedback.isRewardNum, 1);
  ASSERT_TRUE(w.hh.screen.touch(w.L.shop.feedback.claimButtons.begin()->first));
  ASSERT_TRUE(w.settle());
}

TEST(ShopService, RewardBackThingsAreClaimedOncePerCharacter) {
  ServedShop w;
  ASSERT_NO_FATAL_FAILURE(open_reward_back(w, "1_强化回馈_d_0_-1_60"));
  ASSERT_NO_FATAL_FAILURE(claim_when_ready(w, 1, 1));
  EXPECT_EQ(w.given.front(), (std::pair<std::int64_t, std::int64_t>{31100, 2}));
  EXPECT_EQ(w.sheet.gold, 5000 + 5000);
  EXPECT_EQ(w.svc.sheet(w.fd).activities[1][0].state, 2);
  EXPECT_FALSE(w.svc.thing_ready(w.gateway(), w.gateway().latest(), 1, 1));
  // The same character on another connection finds its sheet.
  EXPECT_EQ(w.svc.sheet(w.fd + 100).activities[1][0].state, 2);
}

// A thing's claim gives what its line shows, a currency other than the purse's too.
TEST(ShopService, ARewardBackClaimGivesWhatItsLineShows) {
  ServedShop w;
  ASSERT_NO_FATAL_FAILURE(open_reward_back(w, "2_通天塔回馈_d_0_-1_60"));
  const FeedbackThing shown = w.L.shop.feedback.things[1];
  ASSERT_EQ(shown.rewards.size(), 1u);
  ASSERT_EQ(shown.rewards[0].first, -3);  // insight
  ASSERT_NO_FATAL_FAILURE(claim_when_ready(w, 2, static_cast<int>(shown.id)));
  EXPECT_EQ(w.sheet.knowledge, shown.rewards[0].second);
  EXPECT_TRUE(w.given.empty());
}

// An opening's prizes are what the chest shows to the character's class, drawn from its tiers;
// the prize list names what waits in the warehouse, and picking it up gives just that.
TEST(ShopService, LotteryPrizesAreTheChestsShownItemsAndWaitInTheWarehouse) {
  ServedShop w;
  w.sheet.diamond = 1000;
  w.L.golbalCharData().lv = 30;
  w.L.golbalCharData().diamond = 1000;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openLotteryView);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.L.shop.storage.loaded);  // asked as the lottery opened: empty
  // The other players won what the chest shows too.
  ASSERT_EQ(w.L.shop.lottery.others.size(), 2u);
  std::set<std::int64_t> shown;
  for (const BoxShowItem& b : data_box_showitem()) {
    if (b.boxLevel == 1) shown.insert(b.itemId2);  // the class-1 character's
  }
  for (const OtherPrize& o : w.L.shop.lottery.others) EXPECT_EQ(shown.count(o.itemId), 1u);
  w.L.shop.lottery.open_chest(0, 2);
  ASSERT_TRUE(w.hh.screen.answer_box(w.hh.screen.top_box(), 1));  // for diamonds: asked first
  ASSERT_TRUE(w.run_until([&] { return !w.L.shop.storage.storageList.empty(); }));
  EXPECT_EQ(w.sheet.diamond, 1000 - data_box_cardconf().costDiamondFifty[0]);
  std::map<std::int64_t, std::int64_t> listed, waiting, stored;
  std::int64_t openings = 0;
  for (const LotteryPrize& p : w.L.shop.lottery.lastPrizes) {
    EXPECT_EQ(shown.count(p.id), 1u) << p.id << " is not shown on the chest";
    listed[p.id] += p.count;
    openings += p.count;
  }
  EXPECT_EQ(openings, 50);  // one item a tier's package
  for (const auto& e : w.svc.sheet(w.fd).warehouse) waiting[e[0]] += e[1];
  for (const StorageEntry& e : w.L.shop.storage.storageList) stored[e.id] += e.count;
  EXPECT_EQ(listed, waiting);
  EXPECT_EQ(listed, stored);
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openStorage);
  w.L.shop.storage.sPickUpPage(1);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.L.shop.storage.storageList.empty());
  EXPECT_TRUE(w.svc.sheet(w.fd).warehouse.empty());
  std::map<std::int64_t, std::int64_t> given;
  for (const auto& [id, n] : w.given) given[id] += n;
  EXPECT_EQ(given, listed);
}

// With the chest's keys in the bag the opening spends keys, asked nothing, and no diamond; with
// fewer keys than the opening needs it spends diamonds and leaves the keys.
TEST(ShopService, TheLotteryOpensWithTheChestsKeysBeforeDiamonds) {
  ServedShop w;
  devserver::BagService bag;
  bag.serve_on(w.gateway());
  w.svc.take_items = [&bag](devserver::Gateway& g, int conn, std::int64_t item, std::int64_t n) {
    return bag.take_items(g, conn, item, n);
  };
  w.sheet.diamond = 2000;
  w.L.golbalCharData().lv = 80;
  w.L.golbalCharData().diamond = 2000;
  const BoxConf& conf = data_box_cardconf();
  bag.give_items(w.gateway(), w.fd, conf.costItem[1], 3);
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openLotteryView);
  ASSERT_TRUE(w.settle());
  ASSERT_EQ(w.L.items.QMGetBagItemCount(conf.costItem[1]), 3);
  w.L.shop.lottery.open_chest(1, 1);
  EXPECT_EQ(w.hh.screen.top_box(), 0);  // keys: nothing to ask
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.L.shop.lottery.lastPrizes.size(), 1u);
  EXPECT_EQ(w.sheet.diamond, 2000);
  EXPECT_EQ(bag.count_of(w.fd, conf.costItem[1]), 2);
  EXPECT_EQ(w.L.items.QMGetBagItemCount(conf.costItem[1]), 2);

  w.L.shop.lottery.open_chest(1, 2);  // fifty: two keys are short
  ASSERT_TRUE(w.hh.screen.answer_box(w.hh.screen.top_box(), 1));
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.sheet.diamond, 2000 - conf.costDiamondFifty[1]);
  EXPECT_EQ(bag.count_of(w.fd, conf.costItem[1]), 2);
}

}  // namespace
}  // namespace qm
