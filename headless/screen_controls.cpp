// The screen's button and frame operations: buttons, draggable cells, nine-slice frames and
// progress bars.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "headless/headless_host.h"
#include "headless/screen_bind.h"

namespace qm::headless {

// Binds the operations that create and change buttons, cells, nine-slice frames and progress bars.
// Each finds its node by id through n(), which logs a missing id and gives null, so a setter then
// does nothing and the state getter yields 1. What has a Node field is stored there; the rest is
// kept as text in extra or as a handler name in handlers. The kind of the node is not checked, so
// a button operation also works on a cell.
void ScreenBinder::bind_buttons() {
  Host& h = h_;
  on(h.CQMButtonNew, [this](const std::string& src, int states, const std::string& handler) {
    int id = make(Kind::Button);
    Node& b = *n(id);
    set_picture(b, src);
    // One state is not written down, so a node without "states" has to be read as having one.
    if (states != 1) b.extra["states"] = std::to_string(states);
    if (!handler.empty()) b.handlers["touch"] = handler;
    return id;
  });
  on(h.CQMCreateNewButton, [this](const std::string& handler, const std::string& normal,
                                  const std::string& pressed, const std::string& disabled) {
    int id = make(Kind::Button);
    Node& b = *n(id);
    set_picture(b, normal);
    // Kept only when it differs from the normal picture, so a missing key stands for an empty name
    // as well as for a repeat.
    if (!pressed.empty() && pressed != normal) b.extra["pressed"] = pressed;
    if (!disabled.empty() && disabled != normal) b.extra["disabledPic"] = disabled;
    if (!handler.empty()) b.handlers["touch"] = handler;
    return id;
  });
  on(h.CQMSetNewButtonClickModel, [this](int id, int model) {
    if (Node* b = n(id)) b->extra["clickModel"] = std::to_string(model);
  });
  on(h.CQMSetNewButtonClickScale, [this](int id, double scale) {
    if (Node* b = n(id)) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", scale);
      b->extra["clickScale"] = buf;
    }
  });
  on(h.CQMButtonEnable, [this](int id, int flag) {
    // The flag runs backwards: 0 enables the button, any other value disables it.
    if (Node* b = n(id)) b->enabled = flag == 0;
  });
  on(h.CQMSetButtonCheckOpacity, [this](int id, bool check) {
    if (Node* b = n(id)) b->extra["checkOpacity"] = check ? "1" : "0";
  });
  on(h.CQMSetNewButtonAnPic,
     [this](int id, const std::string& normal, const std::string&, const std::string&) {
       if (Node* b = n(id)) b->extra["second"] = normal;
     });
  on(h.CQMSetNewButtonIndex, [this](int id, int state) {
    if (Node* b = n(id)) b->state = state;
  });
  on(h.CQMSetNewButtonChangeState, [this](int id) {
    // An unset state is not 2, so the first change gives 2, the next 1, then 2 again.
    if (Node* b = n(id)) b->state = b->state == 2 ? 1 : 2;
  });
  on(h.CQMGetNewButtonCurrentState, [this](int id) {
    Node* b = n(id);
    return b ? b->state.value_or(1) : 1;
  });
  on(h.CQMCreateCell, [this](const std::string& picture, const std::string& handler) {
    int id = make(Kind::Cell);
    Node& c = *n(id);
    set_picture(c, picture);
    if (!handler.empty()) c.handlers["touch"] = handler;
    return id;
  });
  // The role pointer is captured, not its text, so pass string literals. An empty name is stored
  // too, unlike at creation.
  auto cell_handler = [this](const char* role) {
    return [this, role](int id, const std::string& name) {
      if (Node* c = n(id)) c->handlers[role] = name;
    };
  };
  on(h.CQMSetCellMoveCall, cell_handler("drop"));
  on(h.CQMSetCellMoveOutCall, cell_handler("move_out"));
  on(h.CQMSetCellMovePickUPCall, cell_handler("pick_up"));
  on(h.CQMSetCellAllowMove, [this](int id, bool allow) {
    if (Node* c = n(id)) c->extra["move"] = allow ? "1" : "0";
  });
  on(h.CQMSetCellAllowLongTouch, [this](int id, bool allow) {
    if (Node* c = n(id)) c->extra["longTouch"] = allow ? "1" : "0";
  });
  on(h.CQMSetCellTarget, [this](int cell, int target) {
    // Both ids must exist; a target given twice is listed twice.
    if (n(cell) && n(target)) s_.cell_targets[cell].push_back(target);
  });
  on(h.CQMSetCellMoveScene, [this](int cell, int scene) {
    if (Node* c = n(cell)) c->move_scene = scene;
  });
}

void ScreenBinder::bind_frames() {
  Host& h = h_;
  on(h.CQMCreateNineSliceSpriteWithFrameName,
     [this](double x, double y, double ax, double ay, double w, double hh,
            const std::string& frame) {
       int id = make(Kind::NineSlice);
       Node& f = *n(id);
       f.picture = frame;
       place(f, x, y, ax, ay);
       f.w = w;
       f.h = hh;
       return id;
     });
  on(h.CQMCreateProgressBar,
     [this](const std::string& picture, double w, double l, double m, double r) {
       int id = make(Kind::ProgressBar);
       Node& b = *n(id);
       set_picture(b, picture);
       // Has to follow set_picture, which sets both sizes: the width becomes the caller's while
       // the height stays the picture's.
       b.w = w;
       char buf[64];
       std::snprintf(buf, sizeof buf, "%g/%g/%g", l, m, r);
       b.extra["caps"] = buf;
       return id;
     });
  on(h.CQMProgressBarSetPercent, [this](int id, double f) {
    // Held as a fraction from 0 to 1: 1.4 is stored as 1 and -0.2 as 0.
    if (Node* b = n(id)) b->percent = std::clamp(f, 0.0, 1.0);
  });
}

}  // namespace qm::headless
