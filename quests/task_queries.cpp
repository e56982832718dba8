
/*
 * Answers look-ups over the listed tasks and the static task rows, and starts the actions that
 * depend on them: reporting an NPC talk, opening a plot and resuming a find-road.
 * QMGetTargetByTaskId links the two sides, as both NPC methods compare its result with the NPC at
 * hand. Task texts hold ids in angle brackets; QMAnalysisStr turns them into names, while
 * QMGetTargetByTaskId searches them for a monster. Where a value differs by class, both choose by
 * the player's class, counted from 1.
 */
#include "model/destiny_table.h"
#include "model/dungeon_table.h"
#include "quests/quests.h"
#include "runtime/logic.h"
#include "runtime/util.h"
#include "ui/res_conf.h"

namespace qm {

using namespace quests;

namespace {

// Empty pieces are kept and the result has at least one: "a__b" split on '_' gives "a", "" and
// "b", and an empty text gives one empty piece. QMAnalysisStr relies on this when it takes the
// front piece.
std::vector<std::string> split_on(const std::string& text, char sep) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == sep) {
      out.emplace_back();
    } else {
      out.back().push_back(c);
    }
  }
  return out;
}

template <class Row>
std::optional<std::string> name_of(const Row* row) {
  if (!row) return std::nullopt;
  return row->name;
}

// The name of an id by its range; none for an id of no named range or without a row.
std::optional<std::string> mark_name(std::int64_t id) {
  if (id >= 20001 && id <= 21999) return name_of(resourceConf_npc(id));
  if (id >= 22000 && id <= 23999) return name_of(resourceConf_monster_group(id));
  if (id >= 24000 && id <= 25999) return name_of(resourceConf_monster(id));
  if (id >= 12000 && id <= 12999) {
    auto look = drfb::dungeon_look(id);
    if (!look) return std::nullopt;
    return std::string(look->name);
  }
  if (id >= 30000 && id <= 32999) return name_of(resourceConf_item(id));
  if (id >= 34000 && id <= 35999) return name_of(resourceConf_gem(id));
  if (id >= 36000 && id <= 37999) return name_of(resourceConf_destiny(id));
  if (id >= 38000 && id <= 39999) return name_of(resourceConf_equip(id));
  if (id >= 40000 && id <= 40999) return name_of(resourceConf_fabao(id));
  if (id >= 13000 && id <= 13004) return name_of(resourceConf_buliding(id));
  return std::nullopt;
}

}  // namespace

// Gives the row's key in the list, not its rank; keys can have gaps once rows are removed. The
// lowest key wins if a task is listed twice.
std::optional<int> Quests::getTableByTaskId(std::int64_t taskId,
                                            const std::map<int, TaskListRow>* list) const {
  if (!list) return std::nullopt;
  for (const auto& [pos, row] : *list) {
    if (row.taskId == taskId) return pos;
  }
  return std::nullopt;
}

// The pointer leads into st.taskTable, so it must not be kept past the removal of that entry. Null
// means the task is not listed.
const TaskTableEntry* Quests::getTaskTableByTaskId(std::int64_t taskId) const {
  for (const auto& [pos, e] : st.taskTable) {
    if (e.taskId == taskId) return &e;
  }
  return nullptr;
}

std::optional<std::pair<std::int64_t, std::int64_t>> Quests::QMGetDefaultTaskId() const {
  if (st.fontMainTable) return std::pair{st.fontMainTable->taskId, st.fontMainTable->memId};
  // Rewards are tried before dailies, although taskTableId numbers daily 2 and reward 3. The row
  // with the lowest key in the first list that is not empty is taken.
  for (const auto* list : {&st.fontBranchTable, &st.fontRewardsTable, &st.fontDailyTable}) {
    if (!list->empty()) {
      const TaskListRow& r = list->begin()->second;
      return std::pair{r.taskId, r.memId};
    }
  }
  return std::nullopt;
}

std::optional<std::int64_t> Quests::QMTaskGetMainTaskId() const {
  if (!st.fontMainTable) return std::nullopt;
  return st.fontMainTable->taskId;
}

void Quests::QMSetCurTask(std::int64_t taskId, std::int64_t state) {
  st.curTask.id = taskId;
  st.curTask.res = state;
}

std::int64_t Quests::QMGetCurTask() {
  // Asking stores the stand-by id, so after the first call curTask.id is no longer empty; this is
  // why the method is not const.
  if (!st.curTask.id) st.curTask.id = kNoCurTask;
  return *st.curTask.id;
}

