/*
 * Builds a shop window in a fixed order: a root sprite with its destructor name, the mask, the
 * interface layer, then the box, title and close button as children of that root. The row and
 * text-button helpers only add nodes under the parent they are given.
 */
#include "shop/screen_kit.h"

#include "runtime/logic.h"
#include "ui/ui.h"

namespace qm {

ThinScreen open_thin_screen(Logic& L, const std::string& title, const std::string& closeHandler,
                            const std::string& destructor) {
  Host& h = L.host;
  ThinScreen s;
  s.root = h.CQMSpriteNew(false);
  h.CQMsetScriptDestructor(s.root, destructor);
  h.CQMCreateSceneMask(s.root);
  h.CQMAddSpriteToInterFaceLayer(s.root);
  UiPair box = L.ui.ShowPublicSceneBigBox(s.root);
  s.frame = box.second;
  L.ui._uiCreateQMLabelTTF(s.root, title, "Arial", 30, 0xFFE08A, 512, 715, 0.5, 0.5, true);
  L.ui._creatUi_Button("button/btnclose_%03d.png", "", s.root, closeHandler, 0.5, 0.5, 980, 715, {},
                       2);
  return s;
}

int thin_label(Logic& L, int parent, const std::string& text, double x, double y, int colour,
               double size) {
  return L.ui._uiCreateQMLabelTTF(parent, text, "Arial", size, colour, x, y, 0, 0.5);
}

int thin_button(Logic& L, int parent, const std::string& text, const std::string& handler, double x,
                double y) {
  int b = L.ui._creatUi_Button("public_button_2.png", "", parent, handler, 0.5, 0.5, x, y);
  // The caption is a child of the button, so it is centred on half the button's own size, not on
  // the screen position x, y.
  const Point size = L.host.CQMGetSpriteConSize(b);
  L.ui._uiCreateQMLabelTTF(b, text, "Arial", 20, 0xFFFFFF, size.x / 2, size.y / 2, 0.5, 0.5);
  return b;
}

}  // namespace qm
