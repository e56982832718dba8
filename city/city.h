// The personal city, the garden and the gather exchange.
#pragma once

#include <cstdint>

namespace qm {

class Logic;

class City {
 public:
  explicit City(Logic& logic) : L(logic) {}
  // Runs while the logic starts, in start-up order: declares messages, registers handlers.
  void init() {}
  void QMGatherUpdate(std::int64_t /*tick*/) {}
  void QMCollectLoop() {}

 private:
  [[maybe_unused]] Logic& L;
};

}  // namespace qm