std::optional<std::int64_t> Quests::QMGetTargetByTaskId(std::int64_t taskId) const {
  // The row's columns are read where they stand: a task's target is asked for on every finish
  // and every NPC touch.
  int type = 0;
  // For a reward task this and targetDesc refer into the reward variable, which is declared out
  // here so that it outlives the branch that fills it.
  const std::vector<std::int64_t>* target = nullptr;
  std::string_view targetDesc;
  std::optional<RewardTaskInfo> reward;
  if (is_reward(taskId)) {
    reward = neighbours.reward_task_row(taskId);
    if (!reward) return std::nullopt;
    type = reward->taskType;
    target = &reward->target;
    targetDesc = reward->targetDesc;
  } else {
    const TaskRow* row = task_gettable(taskId);
    if (!row) return std::nullopt;
    type = row->taskType;
    target = &row->target;
    targetDesc = row->targetDesc;
  }
  // Type 3 takes the first mark whose number lies in 24000-25999: "<22001> <24010>" gives 24010.
  // If no mark fits, the target list below decides.
  if (type == 3) {
    std::size_t at = 0;
    while ((at = targetDesc.find('<', at)) != std::string_view::npos) {
      std::size_t close = targetDesc.find('>', at + 1);
      if (close == std::string_view::npos) break;
      auto id = whole_number(targetDesc.substr(at + 1, close - at - 1));
      if (id && *id >= 24000 && *id <= 25999) return id;
      at = close + 1;
    }
  }
  // These types have a fixed target whatever the row lists, so the checks must come before the one
  // for an empty list.
  if (type == 16) return 20008;
  if (type == 23 || type == 24 || type == 47) return 20005;
  if (type == 20 || type == 45) return 20004;
  if (target->empty()) return std::nullopt;
  // A single target holds for every class; with more, class 2 takes the second entry, and a class
  // outside the list gives none.
  if (target->size() == 1) return target->front();
  const std::int64_t cls = player_class();
  if (cls < 1 || cls > static_cast<std::int64_t>(target->size())) return std::nullopt;
  return (*target)[static_cast<std::size_t>(cls - 1)];
}

// Replaces each <...> mark with a name. For class 2, "<38001_38002>" becomes the name of equipment
// 38002; a class without a piece of its own uses the first. An unclosed mark ends the work and
// stays in the text.
std::string Quests::QMAnalysisStr(const std::string& input) const {
  std::string text = input;
  // Each round takes one ">" out of the text, so the rounds end; the bound is for names that
  // might bring one in.
  for (int round = 0; round < 1000; ++round) {
    std::size_t open = text.find('<');
    if (open == std::string::npos) break;
    std::size_t close = text.find('>', open + 1);
    if (close == std::string::npos) break;
    std::vector<std::string> pieces = split_on(text.substr(open + 1, close - open - 1), '_');
    std::string piece = pieces.front();
    if (pieces.size() > 1) {
      const std::int64_t cls = player_class();
      if (cls >= 1 && cls <= static_cast<std::int64_t>(pieces.size())) {
        piece = pieces[static_cast<std::size_t>(cls - 1)];
      }
    }
    // A piece that is no number, or whose id has no name, such as 33000, is put in as it stands,
    // without its brackets.
    std::string value = piece;
    if (auto id = whole_number(piece)) {
      if (auto name = mark_name(*id)) value = *name;
    }
    text.replace(open, close - open + 1, value);
  }
  return text;
}

// Cuts out the first braced part and returns what stands on each side: "ab{cd}ef" gives "ab" and
// "ef". Without a closed pair there is no result.
std::optional<std::pair<std::string, std::string>> Quests::QMGetState(const std::string& text) {
  std::size_t open = text.find('{');
  if (open == std::string::npos) return std::nullopt;
  std::size_t close = text.find('}', open + 1);
  if (close == std::string::npos) return std::nullopt;
  return std::pair{text.substr(0, open), text.substr(close + 1)};
}

void Quests::QMFinishNPCTalk(std::int64_t taskId, std::int64_t npcId) {
  for (const auto& [pos, e] : st.taskTable) {
    if (e.taskId != taskId) continue;
    const TaskRow* row = task_gettable(taskId);
    if (!row || row->taskType != 1) continue;
    // A task without a target compares unequal to any NPC id, so it is passed over here.
    if (QMGetTargetByTaskId(taskId) != npcId) continue;
    // One report per talk: a task listed twice must not count the talk twice.
    L.net.send(
        protNpcTaskStatusId,
        {{"charId", Value(L.g.globalCharId)}, {"npcId", Value(npcId)}, {"status", Value(1)}});
    L.host.CQMStartRequestRunning();
    return;
  }
}

std::vector<std::int64_t> Quests::QMNpcGetTaskNpc(std::int64_t npcId) const {
  std::vector<std::int64_t> out;
  for (const auto& [pos, e] : st.taskTable) {
    const TaskRow* row = task_gettable(e.taskId);
    // Tasks that have reached their count are left out, which QMFinishNPCTalk does not check.
    // Being built per entry, the list repeats a task that is listed twice.
    if (!row || row->taskType != 1 || e.nowNum >= e.target) continue;
    if (QMGetTargetByTaskId(e.taskId) == npcId) out.push_back(e.taskId);
  }
  return out;
}

// With a plot, next is handed on to the session; without one it runs at once, so the caller's flow
// goes on either way. An empty next is skipped.
void Quests::QMBattleSession(const std::string& plot, std::function<void()> next, int plotType) {
  if (!plot.empty()) {
    neighbours.openPlotSession(plot, std::move(next), plotType);
  } else if (next) {
    next();
  }
}

void Quests::QMGoingToFindRoad() {
  if (st.taskFindRoading) {
    // The flag and the task are cleared before the call, since a find-road that has to leave for
    // another scene may set them again; clearing afterwards would lose that.
    st.taskFindRoading = false;
    const std::optional<std::int64_t> task = st.taskFindRoadingTask;
    st.taskFindRoadingTask.reset();
    neighbours.QMFindRoadFunctionEx(task ? *task : st.taskShowTaskId.value_or(-1));
  } else {
    neighbours.QMHelperBackToCityDo();
  }
}

}  // namespace qm
