// Find-road: takes the player to what a task asks for. It walks to the task's NPC or
// monsters, towards the furthest dungeon, into the own city and one of its buildings, or opens
// the screen where the task is done; where the task cannot be done where the player stands
// (the own city, a dungeon, the tower) a confirm box asks to leave first, and an accepted
// leave marks find-road as pending for the next scene.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace qm {

class Logic;
struct TaskScreens;

// The early main tasks that find their road by themselves.
inline constexpr std::array<std::int64_t, 11> taskNeedAutoFindRoad{
    1001, 1002, 1003, 1004, 1006, 1007, 1008, 1010, 1012, 1009, 1011};

class FindRoad {
 public:
  FindRoad(Logic& logic, TaskScreens& screens) : L(logic), S(screens) {}
  void init();

  void QMFindRoadFunctionEx(std::optional<std::int64_t> taskId);
  void QMAutoClickTaskMenu();
  static bool QMFindTaskIdIsInAutoList(std::int64_t taskId);
  bool QMIsPersonalCity() const;
  void QMShowPersonCity(int tag, bool params = false);
  void QMShowBuildingTag(int tag, bool params = false);
  int QMFindBuildingTag(std::int64_t taskId) const;
  void QMFindRoadTask(std::int64_t taskId);
  void QMOperationTask(int taskType, std::int64_t target);
  // Confirm handlers (box id, button; 1 is OK).
  void QMContinueFindRoadExitCity(int box, int button);
  void QMExitPersonCity(int box, int button);
  void QMContinueFindRoadExitFB(int box, int button);
  void QMClickTaskMenuExitFB(int box, int button);
  void QMReconfirmBackPublicCityEx(int box, int button);
  void QMExitAnthor(int box, int button);

  // The task type of a task's static row; none for an id of no kind or without a row.
  std::optional<int> task_type(std::int64_t taskId) const;

 private:
  void ask(const char* text, const char* handler);
  // The leaving a box asked for is confirmed: the find-road goes on with its task.
  void resume_after_leaving();
  // The task of the last find-road: the one a box that asks to leave first was asked for.
  std::optional<std::int64_t> lastTask_;
  int scene_type() const;
  Logic& L;
  TaskScreens& S;
};

}  // namespace qm
