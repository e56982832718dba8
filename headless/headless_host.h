// Our own host: provides every host operation without a device. Deterministic for tests: the
// tick and the clocks are set by the test, the screen is an object tree that can be queried,
// and any single operation can be replaced through host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "headless/battle_scene.h"
#include "headless/city_screens.h"
#include "headless/dungeon_host.h"
#include "headless/frame_handler.h"
#include "headless/garden_scene.h"
#include "headless/guide_host.h"
#include "headless/mail_window.h"
#include "headless/main_screen.h"
#include "headless/partner_screens.h"
#include "headless/plot_pages.h"
#include "headless/scene_world.h"
#include "headless/screen.h"
#include "headless/server_clock.h"
#include "headless/shop_host.h"
#include "headless/social_host.h"
#include "headless/sockets.h"
#include "headless/step_due.h"
#include "headless/store.h"
#include "headless/task_host.h"
#include "headless/tower_screens.h"
#include "headless/web.h"
#include "host/host.h"

namespace qm::headless {

// The host's own reconnect box: its text and its one button.
inline constexpr const char* kReconnectBoxText = "与服务器的连接已断开";
inline constexpr const char* kReconnectButtonText = "重新连接";

// The host log's lines, kept end to end in one text: a line logged adds to storage that grows by
// doubling, where a string of its own would be an allocation for every line.
class LogLines {
 public:
  class const_iterator {
   public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    const_iterator(const LogLines* lines, std::size_t i) : lines_(lines), i_(i) {}
    std::string_view operator*() const { return (*lines_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }
    bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

   private:
    const LogLines* lines_;
    std::size_t i_;
  };

  void push_back(std::string_view line) {
    text_.append(line);
    ends_.push_back(text_.size());
  }
  std::string_view operator[](std::size_t i) const {
    const std::size_t from = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(from, ends_[i] - from);
  }
  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  void clear() {
    text_.clear();
    ends_.clear();
  }
  // Room for that much more, so that what is logged next grows nothing.
  void reserve_more(std::size_t bytes, std::size_t lines) {
    text_.reserve(text_.size() + bytes);
    ends_.reserve(ends_.size() + lines);
  }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, ends_.size()}; }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

class HeadlessHost {
 public:
  // What every frame reads, together at the head of the host, in the two lines of one 128-byte
  // block: a frame after a sleep fetches them at once (the pair of lines comes together), and
  // a quiet frame reads nothing else of the host.
  //
  // Calls the logic's frame function in frame() in place of a plain call: a benchmark's way to
  // measure each frame of a session. None: the plain call.
  alignas(128) std::function<void(LogicEntry& logic)> run_loop;
  // Clocks. The tick only moves when the test or the session moves it. The server's
  // clock runs on with the tick from whatever set it last (the heartbeat's reply, a test).
  std::int64_t tick_ms = 0;
  ServerClock server_seconds{tick_ms};
  // Every this many ms of the tick, the frame calls the logic's heartbeat CS_judgeConnect
  // first, as a native host does; 0 never (tests call it themselves).
  std::int64_t heartbeat_ms = 0;
  std::int64_t next_heartbeat_ms = -1;
  std::int64_t device_seconds = 1'800'000'000;

 private:
  // The logic, and whether the steps have work.
  LogicEntry* logic_ = nullptr;
  std::uint64_t pokes_ = 0;
  std::uint64_t stepped_stamp_ = 0;  // steps_stamp() after the last frame that ran the steps
  std::int64_t stepped_server_s_ = 0;
  std::int64_t due_ = kStepNow;
  std::int64_t last_frame_tick_ = 0;
  bool can_skip_ = false;  // the stamp was taken from a logic that tells its activity
  bool due_read_ = false;
  bool skipped_ = false;  // frames since the last that ran the steps left them out

 public:
  // Right after the block, each with the flag a quiet frame reads of it first (a write to
  // commit, a request under way): the next pair of lines.
  Store store;
  Web web;

 private:
  std::uint64_t attached_ = 0;

 public:
  HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;
  ~HeadlessHost();

