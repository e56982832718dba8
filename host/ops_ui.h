// Host operations of the screen: on-screen objects, layers and screen roots, message boxes,
// floating texts, tips, sprite sheets, the loading screen, sound, random numbers, settings.
#pragma once

#include "host/ops_core.h"

namespace qm {

struct UiOps {};

}  // namespace qm
