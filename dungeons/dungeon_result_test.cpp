// The dungeon result and its card flips, the reward strings and the sweep over the real wire.
#include <gtest/gtest.h>

#include "dungeons/dungeon_test_world.h"
#include "dungeons/dungeons.h"
#include "dungeons/rewards.h"
#include "hud/guide.h"
#include "hud/hud.h"
#include "model/char_data.h"
#include "scene/scene.h"
#include "testsupport/again.h"
#include "testsupport/once.h"
#include "testsupport/touch.h"
#include "testsupport/translate.h"

namespace qm {
namespace {

using test::DungeonWorld;
using namespace fb_ids;

// A dungeon world already standing in scene 12001, the id the flip and quit requests are expected
// to carry as SingleFbID.
class ResultWorld : public DungeonWorld {
 public:
  ResultWorld() { L.scene.state.globalCurSceneTempId = 12001; }
  // Delivers a score and lets the result open and settle. It does not assert that the screen
  // opened, so a test that depends on it must check for itself. The default unearned string holds
  // three rewards, just enough for the cards a two-star run leaves unturned.
  void score(int stars, int rounds = 41,
             const std::string& unearned = "-1,5000|-17,31230,1|-3,80|") {
    deliver(S2C_FBScore, {{"result", 0},
                          {"scorerank", stars},
                          {"round", rounds},
                          {"experience", 1234},
                          {"yueli", -1},
                          {"reward", unearned}});
    run_until([&] { return L.dungeons.result_open(); }, 20);
    for (int k = 0; k < 8; ++k) frame();  // the panels slide, the stars grow
  }
  // n counts from 1 to 5 as on the screen and indexes the array without a shift.
  int card(int n) const { return L.dungeons.rs.cards[static_cast<std::size_t>(n)]; }
  // A missing child and an empty label both give "", so comparing with "" proves only that no text
  // is shown there.
  std::string card_text(int n, int tag) const {
    int c = hh.host.CQMGetChildByTag(card(n), tag);
    const auto* node = hh.screen.node(c);
    return node ? node->text : "";
  }
  // The search starts at the card, so the same mark on a neighbouring card does not count.
  bool marked(int n, const std::string& text) const {
    return !hh.screen.find_by_text(text, card(n)).empty();
  }
};

// Two stars give two turns. Order numbers the turn and not the card: card 3, touched first, goes
// out as Order 1, and the flip made by the time-out goes out as Order 2.
TEST(DungeonResult, StarsThenCardsByOrderAndTheTimeOut) {
  ResultWorld w;
  w.L.golbalCharData().classId = 1;
  w.score(2, 44);
  auto& rs = w.L.dungeons.rs;
  ASSERT_TRUE(w.L.dungeons.result_open());
  // Two stars grow one after the other, then the grade shows.
  auto& anim = w.hh.dungeons.animations;
  // The entries are compared by position below, up to index 4, so at least five must be there
  // before any is read.
  ASSERT_GE(anim.size(), 5u);
  EXPECT_EQ(anim[1], "slide-centre");
  EXPECT_EQ(anim[2], "star 1");
  EXPECT_EQ(anim[3], "star 2");
  EXPECT_EQ(anim[4], "grade 2");
  // The line speaks of the grade after the one earned, so a two-star run is told the rounds for
  // three stars.
  EXPECT_EQ(w.hh.screen.find_text_containing("45回合内即可获得3星评级").size(), 1u);
  EXPECT_EQ(w.hh.screen.find_by_text("20级之前多强化几次就能5星了哦!").size(), 1u);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "MsgOnClickOK"));
  ASSERT_TRUE(rs.cardPanel);
  ASSERT_TRUE(w.hh.screen.touch(w.card(3)));
  EXPECT_TRUE(w.received(C2S_SelReward, {{"SingleFbID", 12001}, {"Order", 1}}));
  // The reply names no card; the reward lands on the card whose flip is waiting for it.
  w.deliver(S2C_SelReward, {{"result", 0}, {"reward_id", "-17,31050,2"}});
  w.frame();
  EXPECT_EQ(w.card_text(3, 1103), "2");
  EXPECT_EQ(w.card_text(3, 1102), "古塔铜钱");
  EXPECT_TRUE(w.marked(3, "已获取"));
  // The countdown ends: the next untouched card, in card order, with Order 2.
  ASSERT_TRUE(w.hh.screen.end_countdown(*rs.countdown));
  EXPECT_TRUE(w.received(C2S_SelReward, {{"Order", 2}}));
  // The time-out spends only the one turn that was left, so the total is the touch plus one.
  EXPECT_EQ(w.sent(C2S_SelReward).size(), 2u);
  w.frame();
  // No turn left: the other three show the unearned rewards, the leave button opens.
  for (int n : {2, 4, 5}) EXPECT_TRUE(w.marked(n, "未获取")) << n;
  // The unearned string "-1,5000|-17,31230,1|-3,80|" is dealt in order to the cards not taken:
  // cards 1 and 3 are skipped, card 2 gets the 5000, card 4 the item 31230 and card 5 the last
  // entry.
  EXPECT_EQ(w.card_text(2, 1102), "灵石");
  EXPECT_EQ(w.card_text(2, 1103), "5000");
  EXPECT_EQ(w.card_text(4, 1102), "小体力丹");
  EXPECT_TRUE(w.hh.screen.node(*rs.leave)->enabled);
  // The second flip's reply arrives after the other cards have been shown, and must still find
  // card 1, the one the time-out turned.
  w.deliver(S2C_SelReward, {{"result", 0}, {"reward_id", "-1,300"}});
  w.frame();
  EXPECT_EQ(w.card_text(1, 1103), "300");
  // Leaving, and the reply frees the pop-up queue's entry.
  auto key = w.L.dungeons.result.key;
  ASSERT_TRUE(key);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "MsgLeaveDup"));
  EXPECT_TRUE(w.received(C2S_QuitFb, {{"SingleFbID", 12001}}));
  w.deliver(S2C_QuitFb, {{"result", 0}});
  EXPECT_FALSE(w.L.dungeons.result_open());
  // Either the queue has nothing open or it has moved on to another entry; both mean that this
  // result's key was released.
  EXPECT_FALSE(w.L.ui.deque().open && w.L.ui.deque().open_key == *key);
}

