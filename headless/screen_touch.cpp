// Touches at a point of the screen: the hit test a person's finger (or a click on the picture)
// goes through, and the drag of a cell.
#include <algorithm>
#include <cstdio>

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

Screen::Hit Screen::hit_test(double x, double y) const {
  Hit hit;
  HostShown hs = host_shown();
  if (hs.reconnect_box) {
    hit.what = inside(reconnect_button(), x, y) ? Hit::What::Reconnect : Hit::What::Blocked;
    return hit;
  }
  if (hs.loading_view) {
    hit.what = Hit::What::Blocked;
    return hit;
  }
  // Shown and touchable all the way up: an untouchable container takes its children along.
  auto reachable = [this](int id) {
    for (const Node* n = node(id); n; n = n->parent ? node(n->parent) : nullptr) {
      if (!n->visible || !n->touchable) return false;
      if (n->kind == Kind::Layer) return true;
    }
    return false;
  };
  // A picture of the screens over the scene (a bar, a window's frame) stands between the
  // finger and the ground, though it takes no touch itself.
  const int under_screens = layer(Layer::UI);
  auto over_the_scene = [this, under_screens](const Node& n) {
    if (n.kind != Kind::Picture && n.kind != Kind::NineSlice && n.kind != Kind::ProgressBar)
      return false;
    for (const Node* p = &n; p; p = p->parent ? node(p->parent) : nullptr) {
      if (p->kind == Kind::Layer) return p->id >= under_screens;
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
  bool covered = false;
  std::vector<int> order = all();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Node& n = *node(*it);
    if (n.kind == Kind::Layer) continue;
    bool on = inside(world_box(n.id), x, y);
    if (!covered && on && shown(n.id) && over_the_scene(n)) covered = true;
    if (!reachable(n.id)) continue;
    // Off its page, or scrolled out of its view's frame: neither seen nor touched.
    if (auto seen = seen_through(n.id); !seen || !inside(*seen, x, y)) continue;
    switch (n.kind) {
      case Kind::MsgBox: {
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
        hit.what = Hit::What::Blocked;
        hit.id = n.id;
        return hit;
      case Kind::TipLayer: {
        // Reached only when no control of its own is under the point.
        auto block = n.extra.find("block");
        if (block != n.extra.end() && block->second == "0") {
          hit.tips_closed.push_back(n.id);
          continue;
        }
        hit.what = Hit::What::TipClose;
        hit.id = n.id;
        return hit;
      }
      case Kind::EditBox:
        if (!on) continue;
        hit.what = Hit::What::EditBox;
        hit.id = n.id;
        return hit;
      default:
        if (!on) continue;
        if (n.kind == Kind::Button || n.kind == Kind::Cell || has_touch_handler(n)) {
          hit.what = Hit::What::Control;
          hit.id = n.id;
          return hit;
        }
        continue;  // pictures and labels let the touch through to what lies below
    }
  }
  if (!covered && owner_) {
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
  for (int tip : hit.tips_closed) {
    if (exists(tip)) touch(tip);
  }
  // A tip's close handler may have taken the target along.
  if (hit.id != 0 && !exists(hit.id)) return hit;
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

bool Screen::drag(double x0, double y0, double x1, double y1) {
  Hit start = hit_test(x0, y0);
  if (start.what != Hit::What::Control || !start.tips_closed.empty()) return false;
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
    case Hit::What::Blocked:
      out = hit.id ? "blocked by " + named(hit.id) : std::string("blocked by the host's view");
      break;
    case Hit::What::Figure: {
      const Figure* f = owner_ ? owner_->scene.figure(hit.id) : nullptr;
      out = "figure #" + std::to_string(hit.id) + (f ? " \"" + f->name + "\"" : std::string());
      break;
    }
    case Hit::What::Ground:
      out = "ground tile " + std::to_string(hit.tile_x) + " " + std::to_string(hit.tile_y);
      break;
  }
  for (int tip : hit.tips_closed) out += ", closing tiplayer #" + std::to_string(tip);
  return out;
}

}  // namespace qm::headless
