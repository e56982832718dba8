// The messages of the real sessions, each measured in the state the session had when it arrived:
// the default session and every side session of app/ (the road, then that steps file) play
// against the local test server as the main program plays them, and every message the gateway
// sends goes through the real receive path (the socket, Net::MsgNetOnRecv, its handler) and a
// frame of its own, one message a frame. For each message id: how many arrived, the heap
// allocations and time of a message, and, replayed in a copy of the process made just before it
// arrived (fork), the allocations of the same message received a second time: what a handler
// does when nothing it shows changed; and, received 20 times there, whether its allocations,
// the nodes standing or the windows standing grow with the repeats (a window stacked on its
// like, a list appended to, a text kept).
//
// Columns: arrivals; the allocations of a message on its id's first arrival on a connection
// (mean) and on the later ones (least-most); received again: the most allocations, of them the
// screen's operations' and the nodes made then, and the most by which the handler's own
// allocations outnumbered the screen's; the time of a message on arrival (median, 90th
// percentile, most).
//
//   qmreplaybench [--steps-dir DIR] [--session NAME]... [--timing [--reps R] [--cold MB]]
//                 [--collect ID]
//                 [--stacks ID] [--each ID] [--record FILE] [--check]
//
//   --session NAME  default, or a side session by its steps file (smithy, city, ...); all when
//                   none is named
//   --timing        no copies of the process (a copy's page faults would count in the time of
//                   the messages after it): times only, over R runs of every session (3)
//   --cold MB       with --timing: MB megabytes written over before each message's frame (not
//                   timed), as the rest of a device's work does between two messages, so that
//                   each is timed with cold caches, as a device's first battle frame is
//   --collect ID    under callgrind (--collect-atstart=no): instructions are collected only
//                   inside the frames of that id's messages; the count of them is printed
//   --stacks ID     the stack of every allocation of that id's messages received again (with
//                   --timing: as they arrive), on standard error
//   --each ID       a line for every arrival of that id's messages: its session, whether it was
//                   the id's first on its connection and the session's first, its allocations
//                   (of them the screen's operations') and its time, on standard error (where
//                   the worst samples come from)
//   --record FILE   writes the last message of each id received in the game, in the order the
//                   ids first came: every subsystem's state and pushes for qmscalebench's
//                   every-subsystem scenario (--scenario every --stream FILE)
//   --check         exits 1 when a message received again allocates where its id only updates
//                   state, or, where it builds a screen, more than the screen's operations do
//                   (what the handler allocates beside the screen outnumbers the screen's own),
//                   or when a later arrival of an id whose screen is built again at each one
//                   allocates beside the screen's operations, or when its allocations, nodes
//                   or windows grow over the 20 repeats
#include <execinfo.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/client.h"
#include "bench/alloc_count.h"
#include "headless/headless_host.h"
#include "runtime/logic.h"

#ifndef QM_STEPS_DIR
#define QM_STEPS_DIR "app"
#endif

