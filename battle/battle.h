// Turn-based battle: entry and exit, the action player, the battle screen.
#pragma once

#include <cstdint>

namespace qm {

class Logic;

class Battle {
 public:
  explicit Battle(Logic& logic) : L(logic) {}
  // Runs while the logic starts, in start-up order: declares messages, registers handlers.
  void init() {}
  void QMBatLoop(std::int64_t /*tick*/) {}
  void QMBatUILoop() {}
  // Sends the battle start message for the entry stored by the battle entry.
  void QMContinueEnterBattle() {}

 private:
  [[maybe_unused]] Logic& L;
};

}  // namespace qm
