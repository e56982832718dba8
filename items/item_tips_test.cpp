#include "items/item_tips.h"

#include "items/bag_protocol.h"
#include "items/bag_test_world.h"
#include "model/char_data.h"
#include "testsupport/translate.h"

namespace qm {
namespace {

using headless::Kind;
using testing_bag::BagWorld;

class ItemTipsTest : public BagWorld {
 protected:
  void SetUp() override {
    BagWorld::SetUp();
    parent = hh.host.CQMSpriteNew(false);
    // Anchoring the parent at its corner lets the positions given to button_at be compared with
    // the frame positions the placement test expects.
    hh.host.CQMSetSpriteAnchorPoint(parent, 0, 0);
    hh.host.CQMAddSpriteToUILayer(parent);
  }
  int button_at(double x, double y) {
    int b = hh.host.CQMSpriteNew(false);
    hh.host.CQMSetSpritePosition(b, x, y);
    hh.host.CQMAddSpriteToSprite(parent, b, std::nullopt, std::nullopt);
    return b;
  }
  // The entry is id, count and a bind value of 0. The default button position is far enough from
  // the top and bottom limits for tests that do not check placement.
  void open(std::int64_t id, std::int64_t count, double x = 600, double y = 300) {
    items().itemTips.create({id, count, 0}, button_at(x, y), parent);
  }
  // Finds the tooltip by its background picture and gives 0 when there is none. It returns the
  // first match, so tests that reopen a tooltip and measure it clear the parent in between.
  int frame() { return hh.screen.first_by_picture("public_public_9scale_tips.png", parent); }
  ItemTips& tips() { return items().itemTips; }
  int parent = 0;
};

// Each case pairs an item with a player level, because the sell button depends on both while the
// use button depends on the item alone. Item 30001 appears at levels 30 and 10 to show the level
// gate by itself.
TEST_F(ItemTipsTest, ButtonsAsTheItemAllows) {
  struct Case {
    std::int64_t id;
    int level;
    bool sell, use;
  };
  const Case cases[] = {
      {30000, 30, false, false},  // neither
      {30001, 30, true, false},   // sellable
      {30001, 10, false, false},  // sellable, but selling opens at 16
      {31230, 30, true, true},   {31300, 30, false, true},
  };
  for (const auto& c : cases) {
    // Without this, buttons left from the previous case would still be found under the parent.
    hh.host.CQMRemoveAllChild(parent);
    logic->golbalCharData().lv = c.level;
    open(c.id, 5);
    ASSERT_NE(frame(), 0);
    bool sell = !hh.screen.find_by_picture("button/btv_sell_%d.png", parent).empty();
    bool use = !hh.screen.find_by_picture("button/use_00%d.png", parent).empty();
    EXPECT_EQ(sell, c.sell) << c.id << " at " << c.level;
    EXPECT_EQ(use, c.use) << c.id << " at " << c.level;
    // A second card is built only to learn the height without buttons. The frame must match it,
    // plus 60 once if there is a button row.
    TipCard card = tips().tipsInfo(c.id);
    EXPECT_DOUBLE_EQ(hh.screen.node(frame())->h, card.height + (sell || use ? 60 : 0));
  }
}

// The frame's top starts 100 above the button: 740 gives 840, which is capped at 768. From 0 it is
// only 100, below the card's minimum height of 141, so it moves to the height plus 20. The left
// edge is the button's x less the card width.
TEST_F(ItemTipsTest, PlacementAtTheEdges) {
  open(30000, 1, 600, 740);  // near the top: held at 768
  EXPECT_DOUBLE_EQ(hh.screen.node(frame())->y, 768);
  EXPECT_DOUBLE_EQ(hh.screen.node(frame())->x, 600 - 394);
  hh.host.CQMRemoveAllChild(parent);
  open(30000, 1, 600, 0);  // near the bottom: raised to height + 20
  const headless::Node* f = hh.screen.node(frame());
  EXPECT_DOUBLE_EQ(f->y, f->h + 20);
}

// The item card's caption, use level and price, and the question before a good item is sold,
// read through their contexts.
TEST_F(ItemTipsTest, TheItemCardsTextsReadThroughTheirContexts) {
  test::translate_in_context(hh,
                             {{"背包道具tips显示", "使用等级："},
                              {"背包道具tips显示", "%d级"},
                              {"背包道具tips显示", "出售价格：%d 灵石"},
                              {"背包道具操作提示", "你所出售的物品品质较高，你确认要出售吗？"}});
  logic->golbalCharData().lv = 30;
  open(32000, 3);
  ASSERT_NE(frame(), 0);
  EXPECT_FALSE(hh.screen.find_by_text(test::translated("使用等级："), frame()).empty());
  EXPECT_FALSE(hh.screen.find_text_containing(test::translated("出售价格："), frame()).empty());
  bool level = false;  // the use level, filled into its translated format
  // The use level caption contains the same character as the level text, so it is excluded;
  // otherwise the caption alone could satisfy the check.
  for (int id : hh.screen.find_text_containing("级", frame())) {
    const std::string& t = hh.screen.node(id)->text;
    level = level || (t.rfind(test::translated(""), 0) == 0 && t != test::translated("使用等级："));
  }
  EXPECT_TRUE(level);
  // The handler is called directly, and item 32000 has a quality that makes it ask before selling.
  tips().sellButton(0);
  ASSERT_NE(hh.screen.top_box(), 0);
  EXPECT_EQ(hh.screen.node(hh.screen.top_box())->text,
            test::translated("你所出售的物品品质较高，你确认要出售吗？"));
}

// Follows a sale from the button to the success toast, then checks the question asked for better
// items. The unit price is 300: seven pieces show 2100, and one tap on the left arrow gives 6 x
// 300 = 1800.
TEST_F(ItemTipsTest, SellingGoesThroughTheCountBox) {
  // Quality 3 goes straight to the count box, with the whole cell.
  open(31101, 7);
  tips().sellButton(0);
  EXPECT_EQ(hh.screen.top_box(), 0);
  ASSERT_TRUE(tips().popInfo.box);
  EXPECT_EQ(tips().sendCount, 7);
  EXPECT_EQ(hh.screen.node(*tips().popInfo.totalPrice)->text, "2100");
  hh.screen.touch(*tips().popInfo.minusBtv);
  EXPECT_EQ(hh.screen.node(*tips().popInfo.totalPrice)->text, "1800");
  sent.clear();
  hh.screen.touch(*tips().popInfo.okBtv);
  ASSERT_EQ(sent_of(protSellItem_C2S_Id).size(), 1u);
  EXPECT_EQ(sent_one(protSellItem_C2S_Id, 0).i("count"), 6);
  EXPECT_FALSE(tips().popInfo.box);
  // The reply carries only a result, so the amount in the toast has to come from what the client
  // knows of the sale it sent.
  deliver(protSellItem_S2C_Id, {{"result", 0}});
  EXPECT_EQ(toast_texts().back(), "成功卖出物品，获得1800灵石");

  // Quality 4 asks first; cancel leaves nothing open.
  open(32000, 3);
  tips().sellButton(0);
  int box = hh.screen.top_box();
  ASSERT_NE(box, 0);
  hh.screen.answer_box(box, 0);
  EXPECT_FALSE(tips().popInfo.box);
  // The entry survives the cancelled question, so selling can start again without reopening the
  // tooltip. Answering 1 is the confirmation, and the box then opens with all three pieces.
  tips().sellButton(0);
  hh.screen.answer_box(hh.screen.top_box(), 1);
  EXPECT_TRUE(tips().popInfo.box);
  EXPECT_EQ(tips().sendCount, 3);
}

// A cell of one piece leaves both arrows disabled, since the count is at its lower and upper limit
// together.
TEST_F(ItemTipsTest, CountBoxLimits) {
  open(31230, 1);
  tips().useButton(0);  // batch use: the count box
  ASSERT_TRUE(tips().popInfo.box);
  EXPECT_FALSE(hh.screen.node(*tips().popInfo.addBtv)->enabled);
  EXPECT_FALSE(hh.screen.node(*tips().popInfo.minusBtv)->enabled);
  hh.screen.touch(*tips().popInfo.cancleBtv);
  EXPECT_FALSE(tips().popInfo.box);

  open(31230, 99);
  tips().useButton(0);
  struct Case {
    const char* typed;
    std::int64_t count;
  };
  // The box starts at 99, the whole cell. Values below 1 and text without a number fall back to 1,
  // values above the cell stop at 99, and 42 passes unchanged. It is the last case, so the request
  // below must carry 42.
  const Case cases[] = {{"0", 1}, {"abc", 1}, {"", 1}, {"-3", 1}, {"500", 99}, {"42", 42}};
  for (const auto& c : cases) {
    hh.screen.type_text(*tips().popInfo.editBox, c.typed);
    EXPECT_EQ(tips().sendCount, c.count) << c.typed;
  }
  sent.clear();
  hh.screen.touch(*tips().popInfo.okBtv);
  ASSERT_EQ(sent_of(protUseItem_C2S_Id).size(), 1u);
  EXPECT_EQ(sent_one(protUseItem_C2S_Id, 0).i("count"), 42);
}

// The cell holds nine pieces, yet the request asks for one and no count box opens. The busy
// indicator is still on at the end because no reply has been delivered.
TEST_F(ItemTipsTest, AnItemNotUsedInABatchIsUsedOnceAtOnce) {
  open(31231, 9);
  sent.clear();
  tips().useButton(0);
  EXPECT_FALSE(tips().popInfo.box);
  ASSERT_EQ(sent_of(protUseItem_C2S_Id).size(), 1u);
  EXPECT_EQ(sent_one(protUseItem_C2S_Id, 0).i("count"), 1);
  EXPECT_EQ(sent_one(protUseItem_C2S_Id, 0).i("itemId"), 31231);
  EXPECT_TRUE(hh.busy);
}

// The handlers are called with no entry kept, so they must return before any request or count box.
TEST_F(ItemTipsTest, ButtonsWithoutAnEntryOnlyClose) {
  tips().info.reset();
  sent.clear();
  tips().sellButton(0);
  tips().useButton(0);
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(tips().popInfo.box);
}

// The equipment card's texts read through the equipment tips' context.
TEST_F(ItemTipsTest, GeneralTooltips) {
  test::translate_in_context(hh, {{"装备tips显示", "<%d条随机属性>"},
                                  {"装备tips显示", "未镶嵌"},
                                  {"装备tips显示", "职业："},
                                  {"装备tips显示", "等级："},
                                  {"装备tips显示", "部件："}});
  StoreTips& store = items().storeTips;
  // An equipment reward: the bare template, no price box.
  auto t = store.QMDrawTowerShopTips(38030, button_at(990, 760), parent);
  ASSERT_TRUE(t);
  EXPECT_DOUBLE_EQ(hh.screen.node(t->frame)->x, 606);
  EXPECT_DOUBLE_EQ(hh.screen.node(t->frame)->y, 748);
  EXPECT_EQ(hh.screen.node(t->layer)->extra.at("block"), "0");
  EXPECT_EQ(hh.screen.find_by_text(test::translated("<4条随机属性>"), t->frame).size(), 1u);
  EXPECT_EQ(hh.screen.find_by_text(test::translated("未镶嵌"), t->frame).size(), 3u);
  for (const char* caption : {"职业：", "等级：", "部件："}) {
    EXPECT_EQ(hh.screen.find_by_text(test::translated(caption), t->frame).size(), 1u) << caption;
  }
  EXPECT_TRUE(hh.screen.find_by_picture("public_itemcountbox.png", t->frame).empty());
  EXPECT_EQ(hh.screen.find_text_containing("   +0/20", t->frame).size(), 1u);
  EXPECT_EQ(hh.screen.find_by_text("紫霄套装(0/2)", t->frame).size(), 1u);
  // With room for the caller's button the frame is 60 higher.
  auto withButton = store.QMDrawTowerShopTips(38030, button_at(300, 300), parent, true);
  EXPECT_DOUBLE_EQ(withButton->height, t->height + 60);
  // Items and gems get the item card; other ids nothing.
  EXPECT_TRUE(store.QMDrawTowerShopTips(34000, button_at(300, 300), parent));
  EXPECT_FALSE(store.QMDrawTowerShopTips(-17, button_at(300, 300), parent));
  // For an item, the second argument must not change the card's height.
  EXPECT_DOUBLE_EQ(store.QMDrawItemMinuteInfo(31230, 1).height,
                   store.QMDrawItemMinuteInfo(31230, 2).height);
}

}  // namespace
}  // namespace qm
