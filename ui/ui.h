// UI services: builders, standard windows, texts and boxes, the pop-up queue, resources, sound.
#pragma once

#include <cstdint>

namespace qm {

class Logic;

class Ui {
 public:
  explicit Ui(Logic& logic) : L(logic) {}
  void init() {}

  // The pop-up queue's frame step.
  void uiDequeManagerUpdate(std::int64_t /*tick*/) {}

 private:
  [[maybe_unused]] Logic& L;
};

}  // namespace qm
