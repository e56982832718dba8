/*
 * Keeps the screen as a tree of nodes under fixed layers, so that it can be searched, played and
 * printed without drawing. Building goes through make and attach: a fresh node belongs to no layer
 * and counts as shown only once its chain of parents ends in one. Input and the clock end in
 * handlers, names stored on the node by role and passed to the owner's call. A handler may remove
 * nodes, so names are copied out beforehand and ids are looked up again afterwards. Searches, the
 * text dump and the JSON read this same tree and leave it unchanged.
 */
#include "headless/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "headless/headless_host.h"
#include "headless/pictures.h"

namespace qm::headless {

// The names go into both the dump and the JSON, so changing one changes what readers of either
// must match. The switch has no default, which lets a compiler warn about a kind added without a
// name; a value outside the enum ends as "?".
std::string_view kind_name(Kind k) {
  switch (k) {
    case Kind::Layer:
      return "layer";
    case Kind::Node:
      return "node";
    case Kind::Picture:
      return "picture";
    case Kind::Button:
      return "button";
    case Kind::Cell:
      return "cell";
    case Kind::NineSlice:
      return "nineslice";
    case Kind::ProgressBar:
      return "progressbar";
    case Kind::Label:
      return "label";
    case Kind::TimerLabel:
      return "countdown";
    case Kind::EditBox:
      return "editbox";
    case Kind::Slide:
      return "scrollview";
    case Kind::PageView:
      return "pageview";
    case Kind::MsgBox:
      return "msgbox";
    case Kind::TipLayer:
      return "tiplayer";
    case Kind::Mask:
      return "mask";
    case Kind::Effect:
      return "effect";
    case Kind::SceneRoot:
      return "sceneroot";
    case Kind::PopBox:
      return "popbox";
  }
  return "?";
}

namespace {

// The position matters: entry i names the layer with id i + 1, and the constructor stores the name
// as that node's text.
constexpr const char* kLayerNames[kLayerCount] = {"scene", "char",      "effect", "ui",
                                                  "menu",  "interface", "msgbox"};

// Six significant digits without trailing zeros: 100.0 gives "100" and 0.123456789 gives
// "0.123457", while 1234567 turns into "1.23457e+06".
std::string num(double v) {
  // Rounding noise such as -1e-9 would otherwise print as "-1e-09" and make two equal pictures of
  // the screen differ.
  if (std::fabs(v) < 5e-7) v = 0;  // no "-0"
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

// Escapes the line break so that a node stays on one line of the dump, and the quote and backslash
// so that the end of the text can be told. Other bytes, UTF-8 among them, pass unchanged.
std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

// The mask drops everything above the low 24 bits, so -1 prints as #FFFFFF and the result has six
// digits whatever the sign.
std::string hex_colour(int c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06X", c & 0xFFFFFF);
  return buf;
}

}  // namespace

// The layers take the ids from 1 up, in the order of kLayerNames, which leaves 0 free to mean "no
// parent", "not found" or "the whole screen" elsewhere.
Screen::Screen() {
  for (int i = 0; i < kLayerCount; ++i) {
    Node n;
    n.id = i + 1;
    n.kind = Kind::Layer;
    n.w = 1024;
    n.h = 768;
    n.text = kLayerNames[i];
    // The reference indexed is the one to the element inside nodes_, not to the local n, which is
    // gone after this turn of the loop.
    index(nodes_[n.id] = n);
    layer_ids_[i] = n.id;
  }
  // Room for a battle's sheets on the loading list and among the loaded ones: the first battle
  // fills them with no allocation.
  constexpr std::size_t kSheets = 40, kPathRoom = 64;
  loading_plists.reserve(kSheets);
  loaded_plists.reserve(kSheets * 2);
  // Gives 60 spare strings, each with room for 64 characters.
  spare_paths.resize(kSheets + kSheets / 2);
  for (std::string& p : spare_paths) p.reserve(kPathRoom);
}

// by_id_ holds plain pointers to the elements of nodes_, so a node has to be unindexed before it
// is erased. The table at least doubles when it grows: with 8 entries, id 8 takes it to 16 and id
// 40 takes it to 41.
void Screen::index(Node& n) {
  const auto at = static_cast<std::size_t>(n.id);
  if (at >= by_id_.size()) by_id_.resize(std::max(at + 1, by_id_.size() * 2), nullptr);
  by_id_[at] = &n;
}

// Clears the pointer only and leaves the node itself in nodes_; the caller erases it. The removal
// is counted even when the id lies outside the table.
void Screen::unindex(int id) {
  if (id >= 0 && static_cast<std::size_t>(id) < by_id_.size()) by_id_[id] = nullptr;
  ++removals_;
}

// The node starts without a parent, so it is in no layer's drawing order until attach places it.
// The anchor of 0.5 means that its position names its centre.
int Screen::make(Kind kind) {
  Node n;
  n.id = next_id_++;
  n.kind = kind;
  n.anchor_x = n.anchor_y = 0.5;
  index(nodes_[n.id] = n);
  return n.id;
}

// Takes the node out of its parent's list but keeps it and its subtree alive. A missing node, a
// layer or a node already loose is left alone and does not count as a change of the tree.
void Screen::detach(int id) {
  Node* n = mut(id);
  if (!n || n->parent == 0) return;
  ++tree_changes_;
  if (Node* p = mut(n->parent)) {
    auto& ch = p->children;
    // Keeps the remaining siblings in their order.
    ch.erase(std::remove(ch.begin(), ch.end(), id), ch.end());
  }
  n->parent = 0;
}

// Moves the child if it already has a parent. An absent z or tag leaves the value the node had
// before.
void Screen::attach(int parent, int child, std::optional<int> z, std::optional<int> tag) {
  Node* p = mut(parent);
  Node* c = mut(child);
  // These checks stand before detach, so a refused call leaves the child where it was.
  if (!p || !c || parent == child || c->kind == Kind::Layer) return;
  // A node cannot go under its own descendant.
  for (int up = parent; up != 0;) {
    // With 12 inside 9, attaching 9 under 12 climbs from 12 to 9, meets the child and stops.
    // Without this the two would form a ring cut off from the layers, and walks up the parents
    // would not end.
    if (up == child) return;
    const Node* u = node(up);
    up = u ? u->parent : 0;
  }
  detach(child);
  c->parent = parent;
  if (z) c->z = *z;
  if (tag) c->tag = *tag;
  // A fresh number on each placing puts the child after its siblings of equal z, even when it is
  // attached again to the same parent.
  c->order = next_order_++;
  // The least block the heap hands out holds six ids: a parent's first child takes that room,
  // so the children after it up to six are placed without growing the list.
  if (p->children.capacity() == 0) p->children.reserve(6);
  p->children.push_back(child);
  ++tree_changes_;
}

// Buttons, cells and edit boxes count by their kind alone, with or without a handler; other kinds
// need a named touch handler. The root itself is included, and neither visibility nor the enabled
// flag is looked at.
bool Screen::holds_control(int root) const {
  for (int id : all(root)) {
    const Node* n = node(id);
    if (n->kind == Kind::Button || n->kind == Kind::Cell || n->kind == Kind::EditBox) return true;
    if (auto h = n->handlers.find("touch"); h != n->handlers.end() && !h->second.empty())
      return true;
  }
  return false;
}

int Screen::covering_windows() const {
  // Over the public city these layers hold nothing but what the logic shows for a moment (the
  // figure of a change of battle power, the slow network's notice): whatever else stands there
  // shown, a window root, a backdrop or anything a player can touch, is a window or a view the
  // player sees (a screen, a pop-up of the queue, the chat view, the personal city and its
  // garden). The menu layer holds the main screen itself: there only a tip or a node with its
  // backdrop covers.
  int count = 0;
  // Only direct children of these layers are counted, each at most once however many controls it
  // holds.
  for (Layer l : {Layer::UI, Layer::Menu, Layer::Interface, Layer::MsgBox}) {
    const Node* layer_node = node(layer(l));
    if (!layer_node) continue;
    for (int id : layer_node->children) {
      const Node* w = node(id);
      if (!w || !w->visible) continue;
      bool window = w->kind == Kind::TipLayer || w->kind == Kind::SceneRoot ||
                    w->kind == Kind::MsgBox || w->kind == Kind::PopBox;
      // Looks one level down for a backdrop and stops at the first one found.
      for (std::size_t i = 0; !window && i < w->children.size(); ++i) {
        const Node* c = node(w->children[i]);
        window = c && c->kind == Kind::Mask;
      }
      // Comes last because it walks the whole subtree, while the tests above look at the node and
      // its children only.
      if (!window && l != Layer::Menu) window = holds_control(id);
      if (window) ++count;
    }
  }
  return count;
}

void Screen::set_look(int id, std::string look) {
  if (Node* n = mut(id)) n->look = std::move(look);
}

// An empty value removes the key, so this overload keeps no empty entries. The one taking a Node
// stores an empty value as given.
void Screen::set_extra(int id, const std::string& key, const std::string& value) {
  Node* n = mut(id);
  if (!n) return;
  if (value.empty()) {
    n->extra.erase(key);
  } else {
    n->extra[key] = value;
  }
}

// Removing a layer only empties it, since the layers have to outlive everything placed on them. An
// unknown id is ignored, which lets callers pass ids that a destructor may already have removed.
void Screen::remove(int id) {
  Node* n = mut(id);
  if (!n) return;
  if (n->kind == Kind::Layer) {
    remove_children(id);
    return;
  }
  // Collect the subtree first (node first, then children depth-first), take it out of the
  // tree, then run the destructors: a destructor sees its screen already gone.
  std::vector<int> doomed;
  std::vector<int> stack{id};
  while (!stack.empty()) {
    int cur = stack.back();
    stack.pop_back();
    doomed.push_back(cur);
    const Node* c = node(cur);
    if (!c) continue;
    // Pushed in reverse so that the first child is popped first: the subtree comes out in the
    // order of the children lists, not by z.
    for (auto it = c->children.rbegin(); it != c->children.rend(); ++it) stack.push_back(*it);
  }
  // Only the top of the subtree needs detaching, as the lists below it are erased with their
  // nodes. It has to happen while the node still exists, because detach finds the parent through
  // it.
  detach(id);
  std::vector<std::pair<int, std::string>> destructors;
  for (int d : doomed) {
    auto it = nodes_.find(d);
    if (it == nodes_.end()) continue;
    auto h = it->second.handlers.find("destructor");
    if (h != it->second.handlers.end() && !h->second.empty())
      destructors.emplace_back(d, h->second);
    // The pointer in by_id_ goes before the element it points to.
    unindex(d);
    nodes_.erase(it);
    cell_targets.erase(d);
  }
  // Walks a copied list, so a destructor may build or remove nodes freely. The id it receives no
  // longer leads to a node.
  for (auto& [nid, name] : destructors) {
    if (owner_) owner_->call(name, {nid});
  }
}

void Screen::remove_children(int id) {
  const Node* n = node(id);
  if (!n) return;
  // The copy is needed because each remove takes its node out of n->children. A sibling that a
  // destructor has already removed is simply not found.
  std::vector<int> kids = n->children;
  for (int k : kids) remove(k);
}

void Screen::reset_layer(Layer l) {
  remove_children(layer(l));
}

// Lower z first, and among equal z the one placed earlier. Children with z 0, -1, 0 come out as
// the -1, then the two zeros in the order they were attached.
std::vector<int> Screen::ordered_children(const Node& n) const {
  std::vector<int> kids = n.children;
  std::stable_sort(kids.begin(), kids.end(), [this](int a, int b) {
    const Node* na = node(a);
    const Node* nb = node(b);
    if (na->z != nb->z) return na->z < nb->z;
    return na->order < nb->order;
  });
  return kids;
}

// Lists a subtree in drawing order, the lowest first; root 0 takes the layers one after another
// and an unknown root gives an empty list. Hidden nodes are included, so callers that care must
// ask shown.
std::vector<int> Screen::all(int root) const {
  std::vector<int> out;
  std::vector<int> roots;
  if (root == 0) {
    roots.assign(layer_ids_.begin(), layer_ids_.end());
  } else if (node(root)) {
    roots.push_back(root);
  }
  // A child of negative z is drawn before its parent (a frame behind a button, a window's
  // backdrop), the others after it. An entry of the stack is a node to expand, or one whose
  // children below it are out and which is drawn now.
  struct Step {
    int id;
    bool draw;
  };
  for (int r : roots) {
    std::vector<Step> stack{{r, false}};
    while (!stack.empty()) {
      const Step cur = stack.back();
      stack.pop_back();
      if (cur.draw) {
        out.push_back(cur.id);
        continue;
      }
      const std::vector<int> kids = ordered_children(*node(cur.id));
      // The children are sorted by z, so this splits them into those drawn before the parent and
      // those drawn after it.
      auto above = std::find_if(kids.begin(), kids.end(), [&](int k) { return node(k)->z >= 0; });
      // The stack is filled backwards. For a parent P with A at z -1 and B at z 0 it gets B, then
      // P to be drawn, then A, and pops A, P, B.
      for (auto it = kids.rbegin(); it != std::make_reverse_iterator(above); ++it) {
        stack.push_back({*it, false});
      }
      stack.push_back({cur.id, true});
      for (auto it = std::make_reverse_iterator(above); it != kids.rend(); ++it) {
        stack.push_back({*it, false});
      }
    }
  }
  return out;
}

// The shared walk behind the searches: matches come in drawing order, so the front of a result is
// the match drawn lowest.
template <class Pred>
std::vector<int> Screen::find_if(int root, Pred pred) const {
  std::vector<int> out;
  for (int id : all(root)) {
    if (pred(*node(id))) out.push_back(id);
  }
  return out;
}

// A picture laid over a node in its "overlay" entry counts as that node's own, so a search for
// either finds it.
std::vector<int> Screen::find_by_picture(std::string_view picture, int root) const {
  return find_if(root, [&](const Node& n) {
    if (n.kind == Kind::Layer) return false;
    if (n.picture == picture) return true;
    auto it = n.extra.find("overlay");
    return it != n.extra.end() && it->second == picture;
  });
}

std::vector<int> Screen::find_by_text(std::string_view text, int root) const {
  // A layer's text is its name, so a label reading "menu" would otherwise be found along with the
  // layer.
  return find_if(root, [&](const Node& n) { return n.kind != Kind::Layer && n.text == text; });
}

std::vector<int> Screen::find_text_containing(std::string_view part, int root) const {
  return find_if(root, [&](const Node& n) {
    return n.kind != Kind::Layer && n.text.find(part) != std::string::npos;
  });
}

std::vector<int> Screen::find_by_handler(std::string_view handler, int root) const {
  return find_if(root, [&](const Node& n) {
    for (const auto& [role, name] : n.handlers) {
      if (name == handler) return true;
    }
    return false;
  });
}

std::vector<int> Screen::find_by_kind(Kind kind, int root) const {
  return find_if(root, [&](const Node& n) { return n.kind == kind; });
}

// Returns 0 when nothing matches, which is no node's id.
int Screen::first_by_picture(std::string_view picture, int root) const {
  auto v = find_by_picture(picture, root);
  return v.empty() ? 0 : v.front();
}

int Screen::first_by_text(std::string_view text, int root) const {
  auto v = find_by_text(text, root);
  return v.empty() ? 0 : v.front();
}

// Gives the bottom-left corner and scaled size on the screen. The chain is gathered from the node
// upwards and then worked through from the layer down, since each position is relative to the
// bottom-left corner of its parent. An unknown id gives a default Box.
Screen::Box Screen::world_box(int id) const {
  std::vector<const Node*> chain;
  for (const Node* n = node(id); n; n = n->parent ? node(n->parent) : nullptr) chain.push_back(n);
  double ox = 0, oy = 0, sx = 1, sy = 1;  // origin and scale of the parent's space
  Box b;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Node& n = **it;
    if (n.kind == Kind::Layer) {
      ox = oy = 0;
      sx = sy = 1;
      b = Box{0, 0, n.w, n.h};
      continue;
    }
    // The anchor point on the screen, found with the parent's scale before the node's own is
    // multiplied in. At (100,100) with size 40x20, scale 2 and anchor 0.5 the corner becomes
    // (60,80) and the box 80x40; a child at (10,5) then has its anchor point at (80,90).
    double ax = ox + sx * n.x, ay = oy + sy * n.y;
    sx *= n.scale_x;
    sy *= n.scale_y;
    ox = ax - sx * n.anchor_x * n.w;
    oy = ay - sy * n.anchor_y * n.h;
    b = Box{ox, oy, sx * n.w, sy * n.h};
    // A scroll view's content stands where it was scrolled to; the view's frame stays.
    if (n.kind == Kind::Slide) {
      // Added after b is set, so the offset moves the children and not the view's own box.
      ox += sx * n.offset_x.value_or(0);
      oy += sy * n.offset_y.value_or(0);
    }
  }
  return b;
}

// Returns the part of the screen through which a node can be seen, not the node's own clipped box:
// the 1024x768 screen cut by each scroll or page view above it. No value means that the node is on
// a page not turned to.
std::optional<Screen::Box> Screen::seen_through(int id) const {
  double x0 = 0, y0 = 0, x1 = 1024, y1 = 768;
  const Node* below = nullptr;  // the node on the way up just below the current one
  for (const Node* n = node(id); n; below = n, n = n->parent ? node(n->parent) : nullptr) {
    if (n->kind == Kind::Layer) break;
    // The node's own frame does not cut it, even when it is itself a scroll view.
    if (n->id == id || (n->kind != Kind::Slide && n->kind != Kind::PageView)) continue;
    if (n->kind == Kind::PageView && below) {
      // The page number stands on the direct child of the page view, which is why the loop carries
      // below along. A child without one belongs to every page, and a view without a page counts
      // as being on page 1.
      auto on = below->extra.find("onPage");
      if (on != below->extra.end() && on->second != std::to_string(n->page.value_or(1))) {
        return std::nullopt;
      }
    }
    Box b = world_box(n->id);
    // The min and max of both edges allow for a negative scale, which gives a box of negative
    // width. Views spanning 100 to 400 and 300 to 700 leave 300 to 400.
    x0 = std::max(x0, std::min(b.x, b.x + b.w));
    x1 = std::min(x1, std::max(b.x, b.x + b.w));
    y0 = std::max(y0, std::min(b.y, b.y + b.h));
    y1 = std::min(y1, std::max(b.y, b.y + b.h));
  }
  // Views that do not overlap give a size of zero rather than a negative one.
  return Box{x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

// Needs each node up to the layer to be visible. A loose node, or one under a loose parent, runs
// out of parents before reaching a layer and is not shown.
bool Screen::shown(int id) const {
  for (const Node* n = node(id); n; n = n->parent ? node(n->parent) : nullptr) {
    if (!n->visible) return false;
    if (n->kind == Kind::Layer) return true;
  }
  return false;
}

std::int64_t Screen::now_ms() const {
  return owner_ ? owner_->tick_ms : 0;
}

// Returns whether the touch was taken. Each refusal comes before anything is called or removed, so
// after false the tree is as it was, and touch_text relies on that.
bool Screen::touch(int id) {
  const Node* n = node(id);
  if (!n || !shown(id) || !n->enabled || !n->touchable) return false;
  if (n->kind == Kind::TipLayer) {
    auto h = n->handlers.find("close");
    std::string name = h == n->handlers.end() ? "" : h->second;
    // A tip closes on a touch whether or not it names a handler. The name was copied first because
    // the node is gone after this.
    remove(id);
    if (!name.empty() && owner_) owner_->call(name, {});
    return true;
  }
  auto h = n->handlers.find("touch");
  if (h == n->handlers.end() || h->second.empty()) return false;
  std::string name = h->second;
  if (touched) touched(id);
  // The touched hook may have removed the node; the touch still counts as taken, but its handler
  // is not run.
  if (!exists(id)) return true;
  auto arg = touch_arg.find(id);
  Acting finger(*this, id);
  // The handler gets the node's id unless touch_arg holds another value for it.
  if (owner_) owner_->call(name, {arg == touch_arg.end() ? id : arg->second});
  return true;
}

bool Screen::touch_picture(std::string_view picture) {
  // Tries the matches in drawing order and stops at the first that takes the touch; hidden or
  // disabled ones are passed over.
  for (int id : find_by_picture(picture)) {
    if (touch(id)) return true;
  }
  return false;
}

bool Screen::touch_text(std::string_view text) {
  for (int id : find_by_text(text)) {
    if (touch(id)) return true;
    // A label on a button: touch the nearest touchable parent.
    for (const Node* p = node(node(id)->parent); p && p->kind != Kind::Layer; p = node(p->parent)) {
      // The first parent with a touch role decides: if it refuses, the search ends there and later
      // matches of the text are not tried.
      if (p->handlers.count("touch")) return touch(p->id);
    }
  }
  return false;
}

bool Screen::answer_box(int boxId, int answer) {
  const Node* n = node(boxId);
  if (!n || n->kind != Kind::MsgBox) return false;
  auto h = n->handlers.find("box");
  std::string name = h == n->handlers.end() ? "" : h->second;
  // The box goes before its handler runs, so the handler may put up another. It still receives the
  // old id, which by then names no node.
  remove(boxId);
  if (!name.empty() && owner_) owner_->call(name, {boxId, answer});
  return true;
}

int Screen::top_box() const {
  int top = 0;
  // Boxes made but not yet attached have parent 0 and are passed over; the result is 0 when none
  // is up.
  for (const auto& [id, n] : nodes_) {
    if (n.kind == Kind::MsgBox && n.parent != 0) top = id;
  }
  return top;
}

bool Screen::tick_box(int boxId, bool ticked) {
  Node* n = mut(boxId);
  // A box without a check key has no tick to set.
  if (!n || n->kind != Kind::MsgBox || n->check_key.empty()) return false;
  n->ticked = ticked;
  // Copied so that the argument does not depend on the node outliving the call.
  std::string key = n->check_key;
  if (owner_) owner_->call("QMSetCheckBoxFlag", {key, ticked});
  return true;
}

bool Screen::end_countdown(int labelId) {
  Node* n = mut(labelId);
  if (!n || n->kind != Kind::TimerLabel) return false;
  // Jumps to the second at which the handler is due, or to 0 without one. This is set even when no
  // handler is named and the answer is false.
  n->seconds = n->callback_at.value_or(0);
  auto h = n->handlers.find("timer");
  if (h == n->handlers.end() || h->second.empty()) return false;
  std::string name = h->second;
  if (owner_) owner_->call(name, {labelId});
  return true;
}

// Brings each running timer label up to the owner's clock and returns how many handlers were
// called. A "stopped" entry pauses a label, and a "count" entry makes it count up.
int Screen::count_down() {
  if (!owner_) return 0;
  const std::int64_t now = owner_->tick_ms;
  std::vector<std::pair<int, std::string>> calls;
  for (auto& [id, n] : nodes_) {
    if (n.kind != Kind::TimerLabel || n.extra.count("stopped")) continue;
    // A negative time marks a label not seen before: its first second starts now, not at the
    // clock's zero.
    if (n.next_count_ms < 0) {
      n.next_count_ms = now + 1000;
      continue;
    }
    const bool down = !n.extra.count("count");
    // Catches up one second at a time. A label first seen at 5000 is next due at 6000; if the
    // clock then reads 8200 it takes three steps, 10 seconds become 7, and the next step is due at
    // 9000.
    while (now >= n.next_count_ms) {
      n.next_count_ms += 1000;
      // The due time has already moved on, so a label at zero stays there.
      if (down && n.seconds <= 0) break;
      n.seconds += down ? -1 : 1;
      n.text = clock_text(n.seconds);
      if (down && n.callback_at && n.seconds == *n.callback_at) {
        auto h = n.handlers.find("timer");
        if (h != n.handlers.end() && !h->second.empty()) calls.emplace_back(id, h->second);
        // Leaves any further seconds for the next call, so a late clock cannot carry the label
        // past the second its handler is meant to see.
        break;
      }
    }
  }
  // Called after the count: a handler may build or remove labels.
  int called = 0;
  for (const auto& [id, handler] : calls) {
    // An earlier handler in this list may have removed the label.
    if (!exists(id)) continue;
    owner_->call(handler, {id});
    ++called;
  }
  return called;
}

bool Screen::finish_loading() {
  if (!loading) return false;
  // The flag and both lists are settled before the handler runs, so a load it starts is not wiped
  // out afterwards.
  loading = false;
  std::string name = loading_handler;
  drop_paths(loading_images, loading_images.begin());
  drop_paths(loading_plists, loading_plists.begin());
  if (!name.empty() && owner_) owner_->call(name, {});
  return true;
}

int Screen::run_delays() {
  if (!owner_) return 0;
  int ran = 0;
  std::vector<DelayedCall> due;
  std::vector<DelayedCall> keep;
  // Splits the calls before any of them runs. A delay that a handler adds goes to the new list and
  // waits for the next pass, even when it is already due.
  for (auto& d : delays) (d.due_ms <= owner_->tick_ms ? due : keep).push_back(d);
  delays = std::move(keep);
  for (auto& d : due) {
    if (d.node != 0 && !exists(d.node)) continue;  // the node died: the call goes with it
    owner_->call(d.handler, {});
    ++ran;
  }
  return ran;
}

int Screen::end_timed_actions() {
  int ended = 0;
  const std::int64_t now = now_ms();
  // Ending one may start others (an end handler repeats the glow): those wait for their time.
  // The list of those ending keeps its room from frame to frame (an end that ends actions in
  // turn gets a list of its own).
  const bool outer = !ending_now_;
  ending_now_ = true;
  // Takes the kept list out of the member, so a nested call finds an empty one and cannot disturb
  // the loop below.
  std::vector<TimedAction> due = std::move(ending_);
  due.clear();
  for (TimedAction& a : timed_actions) {
    if (a.due_ms <= now) due.push_back(std::move(a));
  }
  // The same test against the same now as in the loop above, so exactly the entries moved out are
  // dropped.
  std::erase_if(timed_actions, [now](const TimedAction& a) { return a.due_ms <= now; });
  for (const TimedAction& a : due) {
    Node* n = mut(a.node);
    if (!n) continue;
    // A named action lives as long as its entry in extra does; one without a name stands for a
    // node that plays once and then goes.
    if (!a.what.empty()) {
      auto x = n->extra.find(a.what);
      if (x == n->extra.end()) continue;  // stopped or replaced since
      // The map element is kept instead of freed, and set_extra fills it again for the next action
      // without a new allocation.
      spare_extra_ = n->extra.extract(x);
    } else if (!n->play_once) {
      continue;
    }
    finish_action(a.node);
    ++ended;
  }
  due.clear();
  // Hands the buffer back for the next frame, unless a nested call has already left a larger one.
  if (due.capacity() > ending_.capacity()) ending_ = std::move(due);
  if (outer) ending_now_ = false;
  return ended;
}

// Keeps the list used while ending as roomy as the list of actions, so a frame in which all of
// them fall due needs no allocation. During the ending that list is in use elsewhere, and nothing
// is reserved.
void Screen::add_timed_action(TimedAction a) {
  timed_actions.push_back(std::move(a));
  if (!ending_now_ && ending_.capacity() < timed_actions.size()) {
    ending_.reserve(timed_actions.capacity());
  }
}

void Screen::set_extra(Node& n, const std::string& key, std::string_view value) {
  auto x = n.extra.find(key);
  if (x != n.extra.end()) {
    x->second.assign(value);
    return;
  }
  if (spare_extra_.empty()) {
    n.extra.emplace(key, value);
    return;
  }
  // The key was not found above, so the insert below takes the element in and the spare is used
  // up. Key and value reuse the room their strings already have.
  spare_extra_.key().assign(key);
  spare_extra_.mapped().assign(value);
  n.extra.insert(std::move(spare_extra_));
  spare_extra_ = {};
}

bool Screen::finish_action(int id) {
  Node* n = mut(id);
  if (!n) return false;
  auto h = n->handlers.find("end");
  std::string name = h == n->handlers.end() ? "" : h->second;
  bool once = n->play_once.has_value();
  // The role stays without a name (dumps leave it out), ready for the node's next action.
  if (h != n->handlers.end()) h->second.clear();
  // A node that plays once is removed before its end handler runs, and its destructors come first.
  if (once) remove(id);
  if (!name.empty() && owner_) owner_->call(name, {});
  return !name.empty() || once;
}

bool Screen::type_text(int editBoxId, const std::string& text) {
  Node* n = mut(editBoxId);
  if (!n || n->kind != Kind::EditBox) return false;
  std::string t = text;
  if (n->max_chars) {
    // The host keeps at most max characters.
    std::size_t limit = static_cast<std::size_t>(std::max(0, *n->max_chars)), count = 0, i = 0;
    for (; i < t.size(); ++i) {
      // Bytes of the form 10xxxxxx continue a UTF-8 character, so only the others are counted. The
      // cut falls on a first byte and does not split a character: with a limit of 2, a one-byte, a
      // two-byte and a one-byte character keep 3 bytes.
      if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) {
        if (count == limit) break;
        ++count;
      }
    }
    // Without an early break i equals the length and nothing is cut; a limit of 0 or less leaves
    // the text empty.
    t.resize(i);
  }
  n->text = t;
  auto h = n->handlers.find("edit_end");
  if (h != n->handlers.end() && !h->second.empty() && owner_) {
    std::string name = h->second;
    owner_->call(name, {editBoxId});
  }
  return true;
}

// A cell can be dropped only on a target listed for it in cell_targets. Any other target is
// refused before the handler is looked up.
bool Screen::drop_cell(int cellId, int targetId) {
  const Node* n = node(cellId);
  if (!n || n->kind != Kind::Cell) return false;
  auto t = cell_targets.find(cellId);
  if (t == cell_targets.end() ||
      std::find(t->second.begin(), t->second.end(), targetId) == t->second.end())
    return false;
  auto h = n->handlers.find("drop");
  if (h == n->handlers.end() || h->second.empty()) return false;
  std::string name = h->second;
  Acting finger(*this, cellId);
  if (owner_) owner_->call(name, {cellId, targetId});
  return true;
}

bool Screen::move_out_cell(int cellId) {
  const Node* n = node(cellId);
  if (!n || n->kind != Kind::Cell) return false;
  auto h = n->handlers.find("move_out");
  if (h == n->handlers.end() || h->second.empty()) return false;
  std::string name = h->second;
  Acting finger(*this, cellId);
  if (owner_) owner_->call(name, {cellId});
  return true;
}

// Puts a copy of the cell's picture on the screen, as if held by a finger, and returns its id, or
// 0 when the cell cannot be picked up. The copy stays after the call unless the handler removes
// it.
int Screen::pick_up_cell(int cellId) {
  const Node* n = node(cellId);
  if (!n || n->kind != Kind::Cell) return 0;
  auto h = n->handlers.find("pick_up");
  if (h == n->handlers.end() || h->second.empty()) return 0;
  std::string name = h->second;
  int copy = make(Kind::Picture);
  Node& c = nodes_[copy];
  c.picture = n->picture;
  c.w = n->w;
  c.h = n->h;
  int scene = layer(Layer::MsgBox);
  // A scene named by the cell is used only while it exists; otherwise the copy goes on the message
  // box layer.
  if (n->move_scene && exists(*n->move_scene)) scene = *n->move_scene;
  attach(scene, copy, {}, {});
  Acting finger(*this, cellId);
  if (owner_) owner_->call(name, {cellId, copy});
  return copy;
}

std::optional<std::pair<double, double>> Screen::known_size(std::string_view picture) const {
  // A size given in picture_sizes wins over the built-in lookup.
  auto it = picture_sizes.find(picture);
  if (it != picture_sizes.end()) return it->second;
  return known_picture_size(picture);
}

// An estimate without a font: UTF-8 characters of three or more bytes take the full size, shorter
// ones half. Two letters and one three-byte character at size 20 give 10 + 10 + 20 = 40. With line
// breaks the widest line counts.
double Screen::text_width(std::string_view text, double size) {
  double w = 0, line = 0;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (c == '\n') {
      w = std::max(w, line);
      line = 0;
    } else {
      line += len >= 3 ? size : size * 0.5;
    }
    i += len;
  }
  return std::max(w, line);
}

// Writes a node and its subtree, one line each, two spaces deeper per level. The node must exist.
// Flags and options are written only when they differ from the usual, which keeps the lines short.
// A parent comes before all its children here, even those of negative z that are drawn first.
void Screen::dump_node(std::string& out, int id, int depth, bool with_ids) const {
  const Node& n = *node(id);
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += kind_name(n.kind);
  if (n.kind == Kind::Layer) {
    out += ' ';
    out += n.text;
    if (with_ids) out += " #" + std::to_string(n.id);
    out += '\n';
  } else {
    if (with_ids) out += " #" + std::to_string(n.id);
    if (!n.picture.empty()) out += " pic=" + quoted(n.picture);
    // A label shows its text even when empty, so a blank label can be told from a node that has
    // none.
    if (!n.text.empty() || n.kind == Kind::Label) out += " text=" + quoted(n.text);
    if (n.kind == Kind::Label || n.kind == Kind::TimerLabel || !n.font.empty()) {
      out += " font=" + quoted(n.font) + " size=" + num(n.font_size) +
             " colour=" + hex_colour(n.colour);
    }
    out += " pos=(" + num(n.x) + "," + num(n.y) + ")";
    out += " anchor=(" + num(n.anchor_x) + "," + num(n.anchor_y) + ")";
    out += " size=(" + num(n.w) + "," + num(n.h) + ")";
    if (n.scale_x != 1 || n.scale_y != 1) {
      out += n.scale_x == n.scale_y ? " scale=" + num(n.scale_x)
                                    : " scale=(" + num(n.scale_x) + "," + num(n.scale_y) + ")";
    }
    if (n.z != 0) out += " z=" + std::to_string(n.z);
    if (n.tag) out += " tag=" + std::to_string(*n.tag);
    if (!n.visible) out += " hidden";
    if (n.gray) out += " gray";
    if (n.flip_x) out += " flipX";
    if (n.flip_y) out += " flipY";
    if (!n.enabled) out += " disabled";
    if (!n.touchable) out += " untouchable";
    if (n.kind == Kind::MsgBox) {
      out += " type=" + std::to_string(n.box_type);
      if (!n.check_key.empty()) out += " key=" + quoted(n.check_key);
    }
    if (n.kind == Kind::TimerLabel) {
      out += " seconds=" + std::to_string(n.seconds);
      if (n.callback_at) out += " at=" + std::to_string(*n.callback_at);
    }
    if (n.kind == Kind::ProgressBar) out += " percent=" + num(n.percent);
    // Written only when set, so an option set to 0 can be told from one left unset.
    auto whole = [&out](const char* key, std::optional<int> v) {
      if (v) out += std::string(" ") + key + "=" + std::to_string(*v);
    };
    whole("state", n.state);
    whole("max", n.max_chars);
    whole("inputFlag", n.input_flag);
    whole("mode", n.input_mode);
    whole("page", n.page);
    if (n.offset_y) out += " offsetY=" + num(*n.offset_y);
    if (n.offset_x) out += " offsetX=" + num(*n.offset_x);
    whole("moveScene", n.move_scene);
    if (n.ticked) out += std::string(" ticked=") + (*n.ticked ? "1" : "0");
    if (n.play_once) {
      out += " playOnce=" + std::to_string(n.play_once->first) + "+" +
             std::to_string(n.play_once->count);
    }
    for (const auto& [role, name] : n.handlers) {
      // Roles whose name was cleared, as finish_action does, are left out.
      if (!name.empty()) out += " on:" + role + "=" + quoted(name);
    }
    for (const auto& [k, v] : n.extra) out += " " + k + "=" + quoted(v);
    auto t = cell_targets.find(id);
    if (t != cell_targets.end()) out += " targets=" + std::to_string(t->second.size());
    out += '\n';
  }
  for (int c : ordered_children(n)) dump_node(out, c, depth + 1, with_ids);
}

std::string json_text(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The node must exist. A layer gets only its id, kind, name and children; the other nodes also get
// their computed box and whether they are shown, so a reader need not walk the parents.
void Screen::json_node(std::string& out, int id) const {
  const Node& n = *node(id);
  out += "{\"id\":" + std::to_string(n.id) + ",\"kind\":" + json_text(kind_name(n.kind));
  auto field = [&out](const char* key, const std::string& value) {
    out += std::string(",\"") + key + "\":" + value;
  };
  if (n.kind == Kind::Layer) field("name", json_text(n.text));
  if (n.kind != Kind::Layer) {
    if (!n.picture.empty()) field("picture", json_text(n.picture));
    if (!n.text.empty() || n.kind == Kind::Label) field("text", json_text(n.text));
    if (!n.font.empty()) field("font", json_text(n.font));
    if (n.font_size > 0) field("fontSize", num(n.font_size));
    if (n.kind == Kind::Label || n.kind == Kind::TimerLabel)
      field("colour", json_text(hex_colour(n.colour)));
    field("pos", "[" + num(n.x) + "," + num(n.y) + "]");
    field("anchor", "[" + num(n.anchor_x) + "," + num(n.anchor_y) + "]");
    field("size", "[" + num(n.w) + "," + num(n.h) + "]");
    if (n.scale_x != 1 || n.scale_y != 1)
      field("scale", "[" + num(n.scale_x) + "," + num(n.scale_y) + "]");
    // Where it stands on the screen: bottom-left corner and scaled size.
    Box b = world_box(id);
    field("box", "[" + num(b.x) + "," + num(b.y) + "," + num(b.w) + "," + num(b.h) + "]");
    field("visible", n.visible ? "true" : "false");
    field("shown", shown(id) ? "true" : "false");
    if (n.z != 0) field("z", std::to_string(n.z));
    if (n.tag) field("tag", std::to_string(*n.tag));
    if (!n.enabled) field("enabled", "false");
    if (!n.touchable) field("touchable", "false");
    if (n.gray) field("gray", "true");
    if (n.kind == Kind::MsgBox) field("boxType", std::to_string(n.box_type));
    if (!n.check_key.empty()) field("checkKey", json_text(n.check_key));
    if (n.kind == Kind::TimerLabel) field("seconds", std::to_string(n.seconds));
    if (n.kind == Kind::ProgressBar) field("percent", num(n.percent));
    if (n.state) field("state", std::to_string(*n.state));
    if (n.max_chars) field("max", std::to_string(*n.max_chars));
    if (n.input_flag) field("inputFlag", std::to_string(*n.input_flag));
    if (n.page) field("page", std::to_string(*n.page));
    if (n.offset_y) field("offsetY", num(*n.offset_y));
    if (n.offset_x) field("offsetX", num(*n.offset_x));
    if (!n.handlers.empty()) {
      std::string h = "{";
      for (const auto& [role, name] : n.handlers) {
        if (name.empty()) continue;
        // A length above 1 means that an entry follows the opening brace. A plain index would not
        // do, as empty names are skipped.
        if (h.size() > 1) h += ",";
        h += json_text(role) + ":" + json_text(name);
      }
      field("handlers", h + "}");
    }
    if (!n.extra.empty()) {
      std::string e = "{";
      for (const auto& [k, v] : n.extra) {
        if (e.size() > 1) e += ",";
        e += json_text(k) + ":" + json_text(v);
      }
      field("extra", e + "}");
    }
  }
  out += ",\"children\":[";
  bool first = true;
  for (int c : ordered_children(n)) {
    if (!first) out += ",";
    first = false;
    json_node(out, c);
  }
  out += "]}";
}

std::string Screen::json() const {
  std::string out = "{\"layers\":[";
  for (int i = 0; i < kLayerCount; ++i) {
    if (i) out += ",";
    json_node(out, layer_ids_[i]);
  }
  out += "],\"toasts\":[";
  bool first = true;
  for (const Toast& t : toasts) {
    // Toasts waiting for their turn or past their time are left out, by the same test as in dump.
    if (!t.on_screen(now_ms())) continue;
    if (!first) out += ",";
    first = false;
    out += "{\"text\":" + json_text(t.text) + ",\"held\":" + (t.held ? "true" : "false") + "}";
  }
  HostShown hs = host_shown();
  out += std::string("],\"host\":{\"busy\":") + (hs.busy ? "true" : "false") +
         ",\"loadingView\":" + (hs.loading_view ? "true" : "false") + ",\"reconnectBox\":" +
         (hs.reconnect_box ? json_text(kReconnectBoxText) : std::string("null")) + "}";
  out += ",\"caption\":" + json_text(caption) + "}";
  return out;
}

// Gathers what the host itself shows over the tree, for dump and json alike. Without an owner the
// defaults stand, and the loading kind kept here is not reported either.
Screen::HostShown Screen::host_shown() const {
  HostShown s;
  if (!owner_) return s;
  s.busy = owner_->busy;
  s.loading_view = owner_->loading_view_open;
  s.loading_kind = loading_kind;
  s.reconnect_box = owner_->reconnect_box;
  return s;
}

// Empties the screen without running destructor handlers, unlike remove. The layers stay with
// their ids, and next_id_ is not set back, so an id kept from before does not come to name a new
// node.
void Screen::clear() {
  for (auto it = nodes_.begin(); it != nodes_.end();) {
    if (it->second.kind == Kind::Layer) {
      // Emptied without detaching each child, since the children themselves are erased in this
      // same loop.
      it->second.children.clear();
      ++it;
    } else {
      unindex(it->first);
      it = nodes_.erase(it);
    }
  }
  cell_targets.clear();
  toasts.clear();
  delays.clear();
  timed_actions.clear();
  loading_images.clear();
  loading_plists.clear();
  loading_handler.clear();
  loading = false;
  caption.clear();
  focus_ = 0;
}

// Root 0 prints the layers followed by the toasts, the host's own views and the caption; another
// root prints its subtree alone, and an unknown one gives an empty string. Without ids the nodes
// carry no numbers of their own, so screens built in a different order can still be compared.
std::string Screen::dump(int root, bool with_ids) const {
  std::string out;
  if (root == 0) {
    for (int l : layer_ids_) dump_node(out, l, 0, with_ids);
    // A toast is on the screen from its showing until its time is up on the host's clock; one
    // the queue holds waits for its turn.
    for (const Toast& t : toasts) {
      if (!t.on_screen(now_ms())) continue;
      out += std::string(t.held ? "toast(held)" : "toast") + " text=" + quoted(t.text);
      if (t.kind) out += " kind=" + std::to_string(*t.kind);
      out += '\n';
    }
    HostShown hs = host_shown();
    if (hs.busy) out += "host busy-indicator\n";
    if (hs.loading_view) out += "host loading-view kind=" + std::to_string(hs.loading_kind) + "\n";
    if (hs.reconnect_box) {
      out += "host reconnect-box";
      if (with_ids) out += " #" + std::to_string(*hs.reconnect_box);
      out += std::string(" text=") + quoted(kReconnectBoxText) +
             " button=" + quoted(kReconnectButtonText) + "\n";
    }
    if (!caption.empty()) out += "caption text=" + quoted(caption) + "\n";
  } else if (node(root)) {
    dump_node(out, root, 0, with_ids);
  }
  return out;
}

}  // namespace qm::headless
