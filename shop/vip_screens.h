// The VIP screens: the privileges pages with the diamonds bought so far (20001), the advert
// for players without VIP, and the level-up notice of the push 20003.
#pragma once

#include <cstdint>

#include "runtime/slot.h"

namespace qm {

class Logic;
class Message;

struct VipScreenSlots {
  // Social: offers the VIP-level share after the notice. Default: nothing.
  Slot<void(int vipLevel)> vipUpgradeForShare{"vipUpgradeForShare"};
};

class VipScreens {
 public:
  explicit VipScreens(Logic& logic) : L(logic) {}
  void init();
  void reset_for_entry();

  void QMCreateVIP();
  void QMCreateVIPAD(bool queued);
  void CS_GetDiamondCount();
  // Draws the privileges page of that VIP level.
  void show_page(int level);

  VipScreenSlots neighbours;
  std::int64_t diamondCount = 0;
  int page = 1;
  int vipUI = 0;
  int noticeUI = 0;
  int noticeLevel = 0;

 private:
  void SC_GetDiamondCount(int fd, Message& m);
  void SC_VipTellLevel(int fd, Message& m);
  int level() const;
  int pageNode_ = 0;
  Logic& L;
};

}  // namespace qm
