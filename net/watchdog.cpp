// The reply watchdog, the reconnect box and the heartbeat.
//
// A counted send arms the watchdog with the device clock (whole seconds) unless an earlier one
// is still unanswered, so that the wait runs from the oldest (a heartbeat sent meanwhile does
// not start it again); any bytes received later count as the answer. More than 3 s of silence
// shows the slow-network indicator, more than 15 s (or a failed socket at once) hands the login
// to the host and opens the host's reconnect box, once per run. A reply a screen waits for with
// nothing left to show (await_reply) opens the box too when it has not come in that time,
// whatever else comes.
#include "net/net_state.h"
#include "runtime/core.h"
#include "runtime/ranges.h"
#include "ui/ui.h"
#include "ui/ui_types.h"

namespace qm {

namespace {

constexpr const char* kReconnectContext = "断线重连相关";
constexpr std::int64_t kSlowAfter = 3;
constexpr std::int64_t kBoxAfter = 15;

// Both reconnect boxes stand above every screen, centred, so that nothing covers them.
int centred_on_msgbox_layer(Core& L, const char* frame) {
  Host& host = L.host;
  const WindowGeometry& win = L.g.win;
  int box = host.CQMSpriteNew(false);
  host.CQMSpriteLoadFrame(box, frame, std::nullopt);
  host.CQMSetSpritePosition(box, win.globalWinCenterX, win.globalWinCenterY);
  host.CQMAddSpriteToMsgBoxLayer(box);
  return box;
}

}  // namespace

const WatchdogState& Net::watchdog() const {
  return impl_->watchdog;
}

void Net::await_reply(std::initializer_list<int> ids) {
  WatchdogState& w = impl_->watchdog;
  w.awaited.assign(ids.begin(), ids.end());
  w.awaited_since = L.host.CQMUtilGetDeviceTime();
}

void Net::tell_list_lost(const std::string& list) {
  if (impl_->watchdog.reconnectId) return;
  ui_.QMMsgTextCreateWithString(L.NSLocalizedString(list + "没有收到，请稍后再试", "网络"),
                                kToastFailure);
}

void Net::watchdog_check() {
  WatchdogState& w = impl_->watchdog;
  Host& host = L.host;
  if (w.awaited_since && host.CQMUtilGetDeviceTime() - *w.awaited_since > kBoxAfter) {
    L.debug("no reply of the kinds awaited since " + std::to_string(*w.awaited_since));
    remove_delay_indicator();
    if (!w.reconnectId) reconnect_box_step();
    w.awaited.clear();
    w.awaited_since.reset();
  }
  if (!w.send_time) return;
  if (w.waiting()) {
    std::int64_t waited = host.CQMUtilGetDeviceTime() - *w.send_time;
    if (waited > kSlowAfter && !w.reconnect_delay && !w.reconnectId) {
      QMReconnectDelay();
      host.CQMStopRequestRunning();
      host.CQMcloseLoadingView();
    }
    if (waited > kBoxAfter) {
      remove_delay_indicator();
      if (!w.reconnectId) reconnect_box_step();
    }
  } else if (w.recv_time && *w.recv_time > *w.send_time && w.reconnect_delay) {
    remove_delay_indicator();
  }
}

void Net::socket_failure() {
  release_requests();
  remove_delay_indicator();
  if (!impl_->watchdog.reconnectId) reconnect_box_step();
}

void Net::socket_failure_on_send() {
  socket_failure();
  // The caller goes on after its send: what it raises then (a busy indicator on a send it did
  // not look at, a loading view) comes down once it is over.
  failed_send_unsettled_ = true;
}

void Net::settle_failed_send() {
  if (!failed_send_unsettled_) return;
  failed_send_unsettled_ = false;
  release_requests();
  L.host.CQMStopRequestRunning();
  L.host.CQMcloseLoadingView();
}

void Net::remove_delay_indicator() {
  WatchdogState& w = impl_->watchdog;
  if (!w.reconnect_delay) return;
  L.host.CQMDelSprite(*w.reconnect_delay);
  w.reconnect_delay.reset();
}

void Net::reconnect_box_step() {
  Host& host = L.host;
  release_requests();
  impl_->watchdog.reconnectId = host.CQMCreateReconnectBox();
  const ReconnectData lr = login_data();
  host.CQMSetLoginData(lr.servername, lr.ip, lr.port, lr.userid, lr.name, lr.psw);
  host.CQMStopRequestRunning();
  host.CQMcloseLoadingView();
}

void Net::QMReconnectDelay() {
  Host& host = L.host;
  int box = centred_on_msgbox_layer(L, "public_delay_box.png");
  Point size = host.CQMSpriteGetSize(box);
  host.CQMCreateLabelRectInSprite(
      box, L.NSLocalizedString("网络不给力，正努力连接", kReconnectContext), "Helvetica", 22,
      0xFFFF00, size.x / 2, size.y / 2, size.x, 35, 1, 1, 0.5, 0.5, 0);
  host.CQMDelayLoad(box, "public_delay_load.png", 60, 40, 0.5, 0.5);
  impl_->watchdog.reconnect_delay = box;
}

void Net::QMReconnectShowbox() {
  Host& host = L.host;
  host.CQMStopRequestRunning();
  int box = centred_on_msgbox_layer(L, "reconnect/reconnect_box.png");
  Point size = host.CQMSpriteGetSize(box);
  host.CQMCreateLabelRectInSprite(
      box, L.NSLocalizedString("您已经断开连接，请重新连接", kReconnectContext), "Helvetica", 22,
      0xFFFF00, size.x / 2, size.y / 2 + 35, size.x, 70, 1, 1, 0.5, 0.5, 0);
  ui_._creatUi_Button("sceneLoadTexture/btn_OK_000%d.png", "", box, "QMReconnectDo", 0.5, 0.5,
                      size.x / 2, size.y / 2 - 35, std::nullopt, 2);
  impl_->watchdog.reconnectId = box;
}

void Net::QMReconnectDo() {
  ui_.QMResetAllLayers();
  L.host.CQMReConnectHandle();
}

void Net::CS_judgeConnect() {
  if (L.g.globalCharId == -1) return;
  send(net_ids::Prot_CS_heart);
}

int Net::QMGetGlobalFd() const {
  return L.g.globalFd;
}

void Net::SC_judgeConnect(int /*fd*/, Message& msg) {
  const Value& t = msg.get("systemtime");
  L.debug("recv 3401 " + t.as_text());
  // A reply without a usable time leaves the server clock as it was.
  if (!t.is_number() || !ranges::within(t.as_int(-1), 0, ranges::kServerTimeMax)) {
    warn("心跳回复的服务器时间无效: " + t.as_text());
    return;
  }
  L.host.CQMUtilSetServerTime(t.as_int());
}

}  // namespace qm
