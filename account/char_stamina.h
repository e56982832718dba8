// Stamina: the countdown to the next point of natural growth on the head bar's countdown
// label, and the purchase box with its rising price and the purchase reply.
#pragma once

#include <cstdint>
#include <optional>

#include "host/message.h"

namespace qm {

class Logic;

class CharStamina {
 public:
  explicit CharStamina(Logic& logic) : L(logic) {}
  void init();

  // ---- Countdown -------------------------------------------------------------------------
  // Takes the seconds left to the next point: below 0 counts as 0, and 0 at or above the
  // limit. Restarts the head bar's countdown label when it stands.
  void GetCharVPUpDateTime(std::int64_t secondsLeft);
  // End of the countdown: one point of natural growth while below the limit, then the stamina
  // label shows the new value.
  void __reSetCharVpTTF(int labelId);
  // Server time at which the next point arrives; 0 at start.
  std::int64_t charVpUpEndtime = 0;
  // The head bar's countdown and stamina labels, set by the main screen while they stand.
  std::optional<int> vp_timer_label;
  std::optional<int> vp_label;

  // ---- Purchase --------------------------------------------------------------------------
  // Diamonds of the next purchase: the first of the day costs buy_cost1, each purchase
  // already made adds buy_cost2.
  std::int64_t price() const;
  void QMMainUIshowPopBoxBuysinew();
  void clickMainUIshowPopBoxBuysinewButton_ok(int buttonId);
  void clickMainUIshowPopBoxBuysinewButton_cancle(int buttonId);
  // Sends the purchase with the busy indicator.
  void sBbuySinew();
  std::optional<int> box() const { return box_; }

 private:
  void close_box();
  Logic& L;
  std::optional<int> box_;
};

}  // namespace qm
