/*
 * Checks stamina on a headless host: the price, the purchase box, the texts and counts after a
 * reply, and the countdown. No character detail is delivered, so the record starts with its
 * unknown values and tests write rec directly. Server time is fixed, which makes end times exact,
 * and end_countdown stands in for time running out. Replies are delivered as messages, so they
 * pass through the real handler to the record and the toasts.
 */
#include "account/char_stamina.h"

#include <gtest/gtest.h>

#include "account/char_messages.h"
#include "account/char_module.h"
#include "hud/hud.h"
#include "hud/main_ui.h"
#include "model/char_data.h"
#include "testsupport/touch.h"
#include "testsupport/translate.h"
#include "testsupport/world.h"

namespace qm {
namespace {

struct StaminaFixture : ::testing::Test {
  test::World w{test::World::Options{false}};
  headless::HeadlessHost& hh = w.hh;
  Logic& L = w.L;
  CharStamina& st = L.character.stamina;
  // Refers to the live record: what a test writes here is what the stamina code reads next.
  CharData& rec = L.golbalCharData();

  StaminaFixture() {
    L.start();
    w.use_plain_connect_slots();
    L.g.globalCharId = 7;
    hh.server_seconds = 1'700'000'000;
  }

  // Takes plain Values so that a test can send a result of the wrong type or a limit outside the
  // day's range.
  void reply(Value result, Value limit) {
    w.deliver(protCharVPBuy_S2C_Id, {{"result", result}, {"limit", limit}});
  }
  std::string last_toast() const {
    return hh.screen.toasts.empty() ? std::string() : hh.screen.toasts.back().text;
  }
  // No toast gives an empty optional, which differs from kind 0, the kind of a success.
  std::optional<int> last_toast_kind() const {
    return hh.screen.toasts.empty() ? std::nullopt : hh.screen.toasts.back().kind;
  }
  // A countdown label standing in for the head bar's.
  int head_bar_labels() {
    int timer = hh.host.CQMLabelTimerTTF(0, "Arial", 18, 0xFFFF00, 2, true, 0, "__reSetCharVpTTF");
    hh.host.CQMAddSpriteToMenuLayer(timer);
    int vp = hh.host.CQMQMLabelTFFCreate("", "Arial", 18, 0xFFFFFF, 0, 0, 1, 0, 0);
    hh.host.CQMAddSpriteToMenuLayer(vp);
    st.vp_timer_label = timer;
    st.vp_label = vp;
    return timer;
  }
};

TEST_F(StaminaFixture, PriceRisesWithThePurchasesOfTheDay) {
  const struct {
    std::int64_t bought;
    std::int64_t price;
  } cases[] = {{-1, 10}, {0, 10}, {1, 20}, {3, 40}, {9, 100}};
  // An unknown count of -1 is priced like 0; nine purchases give 10 + 9 x 10 = 100.
  for (auto c : cases) {
    rec.vpBuyCount = c.bought;
    EXPECT_EQ(st.price(), c.price) << c.bought;
  }
}

// The box's first line reads its texts through the box's context.
TEST_F(StaminaFixture, BoxShowsThePriceAndItsButtonsCloseIt) {
  test::translate_in_context(hh,
                             {{"购买体力弹出框", "需要消耗"}, {"购买体力弹出框", "购买%d体力"}});
  // Three purchases made set the price at 40, which happens to equal the 40 points bought; the
  // price is a label of its own, the points are part of a longer text.
  rec.vpBuyCount = 3;
  st.QMMainUIshowPopBoxBuysinew();
  ASSERT_TRUE(st.box());
  const int box = *st.box();
  auto& s = hh.screen;
  EXPECT_TRUE(s.shown(box));
  const std::string need = test::translated("需要消耗"), buy = test::translated("购买40体力");
  for (const char* text : {need.c_str(), "40", buy.c_str(), "是否继续？"}) {
    EXPECT_NE(s.first_by_text(text, box), 0) << text;
  }
  EXPECT_NE(s.first_by_picture("public_diamondflag.png", box), 0);
  EXPECT_FALSE(s.find_by_kind(headless::Kind::Mask, box).empty());
  // A second opening replaces the first: one box at a time.
  st.QMMainUIshowPopBoxBuysinew();
  EXPECT_FALSE(s.exists(box));
  // The second box is a new node, so its id is read again after the first has gone.
  const int second = *st.box();

  ASSERT_EQ(s.find_by_handler("clickMainUIshowPopBoxBuysinewButton_cancle", second).size(), 1u);
  s.touch(s.find_by_handler("clickMainUIshowPopBoxBuysinewButton_cancle", second)[0]);
  EXPECT_FALSE(s.exists(second));
  EXPECT_FALSE(st.box());
  // Cancelling closes the box without sending, hence no busy indicator.
  EXPECT_FALSE(hh.busy);

  st.QMMainUIshowPopBoxBuysinew();
  const int third = *st.box();
  s.touch(s.find_by_handler("clickMainUIshowPopBoxBuysinewButton_ok", third)[0]);
  EXPECT_FALSE(s.exists(third));
  EXPECT_TRUE(hh.busy);  // the purchase went out and waits for its reply
}

TEST_F(StaminaFixture, HeadBarButtonOpensTheBox) {
  L.g.globalBeInGameScene = true;
  L.hud.mainUi.QMCreateMainUIForScene();
  ASSERT_TRUE(test::touch_handler(hh.screen, "_qmMainUIButtonTouchBuySinew"));
  EXPECT_TRUE(st.box());
}

// The purchase's own texts are read through the reply's context, a refusal's other texts are
// the error table's.
TEST_F(StaminaFixture, ReplyTexts) {
  test::translate_in_context(hh, {{"购买体力返回", "成功购买体力"},
                                  {"购买体力返回", "提高VIP等级可购买更多体力。"},
                                  {"购买体力返回", "体力购买次数达到上限。"}});
  const std::string bought = test::translated("成功购买体力");
  const struct {
    const char* name;
    Value result;
    Value limit;
    std::int64_t vip;
    std::string text;
    int kind;
    // On success the count follows from what is left of the day's ten: a limit of 7 means 10 - 7 =
    // 3 made. A refusal leaves the 2 as it was.
    std::int64_t boughtAfter;  // the record had 2
  } cases[] = {
      {"success", Value(0), Value(7), 0, bought, 0, 3},
      {"no times below top VIP", Value(200001), Value(0), 3,
       test::translated("提高VIP等级可购买更多体力。"), 1, 2},
      {"no times at top VIP", Value(200001), Value(0), 9,
       test::translated("体力购买次数达到上限。"), 1, 2},
      {"not enough diamonds", Value(200000), Value(5), 0, "灵钻不足", 1, 2},
      {"stamina at its ceiling", Value(200002), Value(5), 0, "体力已到上限", 1, 2},
      {"result not a number", Value("x"), Value(5), 0, "系统错误", 1, 2},
      // Success without a sound count of what is left counts this purchase.
      {"success, limit missing", Value(0), Value(-1), 0, bought, 0, 3},
      {"success, limit beyond the day's", Value(0), Value(40), 0, bought, 0, 3},
  };
  for (const auto& c : cases) {
    // Count, level and busy flag are set again for each case, since a success changes the count
    // and a reply ends the indicator.
    rec.vpBuyCount = 2;
    rec.vipLevel = c.vip;
    hh.busy = true;
    reply(c.result, c.limit);
    EXPECT_EQ(last_toast(), c.text) << c.name;
    EXPECT_EQ(last_toast_kind(), c.kind) << c.name;
    EXPECT_EQ(rec.vpBuyCount, c.boughtAfter) << c.name;
    EXPECT_FALSE(hh.busy) << c.name;
  }
}

// With none left the count becomes 10 - 0 = 10. The price goes on rising to 10 + 10 x 10 = 110, as
// price() does not stop at the day's limit.
TEST_F(StaminaFixture, PurchasesLeftAtZeroMeanTheDaysTenAreMade) {
  rec.vpBuyCount = 9;
  reply(Value(0), Value(0));
  EXPECT_EQ(rec.vpBuyCount, 10);
  EXPECT_EQ(st.price(), 110);
}

TEST_F(StaminaFixture, CountdownEndTimeFollowsTheServer) {
  const struct {
    std::int64_t vp, left, expect;
  } cases[] = {{120, 200, 200}, {120, -5, 0}, {300, 120, 0}, {301, 120, 0}, {-1, 50, 50}};
  for (auto c : cases) {
    rec.vp = c.vp;
    st.GetCharVPUpDateTime(c.left);
    EXPECT_EQ(st.charVpUpEndtime, hh.server_seconds + c.expect) << c.vp << " " << c.left;
  }
}

// Starts two points below the limit of 300 to cross it in two rounds: after the first the timer
// holds the full 360 seconds, after the second 0.
TEST_F(StaminaFixture, CountdownGrowsStaminaAndStopsAtTheLimit) {
  int timer = head_bar_labels();
  rec.vp = 298;
  st.GetCharVPUpDateTime(30);
  EXPECT_EQ(hh.screen.node(timer)->seconds, 30);

  ASSERT_TRUE(hh.screen.end_countdown(timer));
  EXPECT_EQ(rec.vp, 299);
  EXPECT_EQ(hh.screen.node(timer)->seconds, 360);
  EXPECT_EQ(hh.screen.node(*st.vp_label)->text, "299");

  hh.screen.end_countdown(timer);
  EXPECT_EQ(rec.vp, 300);
  EXPECT_EQ(hh.screen.node(timer)->seconds, 0);  // full: nothing more to wait for
  EXPECT_EQ(st.charVpUpEndtime, hh.server_seconds);

  // One more end of the countdown at exactly the limit adds nothing and leaves the label white.
  hh.screen.end_countdown(timer);
  EXPECT_EQ(rec.vp, 300);
  EXPECT_EQ(hh.screen.node(*st.vp_label)->colour, 0xFFFFFF);

  rec.vp = 340;  // above the limit after a purchase: red, no growth
  hh.screen.end_countdown(timer);
  EXPECT_EQ(rec.vp, 340);
  EXPECT_EQ(hh.screen.node(*st.vp_label)->colour, 0xFF0000);
}

// -1 means unknown, not a low value; growing from it would turn it into 0 and look like real,
// empty stamina.
TEST_F(StaminaFixture, NoGrowthBeforeTheStaminaIsKnown) {
  int timer = head_bar_labels();
  hh.screen.end_countdown(timer);
  EXPECT_EQ(rec.vp, -1);
}

}  // namespace
}  // namespace qm
