/*
 * Supplies the numbers behind the city's buildings and techs. A level picks a row of base values,
 * a building or tech id picks factors, and the cost and cool-down functions multiply the two,
 * giving 0 when either lookup fails. Income adds a row value to a linear formula. The tables are
 * built on first use and stay constant, so the row pointers handed out remain valid.
 */
#include "model/city_data.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace qm {

namespace {

// Rows 0-11 as the game ships them; above, the same form goes on: the income and the storage
// limit by their formulas, costs and cool-downs growing by the last step's size.
std::vector<CostAndCoolRow> make_rows() {
  struct Given {
    double cost, cool, tcost, tcool;
  };
  static constexpr Given given[] = {
      {0, 0, 100, 5},       {200, 10, 110, 10},   {250, 20, 130, 15},    {300, 30, 160, 20},
      {350, 40, 230, 30},   {500, 60, 280, 60},   {600, 120, 335, 90},   {700, 180, 395, 120},
      {800, 240, 460, 150}, {900, 300, 560, 250}, {1000, 500, 635, 350}, {1200, 680, 715, 450}};
  std::vector<CostAndCoolRow> rows;
  for (std::int64_t lv = 0; lv <= kTopLevel; ++lv) {
    CostAndCoolRow r;
    const double l = static_cast<double>(lv);
    if (lv < 12) {
      const Given& g = given[lv];
      r.cost = g.cost, r.coolTime = g.cool, r.tech_cost = g.tcost, r.tech_coolTime = g.tcool;
    } else {
      // k counts levels past 11, the last listed row, so the growth continues from it without a
      // jump. Level 12 has k = 1: cost 1400, cool-down 860, tech cost 795 and tech cool-down 550.
      const double k = l - 11;
      r.cost = 1200 + 200 * k;
      r.coolTime = 680 + 180 * k;
      r.tech_cost = 715 + 80 * k;
      r.tech_coolTime = 450 + 100 * k;
    }
    // These two columns follow a formula at every level, the listed ones included. Level 10 gives
    // 240 * 11 = 2640 income and 500000 + 5000 * 100 = 1000000 storage.
    r.mainbuild_gold = 240 * (l + 1);
    r.gold_limit = 500000 + 5000 * l * l;
    rows.push_back(r);
  }
  return rows;
}

}  // namespace

const MainCoefficientRow* MainCoefficient(std::int64_t building) {
  static const std::map<std::int64_t, MainCoefficientRow> rows = {
      {13000, {"洞天福地", 1, 1}}, {13001, {"玄术楼", 1.2, 1.5}}, {13002, {"仓库", 0.8, 1}},
      {13003, {"妖仙阁", 1.5, 6}}, {13004, {"精炼炉", 1, 1}},
  };
  auto it = rows.find(building);
  return it == rows.end() ? nullptr : &it->second;
}

const CostAndCoolRow* MyCityCostAndCool(std::int64_t level) {
  static const std::vector<CostAndCoolRow> rows = make_rows();
  // Checked before the cast, since a negative level would turn into a huge index. Level 100 is the
  // last row; 101 gives nullptr.
  if (level < 0 || level >= static_cast<std::int64_t>(rows.size())) return nullptr;
  return &rows[static_cast<std::size_t>(level)];
}

const TechCoefficientRow* TechCoefficient(std::int64_t techId) {
  // Life grows fastest, speed slowest; the partner techs cost a quarter more than the rest.
  static const std::map<std::int64_t, TechCoefficientRow> rows = {
      {46000, {"聚灵术", 60, 1, 1, {1, 1, 1}}},       {46001, {"伙伴攻击", 6, 1.25, 1, {1, 1, 2}}},
      {46002, {"伙伴物防", 4, 1.25, 1, {1, 1, 3}}},   {46003, {"伙伴法攻", 6, 1.25, 1, {1, 2, 1}}},
      {46004, {"伙伴法防", 4, 1.25, 1, {1, 2, 2}}},   {46005, {"伙伴生命", 30, 1.25, 1, {1, 2, 3}}},
      {46006, {"伙伴速度", 1, 1.25, 1.5, {2, 1, 1}}}, {46007, {"物攻", 2, 1, 1, {2, 1, 2}}},
      {46008, {"物防", 2, 1, 1, {2, 1, 3}}},          {46009, {"法攻", 2, 1, 1, {2, 2, 1}}},
      {46010, {"法防", 2, 1, 1, {2, 2, 2}}},          {46011, {"生命", 2, 1, 1, {2, 2, 3}}},
      {46012, {"速度", 2, 1, 1.5, {3, 1, 1}}},
  };
  auto it = rows.find(techId);
  return it == rows.end() ? nullptr : &it->second;
}

std::optional<double> TechCoefficient_att2(std::int64_t techId) {
  const TechCoefficientRow* r = TechCoefficient(techId);
  if (!r) return std::nullopt;
  return r->att2;
}

double MyCityTechProductivity(std::int64_t level) {
  // Linear and independent of the level rows: level 1 gives 60, level 3 gives 180 and level 0
  // gives 0.
  return 60 + static_cast<double>(level - 1) * 60;
}

double MyCityStoveProductivity(std::int64_t level) {
  return 100 + static_cast<double>(level - 1) * 100;
}

double MyCityWareHouseCopacity(std::int64_t level) {
  const CostAndCoolRow* r = MyCityCostAndCool(level);
  return r ? r->gold_limit : 0;
}

double QMGetBuildingRiseStone(std::int64_t building, std::int64_t level) {
  const CostAndCoolRow* r = MyCityCostAndCool(level);
  const MainCoefficientRow* f = MainCoefficient(building);
  // Building 13003 at level 5 costs 500 * 1.5 = 750. The level is the one being left, not the one
  // reached.
  return r && f ? r->cost * f->cost : 0;
}

double building_cool_time(std::int64_t building, std::int64_t level) {
  const CostAndCoolRow* r = MyCityCostAndCool(level);
  const MainCoefficientRow* f = MainCoefficient(building);
  return r && f ? r->coolTime * f->coolTime : 0;
}

std::int64_t tech_rise_cost(std::int64_t techId, std::int64_t level) {
  const CostAndCoolRow* r = MyCityCostAndCool(level);
  const TechCoefficientRow* t = TechCoefficient(techId);
  // Rounded down after the factor is applied: tech 46001 at level 6 costs 335 * 1.25 = 418.75, so
  // 418.
  return r && t ? static_cast<std::int64_t>(std::floor(r->tech_cost * t->cost)) : 0;
}

double tech_cool_time(std::int64_t techId, std::int64_t level) {
  const CostAndCoolRow* r = MyCityCostAndCool(level);
  const TechCoefficientRow* t = TechCoefficient(techId);
  return r && t ? r->tech_coolTime * t->coolTime : 0;
}

double main_income(std::int64_t mainLevel, std::int64_t goldTechLevel) {
  const CostAndCoolRow* r = MyCityCostAndCool(mainLevel);
  // A main level without a row loses just its own share; the tech's part is still added. Main
  // level 10 with tech level 3 gives 2640 + 180 = 2820.
  return (r ? r->mainbuild_gold : 0) + MyCityTechProductivity(goldTechLevel);
}

std::string QMGetTimeText(std::int64_t seconds) {
  // Negative time, as from a countdown already past its end, shows as 00:00:00.
  if (seconds < 0) seconds = 0;
  char buf[48];
  // Hours are not wrapped into days, so 90000 seconds reads 25:00:00, while 3725 reads 01:02:05.
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}

}  // namespace qm
