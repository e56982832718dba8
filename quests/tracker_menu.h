// The task tracker beside the walking scene: a scroll list of the current tasks on the host's
// tracker panel, its row order, the hand button that slides it out and back, its attention
// glow and the new-player guide's lock. The host builds the panel and calls the fixed-name
// operations; the quest core reports every change and removal through QMAddTaskDeque and
// QMAddDelTaskDeque, which this tracker forwards to its rows at once.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "host/ops_core.h"

namespace qm {

class Logic;
struct TaskScreens;

// One tracker row; a smaller key is an older row.
struct TrackerRow {
  std::int64_t taskId = 0;
  std::int64_t memId = -1;
  std::int64_t state = 0;
  bool finished = false;
  std::optional<int> objectId;  // the row button, none while no panel stands
  double height = 0;            // y of the row's top edge in the list's content space
  // The row's two labels and the texts they show, so that a change of progress sets what
  // changed on the standing button instead of building the row again.
  std::optional<int> titleLabel, conditionLabel;
  std::string title, condition;
  bool drawnFinished = false;  // the finished mark the title shows
  // What a row's texts keep whatever the count: read from the task's static row (a reward row:
  // from its listed row, again when its name changes) once, when the row is first set again.
  struct Fixed {
    bool known = false, present = false, counted = false, startWordsEmpty = false;
    std::string titleHead;   // the kind's mark and the name
    std::string name;        // a reward row's name the head was made with
    std::string whole;       // the condition with its marks replaced
    std::string head, tail;  // around the count mark, when counted
    std::int64_t needed = 0;
  } fixed;
};

// The ids the host records for the main screen: the tracker panel and the hand button.
struct QMMainUiObjectRecord {
  std::optional<int> questInfoId, taskButton;
};

class TaskTracker {
 public:
  TaskTracker(Logic& logic, TaskScreens& screens) : L(logic), S(screens) {}
  void init();

  // Fixed-name operations of the host.
  int QMCreateTaskIcon();
  int QMCreateHangUpButton(double x, double y);
  void QMUpdateTaskMenu(std::int64_t taskId, std::int64_t memId, std::int64_t state,
                        std::int64_t targets);
  void QMDelTaskInMenu(std::int64_t taskId);
  void QMTaskMenuUpdate();
  // Handlers.
  void _onClickTaskHandUpButton(int buttonId);
  void _onClickTaskIcon(int buttonId);
  void QMRepeatEnd();
  void QMTaskMenuDestuctor();
  // The guide's lock.
  void QMLockTask(std::int64_t taskId);
  void QMUnlockTaskMenu();
  // The quest core's reports.
  void QMAddTaskDeque(std::int64_t taskId, std::int64_t memId, std::int64_t state,
                      std::int64_t target) {
    QMUpdateTaskMenu(taskId, memId, state, target);
  }
  void QMAddDelTaskDeque(std::int64_t taskId) { QMDelTaskInMenu(taskId); }

  // A character enters the game: the rows of the one before go, with their buttons.
  void on_game_entered();

  bool QMIsCanAcceptNextTask(std::int64_t taskId) const;
  void QMTaskRunEffect();
  // The condition text of a main or branch task with the tracker row's progress.
  std::string QMGetTaskDescEx(std::int64_t taskId, std::int64_t memId) const;
  // The same with a given progress.
  std::string story_condition(std::int64_t taskId, std::int64_t state) const;

  // State.
  std::map<int, TrackerRow> taskMenuTable;
  int taskMenuIndex = 1;
  double taskMenuHeight = 0, taskMenuDis = 0, taskMenuScrollViewMinHeight = 0,
         taskMenuScrollView = 0;
  std::optional<int> taskUISlideId;
  bool shown = true;
  int taskHand = -1;
  // Hidden for having no row left (not by the player's hand button): the next row shows it.
  bool emptied = false;
  std::optional<int> glow, ring;
  // The effects' nodes between two runs, hidden: the next run starts them again.
  std::optional<int> glow_kept, ring_kept;
  bool idle = true;
  bool locked = false;
  std::optional<int> panel, hand;
  Point menuPos;
  QMMainUiObjectRecord QMMainUiObject;

 private:
  int make_row_button(TrackerRow& row, double y);
  void draw_row_labels(int button, TrackerRow& row);
  void row_texts(const TrackerRow& row, std::string& title, std::string& condition) const;
  // Sets the standing row's labels to its progress; false when it has none to set.
  bool refresh_row(TrackerRow& row);
  void refresh_story_row(TrackerRow& row);
  void refresh_reward_row(TrackerRow& row);
  // The label is set only when the condition changed: progress that leaves it as it was sets
  // nothing.
  void show_condition(TrackerRow& row);
  // What the row keeps of its task's static row, read on first use.
  const TrackerRow::Fixed& fixed_of(TrackerRow& row);
  double insert_y(std::int64_t taskId, double h) const;
  void make_room(double beginY, double dy);
  void bind_row(int button, std::int64_t taskId);
  void set_extent();
  void scroll_top();
  void end_effects();
  // Hides the running effects, kept for the next run.
  void keep_effects();
  int run_glow();
  int run_ring();
  void QMPlayNewGuideEffect1();
  void QMPlayNewGuideEffect2();
  int make_glow(int repeats);
  int make_ring(int repeats);
  void slide(bool show);
  double panel_y() const;
  double y0() const;
  int branch_type(std::int64_t taskId) const;

  Logic& L;
  TaskScreens& S;
  std::string scratch_;  // a condition being made, its capacity kept between updates
};

}  // namespace qm
