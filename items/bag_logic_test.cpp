#include "items/bag_logic.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

struct Copy : ::testing::Test {
  std::vector<std::string> lines;
  BagLogic bag{[this](const std::string& l) { lines.push_back(l); }};

  static std::string detail(int tm, int piece, const std::string& suit = "n", int level = 0) {
    return std::to_string(tm) + ";" + std::to_string(piece) + ";10;5;" + std::to_string(level) +
           ";100;n;" + suit + ";n";
  }
};

TEST_F(Copy, MergingStacks) {
  bag.getNewItem("30001|5|1;30001|3|2");
  EXPECT_EQ(bag.myBagItem, (std::vector<BagItemEntry>{{30001, 5, 1}, {30001, 3, 2}}));
  EXPECT_EQ(bag.QMGetBagItemCount(30001), 8);
  bag.getNewItem("30001|2|1;30002|0|1");  // a count of 0 adds no new stack
  EXPECT_EQ(bag.myBagItem, (std::vector<BagItemEntry>{{30001, 7, 1}, {30001, 3, 2}}));
  bag.delItem("30001|7|1;30009|1|1");  // the whole stack goes; a stack not held is ignored
  EXPECT_EQ(bag.myBagItem, (std::vector<BagItemEntry>{{30001, 3, 2}}));
  bag.delItem("30001|9|2");
  EXPECT_TRUE(bag.myBagItem.empty());
  EXPECT_EQ(bag.QMGetBagItemCount(30001), 0);
}

TEST_F(Copy, ReplacingStacksAndPieces) {
  bag.getNewItem("30001|5|1");
  bag.GetBagInfoItem("empty");
  EXPECT_TRUE(bag.myBagItem.empty());
  bag.GetBagInfoEquip("38000|1|0;38001|2|0");
  EXPECT_EQ(bag.myBagItemEquip.size(), 2u);
  bag.GetBagInfoEquip("");
  EXPECT_TRUE(bag.myBagItemEquip.empty());
}

TEST_F(Copy, PiecesEnterAndLeave) {
  bag.getNewEquip(detail(38000, 1) + "|" + detail(38001, 2), "0|1");
  EXPECT_EQ(bag.myBagItemEquip, (std::vector<BagEquipEntry>{{38000, 1, 0}, {38001, 2, 1}}));
  EXPECT_EQ(bag.equipAttributeList.size(), 2u);
  bag.getNewEquip(detail(38002, 3), "");  // no bind flags: nothing added
  EXPECT_EQ(bag.myBagItemEquip.size(), 2u);
  bag.delEquip("1|99");
  EXPECT_EQ(bag.myBagItemEquip, (std::vector<BagEquipEntry>{{38001, 2, 1}}));
  EXPECT_TRUE(bag.equipAttributeList.count(1));  // details stay held
}

TEST_F(Copy, DetailsRefreshTheTemplateOfBagAndWornEntries) {
  bag.GetBagInfoEquip("38000|5|0");
  bag.getWearList("38001|6|1", true);
  bag.explainEquip(detail(38002, 5));
  bag.explainEquip(detail(38003, 6));
  EXPECT_EQ(bag.myBagItemEquip[0].id, 38002);
  EXPECT_EQ(bag.myWearEquipList[0].id, 38003);
  EXPECT_EQ(bag.GetEquipTMId(5), 38002);
  EXPECT_EQ(bag.GetEquipTMId(404), -1);
  EXPECT_EQ(bag.GetStrengthenLv(404), -1);
}

TEST_F(Copy, WornSlotChanges) {
  bag.explainEquip(detail(38005, 40));
  bag.getWearList("38000|10|1;38001|11|2;38002|12|3", true);
  struct Step {
    std::int64_t pos, piece;
    std::vector<WornEquipEntry> after;
  };
  const Step steps[] = {
      {3, 0, {{38000, 10, 1}, {38001, 11, 2}}},                // slot emptied
      {3, 0, {{38000, 10, 1}, {38001, 11, 2}}},                // nothing there
      {2, 40, {{38000, 10, 1}, {38005, 40, 2}}},               // details held
      {6, 41, {{38000, 10, 1}, {38005, 40, 2}, {-1, 41, 6}}},  // none held
  };
  for (const auto& s : steps) {
    bag.referWearList(s.pos, s.piece);
    EXPECT_EQ(bag.myWearEquipList, s.after) << s.pos << " " << s.piece;
  }
  EXPECT_EQ(bag.getWearList("empty", true).size(), 0u);
  EXPECT_TRUE(bag.myWearEquipList.empty());
  bag.getWearList("38000|10|1", false);  // another character's list is not kept
  EXPECT_TRUE(bag.myWearEquipList.empty());
}

