/*
 * Drives the tooltip through a headless host: server messages fill the bag's records, a tip is
 * opened beside a made-up button, and the tests read the resulting sprites, texts and sent
 * requests. Some press the drawn buttons, while others call the handlers directly. Piece details
 * have to be delivered before a tip is opened, and the sent list is cleared just before the action
 * under test so that only its requests are counted.
 */
#include "items/equip_tips.h"

#include "items/bag_protocol.h"
#include "items/bag_test_world.h"
#include "items/equip_messages.h"
#include "model/char_data.h"
#include "testsupport/translate.h"

namespace qm {
namespace {

using headless::Kind;
using testing_bag::BagWorld;

// Gives each test a parent sprite that plays the screen the tip stands on. The searches are mostly
// limited to its children, so clearing them resets the picture between two tips.
class EquipTipsTest : public BagWorld {
 protected:
  void SetUp() override {
    BagWorld::SetUp();
    parent = hh.host.CQMSpriteNew(false);
    hh.host.CQMSetSpriteAnchorPoint(parent, 0, 0);
    hh.host.CQMAddSpriteToUILayer(parent);
  }
  // Takes entries of template, piece id and part, joined by '|' and separated by ';'. "38010|21|1"
  // is piece 21 of template 38010 worn in part 1. The list is requested first and the reply is
  // then delivered as if the server had sent it.
  void wear(const std::string& list) {
    items().msgs.sGetWearEquipList(kMe);
    deliver(protEquipBagInfoGet_S2C_Id, {{"result", 0}, {"equipBagInfo", list}});
  }
  // Delivers piece details through the update push, the way they reach the bag's copy without a
  // request.
  void held(const std::string& text) { deliver(protEquipInfoUpdate_S2C_Id, {{"info", text}}); }
  int button_at(double x, double y) {
    int b = hh.host.CQMSpriteNew(false);
    hh.host.CQMSetSpritePosition(b, x, y);
    hh.host.CQMAddSpriteToSprite(parent, b, std::nullopt, std::nullopt);
    return b;
  }
  // Makes a new button for each tip, as the tip's place is derived from it. With the defaults the
  // piece counts as the player's own.
  void show(std::int64_t piece, int kind, std::optional<std::int64_t> charId = kMe, double x = 500,
            double y = 300) {
    items().equipTips.QMShowEquipDetailsInfo(piece, button_at(x, y), charId, kind, parent);
  }
  // Each card has one frame with this picture, so the number found is the number of cards on show.
  std::vector<int> frames() {
    return hh.screen.find_by_picture("public_public_9scale_tips.png", parent);
  }
  EquipTips& tips() { return items().equipTips; }
  int parent = 0;
};

// The compared piece's caption and the price box's caption read through the equipment tips'
// context.
TEST_F(EquipTipsTest, ABagPieceIsComparedWithTheWornPieceOfItsPosition) {
  test::translate_in_context(hh, {{"装备tips显示", "当前装备"}, {"装备tips显示", "出售价格"}});
  // Pieces 21 and 32 share a position, while 40 is worn elsewhere. Only 21 may be picked for
  // comparison.
  held(detail(38010, 21));
  held(detail(38011, 32));
  held(detail(38001, 40));
  wear("38010|21|1;38001|40|2");
  show(32, kEquipTipsBag);
  ASSERT_EQ(tips().info.size(), 2u);
  EXPECT_EQ(tips().info[1].dId, 21);
  // One worn piece in the position leaves no slot to choose, so the wear request below is the
  // plain one.
  EXPECT_FALSE(tips().pos);
  auto f = frames();
  ASSERT_EQ(f.size(), 2u);
  // The compared piece carries the caption; the shown one the wear and sell buttons.
  int shown = 0, compared = 0;
  // The two cards are told apart by what they carry, as the order in which the frames are found is
  // not relied on.
  for (int id : f) {
    if (!hh.screen.find_by_picture("button/btv_wear_%d.png", id).empty()) shown = id;
    if (!hh.screen.find_by_text(test::translated("当前装备"), id).empty()) compared = id;
  }
  ASSERT_NE(shown, 0);
  EXPECT_FALSE(hh.screen.find_by_text(test::translated("出售价格"), shown).empty());
  ASSERT_NE(compared, 0);
  EXPECT_NE(shown, compared);
  EXPECT_EQ(hh.screen.find_by_picture("button/btv_sell_%d.png", shown).size(), 1u);  // lv 30
  sent.clear();
  EXPECT_TRUE(hh.screen.touch_picture("button/btv_wear_%d.png"));
  EXPECT_EQ(sent_ids(), (std::vector<int>{protPutOnEquip_C2S_Id}));
  EXPECT_EQ(sent_one(protPutOnEquip_C2S_Id).i("equipId"), 32);
  EXPECT_TRUE(frames().empty());  // the tip layer went before the request
}

// Checks both the piece compared and the slot named in the request, since a mismatch would replace
// the wrong ring.
TEST_F(EquipTipsTest, OfTwoWornRingsTheLowerScoreIsReplaced) {
  struct Case {
    int first, second;  // templates worn in slots 5 and 6
    std::int64_t compared;
    int slot;
  };
  // 38005 scores 50, 38006 scores 80; equal scores take the second.
  const Case cases[] = {{38005, 38006, 51, 5}, {38006, 38005, 52, 6}, {38006, 38006, 52, 6}};
  for (const auto& c : cases) {
    held(detail(c.first, 51));
    held(detail(c.second, 52));
    held(detail(38006, 60));
    // Each round replaces the worn list. For the first case it reads "38005|51|5;38006|52|6", and
    // the score of 50 loses to 80, so slot 5 is expected.
    wear(std::to_string(c.first) + "|51|5;" + std::to_string(c.second) + "|52|6");
    show(60, kEquipTipsBag);
    ASSERT_EQ(tips().info.size(), 2u);
    EXPECT_EQ(tips().info[1].dId, c.compared);
    EXPECT_EQ(tips().pos, c.slot);
    sent.clear();
    // Calls the handler directly, with no use for the button id, which touchWear ignores.
    tips().touchWear(0);
    ASSERT_EQ(sent_of(protPutOnEquipEx_C2S_Id).size(), 1u);
    EXPECT_EQ(sent_one(protPutOnEquipEx_C2S_Id, 0).i("pos"), c.slot);
  }
}

// Walks the kinds that offer no selling and checks for each the number of cards, the button, the
// caption and whether the layer blocks touches.
TEST_F(EquipTipsTest, KindsAndTheirButtons) {
  held(detail(38010, 21));
  held(detail(38030, 80));  // another player's sword
  wear("38010|21|1");
  struct Case {
    std::int64_t piece;
    int kind;
    std::optional<std::int64_t> charId;
    int showType;
    std::size_t frames;
    const char* button;  // nullptr: none
    bool caption;
  };
  // The last row passes kind 0 with a foreign character id and expects the kind to be changed,
  // with two cards and no button.
  const Case cases[] = {
      {21, kEquipTipsWornInBag, kMe, 0, 1, "button/btv_down_%d.png", true},
      {21, kEquipTipsOwnCharScreen, kMe, 4, 1, nullptr, false},
      {80, kEquipTipsSmithy, std::nullopt, 2, 1, nullptr, false},
      {80, 0, 555, kEquipTipsOther, 2, nullptr, true},  // compared with the own weapon
  };
  for (const auto& c : cases) {
    // Removes the previous tip, whose frames would otherwise be counted with the new ones.
    hh.host.CQMRemoveAllChild(parent);
    show(c.piece, c.kind, c.charId);
    EXPECT_EQ(tips().showType, c.showType);
    EXPECT_EQ(frames().size(), c.frames) << c.kind;
    bool hasButton = !hh.screen.find_by_kind(Kind::Button, parent).empty();
    EXPECT_EQ(hasButton, c.button != nullptr) << c.kind;
    if (c.button) {
      EXPECT_FALSE(hh.screen.find_by_picture(c.button, parent).empty());
    }
    EXPECT_EQ(!hh.screen.find_by_text("当前装备", parent).empty(), c.caption) << c.kind;
    const headless::Node* layer = hh.screen.node(*tips().object);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->kind, Kind::TipLayer);
    // Both sides are truth values: the layer must be marked as not blocking for the smithy, and
    // must not be so marked for the other kinds.
    EXPECT_EQ(layer->extra.count("block") && layer->extra.at("block") == "0",
              c.showType == kEquipTipsSmithy);
  }
  // The take-off button sends the request for its piece.
  hh.host.CQMRemoveAllChild(parent);
  show(21, kEquipTipsWornInBag);
  sent.clear();
  EXPECT_TRUE(hh.screen.touch_picture("button/btv_down_%d.png"));
  EXPECT_EQ(sent_ids(), (std::vector<int>{protPutOffEquip_C2S_Id}));
}

// Piece 999 was never delivered, so there are no details to draw. The tip also asks the server for
// nothing.
TEST_F(EquipTipsTest, APieceWithoutDetailsOpensNothing) {
  show(999, kEquipTipsBag);
  EXPECT_TRUE(frames().empty());
  EXPECT_TRUE(sent.empty());
}

TEST_F(EquipTipsTest, CardTextsStrengthenGemsAndReiki) {
  // Stands in for the reiki table: level 4 gives 98 and other levels 0, so the bonus shown depends
  // on the level alone.
  items().neighbours.getReikiData_Value = [](std::int64_t lv) { return lv == 4 ? 98.0 : 0.0; };
  logic->golbalCharData().reikiLv = 4;
  held(detail(38010, 21, "n", 3, "34000#b"));
  held(detail(38011, 22, "n", 0, "n"));
  show(21, kEquipTipsOwnCharScreen);
  EXPECT_EQ(hh.screen.find_text_containing("物攻：   60  +55", parent).size(), 1u);
  EXPECT_EQ(hh.screen.find_text_containing("物攻：  34+33", parent).size(), 1u);
  EXPECT_EQ(hh.screen.find_by_text("未镶嵌", parent).size(), 1u);
  EXPECT_EQ(hh.screen.find_text_containing("   +3/10", parent).size(), 1u);
  hh.host.CQMRemoveAllChild(parent);
  // The level is read when a tip opens, so it has to change before the next show.
  logic->golbalCharData().reikiLv = 0;
  show(22, kEquipTipsOwnCharScreen);
  EXPECT_EQ(hh.screen.find_by_text("物攻：   70", parent).size(), 1u);  // no bonus at level 0
}

// Two suit pieces are worn and the third, on show, lies in the bag. The count is therefore 2 of 4,
// although the third's record names all four templates. The two-piece bonus is lit and those for
// three and four are grey.
TEST_F(EquipTipsTest, SuitCountsTheOwnWornPieces) {
  held(detail(38020, 1, "47000"));
  held(detail(38021, 2, "47000"));
  held(detail(38022, 3, "47000#38020#38021#38022#38023"));  // what the server sent is rebuilt
  wear("38020|1|2;38021|2|3");
  deliver(protBagGetAllEquipEx_S2C_Id, {{"itemStr", "38022|3|0"}});
  show(3, kEquipTipsOwnCharScreen);
  EXPECT_EQ(hh.screen.find_by_text("青云套装(2/4)", parent).size(), 1u);
  int two = hh.screen.first_by_text("(2) 生命+1000", parent);
  int three = hh.screen.first_by_text("(3) 出场元气下限+30", parent);
  int four = hh.screen.first_by_text("(4) 忽略敌方防御值600", parent);
  ASSERT_TRUE(two && three && four);
  EXPECT_EQ(hh.screen.node(two)->colour, RGBColorGreen);
  EXPECT_EQ(hh.screen.node(three)->colour, RGBColorGray);
  EXPECT_EQ(hh.screen.node(four)->colour, RGBColorGray);
}

// Covers one card and then a pair beside a button at x 990, where both would run past the right
// edge.
TEST_F(EquipTipsTest, PlacementNearTheRightEdge) {
  held(detail(38010, 21));
  held(detail(38011, 32));
  show(21, kEquipTipsOwnCharScreen, kMe, 990, 300);
  ASSERT_EQ(frames().size(), 1u);
  EXPECT_DOUBLE_EQ(hh.screen.node(frames()[0])->x, 606);
  EXPECT_DOUBLE_EQ(hh.screen.node(frames()[0])->y, 400);
  hh.host.CQMRemoveAllChild(parent);
  // Wearing piece 21 is what turns the next tip into a pair, as both templates share a position.
  wear("38010|21|1");
  show(32, kEquipTipsBag, kMe, 990, 700);
  auto f = frames();
  ASSERT_EQ(f.size(), 2u);
  std::vector<double> xs = {hh.screen.node(f[0])->x, hh.screen.node(f[1])->x};
  // Sorted so that the check does not depend on which frame is found first.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<double>{121, 530}));
  // The button's y of 700 plus 100 gives 800, which is cut to 768.
  EXPECT_DOUBLE_EQ(hh.screen.node(f[0])->y, 768);
}

// Quality 4 opens the question box and quality 2 sells at once. The box must sell the piece it was
// opened for, even after another tip has replaced the shown one.
TEST_F(EquipTipsTest, SellingAHighQualityPieceAsksFirst) {
  held(detail(38020, 5));  // quality 4
  held(detail(38010, 6));  // quality 2
  show(5, kEquipTipsBag);
  tips().touchSell(0);
  int box = hh.screen.top_box();
  ASSERT_NE(box, 0);
  EXPECT_EQ(hh.screen.node(box)->text, "你所出售的物品品质较高，你确认要出售吗？");
  show(6, kEquipTipsBag);  // another tooltip meanwhile: the box still names its own piece
  sent.clear();
  hh.screen.answer_box(box, 1);
  ASSERT_EQ(sent_of(protSellEquip_C2S_Id).size(), 1u);
  EXPECT_EQ(sent_one(protSellEquip_C2S_Id, 0).i("equipId"), 5);
  sent.clear();
  // Piece 6 is still the one on show, as answering the box for piece 5 did not touch the tip's
  // records.
  tips().touchSell(0);
  EXPECT_EQ(sent_of(protSellEquip_C2S_Id).size(), 1u);  // quality 2: at once
  tips().touchSell(0);
  show(5, kEquipTipsBag);
  tips().touchSell(0);
  // Drops the sale just made for piece 6, so that the empty list below speaks only of the refused
  // box.
  sent.clear();
  hh.screen.answer_box(hh.screen.top_box(), 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(EquipTipsTest, DetailReplyShowsItsRecords) {
  held(detail(38010, 21));
  // Opening a tip first sets the button and parent that the reply's cards are placed by.
  show(21, kEquipTipsOwnCharScreen);
  hh.host.CQMRemoveAllChild(parent);
  deliver(protEquipInfoGet_S2C_Id,
          {{"result", 0}, {"info", detail(38030, 90) + "|" + detail(38031, 91)}});
  // Both cards come from the reply itself: this kind is not compared with worn pieces.
  EXPECT_EQ(tips().info.size(), 2u);
  EXPECT_EQ(frames().size(), 2u);
  hh.host.CQMRemoveAllChild(parent);
  // A failed result draws nothing, even though its text holds a complete record.
  deliver(protEquipInfoGet_S2C_Id, {{"result", -1}, {"info", detail(38030, 92)}});
  EXPECT_TRUE(frames().empty());
}

}  // namespace
}  // namespace qm