// Replies are matched to flips by their order alone, so a refused flip has to use up its place. If
// it did not, the 700 meant for card 2 would appear on card 1.
TEST(DungeonResult, AFailedFlipIsDroppedFromTheQueue) {
  ResultWorld w;
  w.score(3);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "MsgOnClickOK"));
  ASSERT_TRUE(w.hh.screen.touch(w.card(1)));
  ASSERT_TRUE(w.hh.screen.touch(w.card(2)));
  // This refusal answers the flip of card 1, the first one sent.
  w.deliver(S2C_SelReward, {{"result", 1500014}});
  w.deliver(S2C_SelReward, {{"result", 0}, {"reward_id", "-1,700"}});
  w.frame();
  EXPECT_EQ(w.card_text(2, 1103), "700");  // the second card's reply lands on the second card
  EXPECT_EQ(w.card_text(1, 1103), "");
}

TEST(DungeonResult, FiveStarsAndAFailedScore) {
  ResultWorld w;
  w.deliver(S2C_FBScore, {{"result", 1500000}});
  // Some frames pass so that a result wrongly queued by the failed score would have time to open.
  for (int k = 0; k < 5; ++k) w.frame();
  EXPECT_FALSE(w.L.dungeons.result_open());
  EXPECT_FALSE(w.L.ui.deque().open);
  w.score(5, 12, "");
  EXPECT_EQ(w.hh.screen.find_text_containing("已经获得最高的5星评级").size(), 1u);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "MsgOnClickOK"));
  EXPECT_EQ(w.hh.screen.find_by_text("少侠实力屌炸天,这下所有卡牌都属于你的了").size(), 1u);
  // Five different cards are turned with no reply in between, and each sends its own request. An
  // earlier flip still waiting must not block the next card.
  for (int n = 1; n <= 5; ++n) ASSERT_TRUE(w.hh.screen.touch(w.card(n)));
  EXPECT_EQ(w.sent(C2S_SelReward).size(), 5u);
  // No flip has been answered here: the leave button depends on the turns being spent, not on the
  // replies.
  EXPECT_TRUE(w.hh.screen.node(*w.L.dungeons.rs.leave)->enabled);
}

