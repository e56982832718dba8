// The hand-over into the game: once the server accepts the selected character, the login
// screens go, the account web service and the host are told the server and character, and
// the game server is asked for everything the first screens show.
#pragma once

#include <functional>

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

// The requests of the hand-over, one slot per feature. Each starts as the owning feature's
// request where that feature is built, else as the plain request; a feature built later
// replaces its slot with its own when it loads.
struct HandoverSteps {
  std::function<void()> sGetBagInfo;
  std::function<void()> sendMsgToQueryMainUIOpen;
  std::function<void()> QMGetEscortStateLogin;
  std::function<void()> QMZQGetRideData_C2S;
  std::function<void()> QMGuideInitData;
  std::function<void()> MsgSendGetPartnerFormation;
  std::function<void()> QMResetMsgBoxTimeOnLogin;
  std::function<void()> RequestShareRecords;
  std::function<void()> MsgFeedBackLoadFaceToc;
};

class Handover {
 public:
  explicit Handover(Logic& logic) : L(logic) {}
  // Declares the plain requests that no feature declared before, and fills the steps.
  void init();

  void QMDoSomethingWhenGameStart();
  // Records the login at the account web service and tells the host the character and server.
  void QMNoticeSelectServer();

  HandoverSteps steps;
  // Read and cleared by the reward-back activities: their first answer after a login only
  // lights the main screen's button.
  bool isFirstRequestFeedBack = false;

 private:
  Logic& L;
};

}  // namespace qm
