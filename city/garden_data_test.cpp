// The garden's table, its shop lists by seed kind, and its messages in the catalogue.
#include "city/garden_data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "items/item_lookups.h"
#include "net/net.h"
#include "testsupport/world.h"
#include "ui/res_conf.h"

namespace qm {
namespace {

// Our own seed rows: every kind has a seed a new garden can buy, every plot of the top level
// has its row, and every seed is an item with a name, an icon and a description to show.
TEST(GardenData, SeedsAndPlotsArePlayable) {
  const DataGarden& d = DataGarden::standard();
  const auto lists = getStaticGardenDataShopList(d, 1);
  for (std::size_t k = 0; k < lists.size(); ++k) {
    ASSERT_FALSE(lists[k].empty()) << "kind " << k + 1;
    EXPECT_EQ(lists[k].front().canBuy, 1) << "kind " << k + 1;
  }
  EXPECT_EQ(d.resland.size(), static_cast<std::size_t>(d.level(kGardenTopLevel)->farm_num));
  for (const GardenPlotRow& p : d.resland) EXPECT_TRUE(p.steal > 0 && p.steal <= 50);
  for (const GardenSeedRow& r : d.shop) {
    const auto look = resource_name_icon(r.destid);
    ASSERT_TRUE(look) << r.destid;
    EXPECT_FALSE(look->name.empty()) << r.destid;
    EXPECT_TRUE(getItemData_Desc(r.destid).has_value()) << r.destid;
    EXPECT_GT(r.gain_time, 0) << r.destid;
    EXPECT_GT(r.price, 0) << r.destid;
  }
}

// Every kind yields at every farm level the farm table has, more the higher the farm, and the
// seeds' names are their own.
TEST(GardenData, EveryKindHasASeedForEveryFarmLevel) {
  const DataGarden& d = DataGarden::standard();
  std::set<std::string> names;
  for (int kind = 1; kind <= 4; ++kind) {
    std::int64_t last = 0;
    for (int f = 1; f <= static_cast<int>(d.farm.size()); ++f) {
      const GardenSeedRow* row = nullptr;
      for (const GardenSeedRow& r : d.shop) {
        if (r.title == kind && r.farm_level == f && !row) row = &r;
      }
      ASSERT_TRUE(row) << "kind " << kind << " farm level " << f;
      EXPECT_GT(row->circle_gain_count, last) << "kind " << kind << " farm level " << f;
      last = row->circle_gain_count;
      const auto look = resource_name_icon(row->destid);
      ASSERT_TRUE(look) << row->destid;
      EXPECT_TRUE(names.insert(std::string(look->name)).second) << look->name;
      EXPECT_LE(row->limit, kGardenTopLevel) << row->destid;
    }
  }
}

TEST(GardenData, LevelsFarmAndTree) {
  const DataGarden& d = DataGarden::standard();
  struct Case {
    int level;
    std::int64_t exp;
    int plots;
  };
  for (Case c : {Case{1, 0, 4}, Case{2, 10, 4}, Case{10, 50, 4}, Case{11, 60, 4}, Case{19, 140, 4},
                 Case{20, 150, 8}, Case{21, 175, 8}, Case{39, 625, 8}, Case{40, 650, 12},
                 Case{50, 900, 12}, Case{51, 1200, 12}}) {
    ASSERT_NE(d.level(c.level), nullptr) << c.level;
    EXPECT_EQ(d.level(c.level)->exp, c.exp) << c.level;
    EXPECT_EQ(d.level(c.level)->farm_num, c.plots) << c.level;
  }
  EXPECT_EQ(d.level(0), nullptr);
  EXPECT_EQ(d.level(52), nullptr);
  ASSERT_EQ(d.farm.size(), 20u);
  EXPECT_EQ(d.farm_row(2)->cost, 30);
  EXPECT_DOUBLE_EQ(d.farm_row(20)->output_inc, 1);
  EXPECT_DOUBLE_EQ(d.farm_row(20)->time_dec, 0.38);
  EXPECT_EQ(d.farm_row(21), nullptr);
  EXPECT_EQ(d.tree.FarmMaxLV, kFarmTopLevel);
  EXPECT_NE(d.plot(d.level(kGardenTopLevel)->farm_num), nullptr);  // every open plot has a row
}

TEST(GardenData, ShopListsByKind) {
  DataGarden d;
  d.shop = {{1, 1, 5, 2}, {2, 1, 1, 3}, {3, 1, 9, 1}, {4, 2, 1, 1}, {5, 7, 1, 1}};
  auto low = getStaticGardenDataShopList(d, 0);
  ASSERT_EQ(low[0].size(), 3u);
  EXPECT_EQ(low[0][0].destid, 3);  // none can be bought: by sequence
  EXPECT_EQ(low[0][1].destid, 1);
  EXPECT_EQ(low[0][2].destid, 2);
  for (const auto& s : low[0]) EXPECT_EQ(s.canBuy, 0);
  EXPECT_EQ(low[1].size(), 1u);
  EXPECT_TRUE(low[2].empty() && low[3].empty());  // kind 7 stands on no tab
  auto mid = getStaticGardenDataShopList(d, 5);
  EXPECT_EQ(mid[0][0].destid, 1);  // buyable first, then by sequence
  EXPECT_EQ(mid[0][1].destid, 2);
  EXPECT_EQ(mid[0][2].destid, 3);
  EXPECT_EQ(mid[0][2].canBuy, 0);
  auto all = getStaticGardenDataShopList(d, 99);
  for (const auto& list : all) {
    for (const auto& s : list) EXPECT_EQ(s.canBuy, 1);
  }
  all[0][0].price = 123456;  // a copy: the table's rows stay as they were
  EXPECT_EQ(d.shop[0].price, 0);
  // The game's own seeds stand on all four tabs.
  for (const auto& list : getStaticGardenDataShopList(DataGarden::standard(), 1)) {
    EXPECT_FALSE(list.empty());
  }
}

TEST(GardenData, MessagesAreDeclaredAndCodesHaveTheirTexts) {
  test::World w;
  for (int id = 5800; id <= 5821; ++id) EXPECT_NE(w.L.net.QMProtGetBase(id), nullptr) << id;
  EXPECT_EQ(w.L.net.QMGetErrstr(5800010), "充能次数已达上限");
  EXPECT_EQ(w.L.net.QMGetErrstr(5800007), "大侠!你已经偷过了!");
}

}  // namespace
}  // namespace qm