namespace qm {
namespace {

namespace fs = std::filesystem;

// Ids whose handlers only update state (the scene, battle actions, the smithy, the city, the
// garden, the mail lists, friends, the hub, the bosses, tasks, the bag's item changes): received
// again, they allocate nothing. Any id outside the list may build a screen, and then allocates
// beside the screen's operations no more than they do.
const std::set<int>& state_only_ids() {
  static const std::set<int> ids = {3009, 106,  113,  114,  5148, 5156, 1203, 1205, 1207,  1215,
                                    5815, 4002, 4003, 1820, 2451, 3801, 3803, 3813, 3901,  3905,
                                    3907, 3914, 3915, 3916, 3917, 3918, 5027, 5028, 10021, 10026};
  return ids;
}

// Ids whose messages show something new at each arrival, so that what they show grows with
// the repeats by design: a chat line received again is another line (the chat keeps its last
// ones), and every credit of a payment is told in a box of its own.
const std::set<int>& grows_by_design() {
  static const std::set<int> ids = {5556, 9008};
  return ids;
}

// Ids whose screen is built again at every arrival after the first on a connection: the
// handler's own part of it allocates nothing, whatever the screen's operations do.
const std::set<int>& rebuilt_without_own_allocations() {
  static const std::set<int> ids = {1505};
  return ids;
}

// Ids not mended yet, with what a message of theirs received again allocates today: no more is
// allowed, so that none grows. A queue that holds one more step than it ever held grows once
// (battle actions); the rest copy or split texts, or rebuild what they show.
const std::map<int, long long>& allowances() {
  static const std::map<int, long long> a = {
      {2, 77},     {3, 4},      {4, 1},      {6, 13},     {101, 2},    {103, 1},    {104, 9},
      {107, 3},    {108, 20},   {110, 2},    {111, 1},    {112, 1},    {201, 4},    {807, 1},
      {813, 4},    {1102, 4},   {1106, 460}, {1108, 150}, {1111, 1},   {1213, 52},  {1216, 1},
      {1401, 3},   {1403, 9},   {1405, 2},   {1417, 19},  {1419, 2},   {1421, 67},  {1428, 2},
      {1501, 3},   {1523, 7},   {1525, 2},   {1801, 72},  {1814, 11},  {2403, 17},  {2412, 2},
      {2420, 2},   {2424, 89},  {2428, 2},   {2433, 2},   {3201, 15},  {3203, 0},   {3401, 1},
      {3503, 0},   {3703, 5},   {3808, 1},   {3815, 2},   {3816, 2},   {3911, 4},   {3921, 3},
      {3925, 22},  {4006, 6},   {4201, 63},  {4205, 92},  {5007, 4},   {5009, 4},   {5016, 2},
      {5022, 4},   {5024, 5},   {5026, 4},   {5029, 404}, {5030, 368}, {5147, 31},  {5168, 410},
      {5170, 418}, {5172, 283}, {5174, 269}, {5201, 22},  {5203, 12},  {5805, 26},  {5807, 13},
      {5813, 11},  {5819, 20},  {5821, 13},  {5901, 46},  {5905, 8},   {5917, 1},   {5919, 5},
      {5922, 3},   {6003, 2},   {7000, 9},   {7009, 5},   {7011, 4},   {9003, 181}, {10001, 9},
      {10020, 2},  {10023, 1},  {10024, 4},  {30010, 34}, {50002, 11}, {58001, 42}, {58003, 2},
      {58005, 2},  {58010, 2},  {58007, 19}};
  return a;
}

struct Figures {
  std::set<std::string> sessions;
  long long arrivals = 0;
  long long first_allocations = 0;  // the id's first message on a connection
  long long firsts = 0;
  long long min_allocations = -1, max_allocations = 0;  // the later ones
  long long later = 0;
  long long later_own_max = 0;     // beside the screen's operations, most of the later arrivals
  long long again_max = -1;        // a message received again, most of all its arrivals
  long long again_nodes = 0;       // the nodes it built then
  long long again_screen = 0;      // the allocations of the screen's operations then
  long long again_worst_over = 0;  // the caller's allocations beyond the screen's, most of all
  // The most that grew over the repeats of one arrival: allocations, nodes, windows.
  long long grown_allocations = 0, grown_nodes = 0, grown_windows = 0;
  std::vector<double> us;  // a message's time, every arrival
};

struct Replay {
  long long allocations = -1;
  long long screen = 0;  // of them, those the screen's operations made
  long long nodes = 0;
  // Over the repeats: by how much the least allocations of the last ones exceed the most of the
  // first ones (the first again excepted), and how many more nodes and windows stand after the
  // last than after the first.
  long long grown_allocations = 0, grown_nodes = 0, grown_windows = 0;
};

// How often a message is received again in its copy of the process: what grows with the repeats
// (a window stacked, a list appended to, a text kept) shows as the difference between them.
constexpr int kRepeats = 20;

// Counts the allocations made inside the screen's operations (the outermost of nested ones).
struct ScreenShare {
  int depth = 0;
  long long began = 0;
  long long made = 0;
  void attach(headless::Screen& s) {
    s.op_probe = [this](bool entering) {
      if (entering) {
        if (depth++ == 0) began = bench::thread_heap_allocations();
      } else if (--depth == 0) {
        made += bench::thread_heap_allocations() - began;
      }
    };
  }
};

// The gateway's bytes as the socket gives them, cut into whole messages: the logic reads one
// message a frame, so that each frame measures one.
class Tap {
 public:
  explicit Tap(headless::HeadlessHost& hh) : hh_(hh) {
    Host& h = hh.host;
    check_ = h.CQMNetCheckEventRecv.fn();
    recv_ = h.CQMSocketRecv.fn();
    h.CQMNetCheckEventRecv = [this](int fd) { return check(fd); };
    h.CQMSocketRecv = [this](int fd, HostAddr addr, int room) { return recv(fd, addr, room); };
  }

