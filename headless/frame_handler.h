// A handler of the logic that the host calls every frame, found by its name once: the name is
// looked up again only when the logic's handlers change or another logic is attached, so a
// frame pays no lookup by text for it.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "host/value.h"

namespace qm::headless {

struct FrameHandler {
  explicit FrameHandler(std::string_view n) : name(n) {}
  std::string_view name;  // a text that outlives it, usually a literal
  const std::function<Value(std::span<const Value>)>* fn = nullptr;
  std::uint64_t version = 0, attached = 0;
};

}  // namespace qm::headless
