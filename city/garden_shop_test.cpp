// The seed shop and the seed storage box over the real wire: the shop of the garden's level
// with its first seed selected, tabs, the purchase box's count bounds and total, the buy
// request and every reply text, and the storage box's order, its empty reply and planting
// the seed touched.
#include "city/garden_shop.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "account/account.h"
#include "city/city.h"
#include "model/char_data.h"
#include "testsupport/once.h"
#include "testsupport/touch.h"
#include "testsupport/world.h"

namespace qm {
namespace {

using headless::Node;

class SeedShop : public ::testing::Test {
 public:
  SeedShop() {
    // The login road ends with its screen gone: nothing of it stands over the game.
    L.account.screens.remove_login_screen();
    w.use_plain_connect_slots();
    L.g.globalFd = w.connect();
    L.g.globalCharId = 7;
    L.golbalCharData().money = 1'000'001;
    L.golbalCharData().diamond = 1'000'000;
    hh.garden.garden.level = 12;
  }
  GardenShop& shop() { return L.city.garden.shop; }
  // Touches a button of the host's garden scene, which stands once the own garden is loaded
  // (the host enters it by this fixed name).
  void press(std::string_view handler) {
    if (!hh.garden.scene) {
      hh.call("GardenLoadFace", {Value(7)});
      w.deliver(5801, {{"gardenExp", 0},
                       {"gardenLv", 12},
                       {"farmLv", 1},
                       {"treeChargeCount", 0},
                       {"treeCanCharge", 1},
                       {"nextChargeTime", hh.server_seconds.now()},
                       {"treeSelfChargeCount", 0},
                       {"treeIsGain", 0},
                       {"drug", "empty"},
                       {"result", 0},
                       {"nickname", "青云"}});
      ASSERT_TRUE(hh.garden.scene);
    }
    ASSERT_TRUE(test::touch_handler(hh.screen, handler));
  }
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  int button(const char* picture) const {
    for (int id : hh.screen.find_by_picture(picture)) {
      if (hh.screen.shown(id)) return id;
    }
    return 0;
  }
  // The close button of the newest window (the garden scene's own stands below them all).
  int close_button() const {
    int last = 0;
    for (int id : hh.screen.find_by_picture("button/btnclose_00%d.png")) {
      if (hh.screen.shown(id)) last = id;
    }
    return last;
  }
  std::vector<int> goods() const { return hh.screen.find_by_handler("_clickGardenGoodsBtv"); }
  int pop_box_count_box() const {
    const auto boxes = hh.screen.find_by_kind(headless::Kind::EditBox);
    return boxes.empty() ? 0 : boxes.back();
  }
  bool shows(const std::string& text) const { return hh.screen.first_by_text(text) != 0; }

