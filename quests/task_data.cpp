#include "quests/task_data.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace qm::quests {
namespace {

// A row with its id, name and description; every other column starts at its default.
TaskRow row(int id, std::string name, std::string desc) {
  TaskRow r{};
  r.id = id;
  r.name = std::move(name);
  r.desc = std::move(desc);
  return r;
}

std::vector<RewardItem> one(std::int64_t id, std::int64_t count = 1) {
  return {RewardItem{id, 2, count, 10000}};
}

// Our own content: a main chain of talk and kill tasks through the city and the first
// dungeon, two branch tasks and two daily tasks.
std::vector<TaskRow> make_main_rows() {
  std::vector<TaskRow> rows;
  {
    TaskRow r = row(1001, "初入江湖", "城门口的元芳似乎有话要对你说。");
    r.taskCatalog = CATALOG_MAIN_TASK;
    r.taskType = 1;
    r.target = {20016};
    r.targetCount = 1;
    r.branchTasks = {1002};
    r.targetDesc = "与元芳交谈{1}";
    r.endWords = "11";
    r.rewardExp = 100;
    r.rewardGold = 50;
    rows.push_back(r);
  }
  {
    TaskRow r = row(1002, "山贼作乱", "山贼在村外作乱，去教训他们。");
    r.taskCatalog = CATALOG_MAIN_TASK;
    r.taskType = 4;
    r.target = {24000};
    r.targetCount = 2;
    r.preTaskId = 1001;
    r.branchTasks = {1003};
    r.targetDesc = "击败<24000>{2}";
    r.rewardExp = 300;
    r.rewardGold = 120;
    r.rewardsoul = 10;
    r.rewardItems1 = one(38001);
    r.rewardItems2 = one(38002);
    r.rewardItems3 = one(38003);
    rows.push_back(r);
  }
  {
    TaskRow r = row(1003, "深入山寨", "山寨深处还有更多的山贼。");
    r.taskCatalog = CATALOG_MAIN_TASK;
    r.taskType = 4;
    r.target = {24002};
    r.targetCount = 2;
    r.preTaskId = 1002;
    r.branchTasks = {1004};
    r.targetDesc = "击败<24002>{2}";
    r.rewardExp = 400;
    r.rewardGold = 150;
    r.rewardsoul = 15;
    r.rewardknowledge = 5;
    r.startBattleWords = {{22001, 5001}};
    rows.push_back(r);
  }
  {
    TaskRow r = row(1004, "回报铁匠", "把山寨的消息告诉铁匠。");
    r.taskCatalog = CATALOG_MAIN_TASK;
    r.taskType = 1;
    r.target = {20001};
    r.targetCount = 1;
    r.preTaskId = 1003;
    r.targetDesc = "向<20001>回报{1}";
    r.rewardExp = 500;
    r.rewardGold = 200;
    r.rewardItems0 = one(30002, 2);
    rows.push_back(r);
  }
  {
    TaskRow r = row(2001, "守塔人的嘱托", "守塔人有事相托。");
    r.taskType = 1;
    r.target = {21999};
    r.targetCount = 1;
    r.targetDesc = "与<21999>交谈{1}";
    r.rewardExp = 80;
    r.rewardGold = 40;
    rows.push_back(r);
  }
  {
    TaskRow r = row(2002, "采集草药", "铁匠的家人染了寒毒，需要草药。");
    r.taskType = 3;
    r.target = {30001};
    r.targetCount = 3;
    r.targetDesc = "从<24000>处收集<30001>{3}";
    r.rewardExp = 120;
    r.rewardGold = 60;
    r.rewardItems0 = one(30002);
    rows.push_back(r);
  }
  return rows;
}

std::vector<TaskRow> make_daily_rows() {
  std::vector<TaskRow> rows;
  {
    TaskRow r = row(3001, "清剿山贼", "击败<24000>{3}");
    r.taskType = 4;
    r.target = {24000};
    r.targetCount = 3;
    r.targetDesc = r.desc;
    r.exp_rate = 2;
    r.money_rate = 1;
    r.ghost_rate = 1;
    rows.push_back(r);
  }
  {
    TaskRow r = row(3002, "每日问候", "与<20001>交谈{1}");
    r.taskType = 1;
    r.target = {20001};
    r.targetCount = 1;
    r.targetDesc = r.desc;
    r.exp_rate = 1;
    r.money_rate = 0.5;
    r.ghost_rate = 0;
    rows.push_back(r);
  }
  return rows;
}

const std::vector<TaskRow>& main_rows() {
  static const std::vector<TaskRow> rows = make_main_rows();
  return rows;
}
const std::vector<TaskRow>& daily_rows() {
  static const std::vector<TaskRow> rows = make_daily_rows();
  return rows;
}

const TaskRow* find_row(const std::vector<TaskRow>& rows, std::int64_t id) {
  auto it = std::lower_bound(rows.begin(), rows.end(), id,
                             [](const TaskRow& r, std::int64_t v) { return r.id < v; });
  return it != rows.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

std::string_view kind_tag(TaskKind kind) {
  switch (kind) {
    case TaskKind::main:
      return "[主]";
    case TaskKind::branch:
      return "[支]";
    case TaskKind::daily:
      return "[日常]";
    case TaskKind::reward:
      return "[悬]";
    case TaskKind::none:
      break;
  }
  return "";
}

const TaskRow* data_task_row(std::int64_t taskId) {
  return find_row(main_rows(), taskId);
}
std::span<const TaskRow> data_task_rows() {
  return main_rows();
}
const TaskRow* data_everydaytask_row(std::int64_t taskId) {
  return find_row(daily_rows(), taskId);
}
std::span<const TaskRow> data_everydaytask_rows() {
  return daily_rows();
}

std::optional<DailyReward> data_everydayreward(std::int64_t level) {
  // One row per character level 1-100, rising with the level.
  if (level < 1 || level > 100) return std::nullopt;
  return DailyReward{level * 100, level * 50, level * 10};
}

const TaskRow* task_gettable(std::int64_t taskId) {
  switch (task_kind(taskId)) {
    case TaskKind::main:
    case TaskKind::branch:
      return data_task_row(taskId);
    case TaskKind::daily:
      return data_everydaytask_row(taskId);
    default:
      return nullptr;
  }
}

}  // namespace qm::quests