  // In a copy of the process the real socket is the original's: nothing is read from it and
  // nothing is sent into it.
  void detach_from_socket() {
    child_ = true;
    hh_.host.CQMSocketSend = [](int, HostAddr, int length) { return length; };
  }

  // Takes in what the real sockets hold now.
  void refill() {
    if (child_) return;
    for (auto& [fd, b] : buffers_) fill(fd, b);
  }

  // The socket whose next message is whole, and that message's id and length; fd -1 when none.
  struct Next {
    int fd = -1, id = 0, length = 0;
  };
  Next next() {
    for (auto& [fd, b] : buffers_) {
      if (b.bytes.empty()) continue;
      PickInfo p = hh_.host.CQMPickBufferInfo(b.bytes.data(), static_cast<int>(b.bytes.size()));
      if (p.length > 0) return {fd, p.id, p.length};
    }
    return {};
  }
  std::vector<std::uint8_t> front(const Next& n) const {
    const auto& b = buffers_.at(n.fd).bytes;
    return {b.begin(), b.begin() + n.length};
  }
  void put_back(int fd, const std::vector<std::uint8_t>& message) {
    auto& b = buffers_[fd].bytes;
    b.insert(b.begin(), message.begin(), message.end());
  }

 private:
  struct Buffer {
    std::vector<std::uint8_t> bytes;
    int end = 0;  // what the real socket's check said when it stopped giving (an error)
    bool closed = false;
  };

  void fill(int fd, Buffer& b) {
    if (child_ || b.closed || b.end != 0) return;
    std::uint8_t chunk[65536];
    for (;;) {
      const int ev = check_(fd);
      if (ev == 0) return;
      if (ev != 1) {
        b.end = ev;
        return;
      }
      const int got = recv_(fd, chunk, static_cast<int>(sizeof chunk));
      if (got == -1) {
        b.closed = true;
        return;
      }
      if (got <= 0) return;
      b.bytes.insert(b.bytes.end(), chunk, chunk + got);
    }
  }

  int check(int fd) {
    Buffer& b = buffers_[fd];
    fill(fd, b);
    if (!b.bytes.empty()) return 1;
    if (b.closed) return 1;  // the recv tells
    return b.end;
  }

  int recv(int fd, HostAddr addr, int room) {
    Buffer& b = buffers_[fd];
    if (b.bytes.empty()) return b.closed ? -1 : 0;
    PickInfo p = hh_.host.CQMPickBufferInfo(b.bytes.data(), static_cast<int>(b.bytes.size()));
    int n = 0;
    if (p.length > 0) {
      n = p.length <= room ? p.length : 0;
    } else if (p.length < 0 || b.closed) {
      n = std::min(room, static_cast<int>(b.bytes.size()));  // broken: the logic says so
    }
    if (n <= 0) return 0;
    std::memcpy(addr, b.bytes.data(), static_cast<std::size_t>(n));
    b.bytes.erase(b.bytes.begin(), b.bytes.begin() + n);
    return n;
  }

