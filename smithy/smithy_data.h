// The smithy's static data: its text table, the gem conversion table, the wash table and the
// reiki table with the reiki forecast. Loaded once, only read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// One text of the smithy's table with the context it is localised in; nullptr for a number
// without text.
struct SmithyText {
  int n;
  const char* text;
  const char* context;
};
const SmithyText* SmithySceneStr(int n);

// ---- Gem conversion (data_transition) ---------------------------------------------------------
struct TransitionRow {
  std::array<std::int64_t, 8> object_id;
  std::int64_t cost;
};
const std::array<TransitionRow, 12>& data_transition();
struct GemTransform {
  std::vector<std::int64_t> list;  // the other gems of the row, in row order
  std::int64_t cost = 0;
};
GemTransform GetDataGemTransformIdListAndCost(std::int64_t gemId);

// ---- Washing (data_random) --------------------------------------------------------------------
inline constexpr std::int64_t kWashStone = 30730;
struct WashMaterial {
  std::int64_t id = -1;
  std::int64_t count = 0;
};
// The random0 row of a use-level step: the material of qualities 2 to 5.
struct RandomMaterialRow {
  int step;
  std::array<WashMaterial, 4> material;  // q2 .. q5
};
const RandomMaterialRow* data_random_random0(std::int64_t step);
// random1: by attribute type id, its share of a roll and its order.
struct RandomAttrRow {
  int typeId;
  int attribute_probability;
  int attribute_probability_add;
  int attribut_piority;
};
const std::vector<RandomAttrRow>& data_random_random1();
// random2: the value bands of a roll.
struct RandomBandRow {
  int n;
  int additional_probability;
  int additional_probability_add;
  double additional_proportion;
};
const std::vector<RandomBandRow>& data_random_random2();
// The value scale of an attribute type at a use-level step, from random0.
double data_random_attribute_scale(std::int64_t step, int typeId);
// randomconf[n].att_lock_cost for 1 to 5 locks; none otherwise.
std::optional<std::int64_t> data_random_lock_cost(std::int64_t locks);
// The wash material of a piece; -1 and 0 for a quality without one or a level without a row.
WashMaterial GetDataEquipWashRawMaterials(std::int64_t useLevel, std::int64_t quality);

// ---- Reiki (Soul) -----------------------------------------------------------------------------
inline constexpr int kReikiTop = 80;
std::int64_t getReikiData_Exp(std::int64_t level);
double getReikiData_Value(std::int64_t level);
inline int getReikiData_MaxLevel() {
  return kReikiTop;
}

// The forecast of an infusion: the level count items raise the reiki to from level with
// experience, and the count itself, lowered to the most that stays within the cap (the
// character's level, at most 80): at a cap below 80 up to one point short of the cap level's
// need, at 80 exactly the top.
struct ReikiForecast {
  std::int64_t level = 0;
  std::int64_t count = 0;
  std::int64_t allCost = 0;  // the experience the walk went through
};
ReikiForecast getReikiData_UpLevel(std::int64_t level, std::int64_t count, std::int64_t experience,
                                   std::int64_t charLevel);
// The most items a typed count may be: the bound of the cap when count reaches it, else count's
// own walk (which is then at least count).
std::int64_t get_MaxCost(std::int64_t level, std::int64_t count, std::int64_t experience,
                         std::int64_t charLevel);

// ---- Strengthening ----------------------------------------------------------------------------
// The unrounded price of strengthening from level to level + 1 at a use level and factor; 0 for
// a level without a price.
double NewEquipStrengthPrice(std::int64_t useLevel, std::int64_t level, double factor);

}  // namespace qm