TEST(DungeonResult, OneResultScreenAtATime) {
  ResultWorld w;
  w.score(1);
  // The content node's id identifies the screen, so an equal id later proves that it was not
  // rebuilt.
  int first = *w.L.dungeons.rs.content;
  // The queue lets the next entry go once the shown one times out; it waits for the screen.
  w.deliver(S2C_FBScore, {{"result", 0}, {"scorerank", 4}, {"round", 30}, {"reward", ""}});
  for (int k = 0; k < 400; ++k) w.frame(16);
  EXPECT_EQ(*w.L.dungeons.rs.content, first);
  // The second score must not overwrite the data of the result on show, or the first screen would
  // go on with four stars.
  EXPECT_EQ(w.L.dungeons.result.star, 1);
  // Quitting the first result is what lets the waiting one open; its score is not delivered again.
  w.deliver(S2C_QuitFb, {{"result", 0}});
  ASSERT_TRUE(w.run_until([&] { return w.L.dungeons.result_open(); }, 50));
  EXPECT_EQ(w.L.dungeons.result.star, 4);
}

// A currency entry is written as id and count, while an item entry is -17, item id and count.
// Merging adds up the counts of equal ids: 500 and 300 of -1 become 800.
TEST(RewardStrings, ParsersMergeAndTotals) {
  using L = RewardList;
  EXPECT_EQ(
      QMRewardTableMergeElements(QMChestGetRewardTableByStringList("-1,500|-17,31050,2|-1,300|")),
      (L{{-1, 800}, {31050, 2}}));
  // The parser alone keeps duplicates, so the two entries of -1 stay apart until they are merged.
  EXPECT_EQ(QMChestGetRewardTableByStringList("-1,500|-17,31050,2|-1,300|").size(), 3u);
  // The other format parts its entries with semicolons and starts an item directly with its id.
  // The empty piece between two semicolons is skipped, and 2 + 1 of item 31050 give 3.
  EXPECT_EQ(QMRewardTableMergeElements(QMGetRewardTableByStringList("31050,2;-15,80;;31050,1")),
            (L{{-15, 80}, {31050, 3}}));
  // Merged lists come out in ascending id order, whatever the order of the input.
  EXPECT_EQ(QMRewardTableMergeElements(QMChestGetRewardTableByStringList("-15,100|-100,5|-1,7")),
            (L{{-100, 5}, {-15, 100}, {-1, 7}}));
  // This parser takes a currency's count from the second field, so "-1,0,500" counts 0 and the 500
  // is ignored. A result card reads the last field instead, as checked further down.
  EXPECT_EQ(QMChestGetRewardTableByStringList("-1,0,500"), (L{{-1, 0}}));
  EXPECT_TRUE(QMChestGetRewardTableByStringList("").empty());
  // Neither piece gives an entry: the first is no reward, and the second is an item without a
  // count.
  EXPECT_TRUE(QMChestGetRewardTableByStringList("empty|-17,31050").empty());
  // Totals are written with three fields each: a currency gets a 0 in the middle, an item is put
  // under -17. The chest parser would therefore read a currency's total back as 0.
  EXPECT_EQ(sweep_total_string({{-1, 800}, {31050, 2}}), "-1,0,800|-17,31050,2|");
  {
    // A currency's name is shown through its context.
    DungeonWorld w;
    std::vector<std::string> asked;
    // The host's translation call is replaced by one that records text and context and returns the
    // text unchanged.
    w.L.host.CQMNSLocalizedString = [&asked](const std::string& text, const std::string& ctx) {
      asked.push_back(text + "@" + ctx);
      return text;
    };
    EXPECT_EQ(QMTowerStroeGetItemName(w.L, -2), "战魂");
    EXPECT_EQ(asked, std::vector<std::string>{"战魂@公用storeUi"});
    // An id without a name gives a text with the id in it, not an empty string.
    EXPECT_EQ(QMTowerStroeGetItemName(w.L, -12), "找不到-12的name");
  }
  EXPECT_EQ(QMTowerStroeGetItemIcon(-15, true), "res/icon/djtb204.png");
  EXPECT_EQ(QMTowerStroeGetItemIcon(-12, true), "找不到-12的icon");
  // The same -12 that has no name or icon above does have a picture here, so the lookups do not
  // cover the same ids.
  EXPECT_EQ(GetPicFromType(-12), "public_sinewflag.png");
  EXPECT_EQ(GetPicFromType(-8), "");
  EXPECT_EQ(GetNamePicFromId(34000), (std::pair<std::string, std::string>{}));
  EXPECT_EQ(GetNamePicFromId(12001).first, "张家庄");
  // A result card: a currency's count is its last field.
  auto c = card_reward_of("-1,0,5000");
  // The fields are checked only once the entry is known to have parsed.
  ASSERT_TRUE(c);
  EXPECT_EQ(c->count, 5000);
  EXPECT_EQ(c->id, 0);
}

