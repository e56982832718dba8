/*
 * Runs the bag screen and the worn panel against a test host: server messages go in through
 * deliver, and the tests look at the drawn nodes and at the messages sent back. Most cases fill
 * the bag, open it through the router as the game does, and then touch, drag or push a change.
 * sent is cleared just before an action whose requests are counted, so that the messages of the
 * set-up do not mix in.
 */
#include "items/bag_scene.h"

#include "account/char_module.h"
#include "items/bag_protocol.h"
#include "items/bag_test_world.h"
#include "items/equip_messages.h"
#include "model/char_data.h"

namespace qm {
namespace {

using headless::Kind;
using testing_bag::BagWorld;

// Adds a standard bag to the connected world of BagWorld, along with short ways to the scene and
// its cells.
class BagSceneTest : public BagWorld {
 protected:
  // Leaves template 38010 worn as piece 21 in slot 1, two loose pieces (31 of template 38020, 32
  // of 38011), and stacks of 150 and 3. Each piece also gets its detail record.
  void fill_bag() {
    items().msgs.sGetWearEquipList(kMe);
    deliver(protEquipBagInfoGet_S2C_Id, {{"result", 0}, {"equipBagInfo", "38010|21|1"}});
    deliver(protEquipInfoUpdate_S2C_Id, {{"info", detail(38010, 21)}});
    deliver(protBagGetAllEquipEx_S2C_Id, {{"itemStr", "38020|31|0;38011|32|0"}});
    for (int piece : {31, 32}) {
      deliver(protEquipInfoUpdate_S2C_Id, {{"info", detail(piece == 31 ? 38020 : 38011, piece)}});
    }
    deliver(protBagGetAllItemEx_S2C_Id, {{"itemStr", "30001|150|0;31230|3|0"}});
  }
  // The opener that init registers ignores its arguments, so the 7 has no effect on the bag.
  void open() { logic->router.QMgameOpenOneFunction(QMgameFunctionType::openBag, {Value(7)}); }
  BagScene& scene() { return items().scene; }
  // The object shown in cell k (from 0).
  int cell_object(std::size_t k) { return scene().itemList.at(k).object; }
};

TEST_F(BagSceneTest, OpensOnTheCharacterScreenWithPagesOfTwentyCells) {
  fill_bag();
  open();
  ASSERT_TRUE(scene().ifOpen);
  ASSERT_TRUE(scene().pScene);
  EXPECT_EQ(logic->character.screen.kind(), 3);
  // VIP level 0: two pages.
  EXPECT_EQ(scene().cellList.size(), 40u);
  const headless::Node* view = hh.screen.node(*scene().pageView);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->extra.at("pages"), "2");
  // Cell 6 (second row, second column) of page 2.
  const headless::Node* c = hh.screen.node(scene().cellList[25]);
  // Index 25 is 20 cells of page 1 plus 5, so it is the sixth cell of page 2. Positions start
  // afresh on each page.
  EXPECT_DOUBLE_EQ(c->x, 9 + 110);
  EXPECT_DOUBLE_EQ(c->y, 560 - 105);
  EXPECT_EQ(c->extra.at("onPage"), "2");

  // Equipment first (headwear 38020 after the weapon 38011), then the item cells.
  std::vector<std::pair<std::int64_t, std::int64_t>> shown;
  for (const auto& cell : scene().itemList) shown.push_back({cell.info.id, cell.info.count});
  // Two pieces and two stacks make five entries, because 150 of item 30001 is cut at 99 into cells
  // of 99 and 51.
  EXPECT_EQ(shown, (std::vector<std::pair<std::int64_t, std::int64_t>>{
                       {38011, 1}, {38020, 1}, {31230, 3}, {30001, 99}, {30001, 51}}));
  // Pieces are draggable cells, while item stacks are plain buttons.
  EXPECT_EQ(hh.screen.node(cell_object(0))->kind, Kind::Cell);
  EXPECT_EQ(hh.screen.node(cell_object(2))->kind, Kind::Button);
  EXPECT_FALSE(hh.screen.find_by_text("51", cell_object(4)).empty());

