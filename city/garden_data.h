// The garden's static data (data_garden) and its messages: the garden levels with their
// experience and open plots, the farm levels, the tree's constants, the plots, the seeds of the
// seed shop, and the shop's four lists by seed kind.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace qm {

class Net;

namespace prot_garden {
inline constexpr int LoadFace_C2S = 5800;
inline constexpr int LoadFace_S2C = 5801;
inline constexpr int ClickTree_C2S = 5802;
inline constexpr int ClickTree_S2C = 5803;
inline constexpr int ClickDrug_C2S = 5804;
inline constexpr int ClickDrug_S2C = 5805;
inline constexpr int QuickenDrug_C2S = 5806;
inline constexpr int QuickenDrug_S2C = 5807;
inline constexpr int UprootDrug_C2S = 5808;
inline constexpr int UprootDrug_S2C = 5809;
inline constexpr int GetBag_C2S = 5810;
inline constexpr int GetBag_S2C = 5811;
inline constexpr int Plant_C2S = 5812;
inline constexpr int Plant_S2C = 5813;
inline constexpr int BuyDrug_C2S = 5814;
inline constexpr int BuyDrug_S2C = 5815;
inline constexpr int GetFriendList_C2S = 5816;
inline constexpr int GetFriendList_S2C = 5817;
inline constexpr int ListUpdate_C2S = 5818;
inline constexpr int ListUpdate_S2C = 5819;
inline constexpr int UpdateFarm_C2S = 5820;
inline constexpr int UpdateFarm_S2C = 5821;
}  // namespace prot_garden

struct GardenLevelRow {
  std::int64_t exp = 0;
  int farm_num = 0;
};
struct GardenFarmRow {
  std::int64_t cost = 0;
  int farm_lv = 0;
  double output_inc = 0, time_dec = 0;
};
struct GardenTreeRow {
  int chargeSelfMaxCount = 0, chargeCount = 0, chargeAllFriendMaxCount = 0;
  std::int64_t chargeSelfTimeInterval = 0, ChargeTime = 0;
  int FarmMaxLV = 0;
  std::int64_t quickenNeedStone = 0, chargeGetStone = 0, gainTreeGetCrystal = 0;
};
struct GardenPlotRow {
  // steal: the share of a ripe herb's produce, in per cent, that one theft takes.
  std::int64_t gain_count = 0, steal = 0;
};
struct GardenSeedRow {
  std::int64_t destid = 0;
  int title = 0;  // seed kind 1-4
  int limit = 0;  // garden level from which it can be bought
  int sequence = 0;
  std::int64_t price = 0, gain_time = 0, gain_count = 0;
  int farm_level = 0;
  std::int64_t circle_gain_count = 0;
};
// A seed of the shop list: a copy of its row, and whether the garden level allows buying it.
struct GardenShopSeed : GardenSeedRow {
  int canBuy = 0;
};

inline constexpr int kGardenTopLevel = 51;
inline constexpr int kFarmTopLevel = 20;

struct DataGarden {
  std::vector<GardenLevelRow> garden;  // levels 1-51 at index level - 1
  std::vector<GardenFarmRow> farm;     // levels 1-20 at index level - 1
  GardenTreeRow tree;
  std::vector<GardenPlotRow> resland;  // plots 1.. at index plot - 1
  std::vector<GardenSeedRow> shop;

  const GardenLevelRow* level(std::int64_t lv) const;
  const GardenFarmRow* farm_row(std::int64_t lv) const;
  const GardenPlotRow* plot(std::int64_t idx) const;
  static const DataGarden& standard();
};

// The four shop lists of seed kinds 1-4 for a garden level: buyable seeds first, then by
// sequence.
std::array<std::vector<GardenShopSeed>, 4> getStaticGardenDataShopList(const DataGarden& data,
                                                                       std::int64_t gardenLevel);

// Declares the garden's messages 5800-5821 in the catalogue.
void declare_garden_messages(Net& net);

}  // namespace qm
