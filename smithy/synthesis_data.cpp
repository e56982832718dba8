/*
 * Holds the recipe, group, level-mark and decomposition tables in code and answers lookups on
 * them. The recipe map is built on the first call of data_compose_hecheng and not changed
 * afterwards, so row pointers from data_compose_recipe stay valid while the program runs. Each
 * recipe's father_node is a key of the group names behind data_compose_fathernode. Recipe and
 * group keys arrive as 64-bit numbers and are range-checked before they are narrowed to int.
 */
#include "smithy/synthesis_data.h"

#include <array>

namespace qm {

namespace {

// bind and quick_compose_cost are not parameters and keep the defaults of HechengRow, 2 and 0. The
// material order given here matters: the screen lists it so, and the owned counts in a server
// record are matched to it by position.
HechengRow recipe(int index, int occupation, std::int64_t product, int level, int column,
                  std::vector<std::pair<std::int64_t, std::int64_t>> material, std::int64_t cost,
                  int group, std::string description) {
  HechengRow r;
  r.index = index;
  r.occupation = occupation;
  r.product_id = product;
  r.appear_conditon = level;
  r.column = column;
  r.material = std::move(material);
  r.cost = cost;
  r.father_node = group;
  r.description = std::move(description);
  return r;
}

// Gem kinds in the order of the gem groups 101 to 108: each line starts at 34000 + 50 x its
// place and runs up by level.
constexpr std::int64_t kGemLine[8] = {34000, 34050, 34100, 34150, 34200, 34250, 34300, 34350};

}  // namespace

const std::map<int, HechengRow>& data_compose_hecheng() {
  static const std::map<int, HechengRow> rows = [] {
    std::map<int, HechengRow> m;
    // emplace leaves an existing key alone, so a second recipe with the same index would be
    // dropped without a sign.
    auto add = [&m](HechengRow r) { m.emplace(r.index, std::move(r)); };
    // Suit equipment: one recipe per suit group, by class where the piece is a class's own.
    add(recipe(1, 1, 39040, 80, 1, {{30824, 1}, {30706, 1500}}, 64000, 7, "80级套装"));
    add(recipe(2, 1, 39041, 80, 1, {{30825, 1}, {30706, 1500}}, 64000, 7, "80级套装"));
    add(recipe(3, 0, 38021, 20, 1, {{31000, 20}, {30001, 10}}, 8000, 1, "20级套装"));
    add(recipe(4, 0, 38022, 20, 1, {{31000, 20}, {30001, 10}}, 8000, 1, "20级套装"));
    add(recipe(5, 2, 38030, 30, 1, {{31001, 10}, {31000, 30}}, 16000, 2, "30级套装"));
    add(recipe(6, 0, 39000, 40, 1, {{31001, 20}}, 24000, 3, "40级套装"));
    add(recipe(7, 0, 39010, 50, 1, {{31001, 30}, {32000, 2}}, 32000, 4, "50级套装"));
    add(recipe(8, 0, 39020, 60, 1, {{31001, 40}, {32000, 4}}, 40000, 5, "60级套装"));
    add(recipe(9, 0, 39030, 70, 1, {{31001, 50}, {32001, 1}}, 48000, 6, "70级套装"));
    add(recipe(10, 0, 39050, 90, 1, {{30826, 1}, {30706, 2000}}, 72000, 8, "90级套装"));
    add(recipe(11, 0, 39060, 100, 1, {{30827, 1}, {30706, 2500}}, 80000, 9, "100级套装"));
    // Gems: three of a level make one of the next, for the first four levels of each kind.
    int index = 20;
    for (int kind = 0; kind < 8; ++kind) {
      for (int lv = 0; lv < 4; ++lv) {
        std::int64_t from = kGemLine[kind] + lv;
        // Kind 1 at lv 2 gives index 26: three of 34052 make 34053, from character level 21, for
        // 1500, in group 102. The loops use up indexes 20 to 51, which the items starting at 60
        // must stay clear of.
        add(recipe(index++, 0, from + 1, 1 + 10 * lv, 2, {{from, 3}}, 500 * (lv + 1), 101 + kind,
                   "宝石"));
      }
    }
    // Items.
    add(recipe(60, 0, 31001, 20, 3, {{31000, 3}}, 1000, 201, "魔晶石"));
    add(recipe(61, 0, 31101, 20, 3, {{31100, 3}}, 1000, 202, "幸运符"));
    add(recipe(62, 0, 31103, 30, 3, {{31101, 3}}, 3000, 202, "幸运符"));
    add(recipe(63, 0, 31074, 25, 3, {{30522, 10}}, 2000, 203, "坐骑"));
    add(recipe(64, 0, 32001, 30, 3, {{32000, 5}}, 5000, 204, "传说石"));
    // Advance: an epic piece from the piece below it and crystals.
    add(recipe(70, 0, 38060, 40, 4, {{38053, 1}, {31001, 20}}, 30000, 301, "40级史诗套装"));
    add(recipe(71, 0, 39110, 50, 4, {{39010, 1}, {31001, 30}}, 40000, 302, "50级史诗套装"));
    add(recipe(72, 0, 39120, 60, 4, {{39020, 1}, {31001, 40}}, 50000, 303, "60级史诗套装"));
    add(recipe(73, 0, 39130, 70, 4, {{39030, 1}, {31001, 50}}, 60000, 304, "70级史诗套装"));
    add(recipe(74, 0, 39140, 80, 4, {{39040, 1}, {30706, 500}}, 70000, 305, "80级史诗套装"));
    add(recipe(75, 0, 39150, 90, 4, {{39050, 1}, {30706, 600}}, 80000, 306, "90级史诗套装"));
    add(recipe(76, 0, 39160, 100, 4, {{39060, 1}, {30706, 700}}, 90000, 307, "100级史诗套装"));
    return m;
  }();
  return rows;
}

const HechengRow* data_compose_recipe(std::int64_t index) {
  const auto& rows = data_compose_hecheng();
  // Tested before the cast because narrowing could turn a large value into a valid key: 4294967297
  // would become 1 and find recipe 1.
  if (index < 0 || index > 1000000) return nullptr;
  auto it = rows.find(static_cast<int>(index));
  return it == rows.end() ? nullptr : &it->second;
}

// The pointer returned is to a string literal, so callers neither free it nor need to copy it.
const char* data_compose_fathernode(std::int64_t key) {
  static const std::map<int, const char*> rows = {
      {1, "20级套装"},       {2, "30级套装"},       {3, "40级套装"},       {4, "50级套装"},
      {5, "60级套装"},       {6, "70级套装"},       {7, "80级套装"},       {8, "90级套装"},
      {9, "100级套装"},      {101, "物攻宝石"},     {102, "物防宝石"},     {103, "法攻宝石"},
      {104, "法防宝石"},     {105, "生命宝石"},     {106, "爆击宝石"},     {107, "格挡宝石"},
      {108, "速度宝石"},     {201, "魔晶石"},       {202, "幸运符"},       {203, "坐骑"},
      {204, "传说石"},       {301, "40级史诗套装"}, {302, "50级史诗套装"}, {303, "60级史诗套装"},
      {304, "70级史诗套装"}, {305, "80级史诗套装"}, {306, "90级史诗套装"}, {307, "100级史诗套装"},
  };
  if (key < 0 || key > 1000) return nullptr;
  auto it = rows.find(static_cast<int>(key));
  return it == rows.end() ? nullptr : it->second;
}

// An exact match is needed: level 20 is a mark, 21 is not.
bool data_compose_level_mark(std::int64_t level) {
  constexpr std::int64_t kMarks[] = {1, 20, 25, 30, 35, 40, 45, 50, 55, 60, 70};
  for (std::int64_t m : kMarks) {
    if (m == level) return true;
  }
  return false;
}

DecompositionInfo GetDataEquipDecompositionInfo(std::int64_t useLevel, std::int64_t quality) {
  struct Row {
    int lv;
    std::array<int, 4> count;  // qualities 2 to 5
  };
  constexpr Row kRows[] = {
      {1, {4, 8, 16, 16}}, {30, {8, 16, 32, 32}}, {50, {16, 32, 64, 64}}, {80, {16, 32, 64, 64}}};
  if (quality < 2 || quality > 5) return {};
  const Row* best = nullptr;
  for (const Row& r : kRows) {
    // The rows ascend by level, so the last one that fits wins: useLevel 45 with quality 3 ends on
    // the row for 30 and gives count 16. Rows out of order would let a lower one win.
    if (r.lv <= useLevel) best = &r;
  }
  // No row fits a useLevel below 1; like a quality outside 2 to 5, it yields the default with
  // itemId -1 and count and cost 0.
  if (!best) return {};
  return {30730, best->count[static_cast<std::size_t>(quality - 2)], 1000};
}

}  // namespace qm
