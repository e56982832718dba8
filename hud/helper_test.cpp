// The assistant screen over a running logic: its query and reply through the gateway, the
// progress merged from the reply, the categories and cards it builds, and the go-tos with their
// leave-first boxes and the walk to an NPC once the player stands in the city.
#include "hud/helper.h"

#include <gtest/gtest.h>

#include "hud/function_open.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "scene/scene.h"
#include "testsupport/world.h"

namespace qm {
namespace {

namespace P = prot_the_helper_id;

struct HelperFixture : ::testing::Test {
  test::World w;
  Logic& L = w.L;
  Helper& h = L.hud.helper;
  headless::HeadlessHost& hh = w.hh;
  int scene_type = 1;

  HelperFixture() {
    w.use_plain_connect_slots();
    EXPECT_GE(w.connect(), 0);
    L.g.globalBeInGameScene = true;
    L.hud.scene.globalSceneType = [this] { return scene_type; };
  }
  void open(const std::string& modulestr, int err = 0) {
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openHelper);
    EXPECT_FALSE(w.sent(P::CS_Query).empty());
    w.deliver(P::SC_OnQuery, {{"modulestr", Value(modulestr)}, {"errCode", Value(err)}});
  }
  bool shown_text(const std::string& text) {
    for (int id : hh.screen.find_text_containing(text)) {
      if (hh.screen.shown(id)) return true;
    }
    return false;
  }
};

TEST_F(HelperFixture, TheReplysProgressIsMergedIntoTheCards) {
  const struct {
    const char* text;
    int key;
    std::optional<std::int64_t> current, count;
    std::optional<bool> act;
  } cases[] = {
      {"1_2_5", 1, 2, 5, true},
      {"1_2", 1, 2, 5, true},  // no count: the earlier one stays
      {"1_5", 1, 5, 5, false},
      {"4_0", 4, 0, {}, false},
      {"4_3", 4, 3, {}, true},
      {"empty", 4, 3, {}, true},
      {"", 4, 3, {}, true},
      {"|4_0", 4, 3, {}, true},  // begins with the separator: nothing
      {"x_1|999_1|4_0", 4, 0, {}, false},
  };
  for (const auto& c : cases) {
    h.merge(c.text);
    const HelperProgress& p = h.progress[c.key];
    EXPECT_EQ(p.current, c.current) << c.text;
    EXPECT_EQ(p.count, c.count) << c.text;
    EXPECT_EQ(p.isHaveActivation, c.act) << c.text;
  }
  EXPECT_FALSE(h.progress.count(999));
}

TEST_F(HelperFixture, TheScreenOpensOnTheLastCategoryWithTheCardsOfTheOpenFeatures) {
  open("25_3_5|26_0_0");
  ASSERT_TRUE(h.root);
  EXPECT_EQ(h.shownType, 5000);  // the first by its place in the list
  EXPECT_EQ(h.categories.size(), 10u);
  // The dungeons' card is always there; the reward tasks' only once their feature is open.
  EXPECT_EQ(h.goButtons.count(25), 1u);
  EXPECT_EQ(h.goButtons.count(26), 0u);
  EXPECT_EQ(h.goButtons.count(47), 0u);
  EXPECT_TRUE(shown_text("可战斗副本次数：3/5"));
  EXPECT_EQ(h.categories[2000].pageCount, 0);  // all hidden: no pages

  w.deliver(protMainUIOpen_S2C_Id, {{"quickbarstr", Value("18|40")}, {"result", Value(0)}});
  // A shortage prompt presets the category; the next opening shows it.
  L.ui.neighbours.QMSetCurrentSelectType(9000);
  open("26_2_0");  // a count of 0 leaves the bar empty
  EXPECT_EQ(h.shownType, 9000);
  EXPECT_EQ(h.goButtons.count(26), 1u);
  EXPECT_EQ(h.goButtons.count(47), 1u);
  // Cards with something to do come first among equal stars.
  std::vector<int> order = h.card_order(5000);
  EXPECT_EQ(order.front(), 25);
  h.close();
  EXPECT_FALSE(h.root);
  open("", 5);  // an error still opens the screen
  EXPECT_TRUE(h.root);
}

TEST_F(HelperFixture, ACardInADungeonAsksToLeaveThenWalksToItsNpcInTheCity) {
  scene_type = 2;
  open("");
  h.QMHelperOpenView(4001);
  EXPECT_FALSE(h.root);  // the go-to closes the assistant, the box stays
  const int box = hh.screen.top_box();
  ASSERT_NE(box, 0);
  EXPECT_EQ(hh.screen.node(box)->text, "当前操作必须退出副本，你确定退出？");
  hh.screen.answer_box(box, 1);
  EXPECT_TRUE(h.pending);
  EXPECT_EQ(hh.main_screen.dungeon_exits, 1);
  EXPECT_TRUE(hh.guide.npc_walks.empty());
  // The player's figure stands in the city: the go-to runs again and walks to the arena's NPC.
  scene_type = 1;
  L.scene.neighbours.QMGoingToFindRoad();
  ASSERT_EQ(hh.guide.npc_walks.size(), 1u);
  EXPECT_EQ(hh.guide.npc_walks[0].npc, 20005);
  EXPECT_EQ(hh.guide.npc_walks[0].tx, 31);
  EXPECT_EQ(hh.guide.npc_walks[0].ty, 39);
  EXPECT_FALSE(h.pending);
  L.scene.neighbours.QMGoingToFindRoad();
  EXPECT_EQ(hh.guide.npc_walks.size(), 1u);

  // Cancelled, the box leaves nothing pending.
  scene_type = 2;
  h.QMHelperOpenView(4003);
  hh.screen.answer_box(hh.screen.top_box(), 0);
  EXPECT_FALSE(h.pending);
}

TEST_F(HelperFixture, GoTosThatReturnOrDoNothing) {
  open("");
  auto r = h.QMHelperOpenView(7001);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, (HelperOpened{false, 16, 15}));
  EXPECT_TRUE(h.root);  // left open
  EXPECT_FALSE(h.QMHelperOpenView(12345));
  EXPECT_TRUE(h.root);
  h.QMHelperOpenView(2004);
  EXPECT_FALSE(h.root);
  // In the public city the market's NPC is not in the city's list: no walk.
  h.QMHelperOpenView(4005);
  EXPECT_TRUE(hh.guide.npc_walks.empty());
}

// The lottery card opens the chest lottery once the server's list has opened its feature.
TEST_F(HelperFixture, TheLotteryCardOpensTheLotteryOnceItsFeatureIsOpen) {
  open("");
  auto closed = h.QMHelperOpenView(7004);
  ASSERT_TRUE(closed);
  EXPECT_EQ(*closed, (HelperOpened{false, 20, 38}));
  EXPECT_FALSE(shown_text("宝箱抽奖"));
  w.deliver(3201, {{"quickbarstr", Value("8|9|38")}, {"result", Value(0)}});
  auto opened = h.QMHelperOpenView(7004);
  ASSERT_TRUE(opened);
  EXPECT_EQ(*opened, (HelperOpened{true, 20, 38}));
  EXPECT_TRUE(shown_text("宝箱抽奖"));
}

}  // namespace
}  // namespace qm
