// Many logics in one process, as a server-side host runs them: N logics, each in its own
// headless host, each fed a recorded stream through an in-memory socket, and every frame stepped
// for all of them in turn on one thread. Prints, for 10, 100 and 1,000 logics (or the counts
// given), the time of one frame for all N and per logic, the logic's own loop in it (the rest is
// the headless host's, standing in for a device's engine), heap allocations per frame, the heap
// and resident memory each logic holds, and the pages a frame touches.
//
//   qmscalebench [--frames F] [--reps R] [--sleep MS]
//   [--scenario idle|busy|battle|mix|bag|task|every] [--stream FILE] [N...]
//
// bag and task are the idle city with one bag change (5027 or 5028) or one task's progress
// (10026) each frame: their allocations per frame are the message's. every is the idle city fed
// at stand-up the last message of each id the real sessions received in the game (a file that
// `qmreplaybench --record FILE` writes, named by --stream FILE), the battle's left out, then one
// of those messages every tenth frame, in turn.
// --check fails the run when a scenario's scene did not stand (too few figures) or a frame
// allocated.
// --sleep leaves MS milliseconds between frames, as a device does, so that the caches are cold
// when a frame starts; the sleep itself is not timed. --evict writes over MB megabytes between
// frames (not timed, not counted), as the rest of a device's work does while the logic waits:
// the caches are then cold whatever the machine's load, and under callgrind's cache simulation
// (`--cache-sim=yes`) its last-level misses divided by frames are the lines a cold frame fetches.
// --huge-pages puts the heap on transparent huge pages (glibc's `glibc.malloc.hugetlb=1`, set by
// starting the benchmark again with it), as a process that runs a thousand logics is set up: the
// logics' records then sit in a few hundred pages in place of a few hundred thousand, and a frame
// for all of them stops missing the address caches at every logic.
//
// The streams are recorded once, encoded with the logic's own schemas, then replayed into every
// logic: the scene's stand-up first, then a cycle of per-frame messages. Battle frames are fed
// no messages: the battle's queues are filled each frame as a running battle fills them, and
// its host operations do nothing, so that the logic's own cost is measured.
//
// Under `valgrind --tool=callgrind --collect-atstart=no` only the timed frames are counted:
// their instructions divided by frames and N are a frame's per logic, whatever the load.
#include <malloc.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_tables.h"
#include "bench/alloc_count.h"
#include "bench/battle_ops.h"
#include "bench/memory_socket.h"
#include "headless/headless_host.h"
#include "host/message.h"
#include "items/bag_protocol.h"
#include "net/schema_cache.h"
#include "quests/task_messages.h"
#include "runtime/logic.h"
#include "scene/scene.h"
#include "wire/codec.h"

namespace qm {
namespace {

constexpr std::int64_t kMe = 7001;
constexpr std::int64_t kCity = 14000;
constexpr int kFd = 7;
constexpr std::int64_t kGatherTask = 2002;

enum class Scenario { Idle, Busy, Battle, Mix, Bag, Task, Every };

const char* name_of(Scenario s) {
  switch (s) {
    case Scenario::Idle:
      return "idle city";
    case Scenario::Busy:
      return "busy scene";
    case Scenario::Battle:
      return "battle";
    case Scenario::Mix:
      return "mix";
    case Scenario::Bag:
      return "bag";
    case Scenario::Task:
      return "task";
    case Scenario::Every:
      return "every subsystem";
  }
  return "";
}

using Bytes = std::vector<std::uint8_t>;

// A recorded stream: the bytes that stand the scene up, then the bytes of each frame of a cycle
// replayed for as long as the run lasts.
struct Stream {
  Bytes setup;
  std::vector<Bytes> cycle;
};

// What the host sees of a logic, with the time of its loop taken apart from the host's own steps
// (the headless host stands in for the device's engine, whose work is not the logic's).
struct TimedLogic : LogicEntry {
  Logic& L;
  double loop_us = 0;  // summed over the frames counted
  bool counting = false;
  explicit TimedLogic(Logic& l) : L(l) {}
  void loop() override {
    if (!counting) return L.loop();
    const auto t0 = std::chrono::steady_clock::now();
    L.loop();
    loop_us +=
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  Value call(std::string_view h, std::span<const Value> args) override { return L.call(h, args); }
  bool has_handler(std::string_view h) const override { return L.has_handler(h); }
  const std::function<Value(std::span<const Value>)>* resolve(std::string_view h) const override {
    return L.resolve(h);
  }
  std::uint64_t handlers_version() const override { return L.handlers_version(); }
  std::uint64_t activity() const override { return L.activity(); }
};

// One logic in its own headless host, reading its stream through an in-memory socket.
struct Seat {
  headless::HeadlessHost hh;
  Logic L;
  const Stream* stream = nullptr;
  bench::MemorySocket socket;
  std::size_t next = 0;  // the next frame of the cycle
  std::optional<BattleTables> tables;
  std::int64_t battle_step = 0;
  std::string sound = "audio/sound/hit.mp3";

