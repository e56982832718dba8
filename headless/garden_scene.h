// The headless host's garden scene, which a native host draws itself: it keeps what the logic
// feeds it (the garden, its level and experience, the farm, the tree, the plots' redraws) and
// calls the logic's fixed names as a host would: the figures of the farm panel, the tree and
// plot touches, planting the seed the storage box handed it, quickening, the farm upgrade and
// leaving. Everything it shows is a sprite of the screen, so the dump and the PNG draw it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

class GardenSceneHost {
 public:
  void bind(Host& host, HeadlessHost& owner);

  struct Shown {
    std::int64_t exp = 0, level = 0, farm = 0, charges = 0, canCharge = 0;
    std::string drug, nickname;
    std::int64_t owner = -1, treeCool = 0, selfCharges = 0, gained = 0;
    std::int64_t plots = 0;
  };
  std::optional<int> scene;
  Shown garden;
  // Every CQMIniGardenData call, in order.
  std::vector<Shown> loads;
  // CQMRefreshOneField calls: kind and its two values.
  struct Redraw {
    int kind;
    std::int64_t a, b;
  };
  std::vector<Redraw> redraws;
  std::int64_t mature_left = -1, charge_progress = -1;
  int gains = 0;
  std::int64_t plot = 1;  // the plot the player acts on
  // The herbs the scene shows, read from the load's plots text ("plot,seed,seconds,left;")
  // and kept up with the redraws: when each ripens on the server clock, and what is left.
  struct Herb {
    std::int64_t seed = 0, ripe_at = 0, left = 0;
  };
  std::map<std::int64_t, Herb> herbs;
  // The produce the player may take from a plot now: 0 while unripe or empty.
  std::int64_t produce(std::int64_t plot) const;
  std::vector<std::int64_t> clicked_friends;

 private:
  void draw();
  std::string herbs_text() const;
  std::int64_t planting_ = 0;  // the seed of the last planting
  Host* host_ = nullptr;
  HeadlessHost* owner_ = nullptr;
  std::optional<int> info_;
};

}  // namespace qm::headless
