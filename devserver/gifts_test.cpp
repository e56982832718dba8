// The test server's gifts, played by the logic over loopback: the gift centre's lists in
// batches, a level gift claimed once, the activation codes, the login gift of the day, the
// month's sign-in and its tiers; what the character claimed found again by the next run.
#include <gtest/gtest.h>

#include <set>

#include "devserver/mail.h"
#include "devserver/shop_test_world.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "shop/shop.h"
#include "social/social.h"
#include "testsupport/touch.h"

namespace qm {
namespace {

// The gifts' character: on channel 101 (the activation entry shows), level 16, VIP 1.
class ServedGifts : public test::ServedShop {
 public:
  ServedGifts() {
    hh.web.market_cid = 101;
    sheet.level = 16;
    sheet.vip = 1;
  }
  GiftCentre& gc() { return L.shop.gifts.centre; }
};

TEST(GiftService, TheCentreOpensClaimsOnceAndKnowsItsCodes) {
  ServedGifts w;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openGift);
  ASSERT_TRUE(w.run_until([&] { return w.gc().window != 0; }, 300));
  // Five server gifts in two batches, and the activation entry.
  EXPECT_EQ(w.gc().giftData[GiftCentre::kWhole].items.size(), 5u);
  EXPECT_EQ(w.gc().giftData[GiftCentre::kPersonal].items.size(), 2u);
  w.gc().select_tab(GiftCentre::kLevel);
  ASSERT_TRUE(w.gc().selected);
  w.gc().receive();
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("领取成功"));
  ASSERT_EQ(w.given.size(), 1u);
  w.gc().select_tab(GiftCentre::kPersonal);
  w.gc().select_entry(w.gc().giftData[GiftCentre::kPersonal].items.back().button);
  ASSERT_NE(w.gc().codeBox, 0);
  w.hh.screen.type_text(w.gc().codeBox, "NOPE");
  w.gc().receive();
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("激活码错误"));
  w.hh.screen.type_text(w.gc().codeBox, "QM2026");
  w.gc().receive();
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("已领取礼包,请注意查收邮件"));
}

// A claimed gift gives what the centre shows of it: a whole-server gift the items and spirit
// stones of its served list, a level gift its table row's drop package.
TEST(GiftService, AClaimGivesWhatTheCentreShows) {
  ServedGifts w;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openGift);
  ASSERT_TRUE(w.run_until([&] { return w.gc().window != 0; }, 300));
  struct Case {
    int tab;
    std::int64_t id;
    GiftTable::Served list;
  };
  for (const Case& c : {Case{GiftCentre::kWhole, 1001, GiftTable::kServedWhole},
                        Case{GiftCentre::kLevel, 24, GiftTable::kServedLists}}) {
    SCOPED_TRACE(c.id);
    const GiftBagRow* row = c.list == GiftTable::kServedLists ? w.gc().table.gift(c.id)
                                                              : w.gc().table.gift(c.id, c.list);
    ASSERT_TRUE(row);
    std::vector<std::pair<std::int64_t, std::int64_t>> items;
    std::int64_t gold = 0, diamond = 0;
    for (const GiftReward& r : gift_rewards(*row)) {
      if (r.type == -17) items.push_back({r.matID, r.count});
      if (r.type == -1) gold += r.value.value_or(0);
      if (r.type == -100) diamond += r.value.value_or(0);
    }
    ASSERT_FALSE(items.empty());
    w.gc().select_tab(c.tab);
    for (const GiftEntry& e : w.gc().giftData[static_cast<std::size_t>(c.tab)].items) {
      if (e.id == c.id) w.gc().select_entry(e.button);
    }
    ASSERT_TRUE(w.gc().selected);
    w.given.clear();
    const std::int64_t gold0 = w.sheet.gold, diamond0 = w.sheet.diamond;
    w.gc().receive();
    ASSERT_TRUE(w.settle());
    EXPECT_TRUE(w.toast("领取成功"));
    EXPECT_EQ(w.given, items);
    EXPECT_EQ(w.sheet.gold - gold0, gold);
    EXPECT_EQ(w.sheet.diamond - diamond0, diamond);
  }
}

