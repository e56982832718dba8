/*
 * Applies the legacy task pushes to the task lists and to taskTable. Registration ties each
 * message id to a thin wrapper that passes the message to the method doing the work. List pushes
 * add rows, progress pushes update the counts and queue a notice, a passed commit removes the
 * task, and a status push rewrites its shown line. A small table supplies counts and story text
 * for the ids it knows, and input that fails a check is skipped.
 */
#include <sstream>

#include "host/ops_quests.h"
#include "quests/quests.h"
#include "runtime/logic.h"

namespace qm {

using namespace quests;

namespace {

using LegacyRow = LegacyTaskRow;

// The taskType numbers here are not those of TaskRow: 1002 is 1 here and 4 there, and targetType
// names the kind of target. The counts agree with targetCount in the main table and should be
// changed together with it.
constexpr LegacyRow kTaskDBEx[] = {
    {1001, "初入江湖", "池边的女子似乎有话要对你说。", 1, "TTalk", 20001, 1},
    {1002, "山贼作乱", "山贼头目在池边作乱，去教训他们。", 1, "TKillMonster", 24001, 2},
    {1003, "深入山寨", "山寨深处还有更多的山贼。", 1, "TKillMonster", 24002, 2},
    {2001, "吕洞宾的嘱托", "城中的吕洞宾有事相托。", 2, "TTalk", 20003, 1},
    {2002, "采集草药", "池中女子的姐姐染了寒毒，需要草药。", 2, "TCollect", 30001, 3},
};

}  // namespace

std::span<const LegacyTaskRow> quests::TaskDBEx_rows() {
  return kTaskDBEx;
}

namespace {

// A plain scan, so the order of the table does not matter. Most task ids have no entry, and
// callers have to handle null.
const LegacyRow* legacy_row(std::int64_t id) {
  for (const LegacyRow& r : kTaskDBEx) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

// The ids of a legacy list push: whole numbers joined by ",", "|", ";" or blanks.
std::vector<std::int64_t> list_ids(const std::string& text) {
  std::vector<std::int64_t> out;
  std::string cur;
  auto flush = [&] {
    if (cur.empty()) return;
    std::int64_t v = 0;
    // Nine digits at most keep the value below 1000000000, so the sum cannot overflow. A piece
    // that is longer or holds anything but digits is dropped whole: "1001,x2|2001" gives 1001 and
    // 2001.
    bool ok = cur.size() <= 9;
    for (char c : cur) ok = ok && c >= '0' && c <= '9';
    if (ok) {
      for (char c : cur) v = v * 10 + (c - '0');
      out.push_back(v);
    }
    cur.clear();
  };
  for (char c : text) {
    // An underscore splits too, so "1001_0,1" gives 1001, 0 and 1. The caller then drops 0 and 1,
    // as they lie in no id block.
    if (c == ',' || c == '|' || c == ';' || c == ' ' || c == '_') {
      flush();
    } else {
      cur.push_back(c);
    }
  }
  // The last piece has no separator after it and would be lost without this call.
  flush();
  return out;
}

}  // namespace

// Empty for an id outside the table, which tells UpdateTaskStatus to keep the target the server
// sent.
std::optional<std::int64_t> Quests::legacy_target_count(std::int64_t taskId) {
  const LegacyRow* r = legacy_row(taskId);
  if (!r) return std::nullopt;
  return r->count;
}

void Quests::InsertTaskFontToTable(int protId, std::int64_t taskId, TaskListRow& row) {
  const TaskRow* data = task_gettable(taskId);
  row.taskId = taskId;
  row.protId = protId;
  row.state = 0;
  // Reward tasks have no static row, so their target starts at 0. The same number goes into the
  // table entry below, so row and entry start in step.
  row.target = data ? data->targetCount : 0;
  st.taskTable[st.taskIndex++] = TaskTableEntry{protId, taskId, -1, 0, row.target};
}

// The list pushes add one row per task id they carry that no list holds yet.
void Quests::add_listed_rows(const Message& m, std::map<int, TaskListRow>& list, int& index) {
  for (std::int64_t id : list_ids(m.s("taskIds"))) {
    if (task_kind(id) == TaskKind::none || getTaskTableByTaskId(id)) continue;
    TaskListRow row;
    // Fills the row before it is stored, because the list keeps a copy.
    InsertTaskFontToTable(m.id(), id, row);
    list[index++] = row;
  }
  QMSetTaskUIInfo();
}

// The three list handlers differ only in the list and its running index. The index is passed by
// reference and only goes up here, so each new row gets a position of its own.
void Quests::HandlerBranchTask(const Message& m) {
  add_listed_rows(m, st.fontBranchTable, st.fontBranchTableIndex);
}
void Quests::HandlerRewardsTasks(const Message& m) {
  add_listed_rows(m, st.fontRewardsTable, st.fontRewardsTableIndex);
}
void Quests::HandlerDailyTasks(const Message& m) {
  add_listed_rows(m, st.fontDailyTable, st.fontDailyTableIndex);
}

void Quests::MsgOnBranchTask(int, Message& m) {
  HandlerBranchTask(m);
}
void Quests::MsgOnRewardsTasks(int, Message& m) {
  HandlerRewardsTasks(m);
}
void Quests::MsgOnDailyTasks(int, Message& m) {
  HandlerDailyTasks(m);
}
void Quests::MsgOnMainTask(int, Message& m) {
  // The answer to a task request is only logged; no list changes here.
  L.debug("task request answered: task " + std::to_string(m.i("taskId")) + ", error " +
          std::to_string(m.i("errorCode")));
}
void Quests::MsgUpdateTaskStatus(int, Message& m) {
  UpdateTaskStatus(m);
}
void Quests::MsgOnCommitSuccessTask(int, Message& m) {
  HandlerCommitSuccessTask(m);
}
void Quests::MsgFinishedTask(int, Message& m) {
  HandlerFinishedTask(m);
}

void Quests::register_legacy_handlers() {
  namespace P = Prot_Task_Id;
  auto reg = [this](int id, void (Quests::*fn)(int, Message&)) {
    // The stored handler keeps this, so the object has to outlive its registrations.
    L.net.QMProtRegHandler(id, [this, fn](int fd, Message& m) { (this->*fn)(fd, m); });
  };
  reg(P::Branch, &Quests::MsgOnBranchTask);
  reg(P::OnRequestRewardList, &Quests::MsgOnRewardsTasks);
  reg(P::OnRequestDailyList, &Quests::MsgOnDailyTasks);
  reg(P::OnRequest, &Quests::MsgOnMainTask);
  reg(P::UpdateTargetStatus, &Quests::MsgUpdateTaskStatus);
  reg(P::SC_OnCommit, &Quests::MsgOnCommitSuccessTask);
  // The names cross easily: SC_UpdateStatus leads to the finished-line handler, while
  // UpdateTargetStatus above carries the progress numbers.
  reg(P::SC_UpdateStatus, &Quests::MsgFinishedTask);
}

// The list row a legacy push speaks of: the main row first, then the other lists.
TaskListRow* Quests::listed_row(std::int64_t taskId) {
  if (st.fontMainTable && st.fontMainTable->taskId == taskId) return &*st.fontMainTable;
  for (auto* list : {&st.fontBranchTable, &st.fontDailyTable, &st.fontRewardsTable}) {
    if (auto p = getTableByTaskId(taskId, list)) return &(*list)[*p];
  }
  return nullptr;
}

void Quests::UpdateTaskStatus(const Message& m) {
  const std::int64_t taskId = m.i("taskId");
  // The progress arrives as a serialized table. Both numbers have to be present before any state
  // is touched.
  Value t = unserialize(Value(m.s("targetStatus")));
  if (!t.is_table()) return;
  const Value* state = t.table()->find(Key{std::string("state")});
  const Value* target = t.table()->find(Key{std::string("target")});
  if (!state || !target || !state->is_number() || !target->is_number()) return;
  const std::int64_t reached = state->as_int();
  std::int64_t needed = target->as_int();
  if (reached < 0 || reached > 1000000 || needed < 0 || needed > 1000000) {
    L.debug("legacy task progress out of range, ignored");
    return;
  }
  // The count from the table beats the pushed one: for 1002 the target is 2 even if the push says
  // 5.
  if (auto count = legacy_target_count(taskId)) needed = *count;
  for (auto& [pos, e] : st.taskTable) {
    if (e.taskId == taskId) {
      e.nowNum = reached;
      break;
    }
  }
  // Reaching or passing the target counts as finished, so a target of 0 is met at once. This and
  // the notice at the end happen even when no list holds the task.
  if (needed <= reached) L.host.quests.CQMSetFinishTask();
  TaskListRow* row = listed_row(taskId);
  if (row) {
    row->state = reached;
    row->target = needed;
  }
  neighbours.QMAddTaskDeque(taskId, -1, reached, needed);
}

void Quests::HandlerCommitSuccessTask(const Message& m) {
  if (m.i("isPass") != 1) {
    L.debug("task commit refused: task " + std::to_string(m.i("taskId")));
    return;
  }
  L.debug("task committed: " + m.s("reward"));
  RecTaskFinished(m.i("taskId"));
}

void Quests::RecTaskFinished(std::int64_t taskId) {
  remove_task_everywhere(taskId);
  // Holds a copy of the row, because the sprite ids are still needed after the row has left its
  // list.
  std::optional<TaskListRow> gone;
  if (st.fontMainTable && st.fontMainTable->taskId == taskId) {
    gone = st.fontMainTable;
    st.fontMainTable.reset();
  }
  for (auto* list : {&st.fontBranchTable, &st.fontDailyTable, &st.fontRewardsTable}) {
    // One row at most is removed: a match in the main row or an earlier list ends the search.
    if (gone) break;
    if (auto p = getTableByTaskId(taskId, list)) {
      gone = (*list)[*p];
      list->erase(*p);
      break;
    }
  }
  if (gone) {
    for (const auto& id : {gone->titleId, gone->fontId, gone->buttonId}) {
      if (id) L.host.CQMDelSprite(*id);
    }
  }
  // From here on everything runs even if no row was found, so the selection is cleared, the task
  // view hidden and the list redrawn in any case.
  neighbours.QMAddDelTaskDeque(taskId);
  st.taskButtonId.reset();
  st.taskShowTaskId.reset();
  neighbours.QMHideTaskView();
  QMSetTaskUIInfo();
}

void Quests::HandlerFinishedTask(const Message& m) {
  const std::int64_t taskId = m.i("taskId");
  const LegacyRow* legacy = legacy_row(taskId);
  if (!legacy) return;
  const std::int64_t c = legacy->count;
  const bool done = m.i("status") == 2;
  std::ostringstream line;
  // The line knows only two states, none or all: task 1002 ends in (2/2) when done and in (0/2)
  // otherwise. Progress in between is not shown here.
  line << legacy->desc << "(" << (done ? c : 0) << "/" << c << ")";
  TaskListRow* row = listed_row(taskId);
  // The text is changed only while the window is up and a list holds the task; the stored state
  // and target stay as they are.
  if (!row || !st.winShow) return;
  neighbours.testModify(*row, line.str(), done);
}

}  // namespace qm
