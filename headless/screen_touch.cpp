// Touches at a point of the screen: the hit test a person's finger (or a click on the picture)
// goes through, and the drag of a cell.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "headless/headless_host.h"
#include "headless/screen.h"

namespace qm::headless {

namespace {

bool inside(const Screen::Box& b, double x, double y) {
  // A flipped node has a negative size: its box runs the other way.
  double x0 = std::min(b.x, b.x + b.w), x1 = std::max(b.x, b.x + b.w);
  double y0 = std::min(b.y, b.y + b.h), y1 = std::max(b.y, b.y + b.h);
  return x1 > x0 && y1 > y0 && x >= x0 && x < x1 && y >= y0 && y < y1;
}

bool has_touch_handler(const Node& n) {
  auto h = n.handlers.find("touch");
  return h != n.handlers.end() && !h->second.empty();
}

constexpr double kW = 1024, kH = 768;

}  // namespace

std::vector<Screen::Box> Screen::box_buttons(int boxId) const {
  const Node* n = node(boxId);
  if (!n || n->kind != Kind::MsgBox) return {};
  Box b = world_box(boxId);
  const double bw = 110, bh = 40, gap = 40;
  int count = n->box_type == 1 ? 2 : 1;
  double total = bw * count + gap * (count - 1);
  double bx = b.x + (b.w - total) / 2;
  std::vector<Box> out;
  for (int i = 0; i < count; ++i) out.push_back(Box{bx + i * (bw + gap), b.y + 18, bw, bh});
  return out;
}

std::optional<Screen::Box> Screen::box_tick(int boxId) const {
  const Node* n = node(boxId);
  if (!n || n->kind != Kind::MsgBox || n->check_key.empty()) return std::nullopt;
  Box b = world_box(boxId);
  // The tick and its words on a row of their own above the buttons, clear of them.
  return Box{b.x + 24, b.y + kBoxTickRowY, 20 + 4 + 90, 20};
}

Screen::Box Screen::reconnect_frame() {
  const double w = 440, h = 220;
  return Box{(kW - w) / 2, (kH - h) / 2, w, h};
}

Screen::Box Screen::reconnect_button() {
  Box f = reconnect_frame();
  return Box{f.x + (f.w - 160) / 2, f.y + 24, 160, 46};
}

namespace {

// A node that stands as a window of its own inside the tree of another: what it draws takes
// the touches that land on it.
bool window_like(const Screen& s, const Node& n) {
  switch (n.kind) {
    case Kind::SceneRoot:
    case Kind::PopBox:
    case Kind::TipLayer:
    case Kind::MsgBox:
      return true;
    default:
      break;
  }
  for (int c : n.children) {
    const Node* child = s.node(c);
    if (child && child->kind == Kind::Mask) return true;
  }
  return false;
}

// Shown and touchable all the way up: an untouchable container takes its children along.
bool reachable(const Screen& s, int id) {
  for (const Node* n = s.node(id); n; n = n->parent ? s.node(n->parent) : nullptr) {
    if (!n->visible || !n->touchable) return false;
    if (n->kind == Kind::Layer) return true;
  }
  return false;
}

bool drawn_kind(Kind k) {
  return k == Kind::Picture || k == Kind::NineSlice || k == Kind::ProgressBar;
}

}  // namespace

Screen::Hit Screen::hit_test(double x, double y) const {
  Hit hit;
  // Beyond the glass nothing is touched.
  if (!inside(Box{0, 0, kW, kH}, x, y)) return hit;
  HostShown hs = host_shown();
  if (hs.reconnect_box) {
    hit.what = inside(reconnect_button(), x, y) ? Hit::What::Reconnect : Hit::What::Blocked;
    return hit;
  }
  if (hs.loading_view) {
    hit.what = Hit::What::Blocked;
    return hit;
  }
  // The window a node draws for: the nearest node up its tree that stands as a window, else
  // the root of its layer when that holds a control (a notice or an effect alone is no
  // window); 0 below the screens (the walking scene and its effects).
  const int under_screens = layer(Layer::UI);
  std::vector<std::pair<int, bool>> roots_seen;
  auto root_is_window = [this, &roots_seen](int root) {
    for (const auto& [id, is] : roots_seen) {
      if (id == root) return is;
    }
    const bool is = holds_control(root);
    roots_seen.emplace_back(root, is);
    return is;
  };
  auto window_of = [this, under_screens, &root_is_window](const Node& n) {
    int root = 0;
    for (const Node* p = &n; p; p = p->parent ? node(p->parent) : nullptr) {
      if (p->kind == Kind::Layer) {
        return p->id >= under_screens && root_is_window(root) ? root : 0;
      }
      if (window_like(*this, *p)) {
        for (const Node* up = p; up; up = up->parent ? node(up->parent) : nullptr) {
          if (up->kind == Kind::Layer) return up->id >= under_screens ? p->id : 0;
        }
        return 0;
      }
      root = p->id;
    }
    return 0;
  };
  auto over_the_scene = [this, under_screens](const Node& n) {
    for (const Node* p = &n; p; p = p->parent ? node(p->parent) : nullptr) {
      if (p->kind == Kind::Layer) return p->id >= under_screens;
    }
    return false;
  };
  auto within = [this](int id, int window) {
    for (const Node* p = node(id); p; p = p->parent ? node(p->parent) : nullptr) {
      if (p->id == window) return true;
    }
    return false;
  };
  auto inside_tip_layer = [this](const Node& n) {
    for (const Node* p = n.parent ? node(n.parent) : nullptr; p;
         p = p->parent ? node(p->parent) : nullptr) {
      if (p->kind == Kind::TipLayer) return true;
    }
    return false;
  };
  // The window whose picture stands over the point, and that picture: what lies below it
  // outside that window takes nothing. Any picture of the screens over the scene stands between
  // the finger and the ground, though.
  int over_window = 0, over_picture = 0, over_scene = 0;
  std::vector<int> order = all();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Node& n = *node(*it);
    if (n.kind == Kind::Layer) continue;
    const bool on = inside(world_box(n.id), x, y);
    // Off its page, or scrolled out of its view's frame: neither seen nor touched.
    const auto seen = seen_through(n.id);
    const bool seen_here = seen && inside(*seen, x, y);
    if (over_window == 0 && on && seen_here && drawn_kind(n.kind) && shown(n.id)) {
      if (over_scene == 0 && over_the_scene(n)) over_scene = n.id;
      if (int w = window_of(n); w != 0) {
        over_window = w;
        over_picture = n.id;
      }
    }
    if (!reachable(*this, n.id) || !seen_here) continue;
    const bool blocked_by_window = over_window != 0 && !within(n.id, over_window);
    auto blocked = [&] {
      hit.what = Hit::What::Blocked;
      hit.id = over_picture;
      return hit;
    };
    switch (n.kind) {
      case Kind::MsgBox: {
        if (blocked_by_window) return blocked();
        // Modal: whatever it misses stops here too.
        hit.id = n.id;
        std::vector<Box> buttons = box_buttons(n.id);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
          if (inside(buttons[i], x, y)) {
            hit.what = Hit::What::BoxAnswer;
            hit.answer = i == 0 ? 1 : 0;
            return hit;
          }
        }
        auto tick = box_tick(n.id);
        hit.what = tick && inside(*tick, x, y) ? Hit::What::BoxTick : Hit::What::Blocked;
        return hit;
      }
      case Kind::Mask:
        if (!on) continue;
        // The backdrop of a tip layer hands the touch to the layer, which closes at a touch
        // beside its controls.
        if (inside_tip_layer(n)) continue;
        if (blocked_by_window) return blocked();
        hit.what = Hit::What::Blocked;
        hit.id = n.id;
        return hit;
      case Kind::TipLayer:
        // Reached only when no control of its own is under the point: it closes, and the
        // touch that closed it goes no further, whether the layer blocks or not.
        if (blocked_by_window) return blocked();
        hit.what = Hit::What::TipClose;
        hit.id = n.id;
        return hit;
      case Kind::EditBox:
        if (!on) continue;
        if (blocked_by_window) return blocked();
        hit.what = Hit::What::EditBox;
        hit.id = n.id;
        return hit;
      default:
        if (!on) continue;
        if (n.kind == Kind::Button || n.kind == Kind::Cell || has_touch_handler(n)) {
          if (blocked_by_window) return blocked();
          hit.what = Hit::What::Control;
          hit.id = n.id;
          return hit;
        }
        continue;  // pictures and labels let the touch through to what lies below
    }
  }
  if (over_window != 0 || over_scene != 0) {
    hit.what = Hit::What::Blocked;
    hit.id = over_window != 0 ? over_picture : over_scene;
    return hit;
  }
  if (owner_) {
    if (auto t = owner_->scene.at_point(x, y)) {
      hit.what = t->figure != 0 ? Hit::What::Figure : Hit::What::Ground;
      hit.id = t->figure;
      hit.tile_x = t->tile.x;
      hit.tile_y = t->tile.y;
    }
  }
  return hit;
}