TEST(GiftService, TheLoginGiftGoesOnceADay) {
  ServedGifts w;
  w.L.shop.gifts.login.QMShowGiftLoginView(false);
  ASSERT_TRUE(w.settle());
  ASSERT_NE(w.L.shop.gifts.login.window, 0);
  EXPECT_EQ(w.L.shop.gifts.login.days, 4);
  w.L.shop.gifts.login.claim();
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.L.shop.gifts.login.state, 3);
  EXPECT_EQ(w.given.size(), 1u);
  w.L.ui._uiRemoveFromParent(w.L.shop.gifts.login.window);
  w.L.shop.gifts.login.QMShowGiftLoginView(false);
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.L.shop.gifts.login.window, 0);  // claimed today: nothing shown
}

TEST(GiftService, TheMonthSignsOnceADayAndATierGoesOnceReached) {
  ServedGifts w;
  constexpr std::int64_t kDec10Noon = 1796904000;  // 2026-12-10 12:00 UTC
  w.gateway().clock = [] { return kDec10Noon; };
  w.hh.server_seconds = kDec10Noon;
  w.L.ui.local_utc_offset = 0;
  MonthSignIn& si = w.L.shop.gifts.sign;
  w.L.hud.neighbours.QMCreateSignRender();
  ASSERT_TRUE(w.settle());
  ASSERT_NE(si.window, 0);
  EXPECT_TRUE(si.signedDays.empty());
  ASSERT_NE(si.signButton, 0);
  ASSERT_TRUE(w.hh.screen.touch(si.signButton));
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("签到成功"));
  EXPECT_EQ(si.signedDays, (std::set<int>{10}));
  EXPECT_TRUE(si.fetchButtons.empty());  // one sign-in reaches no tier
  // Signed on the 3rd as well: the first tier is reached and fetched once.
  w.svc.sheet(w.fd).signedDays.insert(3);
  w.L.ui._uiRemoveFromParent(si.window);
  w.L.hud.neighbours.QMCreateSignRender();
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(si.signedDays, (std::set<int>{3, 10}));
  EXPECT_EQ(si.signButton, 0);  // signed today
  ASSERT_EQ(si.fetchButtons.size(), 1u);
  const std::int64_t gold = w.sheet.gold;
  ASSERT_TRUE(w.hh.screen.touch(si.fetchButtons.begin()->first));
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(si.fetched, (std::set<int>{2}));
  EXPECT_EQ(w.given, (std::vector<std::pair<std::int64_t, std::int64_t>>{{31100, 1}}));
  EXPECT_EQ(w.sheet.gold, gold + 5000);
  // Asked again, as by a calendar that missed the answer: refused, nothing given.
  si.fetched.clear();
  si.fetch(2);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("已领取过礼包"));
  EXPECT_EQ(w.given.size(), 1u);
}

// The next run's service reads what this one's character claimed from the gateway's store.
TEST(GiftService, WhatACharacterClaimedOutlivesTheRun) {
  ServedGifts w;
  w.L.shop.gifts.login.QMShowGiftLoginView(false);
  ASSERT_TRUE(w.settle());
  w.L.shop.gifts.login.claim();
  ASSERT_TRUE(w.settle());
  w.svc.sheet(w.fd).codesUsed.insert("QM2026");
  w.svc.sheet(w.fd).warehouse.push_back({31100, 3, 0});
  w.gateway().characters.flush();
  devserver::ShopService next;
  next.me = w.svc.me;
  next.serve_on(w.gateway());
  const devserver::ShopSheet& s = next.sheet(w.fd);
  EXPECT_NE(s.loginClaimedOn, -1);
  EXPECT_EQ(s.codesUsed.count("QM2026"), 1u);
  ASSERT_EQ(s.warehouse.size(), 1u);
  EXPECT_EQ(s.warehouse[0][1], 3);
  EXPECT_EQ(s.activities.size(), 2u);
}

