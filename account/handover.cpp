#include "account/handover.h"

#include "runtime/logic.h"

namespace qm {

namespace {

// The plain form of each request whose feature is not built yet: its id and its fields.
std::vector<SchemaDecl> plain_requests() {
  using namespace handover_ids;
  return {
      {escort_state, {}},      {ride_data, {{"charId", -1}}}, {guide_list, {}},
      {partner_formation, {}}, {share_records, {}},           {feedback_list, {}},
  };
}

}  // namespace

void Handover::init() {
  std::vector<SchemaDecl> missing;
  for (auto& d : plain_requests()) {
    if (!L.net.QMProtGet(d.id)) missing.push_back(std::move(d));
  }
  if (!missing.empty()) L.net.QMProtInclude("loginRequests", std::move(missing));

  using namespace handover_ids;
  steps.sGetBagInfo = [this] { L.items.msgs.sGetBagInfo(); };
  steps.sendMsgToQueryMainUIOpen = [this] { L.hud.functionOpen.sendMsgToQueryMainUIOpen(); };
  steps.QMResetMsgBoxTimeOnLogin = [this] { L.ui.QMResetMsgBoxTimeOnLogin(); };
  // The plain requests show no busy indicator: the handler that hides it again belongs to the
  // feature that replaces the request with its own.
  steps.QMGetEscortStateLogin = [this] { L.net.send(escort_state); };
  steps.QMZQGetRideData_C2S = [this] { L.net.send(ride_data, {{"charId", L.g.globalCharId}}); };
  steps.QMGuideInitData = [this] { L.net.send(guide_list); };
  steps.MsgSendGetPartnerFormation = [this] { L.net.send(partner_formation); };
  steps.RequestShareRecords = [this] { L.net.send(share_records); };
  steps.MsgFeedBackLoadFaceToc = [this] { L.net.send(feedback_list); };
}

void Handover::QMNoticeSelectServer() {
  L.account.web.send_recordloginlog();
  L.host.CQMsetCharIDandServerName(L.g.globalCharId, L.account.login_register.servername);
  L.host.CQMShareSetChatID(L.g.globalCharId);
}

void Handover::QMDoSomethingWhenGameStart() {
  L.account.web.QMPlatformData();
  call_slot(L.account.screens.QMCleanSwitchScene);
  QMNoticeSelectServer();
  L.host.CQMSendServerSelected();
  call_slot(steps.sGetBagInfo);
  call_slot(steps.sendMsgToQueryMainUIOpen);
  call_slot(steps.QMGetEscortStateLogin);
  call_slot(steps.QMZQGetRideData_C2S);
  call_slot(steps.QMGuideInitData);
  call_slot(steps.MsgSendGetPartnerFormation);
  call_slot(steps.QMResetMsgBoxTimeOnLogin);
  L.g.globalBeFinishLogin = true;
  L.scene.on_game_entered();
  call_slot(steps.RequestShareRecords);
  isFirstRequestFeedBack = true;
  call_slot(steps.MsgFeedBackLoadFaceToc);
}

}  // namespace qm
