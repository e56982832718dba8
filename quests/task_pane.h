// The description pane of the task window: the selected task's introduction, its condition
// with the count needed, its money, experience and (main and branch tasks) the items of the
// player's class; the commit of a finished task (10011), the give-up of a reward task (10012)
// and the window's find-road button.
#pragma once

#include <cstdint>
#include <string>

#include "ui/ui_types.h"

namespace qm {

class Logic;
struct TaskScreens;

class TaskPane {
 public:
  TaskPane(Logic& logic, TaskScreens& screens) : L(logic), S(screens) {}
  void init();

  void QMShowTaskDescView(UiId pane, std::int64_t taskId, std::int64_t memId);
  int QMCreateRewardData(const std::string& icon, const std::string& back, int parent, double x,
                         double y, const std::string& figure);
  void MsgClickCommitButton();
  void MsgClickAbondonButton(int buttonId);
  void MsgClickFindRoadButton(int buttonId);

  // The give-up button of the shown reward task; none otherwise.
  UiId giveUpButton;

 private:
  void send(int id);
  Logic& L;
  TaskScreens& S;
};

}  // namespace qm