  // Every seat of a run declares into the one schema cache, as the logics of one process do.
  TimedLogic timed{L};

  Seat(const Stream* s, std::shared_ptr<SchemaCache> schemas)
      : L(hh.host, {}, std::move(schemas)), stream(s) {
    socket.enter_game(hh, L, kFd, kMe);
    hh.attach(&timed);
  }
  void feed(const Bytes& b) { socket.feed(b); }
  void frame() {
    if (stream != nullptr && !stream->cycle.empty()) {
      feed(stream->cycle[next]);
      next = (next + 1) % stream->cycle.size();
    }
    if (tables) fill_battle();
    hh.advance_ms(16);
    hh.frame();
  }

  // A running battle of 18 combatants whose host operations do nothing.
  void start_battle() {
    Host& h = hh.host;
    bench::silence_battle_ops(h);
    tables.emplace();
    BattleTables& t = *tables;
    bench::seat_battle(L, t);
  }
  // One due step in each of the twelve queues, on combatants taken in turn.
  void fill_battle() {
    Battle& b = L.battle;
    const BasicAnim* a = &tables->basic[1];
    const std::int64_t n = battle_step++;
    for (int q = 0; q < dq_count; ++q) {
      BatStep e;
      e.beginTick = hh.tick_ms + 16;
      e.anim = a;
      const int k = static_cast<int>((n + q) % 18);
      e.charKey = CharKey{k / 9, k % 9 + 1};
      e.side = e.charKey.side;
      e.sound = &sound;
      e.actionType = n % 2 == 0 ? 1 : 2;
      e.dmg = 7;
      e.isdead = 1;
      e.buffId = 60000;
      e.addType = n % 2 == 0 ? 1 : 0;
      e.surplusRound = 2;
      if (q == dq_buff_control) e.charKey = CharKey{1, 3};
      b.queue(static_cast<BatQueue>(q)).push(e);
    }
  }
};

// Encodes messages with the schemas of one logic, appending their frames to a byte string.
struct Recorder {
  Logic& L;
  void put(Bytes& out, Message& m) {
    std::uint8_t buf[2048];
    const int n = wire::encode(buf, sizeof buf, m);
    if (n <= 0) {
      std::fprintf(stderr, "message %d was not encoded\n", m.id());
      std::exit(1);
    }
    out.insert(out.end(), buf, buf + n);
  }
  void scene(Bytes& out, int type, std::int64_t id, std::int64_t tmpl, int tx, int ty,
             std::int64_t mount) {
    Message& m = *L.net.QMProtGet(Prot_SceneMSG_ID::S2C_UpdateScene);
    m["scene_template_id"].set_int(kCity);
    m["type"].set_int(type);
    m["actor_type"].set_int(1);
    m["actor_id"].set_int(id);
    m["actor_template_id"].set_int(tmpl);
    m["actory_name"].set_text("骑手");
    m["magic_weapon_id"].set_int(mount);
    m["tx"].set_int(tx);
    m["ty"].set_int(ty);
    put(out, m);
  }
  void text(Bytes& out, int id, const char* field, const char* value) {
    Message& m = *L.net.QMProtGet(id);
    m[field].set_text(value);
    put(out, m);
  }
  void task(Bytes& out, std::int64_t task, std::int64_t reached) {
    Message& m = *L.net.QMProtGet(quests::protUpdateTaskStatusId);
    m["taskId"].set_int(task);
    m["memId"].set_int(-1);
    m["taskTgtCntCalc"].set_int(reached);
    m["taskStat"].set_int(1);
    put(out, m);
  }
};

constexpr std::int64_t kMounts[] = {40000, 40100, 40110};

// The frames of a file qmreplaybench --record wrote, each whole message on its own; the battle's
// are left out (its scenario is its own), as are bytes that make no message.
std::vector<Bytes> recorded_frames(Host& h, const std::string& file) {
  std::vector<Bytes> out;
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) {
    std::fprintf(stderr, "cannot read the recording %s\n", file.c_str());
    std::exit(2);
  }
  Bytes all;
  std::uint8_t chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) {
    all.insert(all.end(), chunk, chunk + n);
  }
  std::fclose(f);
  for (std::size_t at = 0; at < all.size();) {
    const PickInfo p = h.CQMPickBufferInfo(all.data() + at, static_cast<int>(all.size() - at));
    if (p.length <= 0) break;
    if (p.id < 100 || p.id >= 200) {
      out.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(at),
                       all.begin() + static_cast<std::ptrdiff_t>(at + p.length));
    }
    at += static_cast<std::size_t>(p.length);
  }
  return out;
}