Screen::Hit Screen::touch_at(double x, double y) {
  Hit hit = hit_test(x, y);
  switch (hit.what) {
    case Hit::What::Control:
    case Hit::What::TipClose:
      touch(hit.id);
      break;
    case Hit::What::EditBox:
      focus_ = hit.id;
      break;
    case Hit::What::BoxAnswer:
      answer_box(hit.id, hit.answer);
      break;
    case Hit::What::BoxTick: {
      const Node* n = node(hit.id);
      tick_box(hit.id, !(n->ticked.value_or(false)));
      break;
    }
    case Hit::What::Reconnect:
      if (owner_) owner_->answer_reconnect_box();
      break;
    case Hit::What::Figure:
      if (owner_) owner_->scene.touch_figure(hit.id);
      break;
    case Hit::What::Ground:
      if (owner_) owner_->scene.walk_leader_to(hit.tile_x, hit.tile_y);
      break;
    case Hit::What::Nothing:
    case Hit::What::Blocked:
      break;
  }
  return hit;
}

Screen::Reach Screen::reach(int id) const {
  Reach r;
  const Node* n = node(id);
  if (!n || !shown(id)) {
    r.why = n ? std::string(kind_name(n->kind)) + " #" + std::to_string(id) + " is not shown"
              : "#" + std::to_string(id) + " is gone";
    return r;
  }
  const Box b = world_box(id);
  const double bx0 = std::min(b.x, b.x + b.w), bx1 = std::max(b.x, b.x + b.w);
  const double by0 = std::min(b.y, b.y + b.h), by1 = std::max(b.y, b.y + b.h);
  const auto seen = seen_through(id);
  if (!seen) {
    r.why = "it stands on a page of its view not shown";
    return r;
  }
  const double x0 = std::max(bx0, seen->x), x1 = std::min(bx1, seen->x + seen->w);
  const double y0 = std::max(by0, seen->y), y1 = std::min(by1, seen->y + seen->h);
  char where[96];
  std::snprintf(where, sizeof where, "(%g, %g) to (%g, %g)", bx0, by0, bx1, by1);
  if (x1 <= x0 || y1 <= y0) {
    const bool on_screen = bx1 > 0 && bx0 < kW && by1 > 0 && by0 < kH;
    r.why = std::string(on_screen ? "it is scrolled out of its view's frame, at "
                                  : "it stands off the screen, at ") +
            where;
    return r;
  }
  auto takes = [&](double px, double py) {
    Hit h = hit_test(px, py);
    return (h.what == Hit::What::Control || h.what == Hit::What::EditBox) && h.id == id;
  };
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  if (takes(cx, cy)) {
    r.at = {cx, cy};
    return r;
  }
  // A part of it may be covered or cut: a finger finds the rest.
  constexpr int kSteps = 5;
  for (int i = 0; i < kSteps; ++i) {
    for (int j = 0; j < kSteps; ++j) {
      const double px = x0 + (x1 - x0) * (0.1 + 0.8 * i / (kSteps - 1));
      const double py = y0 + (y1 - y0) * (0.1 + 0.8 * j / (kSteps - 1));
      if (takes(px, py)) {
        r.at = {px, py};
        return r;
      }
    }
  }
  r.over = hit_test(cx, cy);
  r.why = describe(r.over) + " takes every touch on it";
  return r;
}

