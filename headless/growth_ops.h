// The headless host's operations of the character-growth screens, made of the screen's own
// operations: the flying skill icon and the count badge.
#pragma once

#include "host/host.h"

namespace qm::headless {

// Binds the growth operations of host; the screen's operations must be bound already.
void bind_growth_ops(Host& host);

}  // namespace qm::headless
