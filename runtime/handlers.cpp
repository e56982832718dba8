#include "runtime/handlers.h"

namespace qm {

const Handler* HandlerRegistry::find(std::string_view name) const {
  if (name.empty()) return nullptr;
  auto it = map_.find(name);
  return it == map_.end() ? nullptr : &it->second;
}

Value HandlerRegistry::call(std::string_view name, std::span<const Value> args) const {
  const Handler* h = find(name);
  if (!h) return Value();
  // Copy first: a handler may replace itself (or others) in the registry while it runs.
  Handler fn = *h;
  return fn(args);
}

void HandlerRegistry::remove(std::string_view name) {
  auto it = map_.find(name);
  if (it != map_.end()) map_.erase(it);
  ++version_;
}

}  // namespace qm