// A dungeon world with the sweep panel for dungeon 12003 already open when the test begins.
class SweepWorld : public DungeonWorld {
 public:
  SweepWorld() { L.dungeons.QMDupRaidCreate(12003); }
  // Finds a panel button by its tag: 1 to 3 are the sweeps and 4 shows the totals. It returns 0
  // when no button has that tag.
  int button(int tag) const {
    for (int id : hh.screen.find_by_handler("QMDupRaidSelectButtonHandler")) {
      if (hh.screen.node(id)->tag == tag) return id;
    }
    return 0;
  }
};

TEST(DungeonSweep, VipLevelsShortagesAndTheRunsOfAFive) {
  SweepWorld w;
  // The shortages are told in the sweep's texts, read through its context.
  test::translate_in_context(
      w.hh, {{"扫荡ui", "灵石不足"}, {"扫荡ui", "您的体力不足，是否使用背包中的大体力丹？"}});
  ASSERT_TRUE(w.L.dungeons.raid_open());
  EXPECT_TRUE(w.L.dungeons.raidingMenu);
  // VIP 0: only x1 takes a press.
  EXPECT_TRUE(w.hh.screen.node(w.button(1))->enabled);
  EXPECT_FALSE(w.hh.screen.node(w.button(2))->enabled);
  EXPECT_FALSE(w.hh.screen.node(w.button(3))->enabled);
  w.L.hud.guide.neighbours.QMDupRaidRemove();  // as a guide step does
  w.L.golbalCharData().vipLevel = 1;
  // The VIP level is read only while the panel is built, so the new level shows after the panel is
  // created again.
  w.L.dungeons.QMDupRaidCreate(12003);
  EXPECT_TRUE(w.hh.screen.node(w.button(3))->enabled);
  // Enough stamina, too little money for x15.
  w.L.golbalCharData().vp = 300;
  // The 300 stamina is exactly what fifteen runs cost at 20 each, so the stamina check passes and
  // the money check is the one that refuses.
  w.L.golbalCharData().money = 70000;
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch(w.button(3)));
  EXPECT_TRUE(w.toast(test::translated("灵石不足")));
  EXPECT_TRUE(w.sent(C2S_NewAutoFb).empty());
  // Short of stamina with a big pill only.
  w.bag("31231|2|0");
  // One run costs 20, so 15 falls short. With no small pill in the bag, the question offers the
  // big one.
  w.L.golbalCharData().vp = 15;
  ASSERT_TRUE(w.hh.screen.touch(w.button(1)));
  EXPECT_EQ(w.hh.screen.node(w.hh.screen.top_box())->text,
            test::translated("您的体力不足，是否使用背包中的大体力丹？"));
  w.hh.screen.answer_box(w.hh.screen.top_box(), 1);
  EXPECT_TRUE(w.received(protUseItem_C2S_Id, {{"itemId", 31231}}));
  // x5.
  w.L.golbalCharData().vp = 100;
  // 100 stamina pays for five runs exactly; having just enough is accepted.
  ASSERT_TRUE(w.hh.screen.touch(w.button(2)));
  EXPECT_TRUE(w.received(C2S_NewAutoFb, {{"SingleFbID", 12003}, {"Times", 5}}));
  w.deliver(S2C_NewAutoFb,
            {{"result", 0},
             {"exp", 1000},
             {"itemstr",
              "-1,500|-17,31050,2;-1,500;-1,500|-15,80|-17,31230,1|-3,5|-2,1;-1,500;-1,500;"}});
  auto& d = w.L.dungeons;
  // The reply ends with a semicolon, and the empty piece after it must not count as a sixth run.
  EXPECT_EQ(d.dupRaidData.rewardsCount, 5);
  EXPECT_EQ(d.dupRaidData.currentExp, 1000);
  // The same answer received again adds no runs: only the sweep asked adds them.
  const std::int64_t standing = test::standing_nodes(w.hh.screen);
  for (int k = 0; k < 2; ++k) {
    w.deliver(S2C_NewAutoFb, {{"result", 0}, {"exp", 1000}, {"itemstr", "-1,500;-1,500;"}});
  }
  EXPECT_EQ(d.dupRaidData.rewardsCount, 5);
  EXPECT_EQ(d.dupRaidData.currentExp, 1000);
  EXPECT_EQ(test::standing_nodes(w.hh.screen), standing);
  EXPECT_TRUE(w.hh.screen.find_by_text("第6次").empty());
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(w.hh.screen.find_by_text("第" + std::to_string(n) + "次").size(), 1u) << n;
  }
  // A run of one entry is two rows high; one of five three.
  const auto* one = w.hh.screen.node(w.hh.screen.find_by_text("第2次")[0]);
  // One entry would need one row, but a panel has at least two: 2 * 60 + 2 = 122.
  EXPECT_DOUBLE_EQ(w.hh.screen.node(one->parent)->h, 122);
  const auto* five = w.hh.screen.node(w.hh.screen.find_by_text("第3次")[0]);
  // Five entries at two to a row take three rows: 3 * 60 + 2 = 182.
  EXPECT_DOUBLE_EQ(w.hh.screen.node(five->parent)->h, 182);
  // The panels stand in their list, the first at its top, each below the one before.
  const auto list = w.hh.screen.world_box(*d.raid.list);
  // Holds the lower edge of whatever stands above the next panel; it starts at the list's top
  // edge.
  double above = list.y + list.h;
  for (int n = 1; n <= 2; ++n) {
    const int panel =
        w.hh.screen.node(w.hh.screen.find_by_text("第" + std::to_string(n) + "次")[0])->parent;
    const auto b = w.hh.screen.world_box(panel);
    EXPECT_GE(b.x, list.x) << n;
    EXPECT_LE(b.x + b.w, list.x + list.w) << n;
    EXPECT_LE(b.y + b.h, above) << n;
    // The panel code leaves a gap of 3, and the check allows up to 6.
    EXPECT_GE(b.y + b.h, above - 6) << n;
    above = b.y;
  }
  ASSERT_TRUE(w.hh.screen.touch(w.button(4)));
  // Five runs of 500 add up to 2500. The ids run from -15 up to -1, and the items follow by their
  // ids.
  EXPECT_EQ(w.hh.dungeons.sweep_total, "-15,0,80|-3,0,5|-2,0,1|-1,0,2500|-17,31050,2|-17,31230,1|");
  ASSERT_TRUE(w.hh.dungeons.sweep_reward_screen);
  // A failed sweep leaves the totals.
  w.deliver(S2C_NewAutoFb, {{"result", 1500003}});
  EXPECT_EQ(d.dupRaidData.rewardsCount, 5);
  w.L.hud.guide.neighbours.QMDupRaidRemove();  // as a guide step does
  EXPECT_FALSE(d.raid_open());
  EXPECT_FALSE(d.raidingMenu);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The builders take y from the top of a screen 768 high and anchor the node at its top-left
