// What a person would find wrong in a picture of the screen, found from the screen's tree: the
// session writes the findings of every pictured screen beside its picture, and the tests hold
// them against an allow list.
//
// A window is a node standing directly on a layer, with everything under it. The walking
// scene's layers (its ground and figures) are not looked at: its figures move on their own.
// Each finding is one line, stable from run to run (texts and picture names, no ids):
//   unsized: a picture whose size a screen asked for and the host does not know (it was told
//            none, and what the screen placed by it stands where nobody meant);
//   overlap: two texts of one window drawn over each other, their ink (a full square for
//            Chinese characters, a capital's height for letters and digits) meeting by more
//            than a person would not see;
//   outside: a drawn node of a page view's current page not inside the view, or one of a
//            scrolling list beyond it across the way it scrolls;
//   covered: a text or a control whose middle a picture of another window on the main screen's
//            layers (effect, ui, menu) is drawn over, unless that window takes the whole
//            screen or is modal (a backdrop, a box, a pop-up);
//   over: a control drawn over a text or another control of its own window (not one it holds
//         or is held by, nor one under a pop-up the window opened over itself), or a picture
//         twice a control's size reaching over part of it from beside it (a frame laid wholly
//         over it, or a badge on its corner, is meant so; a figure's picture is the figure it
//         shows, not its whole box);
//   mixed: a box (a window with a backdrop, a message box, a pop-up) that does not take the
//          whole screen, standing over another window the player has open on the interface or
//          message-box layer: the two windows' pictures mix;
//   covered ... under floating text: a floating text drawn over a window's text;
//   cut: a text wrapped in a box too low for its lines;
//   off-screen: a text, a control or a bar that fills whose part its scroll or page views let
//               through reaches beyond the screen's edges;
//   scaled: a picture scaled to more than the screen holds;
//   over the top bar: a picture of a window the player opened drawn over a text or a picture of
//                     the main screen's top bar (the money, its flag), which stays in sight
//                     above every window that leaves it.
#pragma once

#include <string>
#include <vector>

namespace qm::headless {

class Screen;

std::vector<std::string> check_layout(const Screen& screen);

}  // namespace qm::headless
