// What a host screen calls of the logic a frame later, as a native screen's animation or touch
// answers on its next turn and never inside the logic's own call: the fixed names queued with
// their arguments, then called in order by the screen's step.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/value.h"

namespace qm::headless {

class LaterCalls {
 public:
  void later(std::string handler, std::vector<Value> args = {}) {
    pending_.push_back(Pending{std::move(handler), std::move(args)});
  }
  // Calls every one queued so far through `call` (a call may queue more, for the next step).
  template <typename Call>
  void run(Call&& call) {
    if (pending_.empty()) return;
    std::vector<Pending> due = std::move(pending_);
    pending_.clear();
    for (const Pending& p : due)
      call(p.handler, std::span<const Value>(p.args.data(), p.args.size()));
  }
  bool empty() const { return pending_.empty(); }

 private:
  struct Pending {
    std::string handler;
    std::vector<Value> args;
  };
  std::vector<Pending> pending_;
};

}  // namespace qm::headless
