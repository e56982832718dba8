// The hand-over into the game: once the server accepts the selected character, the login
// screens go, the account web service and the host are told the server and character, and
// the game server is asked for everything the first screens show.
#pragma once

#include <functional>
#include <vector>

#include "runtime/slot.h"

namespace qm {

class Logic;

// Message ids the hand-over asks for (each owned by its feature).
namespace handover_ids {
inline constexpr int bag_items = 5023;
inline constexpr int bag_equipment = 5025;
inline constexpr int equipment_details = 5146;
inline constexpr int worn_equipment = 5006;
inline constexpr int main_ui_open = 3200;
inline constexpr int escort_state = 5930;
inline constexpr int ride_data = 58000;
inline constexpr int guide_list = 3500;
inline constexpr int partner_formation = 7008;
inline constexpr int share_records = 8051;
inline constexpr int feedback_list = 4204;
}  // namespace handover_ids

// The requests of the hand-over, one slot per feature; the owning feature fills its slot when
// it loads. Until then a slot sends nothing, but for the plain requests the stand-ins fill
// (standins/) and the message-box times, which the UI services reset.
struct HandoverSteps {
  explicit HandoverSteps(Logic& logic);
  Slot<void()> sGetBagInfo{"sGetBagInfo"};
  Slot<void()> sendMsgToQueryMainUIOpen{"sendMsgToQueryMainUIOpen"};
  Slot<void()> QMGetEscortStateLogin{"QMGetEscortStateLogin"};
  Slot<void()> QMZQGetRideData_C2S{"QMZQGetRideData_C2S"};
  Slot<void()> QMGuideInitData{"QMGuideInitData"};
  Slot<void()> MsgSendGetPartnerFormation{"MsgSendGetPartnerFormation"};
  // Default: the UI services' own reset.
  Slot<void()> QMResetMsgBoxTimeOnLogin;
  Slot<void()> RequestShareRecords{"RequestShareRecords"};
  Slot<void()> MsgFeedBackLoadFaceToc{"MsgFeedBackLoadFaceToc"};
};

class Handover {
 public:
  explicit Handover(Logic& logic);

  void QMDoSomethingWhenGameStart();
  // Records the login at the account web service and tells the host the character and server.
  void QMNoticeSelectServer();

  HandoverSteps steps;
  // Features above the account that forget the previous character's state at each entry into
  // the game, in the order they registered: the scene and the quests start before every other
  // listener, so their figures and task lists are gone before the features built on them reset.
  std::vector<std::function<void()>> game_entered;
  // Read and cleared by the reward-back activities: their first answer after a login only
  // lights the main screen's button.
  bool isFirstRequestFeedBack = false;

 private:
  Logic& L;
};

}  // namespace qm