  headless::HeadlessHost& hh_;
  std::function<int(int)> check_;
  std::function<int(int, HostAddr, int)> recv_;
  std::map<int, Buffer> buffers_;
  bool child_ = false;
};

// Where an allocation was made: the stack, on standard error.
void print_stack() {
  void* frames[24];
  const int n = backtrace(frames, 24);
  static const char kLine[] = "---- allocation\n";
  [[maybe_unused]] ssize_t w = write(2, kLine, sizeof kLine - 1);
  backtrace_symbols_fd(frames + 2, n - 2, 2);
}

struct Options {
  std::string steps_dir = QM_STEPS_DIR;
  int stacks = 0;
  std::string record;  // where the last message of each id received in the game is written
  std::vector<std::string> sessions;
  bool timing = false;
  int reps = 3;
  int cold_mb = 0;
  int collect = 0;
  int each = 0;
  bool check = false;
};

// The message received again in a copy of the process: what it allocates and builds.
Replay replay_again(Tap& tap, headless::HeadlessHost& hh, LogicEntry& logic, const Tap::Next& n,
                    bool stacks) {
  int pipefd[2];
  if (pipe(pipefd) != 0) return {};
  const std::vector<std::uint8_t> message = tap.front(n);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipefd[0]);
    close(pipefd[1]);
    return {};
  }
  if (pid == 0) {
    close(pipefd[0]);
    alarm(20);  // a copy that waits on a lock another thread held is ended
    tap.detach_from_socket();
    logic.loop();  // the message as it arrived
    auto standing = [&hh] {
      return static_cast<long long>(hh.screen.nodes_made()) -
             static_cast<long long>(hh.screen.removals());
    };
    Replay r;
    // A list that doubles its room allocates at one repeat only; a growing one at every later
    // repeat: the least of the last repeats against the most of the first ones tells them apart.
    constexpr int kSpan = 5;
    long long early_most = 0, late_least = -1, nodes_after_first = 0;
    int windows_after_first = 0;
    for (int k = 1; k <= kRepeats; ++k) {
      // The host keeps every floating text: each repeat may show its own, which is no growth
      // of what the logic shows, so their list is given its room after the first repeat
      // (measured as the message received again always was).
      if (k == 2) hh.screen.toasts.reserve(hh.screen.toasts.size() + 8 * kRepeats);
      tap.put_back(n.fd, message);
      ScreenShare share;
      share.attach(hh.screen);
      // The host's log doubles its room now and then, whichever line comes: no message's doing.
      hh.log_lines.reserve_more(1 << 16, 1 << 10);
      const long long a0 = bench::thread_heap_allocations();
      const std::uint64_t n0 = hh.screen.nodes_made();
      if (stacks && k == 1) bench::watch_allocations(print_stack);
      logic.loop();
      bench::watch_allocations(nullptr);
      hh.screen.op_probe = nullptr;
      const long long a = bench::thread_heap_allocations() - a0;
      if (k == 1) {
        r.allocations = a;
        r.screen = share.made;
        r.nodes = static_cast<long long>(hh.screen.nodes_made() - n0);
        nodes_after_first = standing();
        windows_after_first = hh.screen.covering_windows();
      }
      if (k >= 2 && k < 2 + kSpan) early_most = std::max(early_most, a);
      if (k > kRepeats - kSpan) late_least = late_least < 0 ? a : std::min(late_least, a);
      if (k == kRepeats) {
        r.grown_allocations = late_least - early_most;
        r.grown_nodes = standing() - nodes_after_first;
        r.grown_windows = hh.screen.covering_windows() - windows_after_first;
      }
    }
    [[maybe_unused]] ssize_t w = write(pipefd[1], &r, sizeof r);
    _exit(0);
  }
  close(pipefd[1]);
  Replay r;
  Replay got;
  if (read(pipefd[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got)) r = got;
  close(pipefd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return r;
}

// One session played, every message measured into `by_id`. False when it did not play through.
// The last message of each id received in the game, and the order the ids first came in.
struct Recording {
  std::map<int, std::vector<std::uint8_t>> last;
  std::vector<int> order;
};

// Writes over a buffer larger than the caches, so that what the next frame reads comes from
// memory.
void evict(std::vector<std::uint8_t>& buf) {
  for (std::size_t i = 0; i < buf.size(); i += 64) buf[i] = static_cast<std::uint8_t>(buf[i] + 1);
}

bool play(const Options& o, const std::string& name, const std::vector<std::string>& scripts,
          std::map<int, Figures>& by_id, Recording& recording, std::vector<std::uint8_t>& cold,
          std::string* failure) {
  std::unique_ptr<Tap> tap;
  std::set<std::pair<int, int>> seen;  // (socket, id): a reconnect's socket is a new one
  int arrival = 0;                     // of the --each id in this session
  app::ClientOptions co;
  co.scripts = scripts;
  // The session's pictures and dumps go to a folder of the run's own, removed after it.
  char folder[] = "/tmp/qmreplay-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    *failure = "cannot make a folder for the pictures";
    return false;
  }
  co.png_dir = folder;
  co.on_host = [&](headless::HeadlessHost& hh) {
    hh.sockets.trace_wire = false;
    hh.echo_prefixes.clear();
    tap = std::make_unique<Tap>(hh);
    hh.run_loop = [&, h = &hh](LogicEntry& logic) {
      tap->refill();
      Tap::Next n = tap->next();
      if (n.fd < 0) {
        logic.loop();
        return;
      }
      // Every whole message in a frame of its own, all at this tick, as they came.
      while (n.fd >= 0) {
        Figures& f = by_id[n.id];
        f.sessions.insert(name);
        if (!o.timing) {
          Replay r = replay_again(*tap, *h, logic, n, o.stacks == n.id);
          if (r.allocations >= 0) {
            if (r.allocations >= f.again_max) f.again_nodes = r.nodes, f.again_screen = r.screen;
            f.again_max = std::max(f.again_max, r.allocations);
            const long long over = (r.allocations - r.screen) - r.screen;
            f.again_worst_over = std::max(f.again_worst_over, over);
            f.grown_allocations = std::max(f.grown_allocations, r.grown_allocations);
            f.grown_nodes = std::max(f.grown_nodes, r.grown_nodes);
            f.grown_windows = std::max(f.grown_windows, r.grown_windows);
          }
        }
        if (!o.record.empty() && static_cast<Logic&>(logic).g.globalBeFinishLogin) {
          auto [at, added] = recording.last.try_emplace(n.id);
          if (added) recording.order.push_back(n.id);
          at->second = tap->front(n);
        }
        const bool first = seen.insert({n.fd, n.id}).second;
        const bool collect = o.collect == n.id;
        if (o.timing && !cold.empty()) evict(cold);
        if (collect) CALLGRIND_TOGGLE_COLLECT;
        // Where each arrival of the --each id is told, or a later arrival is held to the
        // screen's allocations, the screen's share of it is counted.
        ScreenShare share;
        const bool shared = o.each == n.id || rebuilt_without_own_allocations().count(n.id) > 0;
        if (shared) share.attach(h->screen);
        const long long a0 = bench::thread_heap_allocations();
        if (o.timing && o.stacks == n.id) bench::watch_allocations(print_stack);
        const auto t0 = std::chrono::steady_clock::now();
        logic.loop();
        const auto t1 = std::chrono::steady_clock::now();
        bench::watch_allocations(nullptr);
        const long long a = bench::thread_heap_allocations() - a0;
        if (shared) h->screen.op_probe = nullptr;
        if (collect) CALLGRIND_TOGGLE_COLLECT;
        ++f.arrivals;
        f.us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (o.each == n.id) {
          std::fprintf(stderr,
                       "%-6d %-12s #%d%s%s %5lld allocations (%lld the screen's) %9.1f us\n", n.id,
                       name.c_str(), ++arrival, first ? " first on its connection" : "",
                       f.arrivals == 1 ? " first of the process" : "", a, share.made, f.us.back());
        }
        if (first) {
          ++f.firsts;
          f.first_allocations += a;
        } else {
          ++f.later;
          f.min_allocations = f.min_allocations < 0 ? a : std::min(f.min_allocations, a);
          f.max_allocations = std::max(f.max_allocations, a);
          f.later_own_max = std::max(f.later_own_max, a - share.made);
        }
        n = tap->next();
      }
    };
  };
  std::istringstream in;
  std::ostringstream out, err;
  const int rc = app::run_client(co, in, out, err);
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (rc != 0) *failure = name + ": " + err.str();
  return rc == 0;
}

std::vector<std::pair<std::string, std::vector<std::string>>> sessions(const Options& o) {
  std::vector<std::pair<std::string, std::vector<std::string>>> all;
  const std::vector<std::string> standard = app::default_scripts(o.steps_dir);
  all.push_back({"default", standard});
  std::set<std::string> in_default;
  for (const auto& s : standard) in_default.insert(fs::path(s).filename().string());
  std::vector<std::string> side;
  for (const auto& e : fs::directory_iterator(o.steps_dir)) {
    const fs::path& p = e.path();
    if (p.extension() == ".steps" && !in_default.count(p.filename().string())) {
      side.push_back(p.stem().string());
    }
  }
  std::sort(side.begin(), side.end());
  const std::string road = (fs::path(o.steps_dir) / "road.steps").string();
  for (const auto& s : side) {
    all.push_back({s, {road, (fs::path(o.steps_dir) / (s + ".steps")).string()}});
  }
  if (o.sessions.empty()) return all;
  std::vector<std::pair<std::string, std::vector<std::string>>> chosen;
  for (const auto& s : all) {
    if (std::find(o.sessions.begin(), o.sessions.end(), s.first) != o.sessions.end()) {
      chosen.push_back(s);
    }
  }
  return chosen;
}

double percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}
double median(std::vector<double> v) {
  return percentile(std::move(v), 0.5);
}

