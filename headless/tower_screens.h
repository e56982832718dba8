// The headless host's tower screens, which a native host builds itself: the start screen (best
// and current floor, keys, rank, the double-experience toggle, the next chest's contents, and
// its start, auto-climb, reward-list, ranking and close buttons), the in-tower overlay, the
// auto-climb setup panel (target floor, double tick, confirm) and progress panel (floors
// climbed, time left, rewards, speed-up and cancel), the auto-climb reward list, the chests in
// a floor's scene and the chest content screen, the store and the ranking. They keep what the
// logic feeds them, call the logic back by its fixed names as a native screen does, and are
// drawn in the dump and the picture. On a floor the host asks QMTowerFailHandler once the
// overlay stands, as a native host does when it finds the lead figure dead.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "headless/later_calls.h"
#include "headless/step_due.h"
#include "host/value.h"

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

class TowerScreensHost {
 public:
  void bind(Host& host, HeadlessHost& owner);
  // Before each frame: the calls the screens made wait one frame, as a touch's do.
  void step();
  // The tick from which step() has work (headless/step_due.h).
  std::int64_t next_due() const { return calls_.empty() ? kStepNever : kStepNow; }

  std::optional<int> start, overlay, raid, raiding, reward, chest_screen, store, ranking;
  // The last tower state handed to the start screen (the values after the screen's id).
  std::vector<std::int64_t> info;
  std::int64_t best = 0;  // the best floor of the last tower state
  std::int64_t keys = 0, floor = 0, exp = 0, coins = 0;
  std::string start_rank, list_rank;
  std::map<int, int> toggle;  // tower type -> double-experience toggle
  // The setup panel's target floor and tick.
  std::int64_t auto_target = 0;
  bool auto_double = false;
  // The progress panel.
  std::string raid_reward;
  bool raid_restored = false, in_raiding = false;
  std::int64_t climbed = 0, start_floor = 0;
  struct Row {
    std::int64_t id = 0, count = 0;
    int position = 0;
  };
  std::vector<Row> reward_rows, chest_rows;
  struct StoreRow {
    std::int64_t item = 0, price = 0;
    std::string title;
    int sort = 0;
  };
  std::vector<StoreRow> store_rows;
  bool store_sorted = false;
  struct RankRow {
    std::int64_t rank = 0;
    std::string name;
    std::int64_t level = 0;
    std::string job;
    std::int64_t floor = 0;
  };
  std::vector<RankRow> rank_rows;
  std::map<std::int64_t, int> chests;  // chest id -> its sprite in the scene
  int fail_checks = 0;                 // QMTowerFailHandler calls the host made

 private:
  void later(std::string handler, std::vector<Value> args = {}) {
    calls_.later(std::move(handler), std::move(args));
  }
  bool alive(const std::optional<int>& id) const;
  int window(double w, double h, const std::string& title, const char* closeHandler,
             bool modal = true);
  int button(int parent, const std::string& text, const char* handler, double x, double y,
             std::optional<int> arg = std::nullopt);
  int text(int parent, const std::string& s, double x, double y, int colour = 0xFFFFFF,
           double size = 20);
  void set_text(std::optional<int> parent, int tag, const std::string& s);
  std::string item_name(std::int64_t id) const;
  void draw_start();
  void draw_raid();
  void draw_raiding();
  void draw_store();

  Host* host_ = nullptr;
  HeadlessHost* owner_ = nullptr;
  LaterCalls calls_;
  std::optional<int> start_chest_;  // the start screen's chest lines
  std::map<int, int> store_cells_;  // item -> its row in the store
};

}  // namespace qm::headless
