// The quest screens: the task tracker, find-road, the task window and its description pane.
//
// Slots they ask for, each harmless until its owner fills it:
//   core        the quest core's rows, lists, marks and rewards (task_window_core.h)
//   scene       startSearchRoud, GoMaxFB, QMSceneSetAutoGuideRunBeStill (auto-walk)
//   city        QMPartnerRoomCreate, OnMsgClickWaveHouse, QMGardenCreate
// The scene kind, the router, the own-city entry and exit, the tower quit, the partner window
// and divination come through the main screen's own slots (hud/).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "quests/find_road.h"
#include "quests/task_pane.h"
#include "quests/task_window.h"
#include "quests/task_window_core.h"
#include "quests/tracker_menu.h"
#include "runtime/slot.h"

namespace qm {

class Logic;

struct TaskSceneSlots {
  // Resolves the task's target and walks the figure there (the host's path search).
  Slot<void(std::int64_t taskId)> startSearchRoud{"startSearchRoud"};
  // Walks towards the furthest dungeon reached.
  Slot<void()> GoMaxFB{"GoMaxFB"};
  // true holds the scene's automatic walk, false releases it.
  Slot<void(bool still)> QMSceneSetAutoGuideRunBeStill{"QMSceneSetAutoGuideRunBeStill"};
};

struct TaskCitySlots {
  Slot<void()> QMPartnerRoomCreate;
  Slot<void()> OnMsgClickWaveHouse;
  Slot<void()> QMGardenCreate;
  explicit TaskCitySlots(const std::function<void(const std::string&)>& notBuilt);
};

// The guide's layers.
inline constexpr int kTaskGuideMenuLayer = 5;
inline constexpr int kTaskGuideInterfaceLayer = 6;

struct TaskScreens {
  explicit TaskScreens(Logic& logic);
  // Registers the fixed-name operations and handlers and fills the core slots.
  void init();
  std::string loc(const std::string& text) const;

  TaskCoreView core;
  TaskSceneSlots scene;
  TaskCitySlots city;

  TaskTracker tracker;
  FindRoad findRoad;
  TaskWindow window;
  TaskPane pane;

 private:
  void fill_core();
  Logic& L;
};

}  // namespace qm
