// The task window: a full window on the interface layer with three tabs (story, daily,
// reward), each a scroll list of task rows, the description pane of the selected task on the
// right and a find-road button. The host builds the tab buttons and the pane; the window
// builds the frame, the lists and the rows. The lists and the selection outlive the window.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "quests/task_window_core.h"

namespace qm {

class Logic;
struct TaskScreens;

// A row the window drew, with its view fields.
struct DrawnTaskRow {
  TaskListRow row;
  int titleId = 0, fontId = 0, buttonId = 0;
  double x = 0, y = 0, width = 0, height = 0;
  double gap = 0;
};

class TaskWindow {
 public:
  TaskWindow(Logic& logic, TaskScreens& screens) : L(logic), S(screens) {}
  void init();

  void MsgOnClickChangeTaskStatus();
  void QMShowMainTable();
  void QMShowDailyTable();
  void QMShowRewardsTable();
  void MsgClickTaskTableOthers();
  void MsgCloseTaskView();
  void QMHideTaskView();
  void MsgClickTaksTableEx(int buttonId);
  void QMSetTaskUIInfo();
  void QMSetCurTaskPage(std::int64_t taskId, std::int64_t memId);
  void QMSetTaskButtonPos();
  void setFontTableY(DrawnTaskRow& row, double dy);
  bool QMIsShowTaskWindow() const { return winShow; }
  // The window's part of a reward task given up (reply 10022 with result 0), called before the
  // core removes the row: its labels and button go, the reward rows above it move down to close
  // the gap, the tabs are placed again and the story tab is shown.
  void on_reward_given_up(std::int64_t memId);
  // The selected row's button is forgotten (after a claim or a give-up).
  void forget_row_button() { taskButtonId.reset(); }
  void clear_selection() { taskShowTaskId.reset(); }

  int QMGetStoryCount() const;
  int QMGetDailyCount() const;
  int QMGetRewardCount() const;
  int QMGetTaskCount() const;

  // The selection (also the target of a resumed find-road).
  std::optional<std::int64_t> taskShowTaskId;
  std::int64_t taskMemId = -1;
  int taskShowProtId = 0;
  int taskTableId = 1;
  std::optional<int> taskButtonId;
  std::optional<int> taskSelectedBtnId;
  bool winShow = false;
  double taskDailyHeight = 0;

  // Window objects; none while closed.
  std::optional<int> taskFrame, taskView, taskDescViewId;
  std::optional<int> storyScrollId, dailyScrollId, rewardsScrollId, activeScrollId;
  std::optional<int> taskStorySprite, taskDailySprite, taskRewardsSprite, taskActiveSprite;
  std::optional<int> taskStoryButtonId, taskDailyButtonId, taskRewardsButtonId;
  std::optional<int> storyBadge, dailyBadge, rewardsBadge;
  std::optional<int> findRoadButton, findRoadGlow;

  // The rows drawn in each list, in drawing order.
  std::vector<DrawnTaskRow> storyRows, dailyRows, rewardRows;

 private:
  void build_frame();
  void draw_lists();
  void draw_row(std::vector<DrawnTaskRow>& list, int content, const TaskListRow& row, double o);
  void show_tab(int tab);
  void select(const DrawnTaskRow& row);
  void QMShowTaskOneTable();
  void delete_rows();
  std::string row_title(const TaskListRow& row) const;
  std::string row_condition(const TaskListRow& row) const;
  std::int64_t needed(const TaskListRow& row) const;
  Logic& L;
  TaskScreens& S;
};

}  // namespace qm
