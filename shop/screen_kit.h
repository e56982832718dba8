// The frame every shop screen stands in: a masked window on the interface layer with a title
// and a close button, whose destructor tells the screen it is gone.
#pragma once

#include <string>

namespace qm {

class Logic;

struct ThinScreen {
  int root = 0;
  int frame = 0;
};

// Builds the window. closeHandler runs on the close button; destructor when the host frees it.
ThinScreen open_thin_screen(Logic& L, const std::string& title, const std::string& closeHandler,
                            const std::string& destructor);
// A row of text on the screen at (x, y), anchored at its left; returns the label.
int thin_label(Logic& L, int parent, const std::string& text, double x, double y,
               int colour = 0xFFFFFF, double size = 20);
// A text button at (x, y) calling handler; returns the button.
int thin_button(Logic& L, int parent, const std::string& text, const std::string& handler, double x,
                double y);

}  // namespace qm