int run(const Options& o) {
  std::map<int, Figures> by_id;
  Recording recording;
  const auto chosen = sessions(o);
  if (chosen.empty()) {
    std::fprintf(stderr, "no such session\n");
    return 2;
  }
  const int reps = o.timing ? std::max(1, o.reps) : 1;
  std::vector<std::uint8_t> cold(o.timing ? static_cast<std::size_t>(std::max(o.cold_mb, 0)) << 20
                                          : 0);
  if (!cold.empty()) std::printf("cold: %d MB written over before each message\n", o.cold_mb);
  for (int r = 0; r < reps; ++r) {
    for (const auto& [name, scripts] : chosen) {
      std::string failure;
      if (!play(o, name, scripts, by_id, recording, cold, &failure)) {
        std::fprintf(stderr, "the session %s did not play through:\n%s\n", name.c_str(),
                     failure.c_str());
        return 2;
      }
    }
  }
  std::printf("%-6s %-26s %8s %10s %12s %8s %8s %8s %8s %9s %9s %9s\n", "id", "sessions",
              "arrivals", "first a.", "later a.", "again a.", "screen", "nodes", "over", "us med",
              "us p90", "us max");
  long long failures = 0;
  std::string failed, mended, grew;
  for (auto& [id, f] : by_id) {
    std::string where;
    for (const auto& s : f.sessions) where += (where.empty() ? "" : ",") + s;
    if (where.size() > 26) where = where.substr(0, 23) + "...";
    char later[32] = "-";
    if (f.later > 0) {
      std::snprintf(later, sizeof later, "%lld-%lld", f.min_allocations, f.max_allocations);
    }
    char again[32] = "-";
    if (f.again_max >= 0) std::snprintf(again, sizeof again, "%lld", f.again_max);
    const double us_max = f.us.empty() ? 0 : *std::max_element(f.us.begin(), f.us.end());
    std::printf("%-6d %-26s %8lld %10.1f %12s %8s %8lld %8lld %8lld %9.1f %9.1f %9.1f\n", id,
                where.c_str(), f.arrivals / reps,
                f.firsts ? static_cast<double>(f.first_allocations) / f.firsts : 0.0, later, again,
                f.again_screen, f.again_nodes, f.again_worst_over, median(f.us),
                percentile(f.us, 0.9), us_max);
    if (!o.timing && rebuilt_without_own_allocations().count(id) > 0 && f.later_own_max > 0) {
      ++failures;
      failed += " " + std::to_string(id) + " (a later arrival: " + std::to_string(f.later_own_max) +
                " beside the screen's)";
    }
    if (o.timing || f.again_max < 0) continue;
    const auto allowed = allowances().find(id);
    bool over = false;
    if (state_only_ids().count(id) > 0) {
      over = f.again_max > 0;
    } else if (allowed != allowances().end()) {
      over = f.again_max > allowed->second;
      if (f.again_max < allowed->second) {
        mended += " " + std::to_string(id) + " (" + std::to_string(f.again_max) + " of " +
                  std::to_string(allowed->second) + ")";
      }
    } else {
      over = f.again_worst_over > 0;
    }
    if (over) {
      ++failures;
      failed += " " + std::to_string(id);
    }
    if (grows_by_design().count(id) == 0 &&
        (f.grown_allocations > 0 || f.grown_nodes > 0 || f.grown_windows > 0)) {
      ++failures;
      grew += " " + std::to_string(id) + " (" + std::to_string(f.grown_allocations) +
              " allocations, " + std::to_string(f.grown_nodes) + " nodes, " +
              std::to_string(f.grown_windows) + " windows)";
    }
  }
  if (!o.record.empty()) {
    if (FILE* f = std::fopen(o.record.c_str(), "wb")) {
      for (int id : recording.order) {
        const auto& b = recording.last[id];
        std::fwrite(b.data(), 1, b.size(), f);
      }
      std::fclose(f);
      std::printf("recorded: the last message of %zu ids in %s\n", recording.order.size(),
                  o.record.c_str());
    } else {
      std::fprintf(stderr, "cannot write %s\n", o.record.c_str());
      return 2;
    }
  }
  if (o.collect != 0) {
    std::printf("collected: %lld messages of id %d\n", by_id[o.collect].arrivals, o.collect);
  }
  if (!mended.empty()) std::printf("below their allowance now:%s\n", mended.c_str());
  if (o.check && failures > 0) {
    if (!failed.empty()) {
      std::printf("these ids allocate more than they may (received again, unless said):%s\n",
                  failed.c_str());
    }
    if (!grew.empty()) {
      std::printf("received %d times, what these ids show grows with the repeats:%s\n", kRepeats,
                  grew.c_str());
    }
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
  qm::Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", argv[i]);
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--steps-dir") {
      o.steps_dir = value();
    } else if (a == "--session") {
      o.sessions.push_back(value());
    } else if (a == "--timing") {
      o.timing = true;
    } else if (a == "--reps") {
      o.reps = std::atoi(value().c_str());
    } else if (a == "--cold") {
      o.cold_mb = std::atoi(value().c_str());
    } else if (a == "--collect") {
      o.collect = std::atoi(value().c_str());
      o.timing = true;
    } else if (a == "--record") {
      o.record = value();
    } else if (a == "--stacks") {
      o.stacks = std::atoi(value().c_str());
    } else if (a == "--each") {
      o.each = std::atoi(value().c_str());
    } else if (a == "--check") {
      o.check = true;
    } else {
      std::fprintf(stderr,
                   "usage: qmreplaybench [--steps-dir DIR] [--session NAME]... [--timing "
                   "[--reps R] [--cold MB]] [--collect ID] [--stacks ID] [--each ID] "
                   "[--record FILE] [--check]\n");
      return 2;
    }
  }
  return qm::run(o);
}
