// The headless host's parts of the dungeons, which a native host builds itself: the dungeon
// chooser at the city portal (it takes the dungeon rows the logic feeds it, then asks for the
// score list, whose reply opens the logic's dungeon map in its place), the map's paging, the area
// reward's taken mark, the dungeon result's panel slides, star, grade, banner and card animations
// (each calling the logic back by its fixed name a frame later, as an animation's end does), and
// the sweep's reward list and reward screen. What they show is drawn in the dump and the picture.
#pragma once

#include <cstdint>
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

struct HostDungeonRow {
  int id = 0;
  std::string name, level;
  int enterLevel = 0;
  std::string passReward;
  std::vector<std::vector<std::int64_t>> areaReward;  // {code, a[, b]} triples fed for the row
};

class DungeonHost {
 public:
  void bind(Host& host, HeadlessHost& owner);
  // Before each frame: the animations that ended call the logic back.
  void step();
  // The tick from which step() has work (headless/step_due.h).
  std::int64_t next_due() const { return calls_.empty() ? kStepNever : kStepNow; }

  // What the logic fed the chooser.
  std::vector<HostDungeonRow> rows;
  int classify_levels = 0;
  int chooser_refreshes = 0, page_infos = 0, result_removals = 0;
  // The first and last dungeon the chooser asks the scores of.
  int first_id = 12001, last_id = 12049;
  // The result's animations, in the order asked: "slide-half", "slide-centre", "star N",
  // "grade N", "banner N", "turn CARD mine|other".
  std::vector<std::string> animations;
  // The sweep's reward list and the totals of the reward screen.
  std::string sweep_total;
  int sweep_list_clears = 0;
  std::optional<int> sweep_reward_screen;

 private:
  void later(std::string handler, std::vector<Value> args = {}) {
    calls_.later(std::move(handler), std::move(args));
  }
  void show_current_page(int view);
  Host* host_ = nullptr;
  HeadlessHost* owner_ = nullptr;
  LaterCalls calls_;
};

}  // namespace qm::headless
