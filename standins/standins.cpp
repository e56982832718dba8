#include "standins/standins.h"

#include "account/account.h"
#include "account/char_messages.h"
#include "dungeons/dungeon_table.h"
#include "dungeons/dungeons.h"
#include "hud/hud.h"
#include "runtime/logic.h"
#include "scene/scene.h"

namespace qm {

void Standins::init() {
  friends();
  login_requests();
  dungeons();
}

// The tower's quit request, asked by find-road and the main screen; the move back to the city
// is the server's scene change, so the plain request is all a player needs until the tower is
// built. And the arena's names of the reward type codes, which the dungeon result's cards show.
void Standins::dungeons() {
  constexpr int C2S_TowerQuit = 1412;
  L.net.QMProtInclude("protTowerQuit", {{C2S_TowerQuit, {}}});
  L.hud.neighbours.qmMsgSendExitTower = [this] { L.net.send(C2S_TowerQuit); };
  L.dungeons.neighbours.GetNameFromType = [this](std::int64_t type) -> std::string {
    switch (type) {
      case -100:
        return L.NSLocalizedString("灵钻", "竞技场");
      case -1:
        return L.NSLocalizedString("灵石", "竞技场");
      case -2:
        return L.NSLocalizedString("战魂", "竞技场");
      case -3:
        return L.NSLocalizedString("阅历", "竞技场");
      case -7:
        return L.NSLocalizedString("声望", "竞技场");
      case -8:
        return L.NSLocalizedString("战场积分", "竞技场");
      case -15:
        return L.NSLocalizedString("经验", "竞技场");
      default:
        return "";
    }
  };
}

// The relationship query the other player's view sends.
void Standins::friends() {
  L.net.QMProtInclude(
      "Prot_Freind_Relationship",
      {{Prot_Freind_Id::CS_GetRelationship, {{"charId", -1}, {"thatPeopleCharId", -1}}},
       {Prot_Freind_Id::SC_ReplyRelationship,
        {{"charId", -1}, {"thatPeopleCharId", -1}, {"relationship", -1}}}});
}

// The hand-over's requests of features not built yet, in their plain form. They show no busy
// indicator: the handler that hides it again belongs to the feature that replaces the request.
void Standins::login_requests() {
  using namespace handover_ids;
  L.net.QMProtInclude("loginRequests", {
                                           {escort_state, {}},
                                           {share_records, {}},
                                           {feedback_list, {}},
                                       });
  HandoverSteps& s = L.account.handover.steps;
  s.QMGetEscortStateLogin = [this] { L.net.send(escort_state); };
  s.RequestShareRecords = [this] { L.net.send(share_records); };
  s.MsgFeedBackLoadFaceToc = [this] { L.net.send(feedback_list); };
}

}  // namespace qm
