// The monthly sign-in over the real wire: the calendar built on the month's answer, one sign a
// day, the tiers fetched once their count is reached, replies that answer nothing asked, the
// right bar's button once nothing is left; the reward pictures and the calendar's weekdays.
#include "shop/sign_in.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "account/account.h"
#include "account/handover.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_ui.h"
#include "shop/gifts.h"
#include "shop/shop.h"
#include "shop/shop_test_world.h"
#include "testsupport/once.h"

namespace qm {
namespace {

namespace S = Prot_LoginRewardMSG_ID;

constexpr std::int64_t kDec10Noon = 1796904000;  // 2026-12-10 12:00 UTC, a Thursday

class SignWorld : public test::ShopTestWorld {
 public:
  SignWorld() {
    hh.server_seconds = kDec10Noon;
    L.ui.local_utc_offset = 0;
  }
  MonthSignIn& si() { return L.shop.gifts.sign; }
  void open() { L.hud.neighbours.QMCreateSignRender(); }
  bool on_bar(int id) {
    const auto& bar = L.hud.mainUi.logic.rightInfo;
    return std::any_of(bar.begin(), bar.end(), [id](const BarEntry& e) { return e.id == id; });
  }
};

TEST(MonthSignIn, SignsOnceADayAndFetchesEachTierOnce) {
  SignWorld w;
  w.open();
  w.open();  // awaited: asked once
  ASSERT_EQ(w.sent(S::C2S_Query).size(), 1u);
  EXPECT_TRUE(w.hh.busy);
  // Days out of the month and tiers that are none are left out.
  w.deliver(S::S2C_Query, {{"signinfo", "3|0|9|32|x"}, {"fetchinfo", "3|7"}});
  ASSERT_NE(w.si().window, 0);
  EXPECT_FALSE(w.hh.busy);
  EXPECT_EQ(w.si().signedDays, (std::set<int>{3, 9}));
  EXPECT_TRUE(w.si().fetched.empty());
  EXPECT_EQ(w.si().today, 10);
  EXPECT_TRUE(w.shows("2026年12月"));
  EXPECT_TRUE(w.shows("本月已签到2次"));
  // Two sign-ins reach the first tier only.
  ASSERT_EQ(w.si().fetchButtons.size(), 1u);
  EXPECT_EQ(w.si().fetchButtons.begin()->second, 2);
  ASSERT_NE(w.si().signButton, 0);
  ASSERT_TRUE(w.hh.screen.touch(w.si().signButton));
  ASSERT_EQ(w.sent(S::C2S_Sign).size(), 1u);
  w.deliver(S::S2C_Sign, {{"result", 2400009}});
  EXPECT_TRUE(w.toast("异常"));
  EXPECT_NE(w.si().signButton, 0);  // a refused sign may be tried again
  ASSERT_TRUE(w.hh.screen.touch(w.si().signButton));
  w.deliver(S::S2C_Sign, {{"result", 0}});
  EXPECT_TRUE(w.toast("签到成功"));
  EXPECT_EQ(w.si().signedDays, (std::set<int>{3, 9, 10}));
  EXPECT_EQ(w.si().signButton, 0);
  EXPECT_TRUE(w.shows("今日已签到"));
  EXPECT_TRUE(w.shows("本月已签到3次"));
  // The first tier: a refused fetch keeps it, an accepted one marks it.
  const int fetch = w.si().fetchButtons.begin()->first;
  ASSERT_TRUE(w.hh.screen.touch(fetch));
  ASSERT_EQ(w.sent(S::C2S_Fetch).size(), 1u);
  EXPECT_EQ(w.sent_one(S::C2S_Fetch).i("times"), 2);
  w.deliver(S::S2C_Fetch, {{"result", 2400007}});
  EXPECT_TRUE(w.toast("背包空间不足，请先整理一下背包吧"));
  EXPECT_TRUE(w.si().fetchable(2));
  ASSERT_TRUE(w.hh.screen.touch(w.si().fetchButtons.begin()->first));
  w.deliver(S::S2C_Fetch, {{"result", 0}});
  EXPECT_TRUE(w.toast("领取成功"));
  EXPECT_EQ(w.si().fetched, (std::set<int>{2}));
  EXPECT_TRUE(w.si().fetchButtons.empty());
  EXPECT_TRUE(w.shows("已领取"));
  // Signed today and no tier left: closing takes the sign-in button off the right bar.
  w.L.hud.mainUi.logic.rightInfo.push_back({44, 2});
  ASSERT_TRUE(w.hh.screen.touch(w.hh.screen.find_by_handler("QMSignClickClose").at(0)));
  EXPECT_EQ(w.si().window, 0);
  EXPECT_FALSE(w.on_bar(44));
}

// The sign and a tier's fetch, each touched twice in one frame: one request crosses the wire;
// a refusal answers it and the next touch goes out.
TEST(MonthSignIn, TheSignAndTheFetchTouchedTwiceInOneFrameSendOnce) {
  SignWorld w;
  w.open();
  w.deliver(S::S2C_Query, {{"signinfo", "3|9"}, {"fetchinfo", ""}});
  ASSERT_NE(w.si().signButton, 0);
  const int sign = w.si().signButton;
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch(sign));
  w.hh.screen.touch(sign);
  w.frame();
  EXPECT_EQ(w.sent(S::C2S_Sign).size(), 1u);
  w.deliver(S::S2C_Sign, {{"result", 2400009}});
  ASSERT_TRUE(w.hh.screen.touch(w.si().signButton));
  EXPECT_EQ(w.sent(S::C2S_Sign).size(), 2u);
  w.deliver(S::S2C_Sign, {{"result", 2400009}});

