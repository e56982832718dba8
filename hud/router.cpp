/*
 * Turns a function type number into an open screen: the opener registered under the number is
 * looked up, run with the arguments, and its result handed back. The name table takes no part in
 * the opening; it is searched when no opener is found, so that a known number leaves a log line
 * and an unknown one passes silently. Features have to register before the call, since nothing is
 * queued for a later registration.
 */
#include "hud/router.h"

#include <string>

#include "runtime/logic.h"

namespace qm {

namespace QMgameFunctionType {
namespace {
// A number missing here still opens once it has an opener; without one it is taken for unknown and
// not even logged.
constexpr Entry kAll[] = {
    {openChatView, "openChatView"},
    {openChatViewAndWhisper, "openChatViewAndWhisper"},
    {openCharView, "openCharView"},
    {openTrumpView, "openTrumpView"},
    {openPartnerRoomView, "openPartnerRoomView"},
    {openPartnerFormatView, "openPartnerFormatView"},
    {openPersonalCityView, "openPersonalCityView"},
    {openTowerUIStart, "openTowerUIStart"},
    {openLotteryView, "openLotteryView"},
    {openTaskView, "openTaskView"},
    {openPlotSession, "openPlotSession"},
    {openRewardTask, "openRewardTask"},
    {openCaveMainBuilding, "openCaveMainBuilding"},
    {openBookRoom, "openBookRoom"},
    {openSubRoom, "openSubRoom"},
    {openDuplicate, "openDuplicate"},
    {openAreaWin, "openAreaWin"},
    {openJuLing, "openJuLing"},
    {openDuplicateResult, "openDuplicateResult"},
    {enterBattle, "enterBattle"},
    {enterPublicBoss, "enterPublicBoss"},
    {enterWorldBoss, "enterWorldBoss"},
    {openBag, "openBag"},
    {openBourse, "openBourse"},
    {openConsume, "openConsume"},
    {openEscort, "openEscort"},
    {openSkill, "openSkill"},
    {openSmithy, "openSmithy"},
    {openSynthesis, "openSynthesis"},
    {openTrials, "openTrials"},
    {openShop, "openShop"},
    {openHelper, "openHelper"},
    {openMail, "openMail"},
    {openWriteMail, "openWriteMail"},
    {openStorage, "openStorage"},
    {openFriends, "openFriends"},
    {openDestiny, "openDestiny"},
    {openQuailty, "openQuailty"},
    {openDestinyRedeem, "openDestinyRedeem"},
    {openSystemSet, "openSystemSet"},
    {openVIP, "openVIP"},
    {openVIPAD, "openVIPAD"},
    {openLogin, "openLogin"},
    {openRegister, "openRegister"},
    {openCreateChar, "openCreateChar"},
    {openSelectServer, "openSelectServer"},
    {openLoginGift, "openLoginGift"},
    {openGift, "openGift"},
    {openGardenFriendList, "openGardenFriendList"},
    {openRide, "openRide"},
    {openGameAnnouncement, "openGameAnnouncement"},
    {openFeedBack, "openFeedBack"},
};
}  // namespace

// The span views a constant array with static storage, so it may be kept for as long as the
// program runs.
std::span<const Entry> all() {
  return kAll;
}
}  // namespace QMgameFunctionType

Value Router::QMgameOpenOneFunction(int type, std::span<const Value> args) {
  // Checked before the lookup, so an opener registered under 0 would not run.
  if (type == 0) return Value();
  auto it = openers_.find(type);
  if (it == openers_.end()) {
    for (const auto& e : QMgameFunctionType::all()) {
      if (e.type == type) {
        L._LogInfo("【流程】", "路由类型" + std::to_string(type) + "(" + std::string(e.name) +
                                   ")的界面尚未构建");
      }
    }
    return Value();
  }
  // Without the copy, an opener that registers its own type again would destroy the callable it is
  // running in.
  Opener open = it->second;  // an opener may register others while it runs
  return open(args);
}

}  // namespace qm
