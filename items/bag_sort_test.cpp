#include "items/bag_sort.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

std::vector<std::int64_t> ids(const std::vector<BagItemEntry>& v) {
  std::vector<std::int64_t> out;
  for (const auto& e : v) out.push_back(e.id);
  return out;
}

TEST(BagSort, EquipmentByPositionQualityLevelTemplateAndBind) {
  // 38010 weapon q2 lv10, 38030 weapon q5, 38012 weapon q3, 38020 headwear q4, 38024 headwear q5.
  std::vector<BagEquipEntry> pieces = {{38020, 1, 0}, {38010, 2, 0}, {38030, 3, 0}, {38012, 4, 0},
                                       {38024, 5, 0}, {38011, 6, 2}, {38011, 7, 1}, {38000, 8, 0}};
  auto sorted = sortEquips(pieces);
  std::vector<std::int64_t> order;
  for (const auto& e : sorted) order.push_back(e.dId);
  // Weapons: q5, q3, then the two q2 of level 10 (38011 above 38010; bind 1 before 2), q1.
  EXPECT_EQ(order, (std::vector<std::int64_t>{3, 4, 7, 6, 2, 8, 5, 1}));
  EXPECT_FALSE(equipSortFunc(pieces[0], pieces[0]));
}

TEST(BagSort, ItemGroupsInDisplayOrder) {
  std::vector<BagItemEntry> items = {
      {32000, 1, 0},  // other
      {31200, 1, 0},  // wash stone
      {31000, 1, 0},  // magic crystal
      {34102, 1, 0},  // gem kind 2003
      {34002, 1, 0},  // gem kind 2001 level 3
      {34004, 1, 0},  // gem kind 2001 level 5
      {31100, 1, 0},  // luck stone 0.05
      {31101, 1, 0},  // luck stone 0.1
      {31230, 1, 0},  // potion
  };
  EXPECT_EQ(ids(bagSortFunc(items)), (std::vector<std::int64_t>{31230, 31101, 31100, 34004, 34002,
                                                                34102, 31000, 31200, 32000}));
}

TEST(BagSort, TieRules) {
  // Luck stones of equal value follow the id rule: higher id first.
  EXPECT_TRUE(itemXinYunSortFunc({31102, 1, 0}, {31100, 1, 0}));
  // The id rule: bind ascending, then count descending; a full tie orders neither way.
  EXPECT_TRUE(itemSortByIDFunc({30001, 1, 1}, {30001, 9, 2}));
  EXPECT_TRUE(itemSortByIDFunc({30001, 99, 1}, {30001, 51, 1}));
  EXPECT_FALSE(itemSortByIDFunc({30001, 5, 1}, {30001, 5, 1}));
  // Gems: kind before level, whatever the levels.
  EXPECT_TRUE(itenGemSortFunc({34000, 1, 0}, {34104, 1, 0}));
}

TEST(BagSort, StacksAreCutIntoCells) {
  struct Case {
    std::int64_t count;
    std::vector<std::int64_t> cells;
  };
  const Case cases[] = {
      {150, {99, 51}}, {198, {99, 99}}, {99, {99}}, {1, {1}}, {0, {0}},
  };
  for (const auto& c : cases) {
    auto cells = bagSortFunc(QMArrangeBagItem({{30001, c.count, 1}}));
    std::vector<std::int64_t> counts;
    for (const auto& e : cells) counts.push_back(e.count);
    EXPECT_EQ(counts, c.cells) << c.count;
  }
  // An id without a stack size stays one cell; a huge stack makes a bounded list.
  EXPECT_EQ(QMArrangeBagItem({{33000, 500, 1}}).size(), 1u);
  EXPECT_EQ(QMArrangeBagItem({{30001, 99'000'000'000LL, 1}}).size(),
            static_cast<std::size_t>(kMaxCellsPerStack));
}

}  // namespace
}  // namespace qm
