// The sizes of the pictures the screens show, as the picture files have them, so that what the
// screens lay out by a picture's size, and what a person sees in the PNGs, has its true
// proportions. Every headless host knows them; a picture not listed has no size the host knows
// (a screen that lays out from it is told none, and the layout check reports it).
#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace qm::headless {

std::optional<std::pair<double, double>> known_picture_size(std::string_view picture);

// What a picture without art draws of a figure ("player": a character standing in its box),
// or "" for a plain box.
std::string_view picture_look(std::string_view picture);

}  // namespace qm::headless