// corner. The stored y is 768 minus the given one: 768 becomes 0 and 765 becomes 3.
TEST(QuickBuilders, PlaceFromTheTopLeftAndTagOnlyWhenGiven) {
  test::DungeonWorld w;
  auto& d = w.L.dungeons;
  int s = d.QMQuickCreateSprite(std::nullopt, "", {0, 768});
  const auto* n = w.hh.screen.node(s);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->parent, 0);
  EXPECT_DOUBLE_EQ(n->x, 0);
  EXPECT_DOUBLE_EQ(n->y, 0);
  EXPECT_DOUBLE_EQ(n->anchor_x, 0);
  EXPECT_DOUBLE_EQ(n->anchor_y, 1);
  EXPECT_TRUE(n->picture.empty());
  int b = d.QMQuickCreateButton(s, "uiDupRaid_raid_%03d.png", 2, std::nullopt,
                                "QMDupRaidSelectButtonHandler", {64, 765});
  n = w.hh.screen.node(b);
  EXPECT_EQ(n->parent, s);
  EXPECT_DOUBLE_EQ(n->y, 3);
  // Without a tag the node's tag stays unset, which differs from tag 0, the one the sweep panel
  // gives its close button.
  EXPECT_FALSE(n->tag.has_value());
  EXPECT_TRUE(n->touchable);
  // Amounts above 10000 are cut down to whole 万, so 25000 reads 2万, while 10000 itself is still
  // written out.
  EXPECT_EQ(Dungeons::QMGetStringByValue(25000), "2万");
  EXPECT_EQ(Dungeons::QMGetStringByValue(10000), "10000");
}

