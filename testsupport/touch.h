// Touching a control as a player does: with a finger on the glass, at the middle of the part of
// it that can be seen, through the screen's hit test. A control that is hidden, untouchable,
// covered by something that takes the touch, scrolled out of its view or on another page fails
// the touch (and the test says what took it instead), where touching it by id would run its
// handler anyway.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "headless/screen.h"

namespace qm::test {

// The middle of the part of the node that can be seen, or none when no part of it can.
inline std::optional<headless::Screen::Box> seen_part(const headless::Screen& s, int id) {
  if (!s.exists(id) || !s.shown(id)) return std::nullopt;
  auto view = s.seen_through(id);
  if (!view) return std::nullopt;
  const headless::Screen::Box b = s.world_box(id);
  const double x0 = std::max(b.x, view->x), y0 = std::max(b.y, view->y);
  const double x1 = std::min(b.x + b.w, view->x + view->w);
  const double y1 = std::min(b.y + b.h, view->y + view->h);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return headless::Screen::Box{x0, y0, x1 - x0, y1 - y0};
}

// Touches the node at the middle of its seen part. Success only when the touch reached that
// very control.
inline ::testing::AssertionResult finger(headless::Screen& s, int id) {
  auto part = seen_part(s, id);
  if (!part) return ::testing::AssertionFailure() << "node #" << id << " cannot be seen";
  const double x = part->x + part->w / 2, y = part->y + part->h / 2;
  const headless::Screen::Hit hit = s.hit_test(x, y);
  if (hit.what != headless::Screen::Hit::What::Control || hit.id != id) {
    return ::testing::AssertionFailure() << "a touch of node #" << id << " at (" << x << ", " << y
                                         << ") reaches " << s.describe(hit);
  }
  s.touch_at(x, y);
  return ::testing::AssertionSuccess();
}

// Touches the edit box with a finger, which gives it the focus, and types the text into it.
inline ::testing::AssertionResult type_into(headless::Screen& s, int box, const std::string& text) {
  auto part = seen_part(s, box);
  if (!part) return ::testing::AssertionFailure() << "edit box #" << box << " cannot be seen";
  const double x = part->x + part->w / 2, y = part->y + part->h / 2;
  const headless::Screen::Hit hit = s.touch_at(x, y);
  if (hit.what != headless::Screen::Hit::What::EditBox || hit.id != box) {
    return ::testing::AssertionFailure() << "a touch of edit box #" << box << " at (" << x << ", "
                                         << y << ") reaches " << s.describe(hit);
  }
  if (!s.type_focused(text)) return ::testing::AssertionFailure() << "no edit box has the focus";
  return ::testing::AssertionSuccess();
}

// The shown controls under root whose touch handler has that name.
inline std::vector<int> controls(const headless::Screen& s, std::string_view handler,
                                 int root = 0) {
  std::vector<int> out;
  for (int id : s.find_by_handler(handler, root)) {
    const headless::Node* n = s.node(id);
    auto h = n->handlers.find("touch");
    if (h != n->handlers.end() && h->second == handler && s.shown(id)) out.push_back(id);
  }
  return out;
}

// Touches, with a finger, the one shown control whose touch handler has that name.
inline ::testing::AssertionResult touch_handler(headless::Screen& s, std::string_view handler,
                                                int root = 0) {
  std::vector<int> found = controls(s, handler, root);
  if (found.size() != 1) {
    return ::testing::AssertionFailure()
           << found.size() << " shown controls touch \"" << handler << "\"";
  }
  return finger(s, found[0]);
}

// Touches, with a finger, the control that shows that picture (a button's normal frame).
inline ::testing::AssertionResult touch_picture(headless::Screen& s, std::string_view picture) {
  std::vector<int> found;
  for (int id : s.find_by_picture(picture)) {
    if (s.shown(id)) found.push_back(id);
  }
  if (found.size() != 1) {
    return ::testing::AssertionFailure()
           << found.size() << " shown nodes draw \"" << picture << "\"";
  }
  return finger(s, found[0]);
}

}  // namespace qm::test