  // Opening again changes nothing.
  auto root = scene().pScene;
  open();
  EXPECT_EQ(scene().pScene, root);
}

// Items that arrive while the bag is closed are stored without a draw, and the opening reads them
// from the store: one entry after the opening, two after the next push.
TEST_F(BagSceneTest, RedrawsAtEveryChangeAndCostsNothingClosed) {
  deliver(protBagItemAdd_S2C_Id, {{"addstr", "31230|1|0"}});  // closed: nothing drawn
  EXPECT_TRUE(scene().itemList.empty());
  open();
  EXPECT_EQ(scene().itemList.size(), 1u);
  deliver(protBagItemAdd_S2C_Id, {{"addstr", "30001|2|0"}});
  EXPECT_EQ(scene().itemList.size(), 2u);
  // Closing the character screen closes the bag with it.
  logic->character.screen.QMCharUIRemove();
  // Removing the character screen destroys the bag's layer too, whose destructor script is the
  // exit handler; that is what lowers ifOpen.
  EXPECT_FALSE(scene().ifOpen);
  EXPECT_FALSE(items().panel.isOpen);
}

TEST_F(BagSceneTest, DroppingAPieceOnAWornSlotWearsItThere) {
  fill_bag();
  open();
  // Sorting puts the weapon first, so cell 0 holds piece 32 and not piece 31, which was listed
  // before it.
  int cell = cell_object(0);
  ASSERT_EQ(hh.screen.cell_targets[cell].size(), 8u);
  // Icon counts from 0 and slots from 1: index 5 is slot 6. The request must carry the slot that
  // was hit, even though the piece is a weapon.
  int slot6 = *items().panel.Icon[5].boxObjectId;
  sent.clear();
  EXPECT_TRUE(hh.screen.drop_cell(cell, slot6));
  ASSERT_EQ(sent_of(protPutOnEquipEx_C2S_Id).size(), 1u);
  EXPECT_EQ(sent_one(protPutOnEquipEx_C2S_Id, 0).i("equipId"), 32);
  EXPECT_EQ(sent_one(protPutOnEquipEx_C2S_Id, 0).i("pos"), 6);
  EXPECT_TRUE(hh.busy);
  // The moving copy keeps the quality frame.
  int copy = hh.screen.pick_up_cell(cell);
  ASSERT_NE(copy, 0);
  EXPECT_EQ(hh.screen.find_by_picture("itemBox_ItemquaBox_2.png", copy).size(), 1u);
}

TEST_F(BagSceneTest, PiecesTheCharacterCannotWearAreMasked) {
  // The fixture's class 2 and level 30 are replaced before the opening, because the masks are
  // drawn together with the cells.
  CharData& me = logic->golbalCharData();
  me.classId = 1;
  me.lv = 15;
  // 38011 is for class 2; 38020 needs level 20; 38010 fits class 1 at level 10.
  deliver(protBagGetAllEquipEx_S2C_Id, {{"itemStr", "38011|1|0;38020|2|0;38010|3|0"}});
  open();
  std::map<std::int64_t, bool> masked;
  for (const auto& c : scene().itemList) {
    masked[c.info.id] = !hh.screen.find_by_picture("itemBox_mask.png", c.object).empty();
  }
  EXPECT_EQ(masked, (std::map<std::int64_t, bool>{{38010, false}, {38011, true}, {38020, true}}));
}

TEST_F(BagSceneTest, WornPanelOfTheBagTakesPiecesOffByDragging) {
  fill_bag();
  open();
  WornPanel& panel = items().panel;
  ASSERT_TRUE(panel.isOpen);
  EXPECT_EQ(panel.showType, kPanelBag);
  ASSERT_TRUE(panel.Icon[0].objectId);
  EXPECT_FALSE(panel.Icon[1].objectId);
  sent.clear();
  // Dragging the worn piece out of its box only sends the request. The slot is emptied later, by
  // the update that names piece 0 for it.
  EXPECT_TRUE(hh.screen.move_out_cell(*panel.Icon[0].objectId));
  EXPECT_EQ(sent_ids(), (std::vector<int>{protPutOffEquip_C2S_Id}));
  EXPECT_EQ(sent_one(protPutOffEquip_C2S_Id).i("equipId"), 21);
  // A slot change redraws the panel: the slot empties.
  deliver(protBodyPosEquipUpdate_S2C_Id, {{"pos", 1}, {"equipId", 0}});
  EXPECT_FALSE(panel.Icon[0].objectId);
}

TEST_F(BagSceneTest, WornPanelDrawsTheFirstEntryOfASlotAndGlowsAtTheLimit) {
  items().msgs.sGetWearEquipList(kMe);
  // The fourth argument of detail is the strengthen level: piece 1 has 3 and must glow, piece 2
  // has 2 and must not.
  deliver(protEquipInfoUpdate_S2C_Id, {{"info", detail(38000, 1, "n", 3)}});  // limit 3
  deliver(protEquipInfoUpdate_S2C_Id, {{"info", detail(38001, 2, "n", 2)}});
  // Slot 1 is named twice. Piece 1 comes first and keeps it, while piece 2 appears through its
  // second record, in slot 2.
  deliver(protEquipBagInfoGet_S2C_Id,
          {{"result", 0}, {"equipBagInfo", "38000|1|1;38001|2|1;38001|2|2;38002|3|9"}});
  auto root = logic->character.screen.QMCharScene(kMe, 1);
  ASSERT_TRUE(root);
  WornPanel& panel = items().panel;
  ASSERT_TRUE(panel.Icon[0].objectId);
  EXPECT_EQ(panel.Icon[0].equipId, 1);
  EXPECT_EQ(hh.screen.node(*panel.Icon[0].objectId)->kind, Kind::Button);  // view only
  EXPECT_EQ(panel.Icon[1].equipId, 2);
  EXPECT_EQ(hh.screen.find_by_picture("tx002_0000%d.png", *panel.Icon[0].objectId).size(), 1u);
  EXPECT_TRUE(hh.screen.find_by_picture("tx002_0000%d.png", *panel.Icon[1].objectId).empty());
  int drawn = 0;
  for (const auto& s : panel.Icon) drawn += s.objectId ? 1 : 0;
  EXPECT_EQ(drawn, 2);  // slot 9 is no slot
}

TEST_F(BagSceneTest, AnotherPlayersPanelIsAskedForAndDrawnWhenItArrives) {
  auto root = logic->character.screen.QMCharScene(555, 2);
  ASSERT_TRUE(root);
  EXPECT_EQ(sent_of(protEquipBagInfoGetEx_C2S_Id).size(), 1u);
  EXPECT_EQ(sent_one(protEquipBagInfoGetEx_C2S_Id, 0).i("charId"), 555);
  // The two texts run side by side: the first detail belongs to the first slot number, so piece 70
  // goes to slot 1 and piece 71 to slot 2.
  deliver(protEquipBagInfoGetEx_S2C_Id,
          {{"equipInfoStr", detail(38030, 70) + "|" + detail(38031, 71)}, {"posStr", "1|2"}});
  WornPanel& panel = items().panel;
  EXPECT_EQ(panel.Icon[0].equipId, 70);
  EXPECT_EQ(panel.Icon[1].equipId, 71);
  EXPECT_EQ(bag().otherEquipList.size(), 2u);
  // The own worn slots changing meanwhile leave the other player's panel as it is.
  deliver(protBodyPosEquipUpdate_S2C_Id, {{"pos", 1}, {"equipId", 0}});
  // Applied to this panel by mistake, the two updates would empty slot 1 and fill slot 3; the
  // checks below cover both.
  deliver(protBodyPosEquipUpdate_S2C_Id, {{"pos", 3}, {"equipId", 71}});
  EXPECT_EQ(panel.Icon[0].equipId, 70);
  EXPECT_FALSE(panel.Icon[2].objectId);
  // A touch opens the piece's tooltip as another player's.
  ASSERT_TRUE(hh.screen.touch(*panel.Icon[0].objectId));
  EXPECT_EQ(items().equipTips.showType, kEquipTipsOther);
}

// The gem bonus of a reiki level is the table's percentage, whose decimals a sum of steps in
// binary misses by a last bit: at level 52 a life gem of 200 gains 231, not 232.
TEST_F(BagSceneTest, AGemsReikiBonusFollowsTheTablesPercentage) {
  struct Case {
    int reiki;
    const char* line;
  };
  // At level 52 the gain of 231 is 115.5 percent of 200; at level 80 the gain of 400 is 200
  // percent.
  const Case cases[] = {
      {52, "：  200+231"}, {29, "：  200+115"}, {42, "：  200+172"}, {80, "：  200+400"}};
  deliver(protBagGetAllEquipEx_S2C_Id, {{"itemStr", "38011|32|0"}});
  // The gem field holds one set gem, 34200, and one open socket, written as b.
  deliver(protEquipInfoUpdate_S2C_Id, {{"info", detail(38011, 32, "n", 0, "34200#b")}});
  open();
  ASSERT_TRUE(scene().ifOpen);
  for (const Case& c : cases) {
    deliver(13, {{"charId", kMe}, {"ReikiLv", c.reiki}});
    ASSERT_EQ(logic->golbalCharData().reikiLv, c.reiki);
    ASSERT_TRUE(hh.screen.touch(cell_object(0)));
    // Exactly one match also shows that the tooltip of the previous round does not add a second
    // line.
    EXPECT_EQ(hh.screen.find_text_containing(c.line).size(), 1u) << c.reiki;
  }
}

}  // namespace
}  // namespace qm
