#include "hud/hud.h"

namespace qm {

Value Hud::QMgameOpenOneFunction(int type, std::span<const Value> args) {
  auto it = openers_.find(type);
  if (it == openers_.end()) return Value();
  Opener open = it->second;  // an opener may register others while it runs
  return open(args);
}

}  // namespace qm
