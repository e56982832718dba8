// When one of the headless host's per-frame steps next has work, as a host tick: a step whose
// due tick has not come would do nothing. The host reads them once after the steps ran, and
// while nothing happens its frame compares the tick with the earliest of them alone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace qm::headless {

inline constexpr std::int64_t kStepNow = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t kStepNever = std::numeric_limits<std::int64_t>::max();

}  // namespace qm::headless
