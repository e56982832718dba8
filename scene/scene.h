// The walking scene, NPCs and stories.
#pragma once

#include <cstdint>

namespace qm {

class Logic;

class Scene {
 public:
  explicit Scene(Logic& logic) : L(logic) {}
  // Runs while the logic starts, in start-up order: declares messages, registers handlers.
  void init() {}
  void QMSceneLoop(std::int64_t /*tick*/) {}
  void QMTaskStoryCacheLoop() {}

 private:
  [[maybe_unused]] Logic& L;
};

}  // namespace qm
