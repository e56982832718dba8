/*
 * Checks that stored bags load with current item ids, and plays the client's bag logic against a
 * BagService through a gateway. The fixture logs in and waits for the bag to fill; a test then
 * sends a request through the client's messages, waits until the client is no longer busy, and
 * compares the client's lists and its last toast. The service plays no character here, so its
 * public bag is both the starting state and what the requests change.
 */
#include "devserver/bag.h"

#include <gtest/gtest.h>

#include "items/bag_protocol.h"
#include "items/equip_messages.h"
#include "items/items.h"
#include "model/char_data.h"
#include "testsupport/world.h"

namespace qm {
namespace {

// A bag stored while a thing stood under a second id reads back with the id it is kept under:
// the mounts' advance stone, and the gems of the old second lines.
TEST(BagRecord, AStoredBagHoldsEachThingUnderTheIdItIsKeptUnder) {
  // Three entries carry old ids and must change; 31100 and 34010 must come back as they were.
  // Counts and binds stay in either case.
  devserver::BagContents old;
  old.items = {{30530, 3, 0}, {34012, 1, 0}, {34024, 2, 1}, {31100, 5, 0}, {34010, 1, 0}};
  devserver::BagContents read;
  ASSERT_TRUE(devserver::RecordIo::load(devserver::RecordIo::save(old), read));
  EXPECT_EQ(read.items,
            (std::vector<BagItemEntry>{
                {31074, 3, 0}, {34102, 1, 0}, {34204, 2, 1}, {31100, 5, 0}, {34010, 1, 0}}));
}

// The logic's bag against the test server's, over loopback.
class ServedBag : public ::testing::Test {
 protected:
  // The service is set on the gateway before the connection is made, so the first bag request
  // already finds its handlers.
  void SetUp() override {
    w.use_plain_connect_slots();
    service.serve_on(w.gateway());
    ASSERT_GT(w.connect(), 0);
    w.L.g.globalCharId = 2000001;
    w.L.golbalCharData().lv = 30;
    w.L.golbalCharData().classId = 2;
    w.L.items.msgs.sGetBagInfo();
    // Worn pieces and details come in separate replies, the details in several parts, so both must
    // be in before a test compares them.
    ASSERT_TRUE(w.run_until([&] { return !bag().myWearEquipList.empty() && details_in(); }));
  }
  bool details_in() {
    // One detail for each piece in the bag or worn: 4 and 4 at the start, so 8.
    return bag().equipAttributeList.size() == service.bag.pieces.size() + service.bag.worn.size();
  }
  bool settle() {
    return w.run_until([&] { return !w.hh.busy; });
  }
  BagLogic& bag() { return w.L.items.bag; }
  // Finds a bag piece's own id by its template, or -1 when the bag has none.
  std::int64_t piece_of(std::int64_t tm) {
    for (const auto& p : bag().myBagItemEquip) {
      if (p.id == tm) return p.dId;
    }
    return -1;
  }
  std::int64_t worn_in(std::int64_t slot) {
    for (const auto& e : bag().myWearEquipList) {
      if (e.part == slot) return e.id;
    }
    return -1;
  }
  std::string last_toast() {
    return w.hh.screen.toasts.empty() ? "" : w.hh.screen.toasts.back().text;
  }

