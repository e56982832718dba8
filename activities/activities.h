// Timed activities and bosses: the escort today; the activities hub is not built yet.
#pragma once

#include <cstdint>

#include "activities/escort.h"

namespace qm {

class Logic;

class Activities {
 public:
  explicit Activities(Logic& logic) : escort(logic), L(logic) {}
  // Runs while the logic starts, in start-up order: declares messages, registers handlers.
  void init() { escort.init(); }
  void QMSetSplendEntryLight() {}

  Escort escort;

 private:
  [[maybe_unused]] Logic& L;
};

}  // namespace qm
