/*
 * Carries out the entry into the game: it reports the chosen server, fires the feature slots in a
 * fixed order, marks the login finished and then lets every registered listener drop the previous
 * character's state.
 */
#include "account/handover.h"

#include "account/account.h"
#include "host/ops_account.h"
#include "runtime/logic.h"

namespace qm {

HandoverSteps::HandoverSteps(Logic& logic)
    : QMResetMsgBoxTimeOnLogin("QMResetMsgBoxTimeOnLogin",
                               [&logic] { logic.ui.QMResetMsgBoxTimeOnLogin(); }) {}

Handover::Handover(Logic& logic) : steps(logic), L(logic) {}

void Handover::QMNoticeSelectServer() {
  L.account.web.send_recordloginlog();
  L.host.account.CQMsetCharIDandServerName(L.g.globalCharId, L.account.login_register.servername);
  L.host.account.CQMShareSetChatID(L.g.globalCharId);
}

void Handover::QMDoSomethingWhenGameStart() {
  L.account.web.QMPlatformData();
  L.account.screens.QMCleanSwitchScene();
  QMNoticeSelectServer();
  L.host.account.CQMSendServerSelected();
  steps.sGetBagInfo();
  steps.sendMsgToQueryMainUIOpen();
  steps.QMGetEscortStateLogin();
  steps.QMZQGetRideData_C2S();
  steps.QMGuideInitData();
  steps.MsgSendGetPartnerFormation();
  steps.QMResetMsgBoxTimeOnLogin();
  L.g.globalBeFinishLogin = true;
  // Listeners already see globalBeFinishLogin as true, and the two requests below go out only
  // after all of them have run.
  for (const auto& forget : game_entered) forget();
  steps.RequestShareRecords();
  // Raised before the request, so the flag is up however soon the answer comes.
  isFirstRequestFeedBack = true;
  steps.MsgFeedBackLoadFaceToc();
}

}  // namespace qm
