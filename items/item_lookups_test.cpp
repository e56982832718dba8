/*
 * Checks the item lookups against the real rows of the item tables, so the ids, prices and texts
 * expected here have to change together with those rows. The tests go from the kind of an id,
 * through the lookups that dispatch on it, to single tables, computed gem and price figures,
 * copies and class lists. They share no fixture, and none relies on another having run.
 */
#include "items/item_lookups.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// The cases probe range edges: 32999 is still a plain item, while 33000 has no kind. Partner cards
// need more than the range, since 41000 has a row in the partner table and 41999, which has none,
// gets no kind.
TEST(ItemKind, RangesAndPartnerCards) {
  struct Case {
    std::int64_t id;
    std::optional<int> kind;
  };
  const Case cases[] = {
      {30000, kItemPlain},   {32999, kItemPlain},   {33000, std::nullopt}, {34000, kItemGem},
      {35999, kItemGem},     {36000, std::nullopt}, {38000, kItemEquip},   {39999, kItemEquip},
      {41000, kItemPartner}, {41999, std::nullopt}, {-17, std::nullopt},   {29999, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(judgmentItemType(c.id), c.kind) << c.id;
}

TEST(ItemKind, DispatchingLookupsByKind) {
  // A template is sellable and usable (flag 0), one to a cell, never used in a batch.
  EXPECT_EQ(getStaticData_Store(38000), 1);
  EXPECT_EQ(getStaticDataAllowSell(38000), 0);
  EXPECT_EQ(getStaticDataAllowUse(38000), 0);
  EXPECT_EQ(getStaticDataBatchUse(38000), 1);
  EXPECT_EQ(getStaticDataBatchUse(34000), 1);
  EXPECT_EQ(getStaticData_Store(34000), 99);
  EXPECT_EQ(getStaticDataPrice(31230), 20);
  EXPECT_EQ(getStaticDataBusinessPrice(34002), 900);
  // No kind: quality 1 and nothing else.
  EXPECT_EQ(getStaticDataQuality(33000), 1);
  EXPECT_FALSE(getStaticDataUseLevel(33000));
  EXPECT_FALSE(getStaticDataDesc(-1));
  // A partner card's quality is the partner's; in a range without a row there is none.
  EXPECT_EQ(getStaticDataQuality(41001), 4);
  // 30999 lies among the plain items but has no row, so a known kind does not guarantee data:
  // quality falls back to 1 and the price stays empty.
  EXPECT_EQ(getStaticDataQuality(30999), 1);
  EXPECT_FALSE(getStaticDataPrice(30999));
}

TEST(ItemKind, SourceTexts) {
  EXPECT_EQ(getItemData__Source(30000), "");  // empty item_desc
  EXPECT_EQ(getItemData__Source(31052), "%s不足，前往竞技场商店消耗玉牌可以兑换！");
  EXPECT_EQ(getStaticDataItemSource(38053), "收集50级魔晶石、50级部件碎片合成装备");
  EXPECT_EQ(getEquipData__Souce(38060), "通天塔商店使用[古塔铜钱]兑换");
  EXPECT_EQ(getEquipData__Souce(12345), "");
  EXPECT_EQ(getGemData_Source(34000), "商城购买，通天塔通关宝箱");
}

TEST(ItemTables, QualitiesSuitsAndPositions) {
  EXPECT_EQ(getEquipData_AttCount(38030), 4);  // quality 5
  EXPECT_EQ(getEquipData_AttCount(38060), 4);  // quality 6
  EXPECT_EQ(getEquipData_AttCount(38000), 0);  // quality 1
  EXPECT_DOUBLE_EQ(*getQualityData_RandomNum(3), 0.8);
  EXPECT_EQ(getQualityData_Name(6), "红");
  EXPECT_EQ(getSuitData_PartNum(47000), 4);
  EXPECT_FALSE(getQualityData_Quality5(47000));
  EXPECT_EQ(getQualityData_Quality2(47000), "生命+1000");
  EXPECT_EQ(getEquipPos_Desc(110), "时装-翅膀");
  EXPECT_EQ(getEquipPos_Desc(111), "");
  const StrengthPriceRow* step10 = data_quality_strengthpric(10);
  ASSERT_TRUE(step10);
  // Twelve prices are listed for this row, so index 11 holds the last one and index 12 must read
  // zero.
  EXPECT_EQ(step10->strength[0], 750);
  EXPECT_EQ(step10->strength[11], 6937);
  EXPECT_EQ(step10->strength[12], 0);
  EXPECT_EQ(data_item_Item_remind().size(), 19u);
}

TEST(ItemTables, GemLineRule) {
  for (int lv = 1; lv <= 5; ++lv) {
    int id = 34000 + lv - 1;
    EXPECT_EQ(getGemData_SearchLv(id), lv);
    EXPECT_EQ(getGemData_BusinessPrice(id), 300 * lv);
    EXPECT_EQ(getGemData_MosicCost(id), 400 + 100 * lv);
    EXPECT_EQ(getGemData_RemoveCost(id), 400 + 100 * lv);
    EXPECT_EQ(getGemData_Kind(id), 2001);
  }
  // The cost grows fourfold a level: 5, 20, 80, 320, then 1280 at level 5.
  EXPECT_EQ(getGemData_buyCostDiamond(34004), 1280);
  EXPECT_EQ(getGemData_Quality(34003), 3);
}

TEST(ItemTables, CopiesLeaveTheTablesUnchanged) {
  auto attrs = getEquipData_Attribute1(38010);
  ASSERT_FALSE(attrs.empty());
  attrs[0].base = 9999;
  EXPECT_EQ(getEquipData_Attribute1(38010)[0].base, 60);
  auto gem = getGemData_Atrribute(34000);
  // The push must reach the copy alone; if the lookup handed out the table's own list, the next
  // size would be 2.
  gem[2001].push_back(1);
  EXPECT_EQ(getGemData_Atrribute(34000)[2001].size(), 1u);
  auto parts = getSuitData_Part(47000);
  parts[0].clear();
  EXPECT_EQ(getSuitData_Part(47000)[0].size(), 2u);
}

TEST(ItemTables, ClassListsEndAtTheirEmptyEntry) {
  // 38060 lists 1, 2 and an empty entry; the empty one ends the list and is not returned.
  EXPECT_EQ(equip_classes(38060), (std::vector<int>{1, 2}));
  EXPECT_TRUE(equip_class_allowed(38000, 3));  // 0: every class
  EXPECT_TRUE(equip_class_allowed(38010, 1));
  EXPECT_FALSE(equip_class_allowed(38010, 2));
  EXPECT_FALSE(equip_class_allowed(33333, 1));  // no row
}

}  // namespace
}  // namespace qm
