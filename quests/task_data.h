// The task model the quest features share: the id blocks that give a task its kind, the
// static task rows (main and branch, daily, the daily reward base), the task conventions and
// the small accessors over them. Static and constant; the task lists live in task_lists.h.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm::quests {

enum class TaskKind { none, main, branch, daily, reward };

// The kind of a task id by its block, both bounds included; none outside every block.
constexpr TaskKind task_kind(std::int64_t id) {
  if (id >= 1001 && id <= 1999) return TaskKind::main;
  if ((id >= 2001 && id <= 2999) || (id >= 5001 && id <= 5999)) return TaskKind::branch;
  if (id >= 3001 && id <= 3999) return TaskKind::daily;
  if (id >= 4001 && id <= 4999) return TaskKind::reward;
  return TaskKind::none;
}
constexpr bool is_main(std::int64_t id) {
  return task_kind(id) == TaskKind::main;
}
constexpr bool is_branch(std::int64_t id) {
  return task_kind(id) == TaskKind::branch;
}
constexpr bool is_daily(std::int64_t id) {
  return task_kind(id) == TaskKind::daily;
}
constexpr bool is_reward(std::int64_t id) {
  return task_kind(id) == TaskKind::reward;
}

// The tag shown before a task's name, before localisation (context "任务"); "" for none.
std::string_view kind_tag(TaskKind kind);

// Instance ids of the kinds the server does not number itself.
inline constexpr std::int64_t kMemIdMainBranch = -1;
inline constexpr std::int64_t kMemIdDaily = -2;

// Task states as the server reports them.
inline constexpr int CONST_STAT_CAN_RECEIVE = 0;
inline constexpr int CONST_STAT_NOT_FINISHED = 1;
inline constexpr int CONST_STAT_FINISHED = 10;
inline constexpr int CONST_STAT_CLOSED = 40;
inline constexpr int kStatNone = -1;

// Task conventions.
inline constexpr int CATALOG_MAIN_TASK = 1;
inline constexpr int CATALOG_REWARD_TASK = 11;
inline constexpr int CONST_TASK_TYPE_KILL_MONSTER = 4;
inline constexpr int CNT_NORMB_REFRESH_TIME = 2;
inline constexpr int CNT_RMB_REFRESH_TIME = 20;
inline constexpr int RET_ERROR = -1;
inline constexpr int RET_SUCCESSED = 0;
inline constexpr int ERROR_NO_THIS_TASK = 1;
inline constexpr int ERROR_TASK_STAT_WRONG = 2;
inline constexpr int ERROR_HAD_REWARDTASK = 3;
inline constexpr int ERROR_NO_REFRESH_CHANCE = 10;
inline constexpr int ERROR_NO_RMB_REFRESH_CHANCE = 11;
inline constexpr int ERROR_DONT_REFRESH = 12;
inline constexpr int CONF_REWARDTASK_REFRESH_NEED_SECOND = 1800;
struct ClockTime {
  int hour, min, sec;
};
inline constexpr ClockTime CONF_REWARDTASK_WORLD_REFRESH_TIME{17, 0, 0};
inline constexpr std::string_view NEW_CHARACTER_DEFAULT_LAST_REFRESH_TIME = "1999-09-09|09:09:09";
inline constexpr std::string_view NEW_CHARACTER_DEFAULT_TASK_STRING = "1001_0,1";
inline constexpr std::string_view NEW_CHARACTER_DEFAULT_RTASK_STRING =
    "4001_0_1_1,0|4001_0_1_1,0|4001_0_1_1,0|4001_0_1_1,0|4001_0_1_1,0";

// One reward item entry: the item id and the count are read; the other two are carried.
struct RewardItem {
  std::int64_t id;
  std::int64_t second;
  std::int64_t count;
  std::int64_t fourth;
};

// A list of plot ids bound to a key (a dungeon scene, a monster group): {key, plot, plot, ...}.
using BoundWords = std::vector<std::vector<std::int64_t>>;

// A static task row. Main and branch rows fill every column; daily rows fill name, desc (their
// target text), taskType, target, targetCount and the three rates. A column that holds "" in
// the table is an empty optional, list or text here.
struct TaskRow {
  int id;
  std::string name;
  std::string desc;
  int taskCatalog = 0;
  int taskType = 0;
  std::vector<std::int64_t> target;  // one id, or three of which the class (1-3) picks one
  int targetCount = 0;
  int minLevel = 1, maxLevel = 999;
  std::optional<int> preTaskId;
  std::vector<int> branchTasks;
  std::string targetDesc;
  std::optional<std::int64_t> rewardExp, rewardGold, rewardsoul, rewardknowledge;
  std::vector<RewardItem> rewardItems0, rewardItems1, rewardItems2, rewardItems3;
  std::string startWords, endWords, enterPersonCityWords;
  BoundWords enterCopyWords, leaveCopyWords, startBattleWords, endBattleWords;
  // Daily rows: the factors of the daily reward base.
  double exp_rate = 0, money_rate = 0, ghost_rate = 0;
};

// TaskDBEx, the older task table the legacy pushes read: the first target's count is all the
// handlers use of a row beside its story text.
struct LegacyTaskRow {
  int id;
  const char* name;
  const char* desc;
  int taskType;
  const char* targetType;
  std::int64_t targetId;
  std::int64_t count;
};
std::span<const LegacyTaskRow> TaskDBEx_rows();

// The daily reward base of one character level.
struct DailyReward {
  std::int64_t exp, money, ghost;
};

// data_task.data_task: main and branch rows by id.
const TaskRow* data_task_row(std::int64_t taskId);
std::span<const TaskRow> data_task_rows();
// data_task.data_everydaytask: daily rows by id.
const TaskRow* data_everydaytask_row(std::int64_t taskId);
std::span<const TaskRow> data_everydaytask_rows();
// data_task.data_everydayreward: by character level; none for a level without a row.
std::optional<DailyReward> data_everydayreward(std::int64_t level);

// The static row of a main, branch or daily id; none for every other id (reward tasks too).
const TaskRow* task_gettable(std::int64_t taskId);

// What the quest core reads of a reward task row and of the reward level table; the reward
// board's data fills the slots that give them (Quests::reward_task_row, reward_level).
struct RewardTaskInfo {
  std::string name;
  std::string desc;
  int taskType = 0;
  std::vector<std::int64_t> target;
  std::string targetDesc;
  std::string desc2;  // the introduction the task window's pane shows; "[n]" the target count
};
struct RewardLevelInfo {
  std::int64_t reward_exp = 0, reward_gold = 0;
};

}  // namespace qm::quests