std::optional<std::string> Screen::scene_reach(int figure, double x0, double y0, double w,
                                               double h) const {
  const auto reaches = [&](const Hit& hit) {
    return figure != 0 ? hit.what == Hit::What::Figure && hit.id == figure
                       : hit.what == Hit::What::Ground || hit.what == Hit::What::Figure;
  };
  // The points of what is touched that the screen shows: a finger may take any of them.
  std::optional<std::pair<double, double>> first;
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      const double x = x0 + w * (i + 0.5) / 5, y = y0 + h * (j + 0.5) / 5;
      if (x < 0 || x >= kW || y < 0 || y >= kH) continue;
      if (!first) first = std::pair{x, y};
      if (reaches(hit_test(x, y))) return std::nullopt;
    }
  }
  if (first) {
    char at[64];
    std::snprintf(at, sizeof at, "(%g, %g)", first->first, first->second);
    return std::string("a finger cannot reach the scene at ") + at + ": " +
           describe(hit_test(first->first, first->second));
  }
  // Beyond the screen's edge: the finger touches the ground on the way there, wherever the
  // screens over the scene leave some.
  for (double y = 24; y < kH; y += 48) {
    for (double x = 32; x < kW; x += 64) {
      if (hit_test(x, y).what == Hit::What::Ground) return std::nullopt;
    }
  }
  return "a finger cannot reach the scene: " + describe(hit_test(kW / 2, kH / 2));
}

