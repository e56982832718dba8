// The garden's seeds: two of each kind grow from the first farm levels, and one more of each
// kind for every farm level above, the item tables, the resource names and the seed shop
// reading one list of them. Static; only read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct GardenSeed {
  std::int64_t id;
  int kind;        // 1 spirit stones, 2 war soul, 3 and 4 experience
  int farm_level;  // 1 to 20
  std::string name, desc, icon;
  int quality;
};
// In kind order, each kind's seeds by farm level.
const std::vector<GardenSeed>& garden_seeds();

}  // namespace qm
