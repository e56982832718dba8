// Timed activities and bosses, and the activities hub.
#pragma once

#include <cstdint>

namespace qm {

class Logic;

class Activities {
 public:
  explicit Activities(Logic& logic) : L(logic) {}
  // Runs while the logic starts, in start-up order: declares messages, registers handlers.
  void init() {}
  void QMSetSplendEntryLight() {}

 private:
  [[maybe_unused]] Logic& L;
};

}  // namespace qm