  // The logic the host calls back (the frame function and handler names).
  void attach(LogicEntry* logic) {
    logic_ = logic;
    ++attached_;
    can_skip_ = false;  // the next frame runs the steps for it
    // A logic attached anew has heard of no window: the next frame tells it again.
    windows_cover_scene = false;
    windows_seen_changes = ~std::uint64_t{0};
  }
  LogicEntry* logic() const { return logic_; }
  // Calls a handler of the attached logic by name, as the native host does.
  Value call(std::string_view handler, std::initializer_list<Value> args = {});
  // Calls a handler the host calls every frame (see FrameHandler).
  Value call(FrameHandler& handler, std::initializer_list<Value> args = {});
  // Handlers of the host's own screens: a touch of a control naming one runs it, not the logic.
  std::map<std::string, std::function<void(const Value& arg)>, std::less<>> host_handlers;
  // One call of the frame function, the host's own steps before it. While nothing happened
  // since the frame that last ran them (the logic ran no handler and no step, the screen's
  // tree and the server clock stand, no walk was asked) the steps are left out until the
  // earliest tick any of them waits for: a quiet frame reads that one deadline.
  void frame();
  // A driver of the host's that changed what a step reads without the logic (a walk asked by
  // a test or the session): the next frame runs the steps.
  void wake_steps() { ++pokes_; }
  void advance_ms(std::int64_t ms);  // moves the tick, and the device clock with it

 private:
  std::int64_t steps_due() const;  // the earliest tick a step has work at (kStepNow, kStepNever)
  bool steps_quiet();              // whether this frame's steps have nothing to do
  void run_steps();
  // What the steps' work depends on beside the tick and the server clock, in one number: the
  // logic's activity, the screen's tree changes, removals and nodes made, the walks asked.
  // Each only grows, so their sum stands exactly while every one of them stands.
  std::uint64_t steps_stamp() const;

 public:
  // Whether this host has marked a window over the scene, and the screen's change count it
  // last looked at.
  bool windows_cover_scene = false;
  std::uint64_t windows_seen_changes = ~std::uint64_t{0};

  // The host log. Lines are kept; echo prints them to standard error as they come.
  LogLines log_lines;
  bool echo_log = false;
  bool log_off = false;  // the host log switched off: lines are dropped, and the logic is told
  // Lines that begin with one of these are echoed even without echo_log.
  std::vector<std::string> echo_prefixes;
  bool logged(std::string_view needle) const;

  // Busy indicator and loading view as the host shows them.
  bool busy = false;
  int busy_starts = 0;
  bool loading_view_open = false;

  // Reconnect data the host keeps across a restart of the logic.
  bool reconnect_flag = false;
  ReconnectData reconnect_data;
  int reconnect_boxes = 0;
  int reconnect_requests = 0;
  // The host's reconnect box while it is open (the logic asked for it once the connection
  // was lost). Answering it asks for a fresh start of the logic, as the logic's own box does
  // through CQMReConnectHandle: restart_pending is then set, and whoever owns the logic makes
  // a new one after begin_fresh_start().
  std::optional<int> reconnect_box;
  bool restart_pending = false;
  bool answer_reconnect_box();
  // Forgets what belonged to the logic that ends: its screen, sockets, web requests, the
  // indicators; keeps the stores and the reconnect data. Detaches the logic.
  void begin_fresh_start();

  Host host;
  Sockets sockets;
  Screen screen;
  SceneWorld scene;  // the walking scene
  BattleScene battle;
  MainScreenHost main_screen;
  PlotPages plot;   // plot pages, NPC dialogs and the stories' played flags
  GuideHost guide;  // the guide pointer and the assistant's walks
  // What the logic told the host of the tasks: "start CHARID TASKID" for a newly listed task,
  // "finish" for a task that reached its target.
  std::vector<std::string> task_events;
  PartnerScreensHost partners;  // the host-built partner screens
  TaskHost tasks;               // the tracker panel, the task window's host parts
  DungeonHost dungeons;         // the dungeon chooser, the result's animations, the sweep's
  SocialHost social;            // the share service, the chat view and the main chat box
  CityScreensHost city;         // the personal city's scene and building windows
  GardenSceneHost garden;       // the garden scene
  ShopHost shop;                // the recharge product rows and the payment stand-in
  MailWindowHost mail_window;   // the older mail window the logic never opens
  TowerScreensHost tower;       // the tower's screens and the chests in a floor's scene

 private:
  void close_announcement();
  void mark_covering_windows();
  void bind_core();
  int next_box_id_ = 900000;
};

}  // namespace qm::headless
