// Drawing the headless screen to a PNG file so that a person can look at it: every node a box
// at its place with its picture's name, texts drawn in a font with Chinese glyphs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "headless/screen.h"

namespace qm::headless {

// Draws the whole screen (root 0) or one subtree at the design size 1024 x 768. Returns false
// with a reason in *error when the file cannot be written.
bool write_png(const Screen& screen, const std::string& path, int root = 0,
               std::string* error = nullptr);
// The whole screen as PNG bytes ("" when it cannot be encoded), for a live view. It keeps the
// font caches loaded between pictures: release_render_caches() drops them at the end.
std::string png_data(const Screen& screen);
void release_render_caches();
// The floating texts a picture shows and where, on the screen (bottom-left corner, y up).
struct ShownToast {
  const Toast* toast = nullptr;
  Screen::Box box;
};
std::vector<ShownToast> toasts_shown(const Screen& screen);
// The guide's pointers a picture shows (none on a node a window or box stands over, which no
// finger reaches): the guided node and its step's description, in a box
// beside the node (above it, else below, right or left) where it covers no text the screen
// shows, on the screen (bottom-left corner, y up); of one subtree's nodes when root names it.
struct ShownGuide {
  int id = 0;
  std::string text;
  Screen::Box box;
};
std::vector<ShownGuide> guides_shown(const Screen& screen, int root = 0);
// A picture's name as the picture of a node without art shows it: "button/btn_ok_%d.png" reads
// "btn_ok".
std::string picture_label(std::string_view picture);

}  // namespace qm::headless
