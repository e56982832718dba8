// The general tooltip of an item, gem or equipment id shown as a picture outside the bag: the
// item card, or for equipment the card of the bare template. It does not block touches.
#pragma once

#include <cstdint>
#include <optional>

#include "items/equip_card.h"

namespace qm {

class Logic;

struct StoreTip {
  int layer = 0;
  int frame = 0;
  double width = 0;
  double height = 0;
};

class StoreTips {
 public:
  explicit StoreTips(Logic& logic) : L(logic) {}

  // Opens the tooltip on parent beside button; with addButton the frame is 60 higher for the
  // caller's own button. Ids of no item, gem or equipment kind open nothing.
  std::optional<StoreTip> QMDrawTowerShopTips(std::int64_t id, int button, int parent,
                                              bool addButton = false);
  // The item card alone, for a frame of the caller's own; bind is not read.
  TipCard QMDrawItemMinuteInfo(std::int64_t id, std::int64_t bind = -1);

 private:
  Logic& L;
};

}  // namespace qm