TEST_F(Copy, EquipCountsBagAndWornPieces) {
  bag.GetBagInfoEquip("38000|1|0");
  bag.getWearList("38000|2|1", true);
  EXPECT_EQ(bag.QMGetEquipCount(38000), 2);
  EXPECT_EQ(bag.QMGetEquipCount(38001), 0);
  EXPECT_EQ(bag.QMGetBagItemCount(38000), 0);
}

// The suit of a piece counts what its owner wears: the own list for own pieces, the other
// character's list for theirs.
TEST_F(Copy, SuitListFollowsTheOwnersWornList) {
  const std::string suit = "47000#38020#38021";
  bag.getWearList("38020|1|2;38022|2|4", true);
  bag.explainEquip(detail(38020, 1, suit));
  bag.explainEquip(detail(38022, 2, "47000"));
  bag.GetBagInfoEquip("38021|3|0");
  bag.explainEquip(detail(38021, 3, suit));
  EXPECT_EQ(bag.GetEquipAttribute(3)->suit, (std::vector<std::int64_t>{38020, 38022}));

  bag.otherCharId = 77;
  bag.getOherList(detail(38023, 50, "47000#38023") + "|" + detail(38024, 51, "47000"), "5|2");
  EXPECT_EQ(bag.otherEquipList, (std::vector<WornEquipEntry>{{38023, 50, 5}, {38024, 51, 2}}));
  EXPECT_EQ(bag.GetEquipAttribute(50)->suit, (std::vector<std::int64_t>{38023, 38024}));
  // Own pieces still count the own list.
  EXPECT_EQ(bag.GetEquipAttribute(1)->suit, (std::vector<std::int64_t>{38020, 38022}));
  // A piece of nobody known keeps what the server sent.
  bag.explainEquip(detail(38021, 60, "47000#38021"));
  EXPECT_EQ(bag.GetEquipAttribute(60)->suit, (std::vector<std::int64_t>{38021}));
  EXPECT_EQ(bag.GetEquipAttribute(61), nullptr);
}

TEST_F(Copy, OtherListWithMissingSlotsOrTexts) {
  bag.getOherList(detail(38000, 1) + "|" + detail(38001, 2), "3");
  EXPECT_EQ(bag.otherEquipList, (std::vector<WornEquipEntry>{{38000, 1, 3}}));
  EXPECT_FALSE(lines.empty());
  bag.getOherList("empty", "1");
  EXPECT_TRUE(bag.otherEquipList.empty());
}

TEST_F(Copy, ADetailReadOverTheRecordHeldLeavesNothingOfTheOldOne) {
  // Gems, a suit and attributes, then the same piece with fewer of each, then a text that reads
  // as no record: the piece's record is the last one read, whole, and a broken text keeps it.
  bag.explainEquip("38000;5;10;5;2;100;b#61001#b;900#38000#38001;1_2.5_3#4_1_1");
  bag.explainEquip("38000;5;11;6;3;120;61002;n;2_7_1");
  EquipDetail want;
  want.id = 38000, want.dId = 5, want.basicScroe = 11, want.appendScroe = 6;
  want.enhancedLevel = 3, want.price = 120, want.gem = {61002}, want.hasGem = true;
  want.arr = {{2, 7, 1}};
  EXPECT_EQ(bag.equipAttributeList.at(5), want);
  EXPECT_FALSE(bag.explainEquip("x;5;1;1;1;1;n;n;n"));
  EXPECT_EQ(bag.equipAttributeList.at(5), want);
  // The whole list again without piece 5: its record goes, the others are read over theirs.
  bag.explainEquip(detail(38001, 6));
  bag.GetEquipAllAttribute(detail(38002, 6) + "|" + detail(38003, 7));
  EXPECT_EQ(bag.equipAttributeList.count(5), 0u);
  EXPECT_EQ(bag.GetEquipTMId(6), 38002);
  EXPECT_EQ(bag.GetEquipTMId(7), 38003);
}

