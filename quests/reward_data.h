// Reward tasks: the static table of the tasks the board offers, what a task colour means, the
// rewards and texts the board computes for display, its prices, and the VIP privileges it reads.
// The server rolls the tasks, colours and counts and pays the rewards; these only show them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "model/vip_table.h"
#include "quests/task_data.h"

namespace qm {

struct BattleTables;

// One row of RewardTaskDB (ids 4001-4999).
struct RewardTaskRow {
  int taskType = 0;  // 4: kill monsters, the target a monster
  int levelLimit = 0;
  std::string name;
  std::string desc;   // completion condition; "[n]" the count, "<target>" the monster
  std::string desc2;  // introduction; "[n]" the target count
  int target = 0;
  int targetCountMin = 1;
  int targetCountMax = 1;
};

// Base rewards of one reward task at a character level.
struct RewardLevelRow {
  std::int64_t reward_exp = 0;
  std::int64_t reward_gold = 0;
};

struct DataRewardTask {
  std::map<int, RewardTaskRow> RewardTaskDB;
  std::map<int, RewardLevelRow> reward_level;
  std::map<int, int> reward_color;  // the server's colour weights; the client never reads them
  const RewardTaskRow* row(std::int64_t taskId) const;
  static const DataRewardTask& standard();
};

using quests::CONST_TASK_TYPE_KILL_MONSTER;

// What a task colour 1 (white) to 5 (orange) looks like and weighs.
struct TaskColourLook {
  int colour;
  int nameColour;    // the name label's colour
  const char* flag;  // the slot's flag picture
  int factor;        // the reward factor
};
// Null for a colour outside 1 to 5.
const TaskColourLook* reward_task_colour(std::int64_t colour);
// The name label colour of a colour; white outside 1 to 5.
int reward_task_name_colour(std::int64_t colour);

// Prices fixed in the client.
inline constexpr int kRewardRefreshPrice = 10;  // diamonds of a paid refresh
inline int QMAddRewardsCost() {
  return 10;
}

// Rewards and texts.
std::int64_t QMTaskExCalcRewardTaskExp(const DataRewardTask& d, std::int64_t level,
                                       std::int64_t colour);
std::int64_t QMTaskExCalcRewardTaskGold(const DataRewardTask& d, std::int64_t level,
                                        std::int64_t colour);
std::optional<int> QMTaskExGetRewardTaskType(const DataRewardTask& d, std::int64_t taskId);
// The monster's name, or its id as text when the monster table has no row.
std::string QMTaskExGetMonsterNameById(const BattleTables& t, std::int64_t monsterId);
// text with every "[n]" replaced by with; the appending form writes into a text that keeps its
// capacity, for what is made again on every progress.
std::string replace_count(std::string_view text, std::string_view with);
void append_count_replaced(std::string& out, std::string_view text, std::string_view with);
// The introduction (desc2 with the target count) and the condition (desc with "(done/target)").
std::string reward_task_intro(const RewardTaskRow& row, std::int64_t target);
std::string reward_task_condition(const RewardTaskRow& row, std::int64_t done, std::int64_t target);

// VIP getters over a VIP table and the character's VIP level.
const VipRow* QMGetVipTableByVipLevel(const DataVip& v, std::int64_t vipLevel);
int QMGetClearRewardTaskMinVipLv(const DataVip& v);
int QMGetFreeFinishedVipLowLV(const DataVip& v);
int QMOneKeyOrangeVip(const DataVip& v);
int QMOneKeyOrangeCost(const DataVip& v, std::int64_t vipLevel);
int QMGetRewardsAddMaxCounts(const DataVip& v, std::int64_t vipLevel);
std::string QMGetAddRewardsTip(const DataVip& v, std::int64_t vipLevel);

}  // namespace qm