  test::World w;
  devserver::BagService service;
};

TEST_F(ServedBag, TheLoginFillMatchesTheServersBag) {
  EXPECT_EQ(bag().myBagItem.size(), service.bag.items.size());
  EXPECT_EQ(bag().myBagItemEquip.size(), service.bag.pieces.size());
  EXPECT_EQ(bag().myWearEquipList.size(), service.bag.worn.size());
  EXPECT_EQ(w.gateway().count(protEquipInfoGetAllEx_C2S_Id), 1);
  EXPECT_TRUE(w.received(protEquipBagInfoGet_C2S_Id, {{"charId", 2000001}}));
  // The robe in slot 3 is the one piece the service starts with at level 3, so this shows that the
  // details' fields arrive, not just their number.
  EXPECT_EQ(bag().GetStrengthenLv(service.bag.worn[3].detail.dId), 3);
  EXPECT_EQ(w.L.items.QMGetBagItemCount(30001), 150);
}

TEST_F(ServedBag, WearTakeOffAndSellPieces) {
  std::int64_t sword = piece_of(38011);
  w.L.items.msgs.sWearEquip(sword);
  ASSERT_TRUE(settle());
  EXPECT_EQ(last_toast(), "装备穿戴成功");
  EXPECT_EQ(worn_in(1), 38011);
  EXPECT_NE(piece_of(38000), -1);  // the old weapon came back to the bag
  EXPECT_EQ(piece_of(38011), -1);

  // The piece keeps its id while worn, so the id read from the bag still names it.
  w.L.items.msgs.sTakeDownEquip(sword);
  ASSERT_TRUE(settle());
  EXPECT_EQ(last_toast(), "装备卸下成功");
  EXPECT_EQ(worn_in(1), -1);

  std::int64_t ring = piece_of(38006);
  // Slot 8 starts empty, so the ring goes in without sending another back.
  w.L.items.msgs.sDragWearEquip(ring, 8);
  ASSERT_TRUE(settle());
  EXPECT_EQ(worn_in(8), 38006);
  w.L.items.msgs.sDragWearEquip(piece_of(38020), 1);  // headwear into the weapon's slot
  ASSERT_TRUE(settle());
  EXPECT_EQ(last_toast(), "装备穿戴失败");

  // The ring is still worn in slot 8, which is the server's -2.
  w.L.items.msgs.sSellEquip(ring);
  ASSERT_TRUE(settle());
  EXPECT_EQ(last_toast(), "穿戴中的装备不能出售");
  w.L.items.msgs.sSellEquip(piece_of(38053));
  ASSERT_TRUE(settle());
  EXPECT_EQ(last_toast(), "装备出售成功");
  EXPECT_EQ(piece_of(38053), -1);
}

TEST_F(ServedBag, UseAndSellItems) {
  w.L.items.msgs.sUseItem(31230, 2, 0);
  ASSERT_TRUE(settle());
  EXPECT_EQ(last_toast(), "使用成功");
  EXPECT_EQ(w.L.items.QMGetBagItemCount(31230), 3);
  w.L.items.msgs.sSellItem(30001, 150, 0);
  ASSERT_TRUE(settle());
  // The server's reply holds only a result, so the amount in the text, 150 at 10 each, does not
  // come from it.
  EXPECT_EQ(last_toast(), "成功卖出物品，获得1500灵石");
  EXPECT_EQ(w.L.items.QMGetBagItemCount(30001), 0);
  w.L.items.msgs.sSellItem(31300, 1, 0);  // a pack may not be sold
  ASSERT_TRUE(settle());
  EXPECT_EQ(last_toast(), "道具不允许出售");
  // Only the server's level falls to 10; the client's character stays at 30.
  service.level = 10;
  w.L.items.msgs.sUseItem(31300, 1, 0);
  ASSERT_TRUE(settle());
  EXPECT_EQ(last_toast(), "30级才可开启");
}

TEST_F(ServedBag, ABetterPieceIsPromptedAndWornFromThePrompt) {
  w.L.g.globalBeInGameScene = true;
  // The returned id is compared with the client's request below, which shows that the prompt
  // carried this very piece.
  std::int64_t piece = service.give_piece(w.gateway(), 0, 38030);
  ASSERT_TRUE(w.run_until([&] { return !w.L.items.prompts.equipWindows.empty(); }));
  EXPECT_TRUE(w.hh.screen.touch_picture("button/equipWearButton__%d.png"));
  ASSERT_TRUE(settle());
  EXPECT_TRUE(w.received(protPutOnBetterEquip_C2S_Id, {{"equipId", piece}, {"putFlag", 0}}));
  EXPECT_EQ(worn_in(1), 38030);
  EXPECT_EQ(last_toast(), "装备穿戴成功");
}

TEST_F(ServedBag, AnotherCharactersWornPieces) {
  w.L.items.msgs.sGetCharWearList(555);
  ASSERT_TRUE(settle());
  EXPECT_EQ(bag().otherEquipList.size(), service.other.worn.size());
  // The other character's details must be found by piece id as well, not just counted.
  EXPECT_NE(bag().GetEquipAttribute(service.other.worn[1].detail.dId), nullptr);
}

}  // namespace
}  // namespace qm
