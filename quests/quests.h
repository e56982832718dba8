// Quests: the player's task lists kept in step with the server's task messages, the
// task-complete reward windows (one at a time, through the pop-up queue), the task queries and
// text marks, the NPC talk report, the legacy task messages and the table text reader.
//
// Slots it asks of others (harmless defaults): the story manager, the task NPCs and the scene's
// NPC records (the scene's; the quests fill them themselves, since the scene stands below them,
// and a test may put its own in), the guide's quest status, the city's words on entering the own
// city, the reward board's open board and its rows and levels (quests/reward_*), the task
// window's and the tracker's hooks, find-road and the assistant's jump.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/message.h"
#include "quests/task_data.h"
#include "quests/task_lists.h"
#include "quests/task_messages.h"
#include "runtime/due.h"
#include "runtime/slot.h"

namespace qm {

class Logic;

// What the quest core asks of the other subsystems.
struct QuestNeighbours {
  explicit QuestNeighbours(Logic& logic);
  // Story manager: a newly listed task's start words; a finished task's end words, after which
  // it queues the task-complete window (the default queues it at once).
  Slot<void(std::int64_t taskId)> QMStoryManagerAcceptTask{"QMStoryManagerAcceptTask"};
  Slot<void(std::int64_t taskId, const quests::FinishRecord& record)> QMStoryManagerFinishTask;
  // Task NPCs and the scene's NPC records; the figure id of an NPC standing in the scene.
  Slot<void(std::int64_t taskId, std::int64_t npcId)> QMNpcInsertTaskNpc{"QMNpcInsertTaskNpc"};
  Slot<void(std::int64_t npcId)> QMNpcDeleteTaskNpc{"QMNpcDeleteTaskNpc"};
  Slot<std::optional<int>(std::int64_t npcId)> _get_scene_npc{"_get_scene_npc"};
  Slot<void(int objectId, bool on)> QMNPCSetIshaveDialog{"QMNPCSetIshaveDialog"};
  Slot<void(std::int64_t taskId, std::int64_t npcId)> taskTip{"taskTip"};
  Slot<void(std::int64_t taskId)> QMSceneMonsterControlShow;
  // Guide and city.
  Slot<void(std::int64_t taskId, const std::string& words)> QMPushEnterCaveSessionDeque{
      "QMPushEnterCaveSessionDeque"};
  // Reward board: its open state and slots, its task rows and the reward level table.
  Slot<bool()> _isRewardTaskUIOpen{"_isRewardTaskUIOpen"};
  Slot<void(std::int64_t memId)> _changeTaskState{"_changeTaskState"};
  // A reward task's count moved: the open board shows it.
  Slot<void(std::int64_t memId, std::int64_t done, std::int64_t target)> _setTaskProgress{
      "_setTaskProgress"};
  Slot<void()> _addTaskCount{"_addTaskCount"};
  Slot<void()> _setTaskCountString{"_setTaskCountString"};
  Slot<void()> QMSetRefreshButtonVis{"QMSetRefreshButtonVis"};
  Slot<std::optional<quests::RewardTaskInfo>(std::int64_t taskId)> reward_task_row{
      "reward_task_row"};
  Slot<std::optional<quests::RewardLevelInfo>(std::int64_t level)> reward_level{"reward_level"};
  // Task window and tracker hooks.
  Slot<void()> QMSetTaskButtonPos{"QMSetTaskButtonPos"};
  Slot<void()> QMShowMainTable{"QMShowMainTable"};
  Slot<void(quests::TaskListRow& row, double dy)> setFontTableY;
  Slot<void()> QMHideTaskView{"QMHideTaskView"};
  Slot<void(std::int64_t taskId, std::int64_t memId, std::int64_t state, std::int64_t target)>
      QMAddTaskDeque{"QMAddTaskDeque"};
  Slot<void(std::int64_t taskId)> QMAddDelTaskDeque{"QMAddDelTaskDeque"};
  // The legacy status push puts a task's line into its row of the open task window (finished:
  // the finished colour and the commit button).
  Slot<void(quests::TaskListRow& row, const std::string& line, bool finished)> testModify{
      "testModify"};
  // Find-road, the own city, the assistant's pending jump, the plot player.
  Slot<void(std::int64_t taskId)> QMFindRoadFunctionEx{"QMFindRoadFunctionEx"};
  Slot<bool()> QMIsPersonalCity{"QMIsPersonalCity"};
  Slot<void()> QMHelperBackToCityDo{"QMHelperBackToCityDo"};
  // Plays the plots, then calls next; the default calls next at once.
  Slot<void(const std::string& plot, std::function<void()> next, int plotType)> openPlotSession;
};

// A value of the table text reader: nil, a number, a text or a table.
Value unserialize(const Value& text);
inline Value QMUnserialize(const Value& text) {
  return unserialize(text);
}

class Quests {
 public:
  explicit Quests(Logic& logic);
  // Runs while the logic starts: declares the legacy and current task messages in that order,
  // and registers the legacy handlers. The current handlers come from late_init().
  void init();
  // After the whole start-up list: the handlers of 10021, 10022, 10024 and 10026, so that
  // theirs are the registrations that stand.
  void late_init();
  // A character enters the game: every list, badge and queued claim of the one before goes.
  void on_game_entered();
  // The frame step: opens the first waiting task-complete window in the game scene.
  void frame_step();
  void frame_due(FrameDue& due) const;

