#include "account/gateway_road.h"

#include <string>
#include <vector>

#include "account/account.h"
#include "account/login_texts.h"
#include "host/ops_account.h"
#include "hud/router.h"
#include "runtime/logic.h"
#include "runtime/util.h"

namespace qm {

namespace {

std::vector<SchemaDecl> road_schemas() {
  using namespace road_ids;
  return {
      {protMyClientId, {{"device", "ios"}, {"name", "D582azod"}}},
      {protRequireSrvListId, {}},
      {protSrvListId, {{"srvList", "empty"}}},
      {protSelectSrvId, {{"sfd", -1}}},
      {C2S_Version, {{"cid", -1}, {"version", ""}, {"sign", ""}}},
      {S2C_Version, {{"result", -1}}},
      {protCharListId, {{"userid", -1}, {"result", -1}, {"charList", ""}}},
      {protCharSelectId,
       {{"charid", -1},
        {"accountid", -1},
        {"cid", -1},
        {"sign", ""},
        {"result", -1},
        {"detail", "empty"}}},
      {protLoginId,
       {{"user", "quill"},
        {"pass", "empty"},
        {"result", -1},
        {"userId", -1},
        {"h_timestamp", -1},
        {"l_timestamp", -1}}},
      {protCloseGWId, {}},
  };
}

}  // namespace

void GatewayRoad::init() {
  using namespace road_ids;
  L.net.QMProtInclude("logicLogin", road_schemas());
  L.net.MsgNetOnConnect = [this](int fd) { MsgNetOnConnect(fd); };
  L.net.MsgNetOnConnectFailed = [this](int fd) { MsgNetOnConnectFailed(fd); };
  // What the reconnect box hands to the host: the account and server of this login.
  L.net.login_data = [this] {
    const LoginRegister& lr = L.account.login_register;
    ReconnectData d;
    d.servername = lr.servername;
    d.name = lr.name;
    d.psw = lr.psw;
    d.ip = lr.ip;
    d.port = lr.port;
    d.userid = lr.userid;
    return d;
  };
  L.net.QMProtRegHandler(protSrvListId, [this](int fd, Message& m) { MsgOnGetSrvList(fd, m); });
  L.net.QMProtRegHandler(S2C_Version,
                         [this](int fd, Message& m) { S2C_Prot_VersionMSG_ID(fd, m); });
  L.net.QMProtRegHandler(protCharListId, [this](int fd, Message& m) { MsgOnCharList(fd, m); });
  L.net.QMProtRegHandler(protCharSelectId,
                         [this](int fd, Message& m) { MsgOnCharSelected(fd, m); });
  L.net.QMProtRegHandler(protLoginId, [this](int fd, Message& m) { MsgOnLogin(fd, m); });
  L.handlers.add("GameVersionReconnectHandle",
                 [this](int box, int result) { GameVersionReconnectHandle(box, result); });
}

void GatewayRoad::MsgNetOnConnect(int fd) {
  L.g.globalFd = fd;
  L.net.send(road_ids::protMyClientId, {{"device", "ios"}});
  MsgClientClickLoginButton();
  if (globalChangeSrvFlag) globalChangeSrvFlag = false;
}

void GatewayRoad::MsgNetOnConnectFailed(int /*fd*/) {
  L._LogInfo("【网络】", "连接服务器失败");
  // globalFd keeps its value, so server selection can connect again; the player must be able
  // to touch it, and must know why nothing happened.
  L.host.CQMStopRequestRunning();
  show_failure_text(L, L.NSLocalizedString(std::string(kConnectFailedText), "注册登陆"));
  // After a reconnect start nothing is open yet: server selection is where another try
  // starts, as long as the account is known to ask its server list; else the login screen.
  // Server selection already open stays as it is.
  const auto& lr = L.account.login_register;
  if (!lr.name.empty() && !lr.psw.empty()) {
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openSelectServer);
  } else {
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openLogin);
  }
}

void GatewayRoad::MsgClientClickLoginButton() {
  L.net.send(road_ids::protRequireSrvListId);
}

