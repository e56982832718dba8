// The city's tables the partners read (MyCityDB): the buildings with the partner room's
// factors, the cost and cooldown of each building level, the attribute gain of each tech, and
// the city's message ids.
#pragma once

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
}  // namespace MyCityBuildingType

namespace Prot_MyCity_Id {
inline constexpr int CS_UpGrade = 1200;
inline constexpr int SC_OnUpGrade = 1201;
inline constexpr int SC_Loaded = 1203;
inline constexpr int CS_CancelCoolTime = 1212;
inline constexpr int SC_CancelCoolTime = 1213;
inline constexpr int CS_BuildOpenNotice = 1214;
}  // namespace Prot_MyCity_Id

// The first and last tech of the tech tower.
inline constexpr int kFirstTech = 46000;
inline constexpr int kLastTech = 46012;

struct MainCoefficientRow {
  std::string name;
  double cost = 1, coolTime = 1;  // the building's factors on the level columns
};
struct CostAndCoolRow {
  double cost = 0, coolTime = 0;  // the columns of the step to the next level
};

// Rows 13000-13004; nullptr for another id.
const MainCoefficientRow* MainCoefficient(std::int64_t building);
// Levels from 0; nullptr beyond the table.
const CostAndCoolRow* MyCityCostAndCool(std::int64_t level);
// The attribute gain per tech level; none for an id outside the tech tower.
std::optional<double> TechCoefficient_att2(std::int64_t techId);

}  // namespace qm