  QuestNeighbours neighbours;
  quests::QuestState st;

  // ---- Static data accessors --------------------------------------------------------------
  std::pair<std::vector<quests::RewardItem>, int> QMGetTaskRewards(std::int64_t taskId,
                                                                   std::int64_t classId) const;
  struct Rewards3 {
    std::int64_t exp = 0, money = 0, soul = 0;
  };
  std::optional<Rewards3> QMGetTaskRewardsBytaskId(std::int64_t taskId) const;
  std::int64_t QMTaskExCalcRewardTaskExp(std::int64_t level, std::int64_t colour) const;
  std::int64_t QMTaskExCalcRewardTaskGold(std::int64_t level, std::int64_t colour) const;
  std::string QMTaskExGetMonsterNameById(std::int64_t monsterId) const;
  std::optional<int> QMTaskExGetRewardTaskType(std::int64_t taskId) const;
  // Accessors of the reward tasks that no screen reads: a blank name, the row's description,
  // one target, and no rewards of their own (the rows have none).
  std::string QMTaskExGetRewardTaskName(std::int64_t taskId) const;
  std::string QMTaskExGetRewardTaskContent(std::int64_t taskId) const;
  std::int64_t QMTaskExGetRewardTaskTgtCount(std::int64_t taskId) const;
  std::vector<quests::RewardItem> QMTaskExGetTaskRewardsTable(std::int64_t taskId) const;

  // ---- Queries ------------------------------------------------------------------------------
  std::optional<int> getTableByTaskId(std::int64_t taskId,
                                      const std::map<int, quests::TaskListRow>* list) const;
  const quests::TaskTableEntry* getTaskTableByTaskId(std::int64_t taskId) const;
  quests::TaskListRow* listed_row(std::int64_t taskId);
  std::optional<std::pair<std::int64_t, std::int64_t>> QMGetDefaultTaskId() const;
  std::optional<std::int64_t> QMTaskGetMainTaskId() const;
  const std::map<int, quests::TaskListRow>& QMGetBranchTaskTable() const {
    return st.fontBranchTable;
  }
  bool QMIsShowTaskWindow() const { return st.winShow; }
  void QMSetCurTask(std::int64_t taskId, std::int64_t state);
  std::int64_t QMGetCurTask();
  void QMSetTaskIsFindRoading(bool flag) {
    st.taskFindRoading = flag;
    if (!flag) st.taskFindRoadingTask.reset();
  }
  bool QMGetTaskIsFindRoading() const { return st.taskFindRoading; }
  std::optional<std::int64_t> QMGetTargetByTaskId(std::int64_t taskId) const;
  std::string QMAnalysisStr(const std::string& text) const;
  // The parts before the first "{" and after the "}" behind it; none without both.
  static std::optional<std::pair<std::string, std::string>> QMGetState(const std::string& text);
  void QMFinishNPCTalk(std::int64_t taskId, std::int64_t npcId);
  void QMBattleSession(const std::string& plot, std::function<void()> next, int plotType);
  void QMGoingToFindRoad();
  // The tasks whose talk target is that NPC (the scene marks them).
  std::vector<std::int64_t> QMNpcGetTaskNpc(std::int64_t npcId) const;