Stream record(Scenario s, const std::string& recording) {
  headless::HeadlessHost hh;
  hh.host.CQMLogDebug = [](const std::string&) {};
  hh.log_off = true;
  Logic L{hh.host};
  hh.attach(&L);
  L.start();
  Recorder r{L};
  Stream out;
  r.scene(out.setup, 1, kMe, 100000, 15, 47, 0);
  // A branch task the character holds, so that its progress reaches the task lists (the
  // cycle's counts start again each round; the path each count takes is the same).
  std::int64_t progress = 0;
  if (s == Scenario::Mix || s == Scenario::Task) r.task(out.setup, kGatherTask, progress++);
  if (s == Scenario::Every) {
    // Every subsystem's state as the sessions left it at stand-up, then one of their pushes
    // every tenth frame, in turn.
    const std::vector<Bytes> frames = recorded_frames(hh.host, recording);
    for (const Bytes& b : frames) out.setup.insert(out.setup.end(), b.begin(), b.end());
    for (const Bytes& b : frames) {
      out.cycle.push_back(b);
      for (int k = 1; k < 10; ++k) out.cycle.emplace_back();
    }
  }
  const int others = s == Scenario::Busy || s == Scenario::Mix ? 50
                     : s == Scenario::Battle                   ? 0
                                                               : 10;
  for (int i = 0; i < others; ++i) {
    r.scene(out.setup, 1, 900000 + i, 100000 + i % 6, 10 + i % 40, 42 + i % 9, kMounts[i % 3]);
  }
  if (s == Scenario::Busy || s == Scenario::Mix) {
    // A fifth of the riders get a new tile each frame, back and forth along their row.
    for (int round = 1; round <= 10; ++round) {
      Bytes frame;
      for (int i = round % 5; i < others; i += 5) {
        const int tx = 10 + i % 40 + ((round / 5) % 2 == 0 ? 2 : 0);
        r.scene(frame, 2, 900000 + i, 100000 + i % 6, tx, 42 + i % 9, 0);
      }
      if (s == Scenario::Mix) {
        // A bag change in and out, and a task's progress, every other frame.
        if (round % 2 == 0) {
          r.text(frame, protBagItemAdd_S2C_Id, "addstr", "30001|1|0");
          r.text(frame, protBagItemDel_S2C_Id, "delstr", "30001|1|0");
        } else {
          r.task(frame, kGatherTask, progress++);
        }
      }
      out.cycle.push_back(std::move(frame));
    }
  }
  // The idle city with one hot message of a kind each frame: its allocations per message.
  if (s == Scenario::Bag) {
    Bytes add, del;
    r.text(add, protBagItemAdd_S2C_Id, "addstr", "30001|1|0");
    r.text(del, protBagItemDel_S2C_Id, "delstr", "30001|1|0");
    out.cycle = {add, del};
  }
  if (s == Scenario::Task) {
    for (int round = 1; round <= 10; ++round) {
      Bytes frame;
      r.task(frame, kGatherTask, progress++);
      out.cycle.push_back(std::move(frame));
    }
  }
  return out;
}

// The heap in use by the process, in bytes.
std::size_t heap_bytes() {
  const struct mallinfo2 mi = mallinfo2();
  return mi.uordblks + mi.hblkhd;
}
// The resident set of the process, in bytes.
std::size_t resident_bytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<std::size_t>(resident) * 4096;
}

// The pages of the process referenced since the last clear, in 4 KB pages; -1 where the kernel
// does not tell (the counts are Linux's: /proc/self/clear_refs and smaps_rollup).
void clear_referenced() {
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("1", f);
    std::fclose(f);
  }
}
long referenced_pages() {
  long kb = -1;
  if (FILE* f = std::fopen("/proc/self/smaps_rollup", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      if (std::sscanf(line, "Referenced: %ld kB", &kb) == 1) break;
    }
    std::fclose(f);
  }
  return kb < 0 ? -1 : kb / 4;
}