bool Screen::drag(double x0, double y0, double x1, double y1) {
  Hit start = hit_test(x0, y0);
  if (start.what != Hit::What::Control) return false;
  const Node* cell = node(start.id);
  if (cell->kind != Kind::Cell || !cell->enabled) return false;
  auto move = cell->extra.find("move");
  if (move != cell->extra.end() && move->second == "0") return false;
  int id = start.id;
  int copy = pick_up_cell(id);
  // The topmost shown target under the end point.
  int target = 0;
  auto targets = cell_targets.find(id);
  if (targets != cell_targets.end()) {
    std::vector<int> order = all();
    for (auto it = order.rbegin(); it != order.rend() && target == 0; ++it) {
      if (std::find(targets->second.begin(), targets->second.end(), *it) == targets->second.end())
        continue;
      if (shown(*it) && inside(world_box(*it), x1, y1)) target = *it;
    }
  }
  if (exists(id)) {
    if (target != 0) {
      drop_cell(id, target);
    } else {
      move_out_cell(id);
    }
  }
  // The moving copy ends with the drag.
  if (copy != 0 && exists(copy)) remove(copy);
  return true;
}

int Screen::view_at(double x, double y) const {
  HostShown hs = host_shown();
  if (hs.reconnect_box || hs.loading_view) return 0;
  auto view_up = [this](const Node& n) {
    for (const Node* p = &n; p && p->kind != Kind::Layer; p = p->parent ? node(p->parent) : nullptr)
      if (p->kind == Kind::Slide || p->kind == Kind::PageView) return p->id;
    return 0;
  };
  const int under_screens = layer(Layer::UI);
  auto over_screens = [this, under_screens](const Node& n) {
    for (const Node* p = &n; p; p = p->parent ? node(p->parent) : nullptr)
      if (p->kind == Kind::Layer) return p->id >= under_screens;
    return false;
  };
  std::vector<int> order = all();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Node& n = *node(*it);
    if (n.kind == Kind::Layer || !shown(n.id)) continue;
    const auto seen = seen_through(n.id);
    if (!seen || !inside(*seen, x, y)) continue;
    const bool on = inside(world_box(n.id), x, y);
    if (n.kind == Kind::MsgBox || n.kind == Kind::TipLayer) return 0;
    if (!on) continue;
    if (int v = view_up(n)) return reachable(*this, v) ? v : 0;
    // A backdrop, or what another window draws, stands between the finger and any view below.
    if (n.kind == Kind::Mask || (drawn_kind(n.kind) && over_screens(n))) return 0;
  }
  return 0;
}

int Screen::swipe(double x0, double y0, double x1, double y1) {
  const int view = view_at(x0, y0);
  if (view == 0 || !owner_) return 0;
  const Node* v = node(view);
  auto handler = [v](const char* role) {
    auto h = v->handlers.find(role);
    return h == v->handlers.end() ? std::string() : h->second;
  };
  const std::string stop = handler("scroll_stop");
  if (v->kind == Kind::PageView) {
    int pages = 1;
    if (auto p = v->extra.find("pages"); p != v->extra.end()) pages = std::atoi(p->second.c_str());
    const int now = v->page.value_or(1);
    int page = now;
    if (x1 - x0 <= -kPageSwipe) page = std::min(pages, now + 1);
    if (x1 - x0 >= kPageSwipe) page = std::max(1, now - 1);
    if (page != now) {
      owner_->host.CQMSetScrollCurPage(view, page);
      const std::string filler = handler("page");
      for (int p = page - 1; !filler.empty() && p <= page + 1; ++p) {
        if (p < 1 || p > pages || !exists(view)) continue;
        bool filled = false;
        for (int c : node(view)->children) {
          const Node* child = node(c);
          auto on = child ? child->extra.find("onPage")
                          : std::map<std::string, std::string>::const_iterator();
          if (child && on != child->extra.end() && on->second == std::to_string(p)) filled = true;
        }
        if (!filled) owner_->call(filler, {Value(view), Value(p)});
      }
    }
  } else {
    // How far the content reaches beyond the frame: left, right, top, bottom.
    double l = 0, r = 0, t = 0, b = 0;
    if (auto reach = v->extra.find("reach"); reach != v->extra.end()) {
      std::sscanf(reach->second.c_str(), "%lf/%lf/%lf/%lf", &l, &r, &t, &b);
    }
    auto way = v->extra.find("scroll");
    const std::string ways = way == v->extra.end() ? "" : way->second;
    // Within [-low, high]; a move held at an end stands at it (never at a negative zero).
    auto along = [](double now, double by, double low, double high) {
      const double v = std::clamp(now + by, -std::max(0.0, low), std::max(0.0, high));
      return v == 0 ? 0.0 : v;
    };
    Node* m = mut(view);
    if (ways.find('y') != std::string::npos) {
      m->offset_y = along(m->offset_y.value_or(0), y1 - y0, t, b);
    }
    if (ways.find('x') != std::string::npos) {
      m->offset_x = along(m->offset_x.value_or(0), x1 - x0, r, l);
    }
  }
  if (!stop.empty() && exists(view)) owner_->call(stop, {});
  return view;
}