  test::World w;
  headless::HeadlessHost& hh = w.hh;
  Logic& L = w.L;
};

TEST_F(SeedShop, OpensOnTheFirstSeedOfTabOneAndSwitchesTabs) {
  press("QMCreateGardenShop");
  const auto& s = shop().shop();
  ASSERT_TRUE(s.ifOpen);
  EXPECT_EQ(s.nowLabel, 1);
  ASSERT_TRUE(s.selectSeek);
  EXPECT_EQ(s.selectSeek->destid, 31501);
  EXPECT_EQ(s.selectSeek->canBuy, 1);
  EXPECT_TRUE(shows("聚灵草种"));
  EXPECT_TRUE(shows("生长周期： 1小时"));
  // Spirit stones above a million in ten thousands; a million itself in full.
  EXPECT_TRUE(shows("100万"));
  EXPECT_TRUE(shows("1000000"));
  ASSERT_EQ(goods().size(), 20u);  // one seed of the kind for each farm level
  // The seed of level 10 can be bought at 12 too.
  EXPECT_EQ(hh.screen.node(goods()[1])->picture, "gardenshop/btv_0.png");
  EXPECT_EQ(hh.screen.node(button("gardenshop/label_1_0.png"))->state, 2);
  EXPECT_EQ(hh.screen.node(button("gardenshop/label_2_0.png"))->state, 1);

  ASSERT_TRUE(hh.screen.touch(button("gardenshop/label_3_0.png")));
  EXPECT_EQ(s.nowLabel, 3);
  EXPECT_EQ(s.selectSeek->destid, 31505);
  EXPECT_EQ(hh.screen.node(button("gardenshop/label_3_0.png"))->state, 2);
  EXPECT_EQ(hh.screen.node(button("gardenshop/label_1_0.png"))->state, 1);
  // Kind 3's second seed needs garden level 20: greyed, and refused at the buy button.
  ASSERT_EQ(goods().size(), 20u);  // one seed of the kind for each farm level
  EXPECT_EQ(hh.screen.node(goods()[1])->picture, "gardenshop/btv_2.png");
  ASSERT_TRUE(hh.screen.touch(goods()[1]));
  EXPECT_EQ(s.selectSeek->destid, 31506);
  w.clear_sent();
  ASSERT_TRUE(hh.screen.touch(button("button/btv_buy_%d.png")));
  EXPECT_TRUE(toast("你的药园等级不足"));
  EXPECT_EQ(button("gardenshop/popbox.png"), 0);
  // Touching the tab shown keeps the selection.
  ASSERT_TRUE(hh.screen.touch(button("gardenshop/label_3_0.png")));
  EXPECT_EQ(s.selectSeek->destid, 31506);

  ASSERT_TRUE(test::finger(hh.screen, close_button()));
  EXPECT_FALSE(s.ifOpen);
  EXPECT_TRUE(goods().empty());
}

TEST_F(SeedShop, GoodsStandNineAPageInThreeRows) {
  DataGarden data = DataGarden::standard();
  data.shop.clear();
  for (int k = 1; k <= 18; ++k) {
    data.shop.push_back({31500 + k, 1, 1, k, 10, 3600, 10, 1, 1});
  }
  shop().use_data(data);
  press("QMCreateGardenShop");
  const auto view = hh.screen.find_by_kind(headless::Kind::PageView);
  ASSERT_EQ(view.size(), 1u);
  EXPECT_EQ(hh.screen.node(view[0])->extra.at("pages"), "2");
  const auto g = goods();
  ASSERT_EQ(g.size(), 18u);
  auto page_of = [&](int k) { return hh.screen.node(g[k - 1])->extra.at("onPage"); };
  EXPECT_EQ(page_of(9), "1");
  EXPECT_EQ(page_of(10), "2");
  // The eighteenth stands last in the third row of page 2: where the ninth stands on page 1.
  const Node& ninth = *hh.screen.node(g[8]);
  const Node& last = *hh.screen.node(g[17]);
  EXPECT_EQ(page_of(18), "2");
  EXPECT_EQ(std::tie(last.x, last.y), std::tie(ninth.x, ninth.y));
  const Node& first = *hh.screen.node(g[0]);
  EXPECT_LT(first.x, ninth.x);
  EXPECT_GT(first.y, ninth.y);
  // The select box frames the good selected: it stands on the good's middle, the first's and
  // then the touched one's.
  auto middle = [&](int id) {
    const auto b = hh.screen.world_box(id);
    return std::pair{b.x + b.w / 2, b.y + b.h / 2};
  };
  auto select_box = [&] {
    const auto boxes = hh.screen.find_by_picture("gardenshop/selectbox.png");
    return boxes.size() == 1 ? boxes[0] : 0;
  };
  ASSERT_NE(select_box(), 0);
  EXPECT_EQ(middle(select_box()), middle(g[0]));
  ASSERT_TRUE(hh.screen.touch(g[4]));
  ASSERT_NE(select_box(), 0);
  EXPECT_EQ(hh.screen.node(select_box())->parent, g[4]);
  EXPECT_EQ(middle(select_box()), middle(g[4]));
  // Ten a tab: two pages, one good on the second.
  data.shop.resize(10);
  ASSERT_TRUE(test::finger(hh.screen, close_button()));
  press("QMCreateGardenShop");
  EXPECT_EQ(hh.screen.node(hh.screen.find_by_kind(headless::Kind::PageView)[0])->extra.at("pages"),
            "2");
  shop().use_data(DataGarden::standard());
}

TEST_F(SeedShop, PurchaseBoxCountsFromOneToNinetyNine) {
  press("QMCreateGardenShop");
  ASSERT_TRUE(hh.screen.touch(button("button/btv_buy_%d.png")));
  ASSERT_NE(button("gardenshop/popbox.png"), 0);
  const int more = button("button/arrow_r_%d.png");
  const int less = button("button/arrow_l_%d.png");
  EXPECT_FALSE(hh.screen.node(less)->enabled);
  EXPECT_TRUE(hh.screen.node(more)->enabled);
  EXPECT_EQ(hh.screen.node(pop_box_count_box())->max_chars, 2);

  struct Case {
    const char* typed;
    int count;
  };
  const Case cases[] = {{"0", 1},   {"x7", 1},   {"9x", 1}, {"", 1},   {"-5", 1},
                        {"99", 99}, {"150", 15}, {" 7", 7}, {"12", 12}};
  for (const Case& c : cases) {
    ASSERT_TRUE(hh.screen.type_text(pop_box_count_box(), c.typed));
    EXPECT_EQ(shop().shop().sendCount, c.count) << "typed " << c.typed;
    EXPECT_EQ(hh.screen.node(pop_box_count_box())->text, std::to_string(c.count));
    EXPECT_EQ(hh.screen.node(more)->enabled, c.count < 99) << c.typed;
    EXPECT_EQ(hh.screen.node(less)->enabled, c.count > 1) << c.typed;
  }
  // Price 100 a seed.
  EXPECT_TRUE(shows("1200"));
  ASSERT_TRUE(hh.screen.touch(more));
  EXPECT_EQ(shop().shop().sendCount, 13);
  ASSERT_TRUE(hh.screen.touch(less));
  ASSERT_TRUE(hh.screen.touch(less));
  EXPECT_EQ(shop().shop().sendCount, 11);
  EXPECT_TRUE(shows("1100"));

  w.clear_sent();
  ASSERT_TRUE(hh.screen.touch(button("sceneLoadTexture/btn_OK_0000.png")));
  ASSERT_EQ(w.sent(5814).size(), 1u);
  EXPECT_EQ(w.sent(5814).back().i("drugId"), 31501);
  EXPECT_EQ(w.sent(5814).back().i("count"), 11);
  EXPECT_TRUE(hh.busy);
  // The box waits for the reply.
  EXPECT_NE(button("gardenshop/popbox.png"), 0);
  L.golbalCharData().money = 5000;
  w.deliver(5815, {{"result", 0}});
  EXPECT_FALSE(hh.busy);
  EXPECT_TRUE(toast("购买成功！"));
  EXPECT_TRUE(shows("5000"));
  EXPECT_EQ(button("gardenshop/popbox.png"), 0);

  // Cancel closes the box and sends nothing.
  ASSERT_TRUE(hh.screen.touch(button("button/btv_buy_%d.png")));
  EXPECT_EQ(shop().shop().sendCount, 1);
  ASSERT_TRUE(hh.screen.touch(button("sceneLoadTexture/btn_cancel_0000.png")));
  EXPECT_EQ(button("gardenshop/popbox.png"), 0);
  EXPECT_EQ(w.sent(5814).size(), 1u);
}

// The purchase box's OK touched twice in one frame: one 5814 while the box waits; a refusal
// answers it and the next OK goes out.
TEST_F(SeedShop, TheBuyTouchedTwiceInOneFrameSendsOnce) {
  hh.call("QMCreateGardenShop");
  ASSERT_TRUE(hh.screen.touch(button("button/btv_buy_%d.png")));
  const int ok = button("sceneLoadTexture/btn_OK_0000.png");
  ASSERT_NE(ok, 0);
  w.clear_sent();
  ASSERT_TRUE(hh.screen.touch(ok));
  hh.screen.touch(ok);
  for (int k = 0; k < 5; ++k) w.frame();
  EXPECT_EQ(w.sent(5814).size(), 1u);
  w.deliver(5815, {{"result", -4}});
  EXPECT_TRUE(toast("你的灵石不足，购买失败！"));
  ASSERT_NE(button("gardenshop/popbox.png"), 0);
  ASSERT_TRUE(hh.screen.touch(ok));
  for (int k = 0; k < 5; ++k) w.frame();
  EXPECT_EQ(w.sent(5814).size(), 2u);
}

TEST_F(SeedShop, TheBuyRefusedByTheSocketLeavesNothingRaised) {
  hh.call("QMCreateGardenShop");
  ASSERT_TRUE(hh.screen.touch(button("button/btv_buy_%d.png")));
  test::expect_failed_send_raises_nothing(w, button("sceneLoadTexture/btn_OK_0000.png"), 5814);
}

TEST_F(SeedShop, BuyRepliesShowTheirTextsWhileTheShopIsOpen) {
  press("QMCreateGardenShop");
  struct Case {
    int result;
    const char* text;
  };
  const Case cases[] = {{-1, "购买失败！"},
                        {-2, "背包已满，购买失败！"},
                        {-3, "农场等级不足，购买失败！"},
                        {-4, "你的灵石不足，购买失败！"},
                        {-99, "出错了！"}};
  for (const Case& c : cases) {
    hh.screen.toasts.clear();
    w.deliver(5815, {{"result", c.result}});
    EXPECT_TRUE(toast(c.text)) << c.result;
  }
  hh.screen.toasts.clear();
  w.deliver(5815, {{"result", 7}});
  EXPECT_TRUE(hh.screen.toasts.empty());
  // After the shop closed a reply only ends the busy indicator.
  ASSERT_TRUE(test::finger(hh.screen, close_button()));
  hh.busy = true;
  w.deliver(5815, {{"result", 0}});
  EXPECT_FALSE(hh.busy);
  EXPECT_TRUE(hh.screen.toasts.empty());
}

TEST_F(SeedShop, StorageListsSeedsByKindAndPlantsTheOneTouched) {
  hh.garden.plot = 3;
  w.clear_sent();
  press("QMShowMyGardenStorageScene");
  EXPECT_EQ(w.sent(5810).size(), 1u);
  EXPECT_TRUE(hh.busy);
  ASSERT_NE(button("gardenshop/storagebox.png"), 0);
  // A seed the shop does not know and a nonsense count are left out.
  w.deliver(5811, {{"bagInfo", "31503|2;31502|1;31501|5;99999|1;31504|-3;"}});
  EXPECT_FALSE(hh.busy);
  const auto& list = shop().storage().bagList;
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].id, 31501);
  EXPECT_EQ(list[1].id, 31502);
  EXPECT_EQ(list[2].id, 31503);
  const auto rows = hh.screen.find_by_handler("clickSeekToPlanting");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(shows("成熟时间2小时"));
  EXPECT_TRUE(shows("收益500"));
  EXPECT_NE(hh.screen.first_by_picture("gardenshop/flagsoul.png"), 0);
  // The stored count is not shown.
  EXPECT_FALSE(shows("5"));

  ASSERT_TRUE(hh.screen.touch(rows[0]));
  ASSERT_EQ(w.sent(5812).size(), 1u);
  EXPECT_EQ(w.sent(5812).back().i("drugId"), 31501);
  EXPECT_EQ(w.sent(5812).back().i("idx"), 3);
  EXPECT_EQ(button("gardenshop/storagebox.png"), 0);
  EXPECT_FALSE(shop().storage().ifOpen);

  // An empty store shows an empty box; a reply after the box closed draws nothing.
  press("QMShowMyGardenStorageScene");
  w.deliver(5811, {{"bagInfo", "empty"}});
  EXPECT_TRUE(shop().storage().bagList.empty());
  EXPECT_TRUE(hh.screen.find_by_handler("clickSeekToPlanting").empty());
  ASSERT_TRUE(test::finger(hh.screen, close_button()));
  EXPECT_EQ(button("gardenshop/storagebox.png"), 0);
  w.deliver(5811, {{"bagInfo", "31505|1"}});
  EXPECT_EQ(shop().storage().bagList.size(), 1u);
  EXPECT_TRUE(hh.screen.find_by_handler("clickSeekToPlanting").empty());
}

}  // namespace
}  // namespace qm