TEST(DungeonResult, ThePromotionPortraitOnlyInItsPeriodAndFromFourStars) {
  test::DungeonWorld w;
  w.L.scene.state.globalCurSceneTempId = 12001;
  auto& d = w.L.dungeons;
  // The first second of the period belongs to it and the second before does not; 1386172800, three
  // days later, is already outside.
  EXPECT_TRUE(d.promotion_period(1385913600));
  EXPECT_FALSE(d.promotion_period(1386172800));
  EXPECT_FALSE(d.promotion_period(1385913599));
  w.hh.server_seconds = 1386000000;
  // The draw is fixed so that the portrait does not depend on chance: 1 lets it appear, while a 2
  // keeps it away even at five stars.
  w.hh.host.CQMgetRandNum = [](int, int) { return 1; };
  // Looks for the portrait while the result is up, then quits, so that each call starts with no
  // result open.
  auto show = [&](int stars) {
    w.deliver(fb_ids::S2C_FBScore, {{"result", 0}, {"scorerank", stars}, {"round", 30}});
    w.run_until([&] { return d.result_open(); }, 20);
    bool promo = !w.hh.screen.find_by_picture("res/pic/dup_promo.png").empty();
    w.deliver(fb_ids::S2C_QuitFb, {{"result", 0}});
    return promo;
  };
  EXPECT_TRUE(show(4));
  EXPECT_FALSE(show(3));
  w.hh.host.CQMgetRandNum = [](int, int) { return 2; };
  EXPECT_FALSE(show(5));
}