  // ---- Window helpers that are not screens --------------------------------------------------
  void QMSetTaskUIInfo();
  void QMSetCurTaskPage(std::int64_t taskId, std::int64_t memId);
  static int QMGetTableCount(const std::map<int, quests::TaskListRow>& list) {
    return static_cast<int>(list.size());
  }
  int QMGetStoryCount() const;
  int QMGetTaskCount() const;

  // ---- State machine ------------------------------------------------------------------------
  void UpdateTaskStatusEx(int fd, Message& m);
  void MsgOnTaskExFinish(int fd, Message& m);
  void MsgOnCommitSuccessTaskEx(int fd, Message& m);
  void MsgOnGiveupTask(int fd, Message& m);
  // Builds the two texts of a reward row.
  std::string QMTransIDToMonster(const std::string& text, std::int64_t target,
                                 std::int64_t taskId) const;

  // ---- Task-complete queue ------------------------------------------------------------------
  void QMPushTaskProtDeque(const quests::FinishRecord& record, std::function<void()> callBack);
  void QMCreateTaskFinished(const quests::QueuedFinish& entry);
  void QMAcceptRewards(int buttonId);
  void QMTaskFinishedDestuctor();
  void QMSendAcceptRewards(const quests::FinishRecord& record);
  // The height cut of a window, by kind and the player's class.
  int finished_height_cut(const quests::FinishRecord& record) const;

  // ---- Legacy handlers ----------------------------------------------------------------------
  // A legacy list push's row for one task id.
  void InsertTaskFontToTable(int protId, std::int64_t taskId, quests::TaskListRow& row);
  void UpdateTaskStatus(const Message& m);
  void HandlerCommitSuccessTask(const Message& m);
  void HandlerFinishedTask(const Message& m);
  void HandlerBranchTask(const Message& m);
  void HandlerRewardsTasks(const Message& m);
  void HandlerDailyTasks(const Message& m);
  // Removes a committed task from every list, its row's labels with it, and closes the window.
  void RecTaskFinished(std::int64_t taskId);
  // The handlers of the legacy messages 1001, 1005, 1007, 1009, 1010, 1013 and 1014.
  void MsgOnBranchTask(int fd, Message& m);
  void MsgOnMainTask(int fd, Message& m);
  void MsgOnRewardsTasks(int fd, Message& m);
  void MsgOnDailyTasks(int fd, Message& m);
  void MsgUpdateTaskStatus(int fd, Message& m);
  void MsgOnCommitSuccessTask(int fd, Message& m);
  void MsgFinishedTask(int fd, Message& m);
  // Returns the legacy row's target count; none without a row.
  static std::optional<std::int64_t> legacy_target_count(std::int64_t taskId);

 private:
  void declare_messages();
  void fill_scene_slots();
  void register_legacy_handlers();
  void MsgOnTaskExNode(const Message& m, const quests::TaskRow& row);
  void QMRecvRewardTask(const Message& m);
  void RecTaskFinishedEx(const Message& m);
  void QMPushTaskProtDequeManagered(int key, const quests::FinishRecord& record,
                                    std::function<void()> callBack);
  void remove_task_everywhere(std::int64_t taskId);
  void add_listed_rows(const Message& m, std::map<int, quests::TaskListRow>& list, int& index);
  std::int64_t player_class() const;
  std::int64_t player_level() const;
  std::string tr(const std::string& text) const;

  Logic& L;
};

}  // namespace qm
