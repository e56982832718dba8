#include "headless/layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>

#include "headless/render.h"
#include "headless/screen.h"
#include "headless/screen_bind.h"

namespace qm::headless {

namespace {

constexpr double kScreenW = 1024, kScreenH = 768;
constexpr double kSlack = 2;    // what a person would not see
constexpr double kTopBar = 40;  // the main screen's top bar, along the screen's top edge

using Box = Screen::Box;

Box intersect(const Box& a, const Box& b) {
  const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const double x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return Box{x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

bool inside(const Box& in, const Box& out) {
  return in.x >= out.x - kSlack && in.y >= out.y - kSlack &&
         in.x + in.w <= out.x + out.w + kSlack && in.y + in.h <= out.y + out.h + kSlack;
}

bool contains(const Box& b, double x, double y) {
  return x >= b.x && x <= b.x + b.w && y >= b.y && y <= b.y + b.h;
}

// Boxes of a mirrored or negatively scaled node have a negative extent: made positive.
Box upright(Box b) {
  if (b.w < 0) b.x += b.w, b.w = -b.w;
  if (b.h < 0) b.y += b.h, b.h = -b.h;
  return b;
}

// A figure's picture (a portrait without its art) is the figure standing in the middle of its
// box, as the picture draws it: what stands beside it shows through.
Box drawn_part(const Node& n, Box b) {
  if (n.look.empty() || n.look == "portal") return b;
  return Box{b.x + b.w * 0.22, b.y, b.w * 0.56, b.h};
}

bool is_text(const Node& n) {
  return (n.kind == Kind::Label || n.kind == Kind::TimerLabel) && !n.text.empty();
}

bool is_control(const Node& n) {
  if (n.kind != Kind::Button && n.kind != Kind::Cell) return false;
  auto t = n.handlers.find("touch");
  return t != n.handlers.end() && !t->second.empty() && n.enabled && n.touchable;
}

// A cell a player picks up and drags (a worn piece in its slot).
bool is_draggable(const Node& n) {
  return n.kind == Kind::Cell && n.enabled && n.touchable &&
         (n.handlers.count("pick_up") || n.handlers.count("drop"));
}

// What draws something opaque on the screen (texts are drawn but see through).
bool is_picture(const Node& n) {
  switch (n.kind) {
    case Kind::Picture:
    case Kind::Button:
    case Kind::Cell:
    case Kind::NineSlice:
    case Kind::ProgressBar:
    case Kind::EditBox:
      return n.w > 0 && n.h > 0;
    default:
      return false;
  }
}

std::string describe(const Node& n) {
  if (is_text(n))
    return std::string(n.kind == Kind::TimerLabel ? "countdown" : "label") + " \"" + n.text + "\"";
  return std::string(kind_name(n.kind)) + " \"" + n.picture + "\"";
}

int wrapped_lines(const Node& l) {
  const double size = l.font_size > 0 ? l.font_size : 12;
  const double w = std::max(l.rect_w.value_or(1.0), 1.0);
  int lines = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = l.text.find('\n', start);
    const std::string_view para(l.text.data() + start,
                                (end == std::string::npos ? l.text.size() : end) - start);
    lines += std::max(1, static_cast<int>(std::ceil(Screen::text_width(para, size) / w - 1e-9)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// How high a text's ink stands in one line: a full square for Chinese characters, the height of
// a capital for a text of letters and digits alone.
double ink_height(const Node& l, double size) {
  const bool wide = std::any_of(l.text.begin(), l.text.end(),
                                [](char c) { return static_cast<unsigned char>(c) >= 0xE0; });
  return wide ? size : 0.72 * size;
}

// Where a text's glyphs stand in its box: a text wrapped in a box keeps to the side and the
// line its alignment codes give (0 left or top, 1 centre, 2 right or bottom).
Box glyph_box(const Node& l, const Box& box) {
  const double size = l.font_size > 0 ? l.font_size : 12;
  if (!l.rect_w) {
    const double h = box.h / kLineFactor * ink_height(l, size) / size;
    return Box{box.x, box.y + (box.h - h) / 2, box.w, h};
  }
  double widest = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = l.text.find('\n', start);
    const std::string_view para(l.text.data() + start,
                                (end == std::string::npos ? l.text.size() : end) - start);
    widest = std::max(widest, Screen::text_width(para, size));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const double w = std::min(box.w, widest);
  const double h = std::min(box.h, wrapped_lines(l) * size);
  int ha = 1, va = 1;
  if (auto a = l.extra.find("align"); a != l.extra.end()) {
    std::sscanf(a->second.c_str(), "%d/%d", &ha, &va);
  }
  const double x = ha == 0 ? box.x : ha == 2 ? box.x + box.w - w : box.x + (box.w - w) / 2;
  const double y = va == 0 ? box.y + box.h - h : va == 2 ? box.y : box.y + (box.h - h) / 2;
  return Box{x, y, w, h};
}

// The part of a node the scroll and page views holding it let through (the screen's edges
// aside): what a view clips away is not drawn, on the screen or beyond it.
Box clipped_by_views(const Screen& s, const Node& n, Box b) {
  for (const Node* up = s.node(n.parent); up && up->kind != Kind::Layer; up = s.node(up->parent)) {
    if (up->kind == Kind::Slide || up->kind == Kind::PageView) {
      b = intersect(b, upright(s.world_box(up->id)));
    }
  }
  return b;
}

// A window as a whole: where it draws, whether it is a box that stops touches below it (a
// backdrop, a message box, a pop-up or a tip layer) and whether it takes the whole screen.
struct Window {
  int id = 0;
  int layer = 0;
  int first = 0;  // where its drawing begins
  bool modal = false;
  bool whole_screen = false;
  bool drawn = false;
  Box box;  // what it draws, on the screen
};

Box unite(const Box& a, const Box& b) {
  const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const double x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return Box{x0, y0, x1 - x0, y1 - y0};
}

// A window by its own name: a message box by its text, else the handler its root ends with,
// else its first text or picture.
std::string window_name(const Screen& s, int root) {
  const Node* r = s.node(root);
  if (!r) return "";
  if (r->kind == Kind::MsgBox) return "box \"" + r->text + "\"";
  if (auto d = r->handlers.find("destructor"); d != r->handlers.end() && !d->second.empty()) {
    return "window \"" + d->second + "\"";
  }
  std::string picture;
  for (int id : s.all(root)) {
    const Node* n = s.node(id);
    if (!n || !s.shown(id)) continue;
    if (is_text(*n)) return "window \"" + n->text + "\"";
    if (picture.empty() && !n->picture.empty()) picture = n->picture;
  }
  return "window \"" + picture + "\"";
}

struct Drawn {
  int id = 0;
  const Node* n = nullptr;
  int window = 0;
  int layer = 0;
  int order = 0;
  Box box;   // on the screen
  Box seen;  // the part the views it stands in let through
};

}  // namespace

std::vector<std::string> check_layout(const Screen& s) {
  std::vector<std::string> out;
  const int scene = s.layer(Layer::Scene), chars = s.layer(Layer::Char);
  // Each window, and whether it takes the whole screen or holds a backdrop that stops touches
  // below it: what such a window draws over another is meant to hide it.
  std::map<int, bool> covers_all;
  std::map<int, Window> windows;
  std::vector<int> window_order;
  std::vector<Drawn> drawn;
  const std::vector<int> order = s.all();
  // A screen laid out from the size of a picture the host does not know: what it placed by that
  // size stands where nobody meant it (the host answers no size rather than a guess).
  std::set<std::string> unsized;
  for (int id : order) {
    const Node* n = s.node(id);
    if (n && n->size_asked && unsized.insert(n->picture).second) {
      out.push_back("unsized: " + std::string(kind_name(n->kind)) + " \"" + n->picture +
                    "\" laid out from with no size the host knows");
    }
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Node* n = s.node(order[i]);
    if (!n || n->kind == Kind::Layer) continue;
    int window = n->id;
    int layer = 0;
    for (const Node* up = n; up;) {
      const Node* p = up->parent ? s.node(up->parent) : nullptr;
      if (!p) break;
      if (p->kind == Kind::Layer) {
        window = up->id;
        layer = p->id;
        break;
      }
      up = p;
    }
    if (layer == 0 || layer == scene || layer == chars) continue;
    if (!s.shown(n->id)) continue;
    const bool modal_part = n->kind == Kind::Mask || n->kind == Kind::SceneRoot ||
                            n->kind == Kind::MsgBox || n->kind == Kind::TipLayer ||
                            n->kind == Kind::PopBox;
    bool& all = covers_all[window];
    if (modal_part) all = true;
    auto [w_at, fresh] = windows.try_emplace(window);
    Window& win = w_at->second;
    if (fresh) {
      win.id = window;
      win.layer = layer;
      win.first = static_cast<int>(i);
      window_order.push_back(window);
    }
    if (modal_part) win.modal = true;
    if (n->kind == Kind::SceneRoot) win.whole_screen = true;
    const auto seen = s.seen_through(n->id);
    if (!seen) continue;  // on a page not shown
    const Box box = drawn_part(*n, upright(s.world_box(n->id)));
    if (is_picture(*n) && box.w * box.h >= 0.8 * kScreenW * kScreenH) {
      all = true;
      win.whole_screen = true;
    }
    if (!is_text(*n) && !is_picture(*n) && n->kind != Kind::MsgBox) continue;
    // What stands wholly beyond the screen's edges (a bar slid out) is out of sight by intent.
    const Box on = intersect(box, Box{0, 0, kScreenW, kScreenH});
    if (on.w <= 0 || on.h <= 0) continue;
    if (n->kind != Kind::Mask && (is_picture(*n) || n->kind == Kind::MsgBox)) {
      win.box = win.drawn ? unite(win.box, on) : on;
      win.drawn = true;
    }
    if (n->kind == Kind::MsgBox) continue;
    drawn.push_back(Drawn{n->id, n, window, layer, static_cast<int>(i), box, *seen});
  }

  // A pop-up a window opens over itself (a tip layer, a pop-up box) stands on its own frame
  // while it is open: what of the window it hides is meant to be so.
  auto popup_of = [&](int id) {
    for (const Node* up = s.node(id); up && up->kind != Kind::Layer; up = s.node(up->parent)) {
      if (up->kind == Kind::TipLayer || up->kind == Kind::PopBox || up->kind == Kind::MsgBox) {
        return up->id;
      }
    }
    return 0;
  };
  // Two texts of one window over each other: the glyphs, without the room between lines.
  auto glyphs = [](const Drawn& d) { return intersect(glyph_box(*d.n, d.box), d.seen); };
  for (std::size_t a = 0; a < drawn.size(); ++a) {
    if (!is_text(*drawn[a].n)) continue;
    for (std::size_t b = a + 1; b < drawn.size(); ++b) {
      if (!is_text(*drawn[b].n) || drawn[b].window != drawn[a].window) continue;
      if (popup_of(drawn[a].id) != popup_of(drawn[b].id)) continue;
      const Box ga = glyphs(drawn[a]), gb = glyphs(drawn[b]);
      const Box i = intersect(ga, gb);
      // Glyphs meeting by more than a person would not see: a line run into the one under it
      // shows as much as one laid on it.
      if (i.w > 3 && i.h > kSlack) {
        out.push_back("overlap: " + describe(*drawn[b].n) + " over " + describe(*drawn[a].n));
      }
    }
  }

  // Out of the view that holds it: reported once, for the highest node of a subtree.
  std::set<int> reported;
  for (const Drawn& d : drawn) {
    const Node* view = nullptr;
    bool under_reported = false;
    for (const Node* up = s.node(d.n->parent); up && up->kind != Kind::Layer;
         up = s.node(up->parent)) {
      if (reported.count(up->id)) under_reported = true;
      if (up->kind == Kind::PageView || up->kind == Kind::Slide) {
        view = up;
        break;
      }
    }
    if (!view || under_reported) continue;
    const Box v = upright(s.world_box(view->id));
    bool out_of_view = false;
    if (view->kind == Kind::PageView) {
      out_of_view = !inside(d.box, v);
    } else {
      auto sc = view->extra.find("scroll");
      const std::string way = sc == view->extra.end() ? "" : sc->second;
      const bool across_x = way.find('x') == std::string::npos;
      const bool across_y = way.find('y') == std::string::npos;
      out_of_view =
          (across_x && (d.box.x < v.x - kSlack || d.box.x + d.box.w > v.x + v.w + kSlack)) ||
          (across_y && (d.box.y < v.y - kSlack || d.box.y + d.box.h > v.y + v.h + kSlack));
    }
    if (out_of_view) {
      reported.insert(d.id);
      out.push_back("outside: " + describe(*d.n) + " out of its " +
                    (view->kind == Kind::PageView ? "page view" : "scrolling list"));
    }
  }

  // Covered by what another window draws over it.
  const std::set<int> furniture{s.layer(Layer::Effect), s.layer(Layer::UI), s.layer(Layer::Menu)};
  const std::set<int> opened_layers{s.layer(Layer::Interface), s.layer(Layer::MsgBox)};
  for (std::size_t a = 0; a < drawn.size(); ++a) {
    const Drawn& d = drawn[a];
    if (!is_text(*d.n) && !is_control(*d.n)) continue;
    const Box vis = intersect(d.box, d.seen);
    if (vis.w <= 0 || vis.h <= 0) continue;
    const double cx = vis.x + vis.w / 2, cy = vis.y + vis.h / 2;
    for (std::size_t b = a + 1; b < drawn.size(); ++b) {
      const Drawn& o = drawn[b];
      if (o.window == d.window || !is_picture(*o.n) || covers_all[o.window]) continue;
      // A screen the player opened stands over what was there by intent; the main screen's
      // bars and what stands among them must not hide one another.
      if (!furniture.count(o.layer)) continue;
      if (!contains(intersect(o.box, o.seen), cx, cy)) continue;
      out.push_back("covered: " + describe(*d.n) + " under " + describe(*o.n));
      break;
    }
  }

  // A control of a window drawn over a text or another control of the same window: what a
  // control holds (its face's texts, a cell's icon) stands in it by intent.
  auto holds = [&](int outer, int id) {
    for (const Node* up = s.node(id); up && up->kind != Kind::Layer; up = s.node(up->parent)) {
      if (up->id == outer) return true;
    }
    return false;
  };
  for (std::size_t a = 0; a < drawn.size(); ++a) {
    const Drawn& d = drawn[a];
    const bool text = is_text(*d.n);
    if (!text && !is_control(*d.n) && !is_draggable(*d.n)) continue;
    const Box under = text ? glyphs(d) : intersect(d.box, d.seen);
    if (under.w <= 0 || under.h <= 0) continue;
    for (std::size_t b = a + 1; b < drawn.size(); ++b) {
      const Drawn& o = drawn[b];
      if (o.window != d.window || !(is_control(*o.n) || (!text && is_picture(*o.n)))) continue;
      if (holds(o.id, d.id) || holds(d.id, o.id)) continue;
      if (const int pop = popup_of(o.id); pop && !holds(pop, d.id)) continue;
      const Box i = intersect(under, intersect(o.box, o.seen));
      // A frame or a pop-up laid wholly over a control, or a badge on its corner, is meant to
      // stand there; a bigger picture reaching over part of it from beside it hides what a
      // player would touch.
      if (!is_control(*o.n) &&
          (o.box.w * o.box.h < 2 * d.box.w * d.box.h ||
           contains(intersect(o.box, o.seen), under.x + under.w / 2, under.y + under.h / 2))) {
        continue;
      }
      const bool hidden =
          text ? i.w >= 0.5 * (d.n->font_size > 0 ? d.n->font_size : 12) && i.h > kSlack
               : i.w > 3 && i.h > 3 &&
                     i.w * i.h >=
                         0.1 * std::min(under.w * under.h, std::max(o.box.w * o.box.h, 1.0));
      if (!hidden) continue;
      out.push_back("over: " + describe(*o.n) + " over " + describe(*d.n));
      break;
    }
  }

  // A floating text over a window's text, unless a window that takes the whole screen hides
  // that text already.
  for (const ShownToast& t : toasts_shown(s)) {
    for (std::size_t a = 0; a < drawn.size(); ++a) {
      const Drawn& d = drawn[a];
      if (!is_text(*d.n)) continue;
      const Box g = glyphs(d);
      const Box i = intersect(g, t.box);
      if (i.w <= 3 || i.h <= 0.25 * g.h) continue;
      const double cx = g.x + g.w / 2, cy = g.y + g.h / 2;
      bool hidden = false;
      for (std::size_t b = a + 1; b < drawn.size() && !hidden; ++b) {
        const Drawn& o = drawn[b];
        hidden = o.window != d.window && covers_all[o.window] && is_picture(*o.n) &&
                 contains(intersect(o.box, o.seen), cx, cy);
      }
      if (hidden) continue;
      out.push_back("covered: " + describe(*d.n) + " under floating text \"" + t.toast->text +
                    "\"");
    }
  }

  // A picture scaled to more than the screen holds: no screen means a picture that big.
  for (const Drawn& d : drawn) {
    if (!is_picture(*d.n) || (d.n->scale_x == 1 && d.n->scale_y == 1)) continue;
    if (d.box.w > kScreenW + kSlack || d.box.h > kScreenH + kSlack) {
      out.push_back("scaled: " + describe(*d.n) + " scaled past the screen");
    }
  }

  // A picture of a window the player opened reaching over the main screen's top bar, whose
  // figures (the money and its flag, the level) stand in sight above every window that leaves
  // them.
  for (std::size_t a = 0; a < drawn.size(); ++a) {
    const Drawn& d = drawn[a];
    if (!furniture.count(d.layer) || !(is_text(*d.n) || is_picture(*d.n))) continue;
    const Box g = is_text(*d.n) ? glyphs(d) : intersect(d.box, d.seen);
    if (g.w <= 0 || g.h <= 0 || g.w > kScreenW / 2 || g.y + g.h / 2 < kScreenH - kTopBar) continue;
    const double cx = g.x + g.w / 2, cy = g.y + g.h / 2;
    for (std::size_t b = a + 1; b < drawn.size(); ++b) {
      const Drawn& o = drawn[b];
      if (!opened_layers.count(o.layer) || !is_picture(*o.n)) continue;
      if (windows[o.window].whole_screen) continue;
      if (!contains(intersect(o.box, o.seen), cx, cy)) continue;
      out.push_back("over the top bar: " + describe(*o.n) + " over " + describe(*d.n));
      break;
    }
  }

  // A box standing over another window the player has open (on the interface or the
  // message-box layer): what it draws mixes with that window's. Told for the topmost window
  // under it that it meets.
  const std::set<int>& opened = opened_layers;
  for (std::size_t m = 0; m < window_order.size(); ++m) {
    const Window& box = windows[window_order[m]];
    if (!box.modal || box.whole_screen || !box.drawn || !opened.count(box.layer)) continue;
    for (std::size_t u = m; u-- > 0;) {
      const Window& under = windows[window_order[u]];
      if (!under.drawn || !opened.count(under.layer)) continue;
      const Box meet = intersect(under.box, box.box);
      if (meet.w <= kSlack || meet.h <= kSlack) continue;
      out.push_back("mixed: " + window_name(s, box.id) + " over " + window_name(s, under.id));
      break;
    }
  }

  for (const Drawn& d : drawn) {
    // A text its box cuts.
    if (is_text(*d.n) && d.n->rect_w && d.n->rect_h > 0) {
      const double size = d.n->font_size > 0 ? d.n->font_size : 12;
      const int lines = wrapped_lines(*d.n);
      const int room =
          std::max(1, static_cast<int>(std::floor(d.n->rect_h / (size * kLineFactor) + 0.05)));
      if (lines > room) {
        out.push_back("cut: " + describe(*d.n) + " of " + std::to_string(lines) +
                      " lines in a box of " + std::to_string(room));
      }
    }
    // Partly beyond the screen (a window slid wholly out of sight is meant to be so): a text, a
    // control, a bar that fills.
    if (is_text(*d.n) || is_control(*d.n) || d.n->kind == Kind::ProgressBar) {
      const Box screen{0, 0, kScreenW, kScreenH};
      const Box drawn_part = clipped_by_views(s, *d.n, d.box);
      const Box on = intersect(drawn_part, screen);
      if (on.w > 0 && on.h > 0 && !inside(drawn_part, screen)) {
        out.push_back("off-screen: " + describe(*d.n) + " beyond the screen's edge");
      }
    }
  }
  return out;
}

}  // namespace qm::headless
