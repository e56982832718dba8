/*
 * Keeps the player's task lists in step with the server's task messages. A status message updates
 * the row already listed for a task or adds one, a finish message passes the task to the story
 * manager, and a successful claim or give-up reply takes the row away. A listed task is held
 * twice, as an entry of st.taskTable and as a row in the main, branch, daily or reward table, so
 * adding and removing must touch both. Rows of the first three are found by taskId, reward rows by
 * memId. QMSetTaskUIInfo is called once both places agree.
 */
#include "host/ops_quests.h"
#include "hud/guide_targets.h"
#include "quests/quests.h"
#include "quests/reward_data.h"
#include "runtime/logic.h"

namespace qm {

using namespace quests;

namespace {

// Both ends count as valid: 0 and 1000000 pass, -1 and 1000001 do not. A status whose reached
// count fails the test changes no list, so a row at 2 stays at 2 after a message with -5.
constexpr std::int64_t kMaxCount = 1000000;

bool count_in_range(std::int64_t n) {
  return n >= 0 && n <= kMaxCount;
}

// Every what of text replaced by with.
std::string replace_all(std::string text, std::string_view what, const std::string& with) {
  // The search goes on behind the inserted text, so a replacement that itself contains the pattern
  // is not replaced again. The pattern must not be empty, since an empty one is found at every
  // position and the loop would not end.
  std::size_t at = 0;
  while ((at = text.find(what, at)) != std::string::npos) {
    text.replace(at, what.size(), with);
    at += with.size();
  }
  return text;
}

}  // namespace

// ---- Status 10026 ---------------------------------------------------------------------------

void Quests::UpdateTaskStatusEx(int, Message& m) {
  const std::int64_t taskId = m.i("taskId");
  const std::int64_t memId = m.i("memId");
  const std::int64_t stat = m.i("taskStat");
  const std::int64_t reached = m.i("taskTgtCntCalc");
  // Runs before the filters below, because a closed main task must still become the current task
  // although it gets no row.
  if (is_main(taskId)) QMSetCurTask(taskId, stat);
  if (stat == CONST_STAT_CLOSED || stat == kStatNone || taskId == -1) return;
  if (!count_in_range(reached)) {
    L.debug("task " + std::to_string(taskId) + ": count reached " + std::to_string(reached) +
            " out of range, ignored");
    return;
  }

  if (memId == kMemIdMainBranch || memId == kMemIdDaily) {
    const TaskRow* row = task_gettable(taskId);
    if (!row) return;
    const std::int64_t needed = row->targetCount;
    // The entry in taskTable is brought up to date first; the loop below the row lookup then
    // changes the matching list row to the same count.
    for (auto& [pos, e] : st.taskTable) {
      if (e.taskId == taskId) {
        e.nowNum = reached;
        break;
      }
    }
    TaskListRow* listed = nullptr;
    if (st.fontMainTable && st.fontMainTable->taskId == taskId) {
      listed = &*st.fontMainTable;
    } else if (auto p = getTableByTaskId(taskId, &st.fontBranchTable)) {
      listed = &st.fontBranchTable[*p];
    } else if (auto q = getTableByTaskId(taskId, &st.fontDailyTable)) {
      listed = &st.fontDailyTable[*q];
    }
    // A task that is already listed only gets new numbers. Returning here keeps the start words,
    // the acceptance story and the guide call from running again with each progress message.
    if (listed) {
      listed->state = reached;
      listed->target = needed;
      neighbours.QMAddTaskDeque(taskId, listed->memId, reached, needed);
      return;
    }
    L.host.quests.CQMGetStartWord(std::to_string(L.g.globalCharId), static_cast<int>(taskId));
    // A task that arrives already finished, as after a new login, is listed without its acceptance
    // story.
    if (stat != CONST_STAT_FINISHED) {
      neighbours.QMStoryManagerAcceptTask(taskId);
      if (!row->enterPersonCityWords.empty()) {
        neighbours.QMPushEnterCaveSessionDeque(taskId, row->enterPersonCityWords);
      }
    }
    if (row->startWords.empty()) L.guide.QMGuideSetStatusWithQuest(taskId, 0);
    MsgOnTaskExNode(m, *row);
    return;
  }

  // A reward task, matched by its instance id.
  if (memId <= 0) return;
  // Several instances may share a taskId, so only memId tells them apart. A needed count out of
  // range leaves the old target in place.
  for (auto& [pos, r] : st.fontRewardsTable) {
    if (r.memId == memId) {
      const std::int64_t needed = m.i("taskRandTgtCnt");
      r.state = reached;
      if (count_in_range(needed)) r.target = needed;
      neighbours.QMAddTaskDeque(taskId, memId, reached, r.target);
      if (neighbours._isRewardTaskUIOpen()) neighbours._setTaskProgress(memId, reached, r.target);
      return;
    }
  }
  // Other states, such as a reward task that can still be received, add no row.
  if (stat == CONST_STAT_NOT_FINISHED || stat == CONST_STAT_FINISHED) {
    QMRecvRewardTask(m);
    L.guide.QMGuideSetStatusWithQuest(taskId, 0);
  }
}

// Adds a task that is not listed yet; UpdateTaskStatusEx has ruled out a duplicate. A main task
// overwrites the single main row, while the taskTable entry of the earlier one stays until its
// claim. Branch and daily rows go in under a rising index, so map order is order of arrival.
void Quests::MsgOnTaskExNode(const Message& m, const TaskRow& row) {
  const std::int64_t taskId = m.i("taskId");
  TaskListRow r;
  r.taskId = taskId;
  r.protId = m.id();
  r.memId = m.i("memId");
  r.state = m.i("taskTgtCntCalc");
  r.target = row.targetCount;
  r.taskStat = m.i("taskStat");
  if (is_main(taskId)) {
    st.fontMainTable = r;
  } else if (is_branch(taskId)) {
    st.fontBranchTable[st.fontBranchTableIndex++] = r;
  } else {
    st.fontDailyTable[st.fontDailyTableIndex++] = r;
  }
  st.taskTable[st.taskIndex++] = TaskTableEntry{r.protId, taskId, r.memId, r.state, r.target};
  neighbours.QMAddTaskDeque(taskId, r.memId, r.state, r.target);
  // The NPC mark is set only while the talk is outstanding: 0 of 1 sets it, 1 of 1 does not.
  if (row.taskType == 1 && r.state < r.target) {
    if (auto npc = QMGetTargetByTaskId(taskId)) neighbours.QMNpcInsertTaskNpc(taskId, *npc);
  }
  QMSetTaskUIInfo();
  QMSetCurTaskPage(taskId, r.memId);
}

std::string Quests::QMTransIDToMonster(const std::string& text, std::int64_t target,
                                       std::int64_t taskId) const {
  if (QMTaskExGetRewardTaskType(taskId) != CONST_TASK_TYPE_KILL_MONSTER) return text;
  return replace_all(text, "<target>", QMTaskExGetMonsterNameById(target));
}

void Quests::QMRecvRewardTask(const Message& m) {
  const std::int64_t taskId = m.i("taskId");
  auto info = neighbours.reward_task_row(taskId);
  const std::int64_t needed = m.i("taskRandTgtCnt");
  const std::int64_t monster = m.i("taskRandTgt");
  TaskListRow r;
  r.memId = m.i("memId");
  r.taskId = taskId;
  r.protId = m.id();
  r.state = m.i("taskTgtCntCalc");
  r.target = count_in_range(needed) ? needed : 0;
  if (info) {
    r.name = info->name;
    // desc keeps its count placeholder for the window to fill with current progress, while
    // targetDesc gets the needed count now. With target 24999 and count 5, "击败[n]只<target>"
    // becomes "击败[n]只24999" and "击败5只24999".
    r.desc = QMTransIDToMonster(info->desc, monster, taskId);
    r.targetDesc =
        QMTransIDToMonster(replace_count(info->desc, std::to_string(r.target)), monster, taskId);
  }
  r.taskColor = m.i("taskColor");
  st.fontRewardsTable[st.fontRewardsTableIndex++] = r;
  st.taskTable[st.taskIndex++] = TaskTableEntry{r.protId, taskId, r.memId, r.state, r.target};
  neighbours.QMAddTaskDeque(taskId, r.memId, r.state, r.target);
  QMSetTaskUIInfo();
}

// ---- Finished 10024 -------------------------------------------------------------------------

void Quests::MsgOnTaskExFinish(int, Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t taskId = m.i("taskId");
  const TaskRow* row = task_gettable(taskId);
  // The rows stay untouched by a finish; they go when the claim reply arrives.
  if (!row) return;
  if (row->taskType == 1) {
    if (auto npc = QMGetTargetByTaskId(taskId)) {
      neighbours.taskTip(taskId, *npc);
      // The tip is shown wherever the player is, but the mark and dialog flag are cleared only if
      // the NPC has a figure in the current scene.
      if (auto figure = neighbours._get_scene_npc(*npc)) {
        neighbours.QMNPCSetIshaveDialog(*figure, false);
        neighbours.QMNpcDeleteTaskNpc(*npc);
        neighbours.QMSceneMonsterControlShow(taskId);
      }
    }
  }
  L.host.quests.CQMSetFinishTask();
  FinishRecord copy{taskId, is_daily(taskId) ? kMemIdDaily : kMemIdMainBranch, std::nullopt};
  // The story manager leads on to the reward window, so a daily task finished while the task
  // window is open skips it and queues none.
  if (!(is_daily(taskId) && QMIsShowTaskWindow())) {
    neighbours.QMStoryManagerFinishTask(taskId, copy);
  }
  L.guide.QMGuideSetStatusWithQuest(taskId, 1);
}

// ---- Claim reply 10021 ----------------------------------------------------------------------

void Quests::MsgOnCommitSuccessTaskEx(int, Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t result = m.i("result");
  // Only a successful claim removes the task. On any other result the lists stay as they were and
  // the player sees a text, so the claim can be tried again.
  if (result == kResultOk) {
    RecTaskFinishedEx(m);
    st.taskShowTaskId.reset();
    return;
  }
  const char* text = result == 1   ? "没有该任务"
                     : result == 2 ? "任务状态错误"
                     : result == 3 ? "已经有悬赏任务在"
                                   : "error";
  L.ui.QMMsgTextCreateWithString(text);
}

void Quests::remove_task_everywhere(std::int64_t taskId) {
  std::erase_if(st.taskTable, [&](const auto& kv) { return kv.second.taskId == taskId; });
}

void Quests::RecTaskFinishedEx(const Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t taskId = m.i("taskId");
  const std::int64_t memId = m.i("memId");
  remove_task_everywhere(taskId);
  // The main row may already belong to a newer task, so it is cleared only if the ids match.
  if (st.fontMainTable && st.fontMainTable->taskId == taskId) st.fontMainTable.reset();
  if (auto p = getTableByTaskId(taskId, &st.fontBranchTable)) {
    st.fontBranchTable.erase(*p);
  } else if (auto q = getTableByTaskId(taskId, &st.fontDailyTable)) {
    st.fontDailyTable.erase(*q);
  } else {
    // A claimed main task also gets here, with memId -1, and matches nothing because status
    // messages list reward rows only with a memId above 0.
    for (auto it = st.fontRewardsTable.begin(); it != st.fontRewardsTable.end(); ++it) {
      if (it->second.memId == memId) {
        st.fontRewardsTable.erase(it);
        if (neighbours._isRewardTaskUIOpen()) neighbours._changeTaskState(memId);
        break;
      }
    }
  }
  neighbours.QMAddDelTaskDeque(taskId);
  st.taskButtonId.reset();
  QMSetTaskUIInfo();
}

// ---- Give-up reply 10022 --------------------------------------------------------------------

void Quests::MsgOnGiveupTask(int, Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t taskId = m.i("taskId");
  if (!is_reward(taskId) || m.i("result") != kResultOk) return;
  const std::int64_t memId = m.i("memId");
  auto it = std::find_if(st.fontRewardsTable.begin(), st.fontRewardsTable.end(),
                         [&](const auto& kv) { return kv.second.memId == memId; });
  if (it != st.fontRewardsTable.end()) {
    const TaskListRow gone = it->second;
    // Sprite ids in the row are those TaskWindow::draw_row stored there, and they are deleted only
    // while the window is open.
    if (st.winShow) {
      if (gone.titleId) L.host.CQMDelSprite(*gone.titleId);
      if (gone.fontId) L.host.CQMDelSprite(*gone.fontId);
      for (auto& [pos, r] : st.fontRewardsTable) {
        if (pos != it->first && r.height < gone.height) {
          neighbours.setFontTableY(r, r.height + 15);
        }
      }
      if (gone.buttonId) L.host.CQMDelSprite(*gone.buttonId);
    }
    // The row must be gone before the tab and list calls below, so that they work from the
    // shortened table.
    st.fontRewardsTable.erase(it);
    if (st.winShow) {
      neighbours.QMSetTaskButtonPos();
      neighbours.QMShowMainTable();
    }
  }
  std::erase_if(st.taskTable, [&](const auto& kv) { return kv.second.memId == memId; });
  neighbours.QMAddDelTaskDeque(taskId);
  if (neighbours._isRewardTaskUIOpen()) {
    neighbours._addTaskCount();
    neighbours._setTaskCountString();
    neighbours.QMSetRefreshButtonVis();
  }
  QMSetTaskUIInfo();
}

}  // namespace qm
