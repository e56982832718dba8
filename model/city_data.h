// The personal city's static data and arithmetic (MyCityDB, MyCityConfig, MyCityConstant): the
// building and tech ids, the level rows every cost, cool-down, income and storage limit comes
// from, the buildings' and techs' factors, the income formulas, and the city's message ids and
// result codes. The server computes the same figures and decides; the logic computes them to
// show them and to refuse a rise it would refuse. The partners read it too (the partner room is
// building 13003, and techs raise the partners' attributes), so it sits below the subsystems.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qm {

namespace MyCityBuildingType {
inline constexpr int Main = 13000;
inline constexpr int BookRoom = 13001;
inline constexpr int WareHouse = 13002;
inline constexpr int Freind = 13003;  // the partner room
inline constexpr int Stove = 13004;
inline constexpr int SubBookRoom = 5;
inline constexpr int Garden = 13005;
}  // namespace MyCityBuildingType

namespace MyCityTechType {
inline constexpr int Gold = 46000;
}  // namespace MyCityTechType

namespace Prot_MyCity_Id {
inline constexpr int CS_UpGrade = 1200;
inline constexpr int SC_OnUpGrade = 1201;
inline constexpr int CS_Test = 1202;
inline constexpr int SC_Loaded = 1203;
inline constexpr int CS_Collect = 1204;
inline constexpr int SC_OnCollect = 1205;
inline constexpr int CS_GetCollectInfo = 1206;
inline constexpr int SC_GetCollectInfo = 1207;
inline constexpr int SC_OpenList = 1208;
inline constexpr int SC_Open = 1209;
inline constexpr int CS_ChangeStatus = 1210;
inline constexpr int SC_ChangeStatus = 1211;
inline constexpr int CS_CancelCoolTime = 1212;
inline constexpr int SC_CancelCoolTime = 1213;
inline constexpr int CS_BuildOpenNotice = 1214;
inline constexpr int SC_BuildOpenNotice = 1215;
inline constexpr int SC_OpenNotice = 1216;
}  // namespace Prot_MyCity_Id

// The city's result codes the client itself names.
namespace city_codes {
inline constexpr std::int64_t NotCool = 1200003;
inline constexpr std::int64_t NotEnoughGold = 1200004;
inline constexpr std::int64_t ExceedPlayerLevel = 1200005;
inline constexpr std::int64_t ExceedBookRoomLevel = 1200008;
inline constexpr std::int64_t ExceedBuildLevel = 1200014;
inline constexpr std::int64_t LevelError = 1200015;
inline constexpr std::int64_t DeductDiamondFailed = 1200017;
inline constexpr std::int64_t DeductKnowledgeFailed = 1200018;
inline constexpr std::int64_t WareHouseFull = 1200001;
inline constexpr std::int64_t TypeNoExist = 1200002;
}  // namespace city_codes

// The first and last tech of the tech tower.
inline constexpr int kFirstTech = 46000;
inline constexpr int kLastTech = 46012;
inline constexpr int kTechCount = kLastTech - kFirstTech + 1;
// The collect window, in seconds.
inline constexpr std::int64_t kCollectWindow = 28800;

struct MainCoefficientRow {
  std::string name;
  double cost = 1, coolTime = 1;  // the building's factors on the level columns
};
// One level row: the columns of the step from that level to the next.
struct CostAndCoolRow {
  double cost = 0, coolTime = 0;
  double tech_cost = 0, tech_coolTime = 0;
  double mainbuild_gold = 0, gold_limit = 0;
};
struct TechCoefficientRow {
  std::string name;
  double att2 = 0;                // bonus per tech level
  double cost = 1, coolTime = 1;  // factors on tech_cost and tech_coolTime
  std::array<int, 3> pos{};       // page, row and column in the tech tower's list
};

// Rows 13000-13004; nullptr for another id.
const MainCoefficientRow* MainCoefficient(std::int64_t building);
// Levels from 0 to kTopLevel; nullptr beyond the table.
inline constexpr std::int64_t kTopLevel = 100;
const CostAndCoolRow* MyCityCostAndCool(std::int64_t level);
// Rows 46000-46012; nullptr for another id.
const TechCoefficientRow* TechCoefficient(std::int64_t techId);
// The attribute gain per tech level; none for an id outside the tech tower.
std::optional<double> TechCoefficient_att2(std::int64_t techId);

// The formulas. A level without a row gives 0.
double MyCityTechProductivity(std::int64_t level);   // spirit stones an hour of tech 46000
double MyCityStoveProductivity(std::int64_t level);  // the stove's spirit stones an hour
double MyCityWareHouseCopacity(std::int64_t level);  // gold_limit of that row
// Rise cost of building b at level L (not rounded), and the cool-down a rise from L starts.
double QMGetBuildingRiseStone(std::int64_t building, std::int64_t level);
double building_cool_time(std::int64_t building, std::int64_t level);
// Insight cost (rounded down) and cool-down of a tech's rise from level L.
std::int64_t tech_rise_cost(std::int64_t techId, std::int64_t level);
double tech_cool_time(std::int64_t techId, std::int64_t level);
// The main building's hourly income at its level with tech 46000 at its own.
double main_income(std::int64_t mainLevel, std::int64_t goldTechLevel);

// The clock text of seconds left: hours:minutes:seconds, each at least two digits.
std::string QMGetTimeText(std::int64_t seconds);

}  // namespace qm