void GatewayRoad::MsgOnGetSrvList(int /*fd*/, Message& msg) {
  auto& lr = L.account.login_register;
  for (const auto& record : QMUtilStringSplit(msg.s("srvList"), ";")) {
    auto pieces = QMUtilStringSplit2(record, "|");
    if (pieces.size() < 2 || pieces[1] != lr.servername) continue;
    L.net.send(road_ids::protSelectSrvId, {{"sfd", number_or(pieces[0], -1)}});
    L.g.globalUserId = lr.userid;
    L.host.CQMSetLoginData(lr.servername, lr.ip, lr.port, lr.userid, lr.name, lr.psw);
    if (!L.account.platform_info.Cid) L.account.web.QMPlatformData();
    int cid = L.account.platform_info.cid();
    std::string version = L.host.account.CQMGetGameVersion();
    std::string sign = L.host.account.CQMgameEncryption(version + std::to_string(cid));
    L.net.send(road_ids::C2S_Version, {{"cid", cid}, {"version", version}, {"sign", sign}});
    L.net.send(road_ids::protCharListId, {{"userid", L.g.globalUserId}});
    return;
  }
  // The gateway does not serve the chosen server: end this road so that another server can
  // be confirmed, and say so.
  L._LogInfo("【网络】", "网关服务器列表中没有所选服务器");
  leave_for_retry();
  login_failure(L, 14);
}

void GatewayRoad::S2C_Prot_VersionMSG_ID(int /*fd*/, Message& msg) {
  std::int64_t result = msg.i("result");
  if (result == 0) return;
  L.host.CQMResetMsgBoxLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideMsgBoxLayer);
  L.host.CQMStopRequestRunning();
  show_message_box(L, L.net.QMGetErrstr(result), 0, "GameVersionReconnectHandle");
}

void GatewayRoad::GameVersionReconnectHandle(int /*box*/, int result) {
  if (result != 1) return;
  L.host.account.CQMOpenLinks();
  L.host.account.CQMExitGame();
}

void GatewayRoad::MsgOnCharList(int /*fd*/, Message& msg) {
  L.net.send(road_ids::Prot_CS_heart);
  std::int64_t result = msg.i("result");
  std::string list = msg.s("charList");
  if (result == 0 && !list.empty()) {
    auto fields = QMUtilStringSplit2(list, ",");
    L.g.globalCharId = number_or(fields.empty() ? std::string() : fields[0], -1);
    L.g.globalCharName = fields.size() > 1 ? fields[1] : std::string();
    L._LogInfo("【流程】", "角色职业:" + (fields.size() > 2 ? fields[2] : std::string()) +
                               " 性别:" + (fields.size() > 3 ? fields[3] : std::string()));
    MsgClientClickSelectCharButton();
    msg["charList"] = "";
    return;
  }
  if (result == 0) {
    L.account.screens.QMCleanSwitchScene();
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openCreateChar);
    return;
  }
  // A refused list says nothing about the account's characters: creating one now could make a
  // second character. Show why, and let the player confirm the server again.
  leave_for_retry();
  show_failure_text(L, L.net.QMGetErrstr(result));
}

void GatewayRoad::MsgClientClickSelectCharButton() {
  if (!L.account.platform_info.Cid) L.account.web.QMPlatformData();
  int cid = L.account.platform_info.cid();
  std::int64_t userid = L.account.login_register.userid;
  std::string sign = L.host.account.CQMgameEncryption(std::to_string(L.g.globalCharId) +
                                                      std::to_string(userid) + std::to_string(cid));
  if (L.net.send(
          road_ids::protCharSelectId,
          {{"charid", L.g.globalCharId}, {"accountid", userid}, {"cid", cid}, {"sign", sign}}) >
      0) {
    selection_asked_ = true;
    L.host.CQMStartRequestRunning();
  }
}

void GatewayRoad::MsgOnCharSelected(int /*fd*/, Message& msg) {
  // A verdict received again, or one no selection asked for, would enter the game a second
  // time and ask again for all the hand-over asks.
  if (!selection_asked_) {
    L.debug("选择角色的回复不在等待中 result:" + std::to_string(msg.i("result")));
    return;
  }
  selection_asked_ = false;
  std::int64_t result = msg.i("result");
  if (result == 0) {
    L.account.handover.QMDoSomethingWhenGameStart();
    return;
  }
  show_failure_text(L, L.net.QMGetErrstr(result));
  L.host.CQMStopRequestRunning();
  if (result == kSelectServerFull) QMChangeServer();
}

void GatewayRoad::MsgOnLogin(int /*fd*/, Message& msg) {
  L.g.globalUserId = L.account.login_register.userid;
  L._LogInfo("【流程】", "网关登录 userId:" + msg.s("userId"));
  L.net.send(road_ids::protCharListId, {{"userid", L.g.globalUserId}});
}

void GatewayRoad::QMChangeServer() {
  L.host.CQMSocketClose(L.g.globalFd);
  L.g.globalFd = -1;
}

void GatewayRoad::leave_for_retry() {
  QMChangeServer();
  L.host.CQMStopRequestRunning();
  // Server selection is where a server is confirmed; after a reconnect start it is not open
  // yet (opening it while it is open does nothing).
  L.router.QMgameOpenOneFunction(QMgameFunctionType::openSelectServer);
}

}  // namespace qm
