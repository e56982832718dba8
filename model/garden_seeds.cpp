#include "model/garden_seeds.h"

#include <algorithm>

namespace qm {

namespace {

struct Line {
  const char* first;   // the seed of farm level 1
  const char* second;  // the seed of farm level 2
  const char* stem;    // the seeds of the farm levels above: stem + "仙种·" + level + "阶"
  const char* yields;
};
constexpr Line kLines[4] = {
    {"聚灵草种", "金露花种", "聚灵", "灵石"},
    {"战魂草种", "血魄花种", "战魂", "战魂"},
    {"悟道草种", "明心莲种", "悟道", "阅历"},
    {"玄参种", "九转仙芝种", "玄参", "经验"},
};

// Each seed its own picture, named after its id as the items' materials are: a seed standing
// in a shop or a store shows itself, not a piece of another thing.
std::string icon_of(std::int64_t id) {
  return "djtb" + std::to_string(id - 30000);
}

std::vector<GardenSeed> build() {
  std::vector<GardenSeed> out;
  for (int k = 1; k <= 4; ++k) {
    const Line& l = kLines[k - 1];
    const std::string gain = "种在药园里，成熟后可收获";
    // The first two seeds of a kind keep the ids the garden has always had.
    out.push_back({31501 + 2 * (k - 1), k, 1, l.first, gain + l.yields + "。",
                   icon_of(31501 + 2 * (k - 1)), k == 4 ? 3 : 2});
    out.push_back({31502 + 2 * (k - 1), k, 2, l.second,
                   gain + "大量" + std::string(l.yields) + "。", icon_of(31502 + 2 * (k - 1)),
                   k == 4 ? 4 : 3});
    for (int f = 3; f <= 20; ++f) {
      const std::int64_t id = 31509 + 18 * (k - 1) + (f - 3);
      out.push_back({id, k, f, std::string(l.stem) + "仙种·" + std::to_string(f) + "阶",
                     gain + "大量" + l.yields + "，药田" + std::to_string(f) + "级时收成最佳。",
                     icon_of(id), std::min(5, 2 + f / 5)});
    }
  }
  return out;
}

}  // namespace

const std::vector<GardenSeed>& garden_seeds() {
  static const std::vector<GardenSeed> seeds = build();
  return seeds;
}

}  // namespace qm