std::string Screen::describe_view(int view) const {
  const Node* v = node(view);
  if (!v) return "#" + std::to_string(view) + " (gone)";
  std::string out = std::string(kind_name(v->kind)) + " #" + std::to_string(view) + ": ";
  auto extra = [v](const char* key) {
    auto e = v->extra.find(key);
    return e == v->extra.end() ? std::string() : e->second;
  };
  char buf[96];
  if (v->kind == Kind::PageView) {
    std::snprintf(buf, sizeof buf, "page %d of %s", v->page.value_or(1),
                  extra("pages").empty() ? "1" : extra("pages").c_str());
  } else {
    std::snprintf(buf, sizeof buf, "offset %g %g of reach %s", v->offset_x.value_or(0),
                  v->offset_y.value_or(0),
                  extra("reach").empty() ? "0/0/0/0" : extra("reach").c_str());
  }
  return out + buf;
}

int Screen::focused_edit_box() const {
  const Node* n = node(focus_);
  return n && n->kind == Kind::EditBox && shown(focus_) ? focus_ : 0;
}

bool Screen::type_focused(const std::string& text) {
  int box = focused_edit_box();
  return box != 0 && type_text(box, text);
}

std::string Screen::describe(const Hit& hit) const {
  auto named = [this](int id) {
    const Node* n = node(id);
    if (!n) return "#" + std::to_string(id) + " (gone)";
    std::string s = std::string(kind_name(n->kind)) + " #" + std::to_string(id);
    if (!n->picture.empty()) s += " pic=\"" + n->picture + "\"";
    auto h = n->handlers.find("touch");
    if (h != n->handlers.end() && !h->second.empty()) s += " on:touch=\"" + h->second + "\"";
    return s;
  };
  std::string out;
  switch (hit.what) {
    case Hit::What::Nothing:
      out = "nothing";
      break;
    case Hit::What::Control:
      out = named(hit.id);
      break;
    case Hit::What::EditBox:
      out = "focus " + named(hit.id);
      break;
    case Hit::What::BoxAnswer:
      out = std::string(hit.answer == 1 ? "answer ok " : "answer cancel ") + named(hit.id);
      break;
    case Hit::What::BoxTick:
      out = "tick " + named(hit.id);
      break;
    case Hit::What::TipClose:
      out = "close " + named(hit.id);
      break;
    case Hit::What::Reconnect:
      out = "host reconnect-box button";
      break;
    case Hit::What::Blocked: {
      if (hit.id == 0) {
        out = "blocked by the host's view";
        break;
      }
      out = "blocked by " + named(hit.id);
      // The window it belongs to, by its root and what it is torn down with.
      int root = 0;
      for (const Node* p = node(hit.id); p && p->kind != Kind::Layer;
           p = p->parent ? node(p->parent) : nullptr) {
        if (p->id != hit.id) root = p->id;
        if (p->id != hit.id && window_like(*this, *p)) break;
      }
      if (root != 0) {
        out += " of " + named(root);
        const Node* r = node(root);
        if (auto d = r->handlers.find("destructor"); d != r->handlers.end() && !d->second.empty())
          out += " on:destructor=\"" + d->second + "\"";
      }
      break;
    }
    case Hit::What::Figure: {
      const Figure* f = owner_ ? owner_->scene.figure(hit.id) : nullptr;
      out = "figure #" + std::to_string(hit.id) + (f ? " \"" + f->name + "\"" : std::string());
      break;
    }
    case Hit::What::Ground:
      out = "ground tile " + std::to_string(hit.tile_x) + " " + std::to_string(hit.tile_y);
      break;
  }
  return out;
}

}  // namespace qm::headless