struct Run {
  double frame_ms = 0;                  // one frame for all N, the median over the repetitions
  double allocs = 0;                    // heap allocations per frame for all N
  double heap_kb = 0, resident_kb = 0;  // per logic
  std::size_t figures = 0;              // in the first logic's scene: the stream was read
  int riding = 0;                       // of those, drawn on a mount
  double pages = -1;   // 4 KB pages one frame touches, per logic (a cold frame pays for each)
  double loop_us = 0;  // the logic's own loop in a frame, per logic, the median
};

// Writes over a buffer larger than the caches, so that what a frame reads comes from memory.
void evict(std::vector<std::uint8_t>& buf) {
  for (std::size_t i = 0; i < buf.size(); i += 64) buf[i] = static_cast<std::uint8_t>(buf[i] + 1);
}

Run measure(Scenario s, const Stream& stream, int n, int frames, int reps, int sleep_ms,
            std::vector<std::uint8_t>& evict_buf) {
  Run out;
  const std::size_t heap0 = heap_bytes(), rss0 = resident_bytes();
  std::vector<std::unique_ptr<Seat>> seats;
  seats.reserve(static_cast<std::size_t>(n));
  const auto schemas = std::make_shared<SchemaCache>();
  for (int i = 0; i < n; ++i) {
    seats.push_back(std::make_unique<Seat>(&stream, schemas));
    Seat& seat = *seats.back();
    seat.feed(stream.setup);
    if (s == Scenario::Battle) seat.start_battle();
  }
  // Warm-up: the scene stands, every string and table takes its capacity.
  for (int f = 0; f < 200; ++f) {
    for (auto& seat : seats) seat->frame();
  }
  out.figures = seats.front()->hh.scene.figures().size();
  for (const headless::Figure* f : seats.front()->hh.scene.figures())
    out.riding += !f->ride.empty();
  out.heap_kb = static_cast<double>(heap_bytes() - heap0) / 1024.0 / n;
  out.resident_kb = static_cast<double>(resident_bytes() - rss0) / 1024.0 / n;

  // The pages a frame touches: what a frame after a sleep pays for, page by page, once the
  // kernel's switch has emptied the address caches. The median of a few frames.
  {
    std::vector<long> pages;
    for (int f = 0; f < 9; ++f) {
      clear_referenced();
      const long before = referenced_pages();
      for (auto& seat : seats) seat->frame();
      const long after = referenced_pages();
      if (before >= 0 && after >= 0) pages.push_back(after - before);
    }
    if (!pages.empty()) {
      std::sort(pages.begin(), pages.end());
      out.pages = static_cast<double>(pages[pages.size() / 2]) / n;
    }
  }

  std::vector<double> times, loops;
  long long allocs = 0, counted = 0;
  for (auto& seat : seats) seat->timed.counting = true;
  for (int r = 0; r < reps; ++r) {
    for (auto& seat : seats) seat->timed.loop_us = 0;
    const long long a0 = bench::heap_allocations();
    double ms = 0;
    for (int f = 0; f < frames; ++f) {
      if (sleep_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleep_ms));
      if (!evict_buf.empty()) evict(evict_buf);
      const auto t0 = std::chrono::steady_clock::now();
      CALLGRIND_TOGGLE_COLLECT;
      for (auto& seat : seats) seat->frame();
      CALLGRIND_TOGGLE_COLLECT;
      ms +=
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    allocs += bench::heap_allocations() - a0;
    counted += frames;
    times.push_back(ms / frames);
    double us = 0;
    for (auto& seat : seats) us += seat->timed.loop_us;
    loops.push_back(us / frames / n);
  }
  std::sort(times.begin(), times.end());
  std::sort(loops.begin(), loops.end());
  out.frame_ms = times[times.size() / 2];
  out.loop_us = loops[loops.size() / 2];
  out.allocs = static_cast<double>(allocs) / static_cast<double>(counted);
  return out;
}

constexpr const char* kHugeTunable = "glibc.malloc.hugetlb=1";

bool huge_pages() {
  const char* t = std::getenv("GLIBC_TUNABLES");
  return t != nullptr && std::strstr(t, kHugeTunable) != nullptr;
}

