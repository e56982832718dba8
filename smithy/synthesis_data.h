// The synthesis recipes (data_compose): the recipes by index, their groups, the character level
// marks at which the makeable counts are taken again, and the equipment decomposition rows.
// Loaded once, only read.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm {

struct HechengRow {
  int index = 0;
  int occupation = 0;  // 0: every class
  std::int64_t product_id = 0;
  int bind = 2;
  int appear_conditon = 1;
  int column = 1;  // 1 suit, 2 gems, 3 items, 4 advance
  std::vector<std::pair<std::int64_t, std::int64_t>> material;  // {id, count}, in order
  std::int64_t cost = 0;
  std::int64_t quick_compose_cost = 0;
  std::string description;
  int father_node = 0;
};

const std::map<int, HechengRow>& data_compose_hecheng();
const HechengRow* data_compose_recipe(std::int64_t index);
// fathernode[key].desc; nullptr for a key without a row.
const char* data_compose_fathernode(std::int64_t key);
bool data_compose_level_mark(std::int64_t level);

struct DecompositionInfo {
  std::int64_t itemId = -1;
  std::int64_t count = 0;
  std::int64_t cost = 0;
};
DecompositionInfo GetDataEquipDecompositionInfo(std::int64_t useLevel, std::int64_t quality);

}  // namespace qm
