// Items and bag: the item model, the client copy of the bag, tooltips and prompts.
#pragma once

namespace qm {

class Logic;

class Items {
 public:
  explicit Items(Logic& logic) : L(logic) {}
  void init() {}

 private:
  [[maybe_unused]] Logic& L;
};

}  // namespace qm