TEST_F(Copy, BatchedDetailsAreJoinedInOrder) {
  const std::string all = detail(38000, 1) + "|" + detail(38001, 2) + "|" + detail(38002, 3);
  bag.explainEquip(detail(38009, 99));
  bag.begin_details_transfer();
  // Cut across records: the parts only make sense joined with nothing between them.
  const std::string parts[] = {all.substr(0, 7), all.substr(7, 30), all.substr(37)};
  EXPECT_EQ(bag.on_details_batch(0, parts[0], 3), DetailBatch::Pending);
  EXPECT_EQ(bag.on_details_batch(0, parts[1], 3), DetailBatch::Pending);
  EXPECT_EQ(bag.equipAttributeList.size(), 1u);  // nothing replaced before the last part
  EXPECT_EQ(bag.on_details_batch(0, parts[2], 3), DetailBatch::Replaced);
  EXPECT_EQ(bag.equipAttributeList.size(), 3u);
  EXPECT_EQ(bag.GetEquipTMId(2), 38001);
  EXPECT_EQ(bag.GetEquipTMId(99), -1);
  // The next transfer starts afresh, even unasked.
  EXPECT_EQ(bag.on_details_batch(0, detail(38003, 4), 1), DetailBatch::Replaced);
  EXPECT_EQ(bag.equipAttributeList.size(), 1u);
}

TEST_F(Copy, AFailedBatchDropsTheTransferAndAsksAgain) {
  bag.explainEquip(detail(38009, 99));
  bag.begin_details_transfer();
  EXPECT_EQ(bag.on_details_batch(0, detail(38000, 1), 2), DetailBatch::Pending);
  EXPECT_EQ(bag.on_details_batch(-1, "", 2), DetailBatch::AskAgain);
  EXPECT_EQ(bag.GetEquipTMId(99), 38009);  // the details held stay
  EXPECT_EQ(bag.GetEquipTMId(1), -1);
  // A failure in the first part still waits for the transfer's end, then asks again.
  bag.begin_details_transfer(true);
  EXPECT_EQ(bag.on_details_batch(-3, "", 2), DetailBatch::Pending);
  EXPECT_EQ(bag.on_details_batch(0, detail(38000, 1), 2), DetailBatch::AskAgain);
  // Asking again is bounded.
  bag.begin_details_transfer(true);
  EXPECT_EQ(bag.on_details_batch(-1, "", 1), DetailBatch::AskAgain);
  bag.begin_details_transfer(true);
  EXPECT_EQ(bag.on_details_batch(-1, "", 1), DetailBatch::GiveUp);
  EXPECT_EQ(bag.GetEquipTMId(99), 38009);
  EXPECT_FALSE(lines.empty());
}

TEST_F(Copy, AMissingBatchLeavesTheDetailsAndIsReported) {
  bag.explainEquip(detail(38009, 99));
  bag.begin_details_transfer();
  EXPECT_EQ(bag.on_details_batch(0, detail(38000, 1), 3), DetailBatch::Pending);
  EXPECT_EQ(bag.on_details_batch(0, "|" + detail(38001, 2), 3), DetailBatch::Pending);
  lines.clear();
  bag.begin_details_transfer();  // the next login: the torn transfer is dropped
  EXPECT_FALSE(lines.empty());
  EXPECT_EQ(bag.GetEquipTMId(99), 38009);
  EXPECT_EQ(bag.detail_batches_seen(), 0);
  EXPECT_EQ(bag.on_details_batch(0, "empty", 1), DetailBatch::Replaced);
  EXPECT_TRUE(bag.equipAttributeList.empty());
}

TEST_F(Copy, MalformedTextsLeaveTheCopySound) {
  bag.GetBagInfoItem("30001|5|1");
  const char* junk[] = {";;;",     "|||",         "x|y|z",
                        "30001|5", "empty;empty", "99999999999999999999|1|1"};
  for (const char* t : junk) {
    bag.getNewItem(t);
    bag.delItem(t);
    bag.getNewEquip(t, t);
    bag.delEquip(t);
    bag.getWearList(t, true);
    bag.getOherList(t, t);
    bag.explainEquip(t);
  }
  EXPECT_EQ(bag.myBagItem, (std::vector<BagItemEntry>{{30001, 5, 1}}));
  EXPECT_TRUE(bag.myBagItemEquip.empty());
  EXPECT_TRUE(bag.equipAttributeList.empty());
  EXPECT_FALSE(lines.empty());
}

}  // namespace
}  // namespace qm
