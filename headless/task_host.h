// The headless host's quest screens: the tracker panel of its main-screen layout with the hand
// button beside it, built whenever the main screen stands with its task button; the tracker's
// timed effects ending in host time; the task window's tab buttons and description pane; the
// plain labels the task window draws with. Tests read the tracker as rows (titles from the top),
// its glow, ring and slide.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "headless/frame_handler.h"
#include "host/ops_core.h"

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

class TaskHost {
 public:
  void bind(Host& host, HeadlessHost& owner);
  // Runs before each frame: builds the tracker when the main screen stands without one, calls
  // its per-frame update, and ends the tracker's effects whose time is up.
  void step();
  // The tick from which step() has work (headless/step_due.h).
  std::int64_t next_due() const;
  // Builds the tracker panel and the hand button as the main screen's layout does.
  void build();

  // The tracker panel and its hand button as the host recorded them (0: none).
  int panel = 0, hand = 0;
  // Whether the host builds the tracker by itself (tests of the logic alone switch it off).
  bool auto_build = true;
  // The panel's content size.
  double panel_w = 300, panel_h = 260;

  // Observed state.
  // The row titles from the top.
  std::vector<std::string> rows() const;
  // The glow over the panel and the ring on the hand button (0: none).
  int glow() const;
  int ring() const;
  // The panel's x (0 shown, -450 slid out).
  double panel_x() const;

 private:
  // The first of the pictures under root that is not hidden, or 0.
  int shown_picture(const char* picture, int root) const;
  Host* host_ = nullptr;
  HeadlessHost* owner_ = nullptr;
  std::map<int, int> contents_;  // scroll list -> its content node
  // Content node -> its last place: read on every position set of the host, so a few pairs
  // side by side rather than a tree.
  std::vector<std::pair<int, Point>> content_pos_;
  Point* content_pos(int id);
  std::map<int, int> commits_;  // description pane -> its commit button
  std::size_t menu_children_ = static_cast<std::size_t>(-1);
  std::uint64_t removals_seen_ = ~std::uint64_t{0};  // the screen's removals when last looked
  FrameHandler menu_update_{"QMTaskMenuUpdate"};
  // The logic's activity after the tracker's update last ran: the update does nothing when
  // called again over the state it left, so it is due again only once the logic ran.
  std::uint64_t updated_at_ = 0;
};

}  // namespace qm::headless
