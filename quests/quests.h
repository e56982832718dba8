// Quests: task lists, the task-complete reward windows, the tracker.
#pragma once

#include <cstdint>

namespace qm {

class Logic;

class Quests {
 public:
  explicit Quests(Logic& logic) : L(logic) {}
  // Runs while the logic starts, in start-up order: declares messages, registers handlers.
  void init() {}
  // The queue of finished-task messages waiting for their reward window.
  int taskProtDequeLen = 0;
  int taskProtDequeIndex = 1;
  bool task_window_open() const { return false; }
  void open_next_task_finished() {}

 private:
  [[maybe_unused]] Logic& L;
};

}  // namespace qm
