// The headless host's operations of the destiny screens. The orb description is the native
// host's own data: here it says nothing until the program or a test gives it the orb table's
// description (app/client.cpp does).
#pragma once

#include "host/host.h"

namespace qm::headless {

// Binds the destiny operations of host; the screen's operations must be bound already.
void bind_destiny_ops(Host& host);

}  // namespace qm::headless
