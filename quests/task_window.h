// The task window: a full window on the interface layer with three tabs (story, daily,
// reward), each a scroll list of task rows, the description pane of the selected task on the
// right and a find-road button. The host builds the tab buttons and the pane; the window
// builds the frame, the lists and the rows. The lists and the selection outlive the window.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "quests/task_lists.h"
#include "quests/task_window_core.h"

namespace qm {

class Logic;
struct TaskScreens;

// A row the window drew, with its view fields.
struct DrawnTaskRow {
  TaskRowView row;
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
  void QMSetTaskButtonPos();
  void setFontTableY(DrawnTaskRow& row, double dy);
  // The same for the drawn row of that button (the quest core moves its rows by their button).
  void setFontTableY(int buttonId, double dy);

  int QMGetStoryCount() const;
  int QMGetDailyCount() const;
  int QMGetRewardCount() const;
  int QMGetTaskCount() const;

  std::optional<int> taskSelectedBtnId;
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
  void draw_row(std::vector<DrawnTaskRow>& list, int content, const TaskRowView& row, double o);
  void show_tab(int tab);
  void select(const DrawnTaskRow& row);
  void QMShowTaskOneTable();
  void delete_rows();
  // Forgets drawn rows whose task left its list while the window was open.
  void prune_gone();
  // The selection and the shown tab live in the quest core's state.
  quests::QuestState& st() const;
  // The quest core's row a drawn row shows; none when it left its list.
  quests::TaskListRow* core_row(const TaskRowView& row) const;
  std::string row_title(const TaskRowView& row) const;
  std::string row_condition(const TaskRowView& row) const;
  std::int64_t needed(const TaskRowView& row) const;
  Logic& L;
  TaskScreens& S;
};

}  // namespace qm
