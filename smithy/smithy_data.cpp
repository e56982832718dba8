/*
 * Holds the smithy's fixed data and the sums done on it: texts, gem conversion costs, wash tables,
 * reiki levels and strengthening prices. The larger tables are built inside function statics on
 * the first call and handed out by reference or pointer, so those pointers stay valid and the rows
 * must not be changed. Lookups report a miss through nullptr, an empty result or zero, which
 * callers have to check. The reiki forecast rests on one experience formula: a walk spends the
 * items level by level, and a separate bound says how many fit under the character's cap.
 */
#include "smithy/smithy_data.h"

#include <cmath>

#include "items/item_tables.h"

namespace qm {

namespace {

// The numbers have gaps (10, 12, 23, 24 and 40 are absent), so a text is found by its n and not by
// its position. Texts such as 20 and 44 carry placeholders that the caller fills in.
constexpr SmithyText kTexts[] = {
    {1, "万", "强化，界面钱显示"},
    {2, "功能暂未开放", "强化，进入提示"},
    {3, "幸运符可以增加强化的成功率，等级越高的幸运符成功率越高。", "强化，下标提示"},
    {4, "镶嵌宝石可以拖拽宝石到宝石框位置直接可以完成镶嵌。", "强化，下标提示"},
    {5, "善用洗炼锁定属性会让好的属性能够被保留下来，减少不必要的损失。", "强化，下标提示"},
    {6, "灵气灌注会增加宝石属性百分比", "强化，下标提示"},
    {7, "把不需要的宝石转换为自己需要的宝石。", "强化，下标提示"},
    {8, "强化所需", "强化，消耗"},
    {9, "拆除所需", "强化，消耗"},
    {11, "转换所需", "强化，消耗"},
    {13, "强化成功", "强化成功"},
    {14, "运气有点差", "强化失败"},
    {15, "当前装备已经强化到上限", "强化,显示"},
    {16, "已装备", "强化，装备标记"},
    {17, "请先选择需要镶嵌的装备", "强化，选择宝石"},
    {18, "未镶嵌", "强化，显示"},
    {19, "未开启", "强化，显示"},
    {20, "锁定所选属性后洗练将消耗%d灵钻，是否继续？", "强化，提示"},
    {21, "请勿全部锁定，否则会无法洗炼！", "强化，提示"},
    {22, "（%d星）", "强化，显示"},
    {25, "系统错误", "强化，返回提示"},
    {26, "装备异常", "强化，返回提示"},
    {27, "装备已达强化上限", "强化，返回提示"},
    {28, "道具不足", "强化，返回提示"},
    {29, "镶嵌成功", "强化，返回提示"},
    {30, "宝石不足", "强化，返回提示"},
    {31, "装备宝石孔不足", "强化，返回提示"},
    {32, "一件装备不能镶嵌同属性宝石", "强化，返回提示"},
    {33, "拆除成功", "强化，返回提示"},
    {34, "背包空间不足", "强化，返回提示"},
    {35, "装备未携带宝石", "强化，返回提示"},
    {36, "洗练成功", "强化，返回提示"},
    {37, "灵钻不足", "强化，返回提示"},
    {38, "替换成功", "强化，返回提示"},
    {39, "替换失败", "强化，返回提示"},
    {41, "转换宝石成功", "强化，返回提示"},
    {42, "宝石数量不足", "强化，返回提示"},
    {43, "宝石异常", "强化，返回提示"},
    {44, "使用%d个%s可把灌注等级提升到%d级", "灵气灌注，返回提示"},
    {45, "道具", "灵气灌注"},
    {46, "宝石效果  +", "灵气灌注界面"},
    {47, "你的%s不足", "灵气灌注界面"},
    {48, "调整数量", "灵气灌注界面"},
    {49, "灵气灌注成功", "灵气灌注界面"},
    {50, "等级限制", "灵气灌注界面"},
    {51, "你的%s不足", "灵气灌注界面"},
    {52, "请先选择需要拆除宝石的装备", "强化，拆除宝石"},
    {53, "请先选择需要拆除的宝石", "强化，拆除宝石"},
    {54, "恭喜您，您的灵魂灌注已经达到最高等级！", "灵魂灌注界面"},
    {55, "您的灵魂灌注已经满级", "灵魂灌注界面"},
};

// Attribute type ids of the wash table's per-attribute columns.
constexpr int kWashTypes[12] = {1001, 1002, 1003, 1004, 2001, 2002,
                                2003, 2004, 2005, 2006, 2007, 2010};

}  // namespace

const SmithyText* SmithySceneStr(int n) {
  for (const SmithyText& t : kTexts) {
    if (t.n == n) return &t;
  }
  return nullptr;
}

const std::array<TransitionRow, 12>& data_transition() {
  static const std::array<TransitionRow, 12> rows = [] {
    std::array<TransitionRow, 12> r{};
    std::int64_t cost = 1000;
    for (int n = 1; n <= 12; ++n) {
      // Each column starts 50 ids after the one before and a column holds 12, so no id falls in
      // two rows. Row 3 is 34002, 34052 and so on to 34352, at a cost of 4000.
      for (int c = 0; c < 8; ++c) r[n - 1].object_id[c] = 34000 + 50 * c + (n - 1);
      r[n - 1].cost = cost;
      if (n < 10) cost *= 2;  // 512000 from row 10 on
    }
    return r;
  }();
  return rows;
}

// Takes the row that holds the gem and returns its seven other ids with the row's cost. An id in
// no row gives an empty list and cost 0.
GemTransform GetDataGemTransformIdListAndCost(std::int64_t gemId) {
  GemTransform out;
  for (const TransitionRow& row : data_transition()) {
    bool here = false;
    for (std::int64_t id : row.object_id) here = here || id == gemId;
    if (!here) continue;
    for (std::int64_t id : row.object_id) {
      if (id != gemId) out.list.push_back(id);
    }
    out.cost = row.cost;
    return out;
  }
  return out;
}

const RandomMaterialRow* data_random_random0(std::int64_t step) {
  static const std::vector<RandomMaterialRow> rows = [] {
    std::vector<RandomMaterialRow> v;
    for (int step = 0; step <= 90; step += 10) {
      // Qualities 2 and 3 pay low, 4 and 5 pay high: step 20 asks 5 or 10 stones, step 40 asks 10
      // or 15, step 60 asks 15 or 20.
      std::int64_t low = step < 30 ? 5 : step < 60 ? 10 : 15;
      std::int64_t high = low + 5;
      v.push_back({step,
                   {WashMaterial{kWashStone, low}, WashMaterial{kWashStone, low},
                    WashMaterial{kWashStone, high}, WashMaterial{kWashStone, high}}});
    }
    return v;
  }();
  for (const RandomMaterialRow& r : rows) {
    // The match is exact, so callers round the level down to tens first; step 100 has no row.
    if (r.step == step) return &r;
  }
  return nullptr;
}

// The value scale of each attribute type at a use-level step (what a wash rolls against).
double data_random_attribute_scale(std::int64_t step, int typeId) {
  double at0 = typeId < 2000 ? 3 : typeId == 2005 ? 27 : 10;
  double at80 = typeId < 2000 ? 51 : typeId == 2005 ? 682 : 200;
  double at90 = typeId < 2000 ? 44 : typeId == 2005 ? 588 : 173;
  // Step 90 has its own value off the straight line that runs from step 0 to step 80. Type 2001 at
  // step 40 gives 10 + 190 * 0.5 = 105.
  if (step >= 90) return at90;
  return at0 + (at80 - at0) * static_cast<double>(step) / 80.0;
}

const std::vector<RandomAttrRow>& data_random_random1() {
  static const std::vector<RandomAttrRow> rows = [] {
    std::vector<RandomAttrRow> v;
    const int prob[12] = {0, 0, 0, 0, 800, 800, 800, 800, 800, 2000, 2000, 2000};
    // The first point of each share, counted from 1: add[i] is add[i-1] + prob[i-1], and the
    // shares sum to 10000. Changing one share means shifting the starts after it. The four types
    // below 2000 have no share.
    const int add[12] = {0, 0, 0, 0, 1, 801, 1601, 2401, 3201, 4001, 6001, 8001};
    const int prio[12] = {12, 11, 10, 9, 8, 7, 6, 5, 2, 4, 3, 1};
    for (int i = 0; i < 12; ++i) v.push_back({kWashTypes[i], prob[i], add[i], prio[i]});
    return v;
  }();
  return rows;
}

const std::vector<RandomBandRow>& data_random_random2() {
  static const std::vector<RandomBandRow> rows = [] {
    std::vector<RandomBandRow> v;
    const int prob[10] = {500, 800, 1200, 1500, 3000, 1500, 800, 400, 200, 100};
    const double prop[10] = {0.65, 0.68, 0.71, 0.74, 0.77, 0.81, 0.85, 0.89, 0.93, 1};
    int start = 1;
    for (int i = 0; i < 10; ++i) {
      // The start is stored before it advances, so band 5 begins at 4001 and covers 3000 points up
      // to 7000. The ten shares sum to 10000.
      v.push_back({i + 1, prob[i], start, prop[i]});
      start += prob[i];
    }
    return v;
  }();
  return rows;
}

std::optional<std::int64_t> data_random_lock_cost(std::int64_t locks) {
  if (locks < 1 || locks > 5) return std::nullopt;
  return 10 * locks;
}

WashMaterial GetDataEquipWashRawMaterials(std::int64_t useLevel, std::int64_t quality) {
  // A negative level needs its own test, because integer division would turn -5 into step 0 and
  // find a row.
  if (quality < 2 || quality > 5 || useLevel < 0) return {};
  const RandomMaterialRow* row = data_random_random0(useLevel / 10 * 10);
  if (!row) return {};
  // Quality 2 is index 0: use level 47 with quality 4 reads step 40, index 2, which is 15 stones.
  return row->material[static_cast<std::size_t>(quality - 2)];
}

// The experience needed to leave level n. Levels 0 and 1 do not follow the formula, which would
// give 14 and 30; level 2 gives 8 + 28 + 14 = 50.
std::int64_t getReikiData_Exp(std::int64_t n) {
  if (n < 0 || n > kReikiTop) return 0;
  if (n == 0) return 10;
  if (n == 1) return 20;
  return 2 * n * n + 14 * n + 14;
}

// The bonus in percent: two points a level up to 40, three a level above, so level 41 gives about
// 83 and level 80 gives 200.
double getReikiData_Value(std::int64_t n) {
  if (n < 0 || n > kReikiTop) return 0;
  // The table holds each level's bonus as a decimal of two places (1.16 at level 52); adding
  // the steps in binary lands a last bit off it at some levels, and the tips floor what this
  // gives, so the fraction is taken from the whole hundredths, which a division rounds to the
  // table's own value.
  const std::int64_t hundredths = n <= 40 ? 2 * n : 80 + 3 * (n - 40);
  const double effect = static_cast<double>(hundredths) / 100;
  return effect * 100;
}

namespace {

std::int64_t reiki_cap(std::int64_t charLevel) {
  return charLevel < kReikiTop ? std::max<std::int64_t>(charLevel, 0) : kReikiTop;
}

struct Walk {
  std::int64_t level = 0;
  std::int64_t sum = 0;
};

// One item is one point of experience: the level reached and the experience walked through.
Walk walk(std::int64_t level, std::int64_t count, std::int64_t e, std::int64_t cap) {
  Walk w{level, 0};
  std::int64_t n = count;
  while (n > 0) {
    // Experience already held shortens the first level only; e is zeroed at the end of each pass.
    std::int64_t need = getReikiData_Exp(w.level) - e;
    // The whole need is added even when the items run out inside the level: 25 items from level 0
    // give 10 + 20 = 30.
    if (w.level < kReikiTop) w.sum += need;
    n -= need;
    if (n >= 0) {
      if (w.level < cap) {
        ++w.level;
      } else {
        // At the cap the leftover items are dropped, which ends the loop.
        n = 0;
      }
    }
    e = 0;
  }
  return w;
}

// The most experience that stays within the cap: up to one point short of the cap level's
// need below 80, exactly the top at 80.
std::int64_t cap_bound(std::int64_t level, std::int64_t e, std::int64_t cap) {
  // Held experience counts against the room left. From level 0 with none held and cap 1 the bound
  // is 10 + 20 - 1 = 29.
  std::int64_t sum = -e;
  for (std::int64_t l = level; l < cap; ++l) sum += getReikiData_Exp(l);
  if (cap < kReikiTop) sum += getReikiData_Exp(cap) - 1;
  return std::max<std::int64_t>(sum, 0);
}

}  // namespace

ReikiForecast getReikiData_UpLevel(std::int64_t level, std::int64_t count, std::int64_t experience,
                                   std::int64_t charLevel) {
  std::int64_t cap = reiki_cap(charLevel);
  Walk w = walk(level, count, experience, cap);
  ReikiForecast f{w.level, count, w.sum};
  // The smaller of the two is kept, since a count may reach the cap with room to spare: with cap
  // 1, 10 items stay 10 while 100 become 29.
  if (count > 0 && w.level >= cap) f.count = std::min(count, cap_bound(level, experience, cap));
  return f;
}

std::int64_t get_MaxCost(std::int64_t level, std::int64_t count, std::int64_t experience,
                         std::int64_t charLevel) {
  std::int64_t cap = reiki_cap(charLevel);
  Walk w = walk(level, count, experience, cap);
  if (w.level >= cap) return cap_bound(level, experience, cap);
  return w.sum;
}

double NewEquipStrengthPrice(std::int64_t useLevel, std::int64_t level, double factor) {
  // Use levels 0 to 9 read the row keyed 1, not 0; level 47 reads row 40.
  std::int64_t step = std::max<std::int64_t>(1, useLevel / 10 * 10);
  const StrengthPriceRow* row = data_quality_strengthpric(step);
  if (!row || level < 0 || level >= static_cast<std::int64_t>(row->strength.size())) return 0;
  return row->strength[static_cast<std::size_t>(level)] * factor;
}

}  // namespace qm
