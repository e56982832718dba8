// What the quest screens (tracker, find-road, task window and its pane) read of the quest core:
// the static rows and the task lists as plain views, the text marks, targets and rewards. Each
// is a slot with a harmless default (no task, no row, the text unchanged) that the quest
// screens fill from the quest core in their init(); tests fill them with small tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/slot.h"

namespace qm {

// Task kinds by id block, bounds included.
namespace task_ids {
inline bool is_main(std::int64_t id) {
  return id >= 1001 && id <= 1999;
}
inline bool is_branch(std::int64_t id) {
  return (id >= 2001 && id <= 2999) || (id >= 5001 && id <= 5999);
}
inline bool is_daily(std::int64_t id) {
  return id >= 3001 && id <= 3999;
}
inline bool is_reward(std::int64_t id) {
  return id >= 4001 && id <= 4999;
}
inline bool is_story(std::int64_t id) {
  return is_main(id) || is_branch(id);
}
inline bool is_task(std::int64_t id) {
  return is_story(id) || is_daily(id) || is_reward(id);
}
}  // namespace task_ids

// One static row as the screens read it: a main or branch row, a daily row, or a reward task
// row (the kind follows the id).
struct TaskStaticView {
  std::string name;
  std::string desc;        // story text; the condition text of a daily or reward row
  std::string desc2;       // reward rows: the introduction
  std::string targetDesc;  // main and branch rows: the target text with its marks
  std::int64_t targetCount = 0;
  int taskType = 0;
  bool leadsOn = false;  // main and branch rows: branchTasks neither "" nor absent
  int minLevel = 0;
  bool startWordsEmpty = true;
  std::int64_t rewardGold = 0, rewardExp = 0;
};

// One task list row (main, branch, daily or reward list).
struct TaskRowView {
  std::int64_t taskId = -1;
  std::int64_t memId = -1;
  int protId = 0;
  std::int64_t state = 0;   // count reached
  std::int64_t target = 0;  // count needed
  std::string name, desc;   // reward rows
  int taskColor = 0;        // reward rows
};

// A reward row's texts and counts read where the list keeps them, valid until the list next
// changes: a tracker row that follows progress reads them without copying.
struct TaskRowRef {
  std::string_view name, desc;
  std::int64_t state = 0, target = 0;
};

struct TaskRewardItem {
  std::int64_t itemId = 0;
  std::int64_t count = 0;
};

struct TaskCoreView {
  Slot<std::optional<TaskStaticView>(std::int64_t taskId)> task_static{"task_static"};
  // The main row; none when there is no main task.
  Slot<std::optional<TaskRowView>()> main_row{"fontMainTable"};
  // The branch, daily and reward rows, each list in insertion order.
  Slot<std::vector<TaskRowView>()> branch_rows{"fontBranchTable"};
  Slot<std::vector<TaskRowView>()> daily_rows{"fontDailyTable"};
  Slot<std::vector<TaskRowView>()> reward_rows{"fontRewardsTable"};
  // The reward row of (taskId, memId) in place; none when it is not listed.
  Slot<std::optional<TaskRowRef>(std::int64_t taskId, std::int64_t memId)> reward_row{
      "fontRewardsTable row"};
  // The (taskId, memId) of every taskTable entry in key order.
  Slot<std::vector<std::pair<std::int64_t, std::int64_t>>()> task_table{"taskTable"};
  // The id marks of a text replaced by names; default: the text unchanged.
  Slot<std::string(const std::string& text)> QMAnalysisStr{"QMAnalysisStr",
                                                           [](const std::string& t) { return t; }};
  Slot<std::optional<std::int64_t>(std::int64_t taskId)> QMGetTargetByTaskId{"QMGetTargetByTaskId"};
  // The task the window opens on: (taskId, memId).
  Slot<std::optional<std::pair<std::int64_t, std::int64_t>>()> QMGetDefaultTaskId{
      "QMGetDefaultTaskId"};
  Slot<void(bool flag)> QMSetTaskIsFindRoading{"QMSetTaskIsFindRoading"};
  // The task a find-road that asked to leave goes on with once the next scene stands.
  Slot<void(std::int64_t taskId)> resume_find_road_for{"resume_find_road_for"};
  Slot<bool()> QMGetTaskIsFindRoading{"QMGetTaskIsFindRoading"};
  Slot<std::vector<TaskRewardItem>(std::int64_t taskId, int classId)> QMGetTaskRewards{
      "QMGetTaskRewards"};
  // A reward task's (money, experience) at a level and colour.
  Slot<std::pair<std::int64_t, std::int64_t>(int level, int colour)> reward_task_gold_exp{
      "QMTaskExCalcRewardTaskGold"};
  // A daily task's (experience, money).
  Slot<std::pair<std::int64_t, std::int64_t>(std::int64_t taskId)> daily_exp_gold{
      "QMGetTaskRewardsBytaskId"};
};

// Small text helpers of the quest screens.
namespace task_text {
// (the part before the first "{", the part after the first "}" behind it); none without both.
std::optional<std::pair<std::string, std::string>> split_state(const std::string& text);
// "%d/%d".
std::string count_pair(std::int64_t reached, std::int64_t needed);
// The condition of a target text: marks replaced, then "(reached/needed)" (or the bare needed
// count when reached is none) where the count mark stood; without a mark the text as it is.
std::string condition(const TaskCoreView& core, const std::string& targetText,
                      std::optional<std::int64_t> reached, std::int64_t needed);
}  // namespace task_text

}  // namespace qm
