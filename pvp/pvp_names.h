// Currency names by reward type code, shared by every feature that lists rewards.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

class Core;

// The localised name of a currency's reward type code (context "竞技场"); "" for a code that
// names no currency, items included.
std::string GetNameFromType(const Core& core, std::int64_t type);

}  // namespace qm