  ASSERT_EQ(w.si().fetchButtons.size(), 1u);
  const int fetch = w.si().fetchButtons.begin()->first;
  ASSERT_TRUE(w.hh.screen.touch(fetch));
  w.hh.screen.touch(fetch);
  w.frame();
  EXPECT_EQ(w.sent(S::C2S_Fetch).size(), 1u);
  w.deliver(S::S2C_Fetch, {{"result", 2400007}});
  ASSERT_TRUE(w.hh.screen.touch(w.si().fetchButtons.begin()->first));
  EXPECT_EQ(w.sent(S::C2S_Fetch).size(), 2u);
}

TEST(MonthSignIn, TheSignAndTheFetchRefusedByTheSocketLeaveNothingRaised) {
  for (const int request : {S::C2S_Sign, S::C2S_Fetch}) {
    SCOPED_TRACE(request);
    SignWorld w;
    w.open();
    w.deliver(S::S2C_Query, {{"signinfo", "3|9"}, {"fetchinfo", ""}});
    ASSERT_EQ(w.si().fetchButtons.size(), 1u);
    const int button =
        request == S::C2S_Sign ? w.si().signButton : w.si().fetchButtons.begin()->first;
    test::expect_failed_send_raises_nothing(w, button, request);
  }
}

TEST(MonthSignIn, RepliesNobodyAskedForChangeNothingAndPushesFollowTheOpenCalendar) {
  SignWorld w;
  // Pushed while closed: kept, no calendar.
  w.deliver(S::S2C_Query, {{"signinfo", "1|2"}, {"fetchinfo", ""}});
  EXPECT_EQ(w.si().window, 0);
  EXPECT_EQ(w.si().signedDays.size(), 2u);
  w.deliver(S::S2C_Sign, {{"result", 0}});
  w.deliver(S::S2C_Fetch, {{"result", 0}});
  EXPECT_EQ(w.si().signedDays.size(), 2u);
  EXPECT_TRUE(w.si().fetched.empty());
  EXPECT_TRUE(w.hh.screen.toasts.empty());
  w.open();
  w.deliver(S::S2C_Query, {{"signinfo", ""}, {"fetchinfo", ""}});
  ASSERT_NE(w.si().window, 0);
  EXPECT_TRUE(w.si().fetchButtons.empty());
  // A tier not reached sends nothing.
  w.si().fetch(2);
  EXPECT_TRUE(w.sent(S::C2S_Fetch).empty());
  // A push while open redraws it.
  w.deliver(S::S2C_Query, {{"signinfo", "1|2|5|6|7"}, {"fetchinfo", "2"}});
  EXPECT_EQ(w.si().fetchButtons.size(), 1u);
  EXPECT_EQ(w.si().fetchButtons.begin()->second, 5);
  // Not signed today: closing leaves the button.
  w.L.hud.mainUi.logic.rightInfo.push_back({44, 2});
  ASSERT_TRUE(w.hh.screen.touch(w.hh.screen.find_by_handler("QMSignClickClose").at(0)));
  EXPECT_TRUE(w.on_bar(44));
  // A new entry into the game starts from nothing.
  w.L.account.handover.QMDoSomethingWhenGameStart();
  EXPECT_TRUE(w.si().signedDays.empty());
  EXPECT_TRUE(w.si().fetched.empty());
}

TEST(MonthSignIn, TierRewardsShowTheirPicturesAndTips) {
  SignWorld w;
  const auto rewards = QMGetSignRewardsList(w.L, 50210);
  ASSERT_EQ(rewards.size(), 3u);
  EXPECT_EQ(rewards[0].id, -100);
  EXPECT_EQ(rewards[0].path, "res/icon/djtb213.png");
  EXPECT_EQ(rewards[0].count, 50);
  EXPECT_EQ(rewards[1].id, 31231);
  EXPECT_EQ(rewards[1].path, w.L.ui.getResourcesIcon(31231));
  EXPECT_TRUE(QMGetSignRewardsList(w.L, 1).empty());
  w.open();
  w.deliver(S::S2C_Query, {{"signinfo", ""}, {"fetchinfo", ""}});
  // Every currency picture wears the quality-4 frame; a tap names the currency and amount.
  EXPECT_FALSE(w.hh.screen.find_by_picture("itemBox_ItemquaBox_4.png").empty());
  auto diamonds = std::find_if(w.si().rewardButtons.begin(), w.si().rewardButtons.end(),
                               [](const auto& b) { return b.second.id == -100; });
  ASSERT_NE(diamonds, w.si().rewardButtons.end());
  ASSERT_TRUE(w.hh.screen.touch(diamonds->first));
  EXPECT_TRUE(w.shows("灵钻 × 50"));
}

TEST(MonthSignIn, WeekdaysOfTheCalendar) {
  struct Case {
    int y, m, d, weekday;
  };
  for (const Case& c : std::vector<Case>{{2026, 12, 31, 5},
                                         {2027, 1, 1, 6},
                                         {2024, 2, 29, 5},
                                         {1970, 1, 1, 5},
                                         {2000, 3, 1, 4},
                                         {1900, 3, 1, 5},
                                         {2023, 2, 29, 0},
                                         {2026, 13, 1, 0},
                                         {2026, 4, 31, 0}}) {
    EXPECT_EQ(QMGetWeekDay(c.y, c.m, c.d), c.weekday) << c.y << "-" << c.m << "-" << c.d;
  }
}

}  // namespace
}  // namespace qm
