#include "hud/hud.h"

#include "runtime/logic.h"

namespace qm {

void Hud::init() {
  functionOpen.init();
  L.ui.neighbours.QMgameOpenOneFunction = [this](int type) { QMgameOpenOneFunction(type); };
}

Value Hud::QMgameOpenOneFunction(int type, std::span<const Value> args) {
  auto it = openers_.find(type);
  if (it == openers_.end()) return Value();
  Opener open = it->second;  // an opener may register others while it runs
  return open(args);
}

}  // namespace qm
