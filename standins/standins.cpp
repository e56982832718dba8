#include "standins/standins.h"

#include "account/char_messages.h"
#include "dungeons/dungeon_table.h"
#include "runtime/logic.h"
#include "smithy/equip_messages.h"

namespace qm {

void Standins::init() {
  smithy();
  walking_scene();
  friends();
  login_requests();
  dungeons();
}

// What a dungeon is called and shows, from the dungeon table, until the dungeons subsystem
// answers for its range itself; and the dungeon score request the walking scene sends when a
// dungeon is cleared, in its plain form until the dungeon screens declare it and queue its
// reply; and the tower's quit request.
void Standins::dungeons() {
  L.ui.neighbours.dungeon_look = [](std::int64_t id) -> std::optional<DungeonLook> {
    std::optional<drfb::DungeonLook> d = drfb::dungeon_look(id);
    if (!d) return std::nullopt;
    return DungeonLook{std::string(d->name), std::string(d->icon)};
  };
  constexpr int C2S_FBScore = 1522;
  L.net.QMProtInclude("protFBScore", {{C2S_FBScore, {{"SingleFbID", -1}}}});
  L.scene.neighbours.SendFBScore = [this] {
    if (auto t = L.scene.state.globalCurSceneTempId) L.net.send(C2S_FBScore, {{"SingleFbID", *t}});
  };
  // Leaving the tower, asked by find-road and the main screen; the move back to the city is the
  // server's scene change, so the plain request is all a player needs until the tower is built.
  constexpr int C2S_TowerQuit = 1412;
  L.net.QMProtInclude("protTowerQuit", {{C2S_TowerQuit, {}}});
  L.hud.neighbours.qmMsgSendExitTower = [this] { L.net.send(C2S_TowerQuit); };
}

// The equipment messages the bag reads.
void Standins::smithy() {
  declare_equip_messages(L.net);
}

// The host clears the announcement page's mark by this name when the page closes; the mark is
// at least cleared, so that the pop-up queue is not held for the rest of the run.
void Standins::walking_scene() {
  L.handlers.add("QMSceneSetPopWinBeExist",
                 [this](Value shown) { L.g.globalScenePopWinBeExist = shown.as_int(0) != 0; });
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
                                       });
  HandoverSteps& s = L.account.handover.steps;
  s.QMGetEscortStateLogin = [this] { L.net.send(escort_state); };
  s.RequestShareRecords = [this] { L.net.send(share_records); };
}

}  // namespace qm
