// The headless host's partner screens, which a native host builds itself: it keeps the partner
// list, the formation and the room's cooldown the logic hands it, draws the partner window
// (figures, page tabs, the detail page with the list and the chosen partner, the formation page
// with its nine places) and the partner room, and calls the logic's fixed-name functions the way
// a host screen does: for every figure it shows and for every button the player touches (page,
// upgrade, unlock, set to fight, save the formation, room upgrade and cooldown clearing).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "host/value.h"

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

struct HostPartner {
  std::int64_t level = 1;
  int fight = 0;
  int owned = 0;
  std::int64_t active = 0, passive = 0;
};

class PartnerScreensHost {
 public:
  void bind(Host& host, HeadlessHost& owner);
  // Before each frame: the open room's cooldown figure follows the server clock.
  void step();
  // The tick from which step() has work (headless/step_due.h).
  std::int64_t next_due() const;

  // What the logic handed over.
  std::map<std::int64_t, HostPartner> list;
  std::map<std::int64_t, std::int64_t> formation;  // partner id -> place on the formation page
  std::map<int, std::int64_t> figures;             // window figure kind 1-4 -> value
  std::int64_t room_money = 0;
  std::int64_t cool_end = 0;  // server time the room's cooldown ends
  std::int64_t cool_left() const;

  // The screens while they exist.
  std::optional<int> window, detail, format, room;
  int page = 0;                          // the page the window shows
  std::optional<std::int64_t> selected;  // the partner the detail page shows
  std::optional<std::int64_t> picked;    // the partner the formation page places next
  std::string notice;                    // the last success the detail page shows
  int page_infos = 0, guide_regs = 0, cool_clears = 0;

  // Acting as the player: the controls' own handlers, callable by tests.
  void select(std::int64_t id);
  void show_page(int page);
  void pick(std::int64_t id);
  void place(std::int64_t position);
  void save_formation();
  std::string formation_text() const;

 private:
  bool alive(const std::optional<int>& id) const;
  Value ask(const char* name, std::initializer_list<Value> args = {});
  int label(int parent, const std::string& text, double x, double y, double size = 18,
            int colour = 0xFFFFFF, double ax = 0);
  int button(int parent, const std::string& picture, const std::string& handler, int arg, double x,
             double y);
  void draw_figures();
  void draw_detail();
  void draw_format();
  void draw_room();
  std::string name(std::int64_t id) const;

  Host* host_ = nullptr;
  HeadlessHost* owner_ = nullptr;
  std::optional<int> figures_node_, cool_label_;
  std::int64_t cool_shown_ = -1;
};

}  // namespace qm::headless
