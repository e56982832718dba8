// The headless host's personal city, which a native host draws itself: the city scene with its
// buildings, the exchange button and the collect button the logic puts over the main building;
// the main building, tech tower, tech box and warehouse windows with their own rise and close
// buttons (each rise button handed to the logic before the window call returns); the labels the
// logic places on them; the 1-second building tick; and the marks of newly opened buildings.
// While the scene stands the host calls QMCollectUpdate every frame with the seconds passed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "headless/step_due.h"

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

class CityScreensHost {
 public:
  void bind(Host& host, HeadlessHost& owner);
  // Before each frame: the collect button once the scene stands, the city update, the tick.
  void step();
  // The tick from which step() has work (headless/step_due.h): every frame while the city
  // stands.
  std::int64_t next_due() const { return alive(city) ? kStepNow : kStepNever; }

  std::optional<int> city, main_window, book_window, sub_box, wave_window;
  std::map<int, int> buildings;  // building id -> its sprite in the scene
  std::optional<int> rise_button(int window) const;
  // CQMOnBuildingStatusOpen calls: the city id given (none outside the city) and the building.
  std::vector<std::pair<std::optional<int>, int>> opened;
  int collect_buttons = 0;  // QMCreateCollectButton calls
  int ticks = 0;            // QMTick calls the host made

 private:
  bool alive(const std::optional<int>& id) const;
  int window(double w, double h, const char* rise, const char* riseHandler, const char* close,
             double riseX, double riseY);

  Host* host_ = nullptr;
  HeadlessHost* owner_ = nullptr;
  std::map<int, int> rise_;  // window -> its rise button
  bool collect_made_ = false;
  std::int64_t last_update_ms_ = 0;
  struct Tick {
    int node = 0;
    int every = 1;
    std::int64_t next_ms = 0;
  };
  std::optional<Tick> tick_;
  std::optional<int> tech_list_;
  std::map<int, int> pages_;  // child of the tech list -> its page
};

}  // namespace qm::headless
