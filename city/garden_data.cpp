/*
 * Builds the garden's fixed tables in memory and finds their rows by number. The first call of
 * DataGarden::standard runs make_standard and later calls share that constant table, so pointers
 * to its rows stay valid. Levels and plots count from 1 and the vectors from 0; the lookups shift
 * the number and return null outside the table, which callers must test. The shop lists are marked
 * and sorted copies, so the table itself never changes.
 */
#include "city/garden_data.h"

#include <algorithm>

#include "model/garden_seeds.h"

namespace qm {

namespace {

DataGarden make_standard() {
  DataGarden d;
  for (int lv = 1; lv <= kGardenTopLevel; ++lv) {
    GardenLevelRow r;
    // The stretches join up: level 10 needs 50, 11 needs 60, 20 needs 150, 21 needs 175 and 50
    // needs 900.
    if (lv == 1) {
      r.exp = 0;
    } else if (lv <= 10) {
      r.exp = 10 + 5 * (lv - 2);
    } else if (lv <= 20) {
      r.exp = 60 + 10 * (lv - 11);
    } else if (lv <= 50) {
      r.exp = 150 + 25 * (lv - 20);
    } else {
      r.exp = 1200;
    }
    // The largest count, 12, must equal the number of plot rows built below, or an open plot would
    // have no row.
    r.farm_num = lv < 20 ? 4 : lv < 40 ? 8 : 12;
    d.garden.push_back(r);
  }
  // The farm levels as the game ships them.
  d.farm = {
      {0, 1, 0, 0},          {30, 5, 0.1, 0.02},   {60, 5, 0.15, 0.04},   {90, 10, 0.2, 0.06},
      {120, 10, 0.25, 0.08}, {150, 15, 0.3, 0.1},  {180, 15, 0.35, 0.12}, {210, 20, 0.4, 0.14},
      {240, 20, 0.45, 0.16}, {270, 25, 0.5, 0.18}, {300, 25, 0.55, 0.2},  {330, 30, 0.6, 0.22},
      {360, 30, 0.65, 0.24}, {390, 35, 0.7, 0.26}, {420, 35, 0.75, 0.28}, {450, 40, 0.8, 0.3},
      {480, 40, 0.85, 0.32}, {510, 45, 0.9, 0.34}, {540, 45, 0.95, 0.36}, {570, 50, 1, 0.38}};
  // Filled by position, like the farm and seed rows: swapping two integer fields in the struct
  // would still compile and quietly swap their numbers.
  d.tree = GardenTreeRow{3, 10, 200, 3600, 3, kFarmTopLevel, 5, 10, 5};
  for (int plot = 1; plot <= 12; ++plot) {
    d.resland.push_back(GardenPlotRow{20 + 5 * (plot - 1), 10});
  }
  // A seed of each kind for every farm level (spirit stones, war soul and two of experience):
  // the first two of each kind as the garden has always sold them, those above growing from the
  // second, bought from later garden levels and yielding more.
  const GardenSeedRow first[4][2] = {
      {{31501, 1, 1, 1, 100, 3600, 200, 1, 20}, {31502, 1, 10, 2, 300, 7200, 500, 2, 50}},
      {{31503, 2, 1, 1, 150, 3600, 20, 1, 2}, {31504, 2, 15, 2, 400, 10800, 60, 2, 6}},
      {{31505, 3, 1, 1, 120, 5400, 30, 1, 3}, {31506, 3, 20, 2, 500, 14400, 90, 2, 9}},
      {{31507, 4, 1, 1, 200, 7200, 50, 1, 5}, {31508, 4, 30, 2, 800, 21600, 150, 2, 15}},
  };
  for (const GardenSeed& g : garden_seeds()) {
    // Both numbers serve as indexes once 1 is taken off, so the kind must be 1 to 4 and the farm
    // level at least 1.
    const GardenSeedRow& second = first[g.kind - 1][1];
    if (g.farm_level <= 2) {
      d.shop.push_back(first[g.kind - 1][g.farm_level - 1]);
      continue;
    }
    const int f = g.farm_level;
    // Kind 1 at farm level 3 gets limit 12, price 450, gain 750 and circle gain 75. Multiplying
    // before halving keeps the fraction until the end: 9 × 3 / 2 gives 13, while 3 / 2 first would
    // leave 9.
    d.shop.push_back({g.id, g.kind, std::min(kGardenTopLevel, second.limit + 2 * (f - 2)), f,
                      second.price * f / 2, second.gain_time, second.gain_count * f / 2, f,
                      second.circle_gain_count * f / 2});
  }
  return d;
}

}  // namespace

const DataGarden& DataGarden::standard() {
  static const DataGarden d = make_standard();
  return d;
}

const GardenLevelRow* DataGarden::level(std::int64_t lv) const {
  // Tested on the signed value before the cast, which would turn a negative number into a huge
  // index.
  if (lv < 1 || lv > static_cast<std::int64_t>(garden.size())) return nullptr;
  return &garden[static_cast<std::size_t>(lv - 1)];
}

const GardenFarmRow* DataGarden::farm_row(std::int64_t lv) const {
  if (lv < 1 || lv > static_cast<std::int64_t>(farm.size())) return nullptr;
  return &farm[static_cast<std::size_t>(lv - 1)];
}

const GardenPlotRow* DataGarden::plot(std::int64_t idx) const {
  if (idx < 1 || idx > static_cast<std::int64_t>(resland.size())) return nullptr;
  return &resland[static_cast<std::size_t>(idx - 1)];
}

std::array<std::vector<GardenShopSeed>, 4> getStaticGardenDataShopList(const DataGarden& data,
                                                                       std::int64_t gardenLevel) {
  std::array<std::vector<GardenShopSeed>, 4> lists;
  for (const GardenSeedRow& row : data.shop) {
    // The kind picks the array slot below, so any other kind would write outside the four lists.
    if (row.title < 1 || row.title > 4) continue;
    GardenShopSeed seed;
    static_cast<GardenSeedRow&>(seed) = row;
    seed.canBuy = row.limit <= gardenLevel ? 1 : 0;
    lists[static_cast<std::size_t>(row.title - 1)].push_back(seed);
  }
  for (auto& list : lists) {
    // The sort is stable, so seeds with equal sequence keep the table's order.
    std::stable_sort(list.begin(), list.end(),
                     [](const GardenShopSeed& a, const GardenShopSeed& b) {
                       if (a.canBuy != b.canBuy) return a.canBuy > b.canBuy;
                       return a.sequence < b.sequence;
                     });
  }
  return lists;
}

}  // namespace qm