// A code's gift comes by mail, as its success tells: the mail holds the code's gift of the gift
// table, the mail screen shows it, and taking the attachments gives it; a used code mails
// nothing more.
TEST(GiftService, AnActivationCodesGiftArrivesByMail) {
  ServedGifts w;
  devserver::MailService mail;
  mail.me = [&w](int) { return &w.sheet; };
  std::vector<std::pair<std::int64_t, std::int64_t>> taken;
  mail.give = [&taken](devserver::Gateway&, int, std::int64_t item, std::int64_t n, std::int64_t) {
    taken.push_back({item, n});
    return true;
  };
  std::int64_t gold = 0;
  mail.pay = [&gold](devserver::Gateway&, int, std::int64_t g, std::int64_t) { gold += g; };
  mail.serve_on(w.gateway());
  w.svc.mail_rewards = [&](devserver::Gateway& g, int, const std::string& title,
                           const std::string& content, const std::vector<GiftReward>& rewards) {
    devserver::MailEntry m;
    m.title = title;
    m.content = content;
    m.attach = devserver::MailService::attachments_of(rewards);
    mail.put(g, w.sheet.charId, m);
  };
  w.L.g.globalCharId = w.sheet.charId;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openGift);
  ASSERT_TRUE(w.run_until([&] { return w.gc().window != 0; }, 300));
  w.gc().select_tab(GiftCentre::kPersonal);
  w.gc().select_entry(w.gc().giftData[GiftCentre::kPersonal].items.back().button);
  for (int k = 0; k < 2; ++k) {  // the second time the code is used
    w.hh.screen.type_text(w.gc().codeBox, "QM2026");
    w.gc().receive();
    ASSERT_TRUE(w.settle());
  }
  ASSERT_EQ(mail.box(w.sheet.charId).mails.size(), 1u);
  EXPECT_TRUE(w.given.empty());  // nothing straight into the bag

  std::vector<std::pair<std::int64_t, std::int64_t>> items;
  std::int64_t stones = 0;
  std::vector<std::pair<std::int64_t, std::int64_t>> promised;
  for (const GiftReward& r : gift_rewards(data_gift_gift().at(1))) {
    if (r.type == -17) items.push_back({r.matID, r.count});
    if (r.type == -1) stones += r.value.value_or(0);
    promised.push_back(r.type == -17 ? std::pair{r.matID, r.count}
                                     : std::pair{std::int64_t{r.type}, r.value.value_or(0)});
  }
  ASSERT_FALSE(promised.empty());
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openMail);
  ASSERT_TRUE(w.settle());
  MailStore& s = w.L.social.mail;
  ASSERT_EQ(s.emailUnReadTable.size(), 1u);
  const std::int64_t id = s.emailUnReadTable[0].emailId;
  ASSERT_TRUE(w.hh.screen.touch(s.QMGetEmailTable(id)->objectId.value_or(0)));
  ASSERT_TRUE(w.settle());
  ASSERT_TRUE(s.QMGetEmailTable(id)->attach);
  std::vector<std::pair<std::int64_t, std::int64_t>> shown;
  for (const MailAttach& a : *s.QMGetEmailTable(id)->attach)
    shown.push_back({a.static_id, a.count});
  EXPECT_EQ(shown, promised);
  while (!s.QMGetEmailTable(id)->attach->empty()) {
    ASSERT_TRUE(w.hh.screen.touch(*s.QMGetEmailTable(id)->attach->front().objectId));
    ASSERT_TRUE(w.hh.screen.touch_picture("btn_get_attach_%04d.png"));
    ASSERT_TRUE(w.settle());
  }
  EXPECT_EQ(taken, items);
  EXPECT_EQ(gold, stones);
}

}  // namespace
}  // namespace qm
