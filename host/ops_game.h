// Host operations of the game features (character, items and the screens the host builds).
#pragma once

#include "host/ops_core.h"

namespace qm {

struct GameOps {};

}  // namespace qm
