/*
 * Joins the quest screens to the quest core in both directions. fill_core() gives the core slots
 * lambdas that read the core's state at the moment of the call and return it as plain views, while
 * init() fills the core's neighbour hooks so that its calls reach the tracker, find-road and the
 * window. These lambdas keep references to this object and to the Logic, so both have to stay
 * where they are for as long as the slots can be called. The task_text helpers turn a target text
 * and its counts into the line a player reads.
 */
#include "quests/task_window_screens.h"

#include <cstdio>

#include "growth/growth.h"
#include "host/ops_tasks.h"
#include "quests/quests.h"
#include "runtime/logic.h"
#include "scene/scene.h"

namespace qm {

// Each default reports its own slot name. The lambdas copy notBuilt, so a temporary may be passed
// in.
TaskCitySlots::TaskCitySlots(const std::function<void(const std::string&)>& notBuilt)
    : QMPartnerRoomCreate("QMPartnerRoomCreate", [notBuilt] { notBuilt("QMPartnerRoomCreate"); }),
      OnMsgClickWaveHouse("OnMsgClickWaveHouse", [notBuilt] { notBuilt("OnMsgClickWaveHouse"); }),
      QMGardenCreate("QMGardenCreate", [notBuilt] { notBuilt("QMGardenCreate"); }) {}

// Members are built in declaration order, which puts L last: the initialisers before it must use
// the parameter logic, not L.
TaskScreens::TaskScreens(Logic& logic)
    : city([&logic](const std::string& what) {
        logic._LogInfo("【流程】", what + "：所属功能尚未构建");
      }),
      tracker(logic, *this),
      findRoad(logic, *this),
      window(logic, *this),
      pane(logic, *this),
      L(logic) {}

namespace {

// Copies the strings, so a view stays usable after the core changes or drops the row.
TaskRowView view_of(const quests::TaskListRow& r) {
  TaskRowView v;
  v.taskId = r.taskId;
  v.memId = r.memId;
  v.protId = r.protId;
  v.state = r.state;
  v.target = r.target;
  v.name = r.name;
  v.desc = r.desc;
  v.taskColor = static_cast<int>(r.taskColor);
  return v;
}

// A std::map is walked by ascending key, so the rows come out in insertion order as long as later
// rows get larger keys.
std::vector<TaskRowView> views_of(const std::map<int, quests::TaskListRow>& list) {
  std::vector<TaskRowView> out;
  out.reserve(list.size());
  for (const auto& [k, r] : list) out.push_back(view_of(r));
  return out;
}

}  // namespace

void TaskScreens::init() {
  tracker.init();
  findRoad.init();
  window.init();
  pane.init();
  fill_core();
  // What the quest core asks of the screens.
  QuestNeighbours& q = L.quests.neighbours;
  q.QMSetTaskButtonPos = [this] { window.QMSetTaskButtonPos(); };
  q.QMShowMainTable = [this] { window.QMShowMainTable(); };
  // Only a drawn row has a buttonId; the core may move its other rows without the window hearing
  // of it.
  q.setFontTableY = [this](quests::TaskListRow& row, double dy) {
    if (row.buttonId) window.setFontTableY(*row.buttonId, dy);
  };
  q.QMHideTaskView = [this] { window.QMHideTaskView(); };
  q.QMAddTaskDeque = [this](std::int64_t taskId, std::int64_t memId, std::int64_t state,
                            std::int64_t target) {
    tracker.QMAddTaskDeque(taskId, memId, state, target);
  };
  q.QMAddDelTaskDeque = [this](std::int64_t taskId) { tracker.QMAddDelTaskDeque(taskId); };
  // Progress rewrites the row's label; finishing also recolours it and switches on the commit
  // button if a description pane is open. A row without a label is skipped altogether.
  q.testModify = [this](quests::TaskListRow& row, const std::string& line, bool finished) {
    if (!row.fontId) return;
    L.host.CQMQMLabelTFFSetString(*row.fontId, line);
    if (!finished) return;
    L.host.tasks.CQMModifyLabelColor(*row.fontId, 1);
    if (window.taskDescViewId) {
      L.host.tasks.CQMSetCommitButton(*window.taskDescViewId, 1);
      L.host.tasks.CQMCommitButtonPauseAt(*window.taskDescViewId, 0);
    }
  };
  q.QMFindRoadFunctionEx = [this](std::int64_t taskId) { findRoad.QMFindRoadFunctionEx(taskId); };
  q.QMIsPersonalCity = [this] { return findRoad.QMIsPersonalCity(); };
  // The walking scene's path search and auto-walk, and its start of the early tasks' road.
  scene.startSearchRoud = [this](std::int64_t taskId) { L.scene.startSearchRoud(taskId); };
  // Plain scene is this struct's set of slots, L.scene the walking scene they forward to.
  scene.GoMaxFB = [this] { L.scene.GoMaxFB(); };
  scene.QMSceneSetAutoGuideRunBeStill = [this](bool still) {
    L.scene.QMSceneSetAutoGuideRunBeStill(still);
  };
  // This hook runs the other way: the walking scene calls find-road.
  L.scene.quests.QMAutoClickTaskMenu = [this] { findRoad.QMAutoClickTaskMenu(); };
  // The personal city's buildings a task names: the partner room is built.
  city.QMPartnerRoomCreate = [this] { L.growth.partners.QMPartnerRoomCreate(); };
}

void TaskScreens::fill_core() {
  // Capturing Q by reference binds to L.quests itself, not to this local name, so the lambdas
  // outlive the function.
  Quests& Q = L.quests;
  core.task_static = [&Q](std::int64_t id) -> std::optional<TaskStaticView> {
    TaskStaticView t;
    // Reward ids (4001 to 4999) are looked up through the neighbour hook, all others in the static
    // table. A reward view leaves targetCount, minLevel and the gold and experience at their
    // defaults; its count needed comes from the list row.
    if (quests::is_reward(id)) {
      const auto r = Q.neighbours.reward_task_row(id);
      if (!r) return std::nullopt;
      t.name = r->name;
      t.desc = r->desc;
      t.desc2 = r->desc2;
      t.targetDesc = r->targetDesc;
      t.taskType = r->taskType;
      return t;
    }
    const quests::TaskRow* row = quests::task_gettable(id);
    if (!row) return std::nullopt;
    t.name = row->name;
    t.desc = row->desc;
    t.targetDesc = row->targetDesc;
    t.targetCount = row->targetCount;
    t.taskType = row->taskType;
    t.leadsOn = !row->branchTasks.empty();
    t.minLevel = row->minLevel;
    t.startWordsEmpty = row->startWords.empty();
    // An absent reward reads as 0, so a screen can't tell it from a reward of zero.
    t.rewardGold = row->rewardGold.value_or(0);
    t.rewardExp = row->rewardExp.value_or(0);
    return t;
  };
  core.main_row = [&Q]() -> std::optional<TaskRowView> {
    if (!Q.st.fontMainTable) return std::nullopt;
    return view_of(*Q.st.fontMainTable);
  };
  core.branch_rows = [&Q] { return views_of(Q.st.fontBranchTable); };
  core.daily_rows = [&Q] { return views_of(Q.st.fontDailyTable); };
  core.reward_rows = [&Q] { return views_of(Q.st.fontRewardsTable); };
  core.reward_row = [&Q](std::int64_t taskId, std::int64_t memId) -> std::optional<TaskRowRef> {
    // The loop has to bind by reference: the result holds string_views into the row, and a copied
    // row would leave them dangling.
    for (const auto& [k, r] : Q.st.fontRewardsTable) {
      if (r.taskId == taskId && r.memId == memId)
        return TaskRowRef{r.name, r.desc, r.state, r.target};
    }
    return std::nullopt;
  };
  core.task_table = [&Q] {
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    for (const auto& [k, e] : Q.st.taskTable) out.emplace_back(e.taskId, e.memId);
    return out;
  };
  core.QMAnalysisStr = [&Q](const std::string& text) { return Q.QMAnalysisStr(text); };
  core.QMGetTargetByTaskId = [&Q](std::int64_t id) { return Q.QMGetTargetByTaskId(id); };
  core.QMGetDefaultTaskId = [&Q] { return Q.QMGetDefaultTaskId(); };
  core.QMSetTaskIsFindRoading = [&Q](bool f) { Q.QMSetTaskIsFindRoading(f); };
  core.resume_find_road_for = [&Q](std::int64_t id) { Q.st.taskFindRoadingTask = id; };
  core.QMGetTaskIsFindRoading = [&Q] { return Q.QMGetTaskIsFindRoading(); };
  core.QMGetTaskRewards = [&Q](std::int64_t id, int classId) {
    std::vector<TaskRewardItem> out;
    // Only the first half of the returned pair, the items, is passed on.
    for (const quests::RewardItem& r : Q.QMGetTaskRewards(id, classId).first) {
      out.push_back({r.id, r.count});
    }
    return out;
  };
  // Money comes first here but second in daily_exp_gold, and a swap would compile unnoticed.
  core.reward_task_gold_exp = [&Q](int level, int colour) {
    return std::pair{Q.QMTaskExCalcRewardTaskGold(level, colour),
                     Q.QMTaskExCalcRewardTaskExp(level, colour)};
  };
  core.daily_exp_gold = [&Q](std::int64_t id) {
    const auto r = Q.QMGetTaskRewardsBytaskId(id);
    // A task without reward data gives 0 and 0.
    return r ? std::pair{r->exp, r->money} : std::pair<std::int64_t, std::int64_t>{0, 0};
  };
}

std::string TaskScreens::loc(const std::string& text) const {
  return L.NSLocalizedString(text, "任务");
}

namespace task_text {

std::optional<std::pair<std::string, std::string>> split_state(const std::string& text) {
  const auto open = text.find('{');
  if (open == std::string::npos) return std::nullopt;
  // The search starts at the "{", so an earlier "}" is plain text: "a}b{n}c" splits into "a}b" and
  // "c".
  const auto close = text.find('}', open);
  if (close == std::string::npos) return std::nullopt;
  return std::pair{text.substr(0, open), text.substr(close + 1)};
}

std::string count_pair(std::int64_t reached, std::int64_t needed) {
  // Two 64-bit numbers need at most 20 characters each, which with the slash and the terminator
  // makes 42 of the 48.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lld/%lld", static_cast<long long>(reached),
                static_cast<long long>(needed));
  return buf;
}

// The id marks are replaced first, so the split works on the final text. With 1 reached of 3,
// "x{n}y" becomes "x(1/3)y"; with reached none it becomes "x3y". Only the first pair of braces is
// replaced.
std::string condition(const TaskCoreView& core, const std::string& targetText,
                      std::optional<std::int64_t> reached, std::int64_t needed) {
  const std::string text = core.QMAnalysisStr(targetText);
  const auto parts = split_state(text);
  if (!parts) return text;
  const std::string count =
      reached ? "(" + count_pair(*reached, needed) + ")" : std::to_string(needed);
  return parts->first + count + parts->second;
}

}  // namespace task_text

}  // namespace qm
