#include "headless/headless_host.h"

#include <cstdio>
#include <cstring>

#include "headless/codec.h"
#include "headless/destiny_ops.h"
#include "headless/growth_ops.h"
#include "host/ops_game.h"
#include "host/ops_login_screens.h"
#include "host/ops_quests.h"

namespace qm::headless {

HeadlessHost::HeadlessHost() {
  bind_core();
  sockets.bind(host, *this);
  bind_codec(host, *this);
  screen.bind(host, *this);
  store.bind(host, *this);
  web.bind(host, *this);
  battle.bind(host, *this);
  scene.bind(host, *this);  // after the battle's: it hands on the movies of other figures
  main_screen.bind(host, *this);
  plot.bind(host, *this);
  partners.bind(host, *this);
  guide.bind(host, *this);
  bind_growth_ops(host);
  bind_destiny_ops(host);
  tasks.bind(host, *this);
  tower.bind(host, *this);
  dungeons.bind(host, *this);  // after the scene's: its chooser opens over the scene's title
  social.bind(host, *this);    // after the main screen's: it adds to its chat view
  city.bind(host, *this);      // after the main screen's: it hands on the exchange button
  garden.bind(host, *this);
  shop.bind(host, *this);
  mail_window.bind(host, *this);
  host.quests.CQMGetStartWord = [this](const std::string& charId, int taskId) {
    task_events.push_back("start " + charId + " " + std::to_string(taskId));
  };
  host.quests.CQMSetFinishTask = [this] { task_events.push_back("finish"); };
  // The host's sound switches keep their state in the settings "Music" and "SoundEffect",
  // where the settings screen reads it back.
  for (auto [op, key] : {std::pair{&host.CQMSetBGSoundIsPlay, "Music"},
                         std::pair{&host.CQMSetEffectIsPlay, "SoundEffect"}}) {
    auto inner = op->fn();
    *op = [this, inner, key = std::string(key)](int on) {
      if (inner) inner(on);
      store.set_setting(key, Value(on != 0 ? 1 : 0));
    };
  }
}

HeadlessHost::~HeadlessHost() = default;

Value HeadlessHost::call(std::string_view handler, std::initializer_list<Value> args) {
  if (auto own = host_handlers.find(handler); own != host_handlers.end()) {
    auto fn = own->second;  // the handler may change the map
    fn(args.size() > 0 ? *args.begin() : Value());
    store.flush();
    return Value();
  }
  if (!logic_) return Value();
  Value out = logic_->call(handler, std::span<const Value>(args.begin(), args.size()));
  store.flush();  // the handler's writes are one transaction
  return out;
}

Value HeadlessHost::call(FrameHandler& h, std::initializer_list<Value> args) {
  if (!logic_) return Value();
  const std::uint64_t version = logic_->handlers_version();
  if (h.attached != attached_ || h.version != version) {
    h.fn = logic_->resolve(h.name);
    h.attached = attached_;
    h.version = version;
  }
  // A logic that cannot hand its handlers out is called by name.
  if (!h.fn && h.version == 0) return call(h.name, args);
  if (!h.fn) return Value();
  auto fn = *h.fn;  // the handler may change the registry while it runs
  Value out = fn(std::span<const Value>(args.begin(), args.size()));
  store.flush();
  return out;
}

std::uint64_t HeadlessHost::steps_stamp() const {
  return (logic_ ? logic_->activity() : 0) + screen.tree_changes() + screen.removals() +
         screen.nodes_made() + pokes_;
}

std::int64_t HeadlessHost::steps_due() const {
  if (web.announcement_open || screen.tree_changes() != windows_seen_changes) return kStepNow;
  std::int64_t due = std::min({scene.next_due(), battle.next_due(), main_screen.next_due(),
                               tasks.next_due(), plot.next_due(), partners.next_due(),
                               dungeons.next_due(), tower.next_due(), city.next_due()});
  for (const Screen::TimedAction& a : screen.timed_actions) due = std::min(due, a.due_ms);
  return due;
}

bool HeadlessHost::steps_quiet() {
  if (!can_skip_ || !logic_) return false;
  if (heartbeat_ms > 0 && (next_heartbeat_ms < 0 || tick_ms >= next_heartbeat_ms)) return false;
  if (server_seconds != stepped_server_s_ || steps_stamp() != stepped_stamp_) return false;
  // Nothing happened since the steps last ran: their state is as they left it.
  if (!due_read_) {
    due_ = steps_due();
    due_read_ = true;
  }
  return tick_ms < due_;
}

void HeadlessHost::frame() {
  const bool quiet = steps_quiet();
  if (!quiet) run_steps();
  if (logic_) {
    if (run_loop) {
      run_loop(*logic_);
    } else {
      logic_->loop();
    }
  }
  web.poll();     // account web replies reach the logic between frames
  store.flush();  // the frame's writes are one transaction
  if (quiet) {
    skipped_ = true;
  } else {
    stepped_stamp_ = steps_stamp();
    stepped_server_s_ = server_seconds;
    can_skip_ = logic_ != nullptr && logic_->activity() != 0;
    due_read_ = false;
  }
  last_frame_tick_ = tick_ms;
}

void HeadlessHost::run_steps() {
  if (skipped_) {
    // The walks' and the pages' time runs from the last frame, as if its steps had run.
    skipped_ = false;
    scene.resume(last_frame_tick_);
    plot.resume(last_frame_tick_);
  }
  scene.step(tick_ms);  // the walks move in host time before the frame
  battle.step();        // the loader ends between frames
  main_screen.step();
  tasks.step();
  // After the tracker's update, which starts a run again on the frame after the last ended.
  if (!screen.timed_actions.empty()) screen.end_timed_actions();
  plot.step(tick_ms);  // page turns end and shown pages hear the time passed
  partners.step();
  dungeons.step();
  tower.step();
  // The heartbeat, as a native host calls it, on the host's clock.
  if (logic_ && heartbeat_ms > 0) {
    if (next_heartbeat_ms < 0) next_heartbeat_ms = tick_ms + heartbeat_ms;
    if (tick_ms >= next_heartbeat_ms) {
      next_heartbeat_ms = tick_ms + heartbeat_ms;
      call("CS_judgeConnect");
    }
  }
  city.step();
  close_announcement();
  mark_covering_windows();
}

void HeadlessHost::close_announcement() {
  // This host shows no web page: the announcement's view closes as soon as it opened, and the
  // mark its opening set over the scene goes with it.
  if (!logic_ || !web.announcement_open) return;
  web.announcement_open = false;
  call("QMSceneSetPopWinBeExist", {Value(false)});
}

void HeadlessHost::mark_covering_windows() {
  // A window of this host's over the scene holds the city's idle walk: the logic hears when
  // the first stands and when the last goes. The scene's pop-up flag is left to what sets it
  // (the announcement, the story), since under it the pop-up queue would wait for every
  // window a player opens.
  if (!logic_ || screen.tree_changes() == windows_seen_changes) return;
  windows_seen_changes = screen.tree_changes();
  const bool covered = screen.covering_windows() > 0;
  if (covered == windows_cover_scene) return;
  windows_cover_scene = covered;
  call("QMSceneSetWindowOverScene", {Value(covered)});
}

void HeadlessHost::advance_ms(std::int64_t ms) {
  std::int64_t before = tick_ms / 1000;
  tick_ms += ms;
  device_seconds += tick_ms / 1000 - before;
}

bool HeadlessHost::answer_reconnect_box() {
  if (!reconnect_box) return false;
  reconnect_box.reset();
  host.CQMLogDebug("【网络】" + std::string(kReconnectButtonText));
  host.CQMReConnectHandle();
  return true;
}

void HeadlessHost::begin_fresh_start() {
  attach(nullptr);
  screen.clear();
  sockets.close_all();
  web.cancel_all();
  busy = false;
  loading_view_open = false;
  reconnect_box.reset();
  restart_pending = false;
  battle.clear();
  next_heartbeat_ms = -1;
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
  h.CQMUtilGetServerTime = [this] { return server_seconds.now(); };
  h.CQMUtilSetServerTime = [this](std::int64_t s) { server_seconds = s; };

  h.CQMLogDebug = [this](const std::string& line) {
    if (log_off) return;
    log_lines.push_back(line);
    bool echo = echo_log;
    for (const std::string& p : echo_prefixes) echo = echo || line.rfind(p, 0) == 0;
    if (echo) std::fprintf(stderr, "%s\n", line.c_str());
  };
  h.CQMLogDebugEnabled = [this] { return !log_off; };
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
                             std::int64_t userid, const std::string& name, const std::string& psw) {
    reconnect_data = ReconnectData{servername, name, psw, ip, port, userid};
  };
  h.CQMCreateReconnectBox = [this] {
    ++reconnect_boxes;
    reconnect_box = next_box_id_++;
    host.CQMLogDebug("【网络】" + std::string(kReconnectBoxText));
    return *reconnect_box;
  };
  h.CQMReConnectHandle = [this] {
    ++reconnect_requests;
    reconnect_flag = true;
    restart_pending = true;
  };

