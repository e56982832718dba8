// The per-character quest state: the player's current tasks by kind, the task-complete queue
// and the selection the task window opens on. A character entering the game starts from a
// fresh record (Quests::on_game_entered), so no task, badge or claim of another character stays.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "scene/finish_record.h"

namespace qm::quests {

// One listed task of any kind, by insertion number.
struct TaskTableEntry {
  int protId = 0;
  std::int64_t taskId = -1;
  std::int64_t memId = -1;
  std::int64_t nowNum = 0;  // count reached
  std::int64_t target = 0;  // count needed
};

// A task list row. Reward rows fill the texts, rewards and colour too; the task window adds
// its view fields when it draws the row.
struct TaskListRow {
  std::int64_t taskId = -1;
  int protId = 0;
  std::int64_t memId = -1;
  std::int64_t state = 0;   // count reached
  std::int64_t target = 0;  // count needed
  std::int64_t taskStat = -1;
  // Reward rows.
  std::string name, desc, targetDesc;
  std::int64_t rewardGold = 0, rewardExp = 0, taskColor = -1;
  // View fields of the task window.
  std::optional<int> titleId, fontId, buttonId;
  double x = 0, y = 0, width = 0, height = 0;
};

struct QueuedFinish {
  FinishRecord record;
  std::function<void()> callBack;  // called when its window closes; may be empty
  std::optional<int> closekey;     // its pop-up queue entry
};

struct CurTask {
  std::optional<std::int64_t> id;
  std::int64_t res = -1;
};

inline constexpr std::int64_t kNoCurTask = 9888888;

struct QuestState {
  std::map<int, TaskTableEntry> taskTable;
  int taskIndex = 1;
  std::optional<TaskListRow> fontMainTable;  // none: the empty record
  std::map<int, TaskListRow> fontBranchTable;
  int fontBranchTableIndex = 1;
  std::map<int, TaskListRow> fontDailyTable;
  int fontDailyTableIndex = 1;
  std::map<int, TaskListRow> fontRewardsTable;
  int fontRewardsTableIndex = 1;

  CurTask curTask;
  // The task selected in the task window, also the target of find-road.
  std::optional<std::int64_t> taskShowTaskId, taskMemId;
  std::optional<int> taskShowProtId;
  int taskTableId = 1;  // 1 story, 2 daily, 3 reward
  std::optional<int> taskButtonId;
  bool winShow = false;
  bool taskFindRoading = false;
  // The task whose find-road waits for the next scene, when a find-road asked to leave for it
  // (the resume goes on with it rather than with the window's selection).
  std::optional<std::int64_t> taskFindRoadingTask;

  // The task-complete queue: positions from 1; the index is the shown one.
  std::map<int, QueuedFinish> taskProtDeque;
  int taskProtDequeLen = 0;
  int taskProtDequeIndex = 1;
  std::optional<int> taskFinishedWinObjectId;
  std::optional<int> taskFinishedAcceptButton;  // the guide's target on the window
  std::optional<QueuedFinish> curTaskProt;
  std::optional<int> taskFinishedMaskId;
};

}  // namespace qm::quests
