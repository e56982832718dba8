#include "headless/headless_host.h"

#include <cstdio>
#include <cstring>

namespace qm::headless {

HeadlessHost::HeadlessHost() {
  bind_core();
  sockets.bind(host, *this);
  screen.bind(host, *this);
  store.bind(host, *this);
  web.bind(host, *this);
}

HeadlessHost::~HeadlessHost() = default;

Value HeadlessHost::call(std::string_view handler, std::initializer_list<Value> args) {
  if (!logic_) return Value();
  return logic_->call(handler, std::span<const Value>(args.begin(), args.size()));
}

void HeadlessHost::frame() {
  if (logic_) logic_->loop();
}

void HeadlessHost::advance_ms(std::int64_t ms) {
  std::int64_t before = tick_ms / 1000;
  tick_ms += ms;
  device_seconds += tick_ms / 1000 - before;
}

bool HeadlessHost::logged(std::string_view needle) const {
  for (const auto& l : log_lines) {
    if (l.find(needle) != std::string::npos) return true;
  }
  return false;
}

void HeadlessHost::bind_core() {
  Host& h = host;
  h.CQMMemAlloc = [](int size) -> HostAddr {
    if (size <= 0) return nullptr;
    return static_cast<HostAddr>(std::calloc(static_cast<std::size_t>(size), 1));
  };
  h.CQMMemFree = [](HostAddr a) { std::free(a); };
  h.CQMUtilMemMove = [](HostAddr dst, HostAddr src, int n) {
    if (n > 0) std::memmove(dst, src, static_cast<std::size_t>(n));
  };

  h.CQMUtilGetSysTick = [this] { return tick_ms; };
  h.CQMUtilGetDeviceTime = [this] { return device_seconds; };
  h.CQMUtilGetServerTime = [this] { return server_seconds; };
  h.CQMUtilSetServerTime = [this](std::int64_t s) { server_seconds = s; };

  h.CQMLogDebug = [this](const std::string& line) {
    log_lines.push_back(line);
    if (echo_log) std::fprintf(stderr, "%s\n", line.c_str());
  };
  h.CQMNSLocalizedString = [](const std::string& text, const std::string&) { return text; };

  auto pt = [](double x, double y) { return [x, y] { return Point{x, y}; }; };
  h.CQMWinSize = pt(1024, 768);
  h.CQMWinLeft = pt(0, 384);
  h.CQMWinRight = pt(1024, 384);
  h.CQMWinTop = pt(512, 768);
  h.CQMWinBottom = pt(512, 0);
  h.CQMWinCenter = pt(512, 384);
  h.CQMWinLeftTop = pt(0, 768);
  h.CQMWinRightTop = pt(1024, 768);
  h.CQMWinLefeBottom = pt(0, 0);
  h.CQMWinRightBottom = pt(1024, 0);

  h.CQMStartRequestRunning = [this] {
    busy = true;
    ++busy_starts;
  };
  h.CQMStopRequestRunning = [this] { busy = false; };
  h.CQMcloseLoadingView = [this] { loading_view_open = false; };

  h.CQMGetIfReconnect = [this] { return reconnect_flag; };
  h.CQMGetReconnectData = [this] { return reconnect_data; };
  h.CQMSetLoginData = [this](const std::string& servername, const std::string& ip, int port,
                             std::int64_t userid, const std::string& name,
                             const std::string& psw) {
    reconnect_data = ReconnectData{servername, name, psw, ip, port, userid};
  };
  h.CQMCreateReconnectBox = [this] {
    ++reconnect_boxes;
    return next_box_id_++;
  };
  h.CQMReConnectHandle = [this] {
    ++reconnect_requests;
    reconnect_flag = true;
  };

  // Layers are the screen's; until it binds them they are empty resets.
  for (HostOp<void()>* op : {&h.CQMResetInterFaceLayer, &h.CQMResetSceneLayer, &h.CQMResetCharLayer,
                             &h.CQMResetEffectLayer, &h.CQMResetUILayer, &h.CQMResetMenuLayer,
                             &h.CQMResetMsgBoxLayer}) {
    *op = [] {};
  }
}

}  // namespace qm::headless