// The dungeons' buttons that spend or claim, touched twice in one frame: one request crosses
// the wire until its answer, which lets the next touch through.
TEST(DungeonOnce, EachSpendingButtonTouchedTwiceInOneFrameSendsOnce) {
  // One spending button: its request, the reply that answers it, and a refusal with a non-zero
  // result. Delivering the refusal shows that a failed answer, too, frees the button.
  struct Row {
    const char* name;
    int request, reply;
    devserver::Fields refusal;
    std::function<int(ResultWorld&)> open;  // the button, on its screen
  };
  const Row rows[] = {
      {"sweep",
       C2S_NewAutoFb,
       S2C_NewAutoFb,
       {{"result", 1500003}},
       [](ResultWorld& w) {
         w.L.dungeons.QMDupRaidCreate(12003);
         for (int id : w.hh.screen.find_by_handler("QMDupRaidSelectButtonHandler")) {
           // The single sweep is used because it is the one that takes a press without VIP.
           if (w.hh.screen.node(id)->tag == 1) return id;
         }
         return 0;
       }},
      {"card",
       C2S_SelReward,
       S2C_SelReward,
       {{"result", 1500014}},
       [](ResultWorld& w) {
         w.score(2, 44);
         EXPECT_TRUE(test::touch_handler(w.hh.screen, "MsgOnClickOK"));
         return w.card(3);
       }},
      {"area reward",
       C2S_FetchPassReward,
       S2C_FetchPassReward,
       {{"result", 1500018}},
       [](ResultWorld& w) {
         w.open_map(DungeonWorld::scores(14));
         EXPECT_TRUE(test::touch_handler(w.hh.screen, "QMClickDuplicateSceneleftButton"));
         w.frame();
         return w.reward_button(12014);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Every row gets a new world, and the failing send another, so a request still waiting in one
    // cannot hold back a touch in the next.
    ResultWorld w;
    test::expect_touched_twice_sends_once(w, r.open(w), r.request,
                                          [&] { w.deliver(r.reply, r.refusal); });
    ResultWorld failing;
    test::expect_failed_send_raises_nothing(failing, r.open(failing), r.request);
  }
}

// Every text the result screen reads through its context, as the screen shows it: the tips,
// the rounds line's pieces, the cards' marks, a currency's name on a card and the grade the
// share names.
TEST(DungeonResult, EachTextReadsThroughTheResultsContext) {
  struct Case {
    const char* context;
    const char* text;
    const char* shown;  // as the screen fills it in, when it does
    void (*reach)(ResultWorld&);
  };
  // The helpers are static so that the lambdas in the table can call them without a capture; a
  // capturing lambda would not convert to the plain function pointer in Case.
  static auto two_stars = [](ResultWorld& w) { w.score(2, 44); };
  // Turns one card and has it answered. With one star the turns are then spent and the other cards
  // show their unearned rewards; with two stars a turn is left.
  static auto cards = [](ResultWorld& w, int stars) {
    w.score(stars);
    ASSERT_TRUE(test::touch_handler(w.hh.screen, "MsgOnClickOK"));
    ASSERT_TRUE(w.hh.screen.touch(w.card(1)));
    w.deliver(S2C_SelReward, {{"result", 0}, {"reward_id", "-1,300"}});
    w.frame();
  };
  constexpr const char* kResult = "副本结算";
  const Case cases[] = {
      {kResult, "成为VIP1可获%d%%经验加成。", "成为VIP1可获10%经验加成。", two_stars},
      {kResult, "星级越高,通关翻牌次数越多。五星评定能翻开所有牌面哦。", nullptr, two_stars},
      {kResult, "星级越高，扫荡经验加成越多，5星评定能在扫荡中获得115%经验，还有额外的阅历奖励！",
       nullptr, two_stars},
      {kResult, "本次总回合数", nullptr, two_stars},
      {kResult, "回合内即可获得", nullptr, two_stars},
      {kResult, "星评级", nullptr, two_stars},
      {kResult, ", 已经获得最高的5星评级", nullptr, [](ResultWorld& w) { w.score(5, 12, ""); }},
      {kResult, "已获取", nullptr, [](ResultWorld& w) { cards(w, 2); }},
      {kResult, "未获取", nullptr, [](ResultWorld& w) { cards(w, 1); }},
      {"竞技场", "灵石", nullptr, [](ResultWorld& w) { cards(w, 1); }},
      {kResult, "渐入佳境", nullptr,
       [](ResultWorld& w) {
         w.score(3, 30);
         ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMDuplicateShare"));
       }},
  };
  test::expect_each_read_through_its_context<ResultWorld>(cases, [](ResultWorld& w, const Case& c) {
    const std::string shown = c.shown ? c.shown : c.text;
    // The grade's name is looked for in the shares as well, because it is the shared line that
    // carries it.
    for (const auto& s : w.hh.social.shares) {
      if (s.text.find(test::translated(shown)) != std::string::npos) return true;
    }
    return test::shows_translated(w.hh.screen, shown);
  });
}

// The first panel's share button shares the dungeon's line with the run's grade in it.
TEST(DungeonResult, TheShareButtonSharesTheGrade) {
  ResultWorld w;
  w.score(3, 30);
  const auto buttons = w.hh.screen.find_by_picture("Duplicate_result_showRecord_0%d.png");
  ASSERT_EQ(buttons.size(), 1u);
  ASSERT_TRUE(w.hh.screen.touch(buttons[0]));
  ASSERT_EQ(w.hh.social.shares.size(), 1u);
  // The grade stands in the middle of the sentence, so the match includes the words on both sides
  // of it.
  EXPECT_NE(w.hh.social.shares[0].text.find("获得渐入佳境的评价"), std::string::npos)
      << w.hh.social.shares[0].text;
}

}  // namespace
}  // namespace qm
