// Reward strings and what they name: the parsers of the reward string ("code,count" and
// "-17,id,count" entries between bars) and of the id-count list (";" between "id,count"), the
// merge that sums a list per id in ascending id order, the sweep total handed to the host, and
// the names and icons of item ids and currency codes. Pure functions over the static tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/util.h"  // split_pieces, which the reward parsers' callers use too

namespace qm {

class Core;

inline constexpr std::int64_t kRewardItemCode = -17;

// An entry of a reward list: an item id, or a currency's reward type code, and the amount.
struct RewardEntry {
  std::int64_t id = 0;
  std::int64_t count = 0;
  bool operator==(const RewardEntry&) const = default;
};
using RewardList = std::vector<RewardEntry>;

// A reward string: "|" between entries; a currency's count is its second field. Entries that
// are not numbers (the "empty" of a reply's default) are skipped.
RewardList QMChestGetRewardTableByStringList(std::string_view list);
// An id-count list: ";" between "id,count" entries.
RewardList QMGetRewardTableByStringList(std::string_view list);
// One entry per id with the summed count, ids ascending; the input stays as it is.
RewardList QMRewardTableMergeElements(const RewardList& rewardTable);
bool QMTowerSortCmp(const RewardEntry& t1, const RewardEntry& t2);
// The sweep total for the host: "code,0,count|" for a currency, "-17,id,count|" for an item.
std::string sweep_total_string(const RewardList& merged);

// An entry of a card reward or of the unearned rewards of a dungeon result: the fields as the
// result reads them, a currency's count being its last field.
struct CardReward {
  std::int64_t code = 0;
  std::int64_t id = 0;  // 0 for a currency
  std::int64_t count = 0;
};
std::optional<CardReward> card_reward_of(std::string_view entry);

// Names and icons.
// A currency's name passes through the context "公用storeUi".
std::string QMTowerStroeGetItemName(const Core& L, std::int64_t itemId);
std::string QMTowerStroeGetItemIcon(std::int64_t itemId, bool bBigIcon);
std::string_view GetPicFromType(std::int64_t type);
// Each currency that has a big picture, with its name as the table holds it (before the
// localisation a screen's text passes through).
std::vector<std::pair<std::string, std::string>> currency_pictures();
// Name and icon path of an item, equipment or dungeon id; two empty texts for anything else.
std::pair<std::string, std::string> GetNamePicFromId(std::int64_t id);
// The shared text shown after a successful store purchase.
inline constexpr const char* kTowerBuyWords0 = "购买成功！";

}  // namespace qm