int run(int argc, char** argv) {
  int frames = 100, reps = 5, sleep_ms = 0, evict_mb = 0;
  std::string recording;
  bool check = false;
  std::vector<Scenario> scenarios;
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (a == "--reps" && i + 1 < argc) {
      reps = std::atoi(argv[++i]);
    } else if (a == "--sleep" && i + 1 < argc) {
      sleep_ms = std::atoi(argv[++i]);
    } else if (a == "--stream" && i + 1 < argc) {
      recording = argv[++i];
    } else if (a == "--check") {
      check = true;
    } else if (a == "--huge-pages") {
      // Taken in main(): the heap's pages are chosen when the process starts.
    } else if (a == "--evict" && i + 1 < argc) {
      evict_mb = std::atoi(argv[++i]);
    } else if (a == "--scenario" && i + 1 < argc) {
      const std::string_view v = argv[++i];
      if (v == "idle") scenarios.push_back(Scenario::Idle);
      if (v == "busy") scenarios.push_back(Scenario::Busy);
      if (v == "battle") scenarios.push_back(Scenario::Battle);
      if (v == "mix") scenarios.push_back(Scenario::Mix);
      if (v == "bag") scenarios.push_back(Scenario::Bag);
      if (v == "task") scenarios.push_back(Scenario::Task);
      if (v == "every") scenarios.push_back(Scenario::Every);
    } else if (std::atoi(argv[i]) > 0) {
      counts.push_back(std::atoi(argv[i]));
    } else {
      std::fprintf(stderr,
                   "usage: %s [--frames F] [--reps R] [--sleep MS] [--evict MB] [--huge-pages] "
                   "[--check] [--scenario idle|busy|battle|mix|bag|task|every] [--stream FILE] "
                   "[N...]\n",
                   argv[0]);
      return 2;
    }
  }
  if (scenarios.empty()) {
    scenarios = {Scenario::Idle, Scenario::Busy, Scenario::Battle,
                 Scenario::Mix,  Scenario::Bag,  Scenario::Task};
    if (!recording.empty()) scenarios.push_back(Scenario::Every);
  }
  if (counts.empty()) counts = {10, 100, 1000};
  bool failed = false;
  if (frames < 1) frames = 1;
  if (reps < 1) reps = 1;
  std::vector<std::uint8_t> evict_buf(static_cast<std::size_t>(std::max(evict_mb, 0)) << 20);

  if (huge_pages()) std::printf("heap on transparent huge pages (pages/lg counts 4 KB units)\n");
  std::printf("%-11s %6s %14s %14s %10s %14s %12s %12s %10s %8s\n", "scenario", "N", "ms/frame (N)",
              "us/frame/logic", "loop us/lg", "allocs/frame", "heap KB/lg", "RSS KB/lg", "pages/lg",
              "figures");
  for (Scenario s : scenarios) {
    if (s == Scenario::Every && recording.empty()) {
      std::fprintf(stderr, "the every-subsystem scenario needs --stream FILE\n");
      return 2;
    }
    const Stream stream = record(s, recording);
    for (int n : counts) {
      const Run r = measure(s, stream, n, frames, reps, sleep_ms, evict_buf);
      std::printf("%-11s %6d %14.3f %14.3f %10.3f %14.1f %12.0f %12.0f %10.1f %8zu\n", name_of(s),
                  n, r.frame_ms, r.frame_ms * 1000.0 / n, r.loop_us, r.allocs, r.heap_kb,
                  r.resident_kb, r.pages, r.figures);
      std::fflush(stdout);
      // --check: the stream stood its scene up, every other player on a mount, and the frames
      // allocated nothing (the every-subsystem frames with a push allocate what it does).
      const int others = s == Scenario::Battle                       ? 0
                         : s == Scenario::Busy || s == Scenario::Mix ? 50
                                                                     : 10;
      const std::size_t stand = others == 0 ? 0 : static_cast<std::size_t>(others) + 1;
      if (check &&
          (r.figures < stand || r.riding < others || (s != Scenario::Every && r.allocs > 0))) {
        std::fprintf(stderr,
                     "%s: %zu figures, %d riding (%d others), %.1f allocations a frame (none)\n",
                     name_of(s), r.figures, r.riding, others, r.allocs);
        failed = true;
      }
    }
  }
  return failed ? 1 : 0;
}

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) != "--huge-pages" || qm::huge_pages()) continue;
    // glibc reads its tunables when the process starts: start again with this one set.
    const char* had = std::getenv("GLIBC_TUNABLES");
    const std::string tunables =
        had && *had ? std::string(had) + ":" + qm::kHugeTunable : std::string(qm::kHugeTunable);
    ::setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
    ::execv("/proc/self/exe", argv);
    std::perror("--huge-pages: starting again");
    return 1;
  }
  return qm::run(argc, argv);
}
