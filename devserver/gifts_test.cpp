// The test server's gifts, played by the logic over loopback: the gift centre's lists in
// batches, a level gift claimed once, the activation codes, the login gift of the day.
#include <gtest/gtest.h>

#include "devserver/shop.h"
#include "hud/hud.h"
#include "shop/shop.h"
#include "testsupport/world.h"

namespace qm {
namespace {

class ServedGifts : public test::World {
 public:
  ServedGifts() {
    use_plain_connect_slots();
    hh.web.market_cid = 101;
    sheet.charId = 9;
    sheet.level = 16;
    sheet.vip = 1;
    svc.me = [this](int) { return &sheet; };
    svc.give_items = [this](devserver::Gateway&, int, std::int64_t item, std::int64_t n) {
      given.push_back({item, n});
    };
    svc.serve_on(gateway());
    fd = connect();
    L.g.globalFd = fd;
    L.g.globalBeInGameScene = true;
  }
  bool settle() {
    return run_until([&] { return !hh.busy; }, 300);
  }
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  GiftCentre& gc() { return L.shop.gifts.centre; }
  devserver::ShopService svc;
  devserver::CharacterSheet sheet;
  std::vector<std::pair<std::int64_t, std::int64_t>> given;
  int fd = -1;
};

TEST(GiftService, TheCentreOpensClaimsOnceAndKnowsItsCodes) {
  ServedGifts w;
  w.L.hud.QMgameOpenOneFunction(QMgameFunctionType::openGift);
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

}  // namespace
}  // namespace qm