  // A rolling number stands where its digits will: a picture node of the digit pattern.
  h.game.CQMCreateJumpNumBmp = [this](const std::string& frameFormat, std::int64_t) {
    int id = host.CQMSpriteNew(false);
    host.CQMSpriteLoadFrame(id, frameFormat, std::nullopt);
    return id;
  };

  // The account screens' host parts: the drop-down's frame is a plain node, and the host's own
  // account-switch and quit buttons are buttons of the host, naming no handler of the logic.
  h.login_screens.CQMCreateLoginDropDownBox = [this] { return host.CQMSpriteNew(false); };
  h.login_screens.CQMLoginViewIsFinish = [this] { host.CQMLogDebug("login view finished"); };
  auto host_button = [this](const std::string& handler) {
    return [this, handler](int parent, double x, double y, const std::string& picture) {
      int id = host.CQMButtonNew(picture, 2, handler);
      host.CQMSetSpritePosition(id, x, y);
      host.CQMAddSpriteToSprite(parent, id, std::nullopt, std::nullopt);
      return id;
    };
  };
  // Switching the account signs the player out: the logic ends with its connection, and a
  // fresh one opens the login screen, as the host starts it for a sign-in (no reconnect).
  host_handlers["host:switchAccount"] = [this](const Value&) {
    reconnect_flag = false;
    restart_pending = true;
  };
  h.login_screens.CQMCreateSwitchBtn = host_button("host:switchAccount");
  h.login_screens.CQMCreateExitBtn = host_button("");

  // Layers are the screen's; until it binds them they are empty resets.
  for (HostOp<void()>* op :
       {&h.CQMResetInterFaceLayer, &h.CQMResetSceneLayer, &h.CQMResetCharLayer,
        &h.CQMResetEffectLayer, &h.CQMResetUILayer, &h.CQMResetMenuLayer, &h.CQMResetMsgBoxLayer}) {
    *op = [] {};
  }
}

}  // namespace qm::headless
