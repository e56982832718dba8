/*
 * Answers three lookups over fixed tables, each built on the first call of its function and
 * constant from then on. The row lookups return pointers into that static storage, so a caller
 * must not free them and has to test for null before reading a row. The tech gain comes back by
 * value and tells an unknown id from a tech with no entry of its own.
 */
#include "city/city_data.h"

#include <array>
#include <map>

namespace qm {

const MainCoefficientRow* MainCoefficient(std::int64_t building) {
  static const std::map<std::int64_t, MainCoefficientRow> rows = {
      {13000, {"洞天福地", 1, 1}}, {13001, {"藏经阁", 1.2, 1.5}}, {13002, {"仓库", 0.8, 1}},
      {13003, {"妖仙阁", 1.5, 6}}, {13004, {"炼丹炉", 1, 1}},
  };
  auto it = rows.find(building);
  return it == rows.end() ? nullptr : &it->second;
}

const CostAndCoolRow* MyCityCostAndCool(std::int64_t level) {
  static const std::array<CostAndCoolRow, 11> rows = {{{0, 0},
                                                       {200, 10},
                                                       {250, 20},
                                                       {300, 30},
                                                       {350, 40},
                                                       {420, 50},
                                                       {500, 60},
                                                       {600, 70},
                                                       {720, 80},
                                                       {860, 90},
                                                       {1000, 100}}};
  // The test runs on the signed value, so a negative level is refused before the cast could turn
  // it into a huge index.
  if (level < 0 || level >= static_cast<std::int64_t>(rows.size())) return nullptr;
  return &rows[static_cast<std::size_t>(level)];
}

std::optional<double> TechCoefficient_att2(std::int64_t techId) {
  if (techId < kFirstTech || techId > kLastTech) return std::nullopt;
  // Life grows fastest, speed slowest.
  static const std::map<std::int64_t, double> gains = {{46001, 6}, {46002, 4},  {46003, 6},
                                                       {46004, 4}, {46005, 30}, {46006, 1}};
  auto it = gains.find(techId);
  // A tech inside the range without an entry gains 2: 46000 and 46007 give 2, 46005 gives 30, and
  // 45999 was already refused above.
  return it == gains.end() ? 2.0 : it->second;
}

}  // namespace qm
