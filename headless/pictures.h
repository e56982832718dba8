// The sizes of the pictures the screens show, as the picture files have them, so that what the
// screens lay out by a picture's size, and what a person sees in the PNGs, has its true
// proportions. A picture not listed has the size its screen's layout implies.
#pragma once

#include "headless/screen.h"

namespace qm::headless {

void add_known_picture_sizes(Screen& screen);

}  // namespace qm::headless
