// Many logics in one process, as a server-side host runs them: N logics, each in its own
// headless host, each fed a recorded stream through an in-memory socket, and every frame stepped
// for all of them in turn on one thread. Prints, for 10, 100 and 1,000 logics (or the counts
// given), the time of one frame for all N (the mean, the 90th and 99th percentiles and the worst
// frame) and per logic, the logic's own loop in it (the rest is the headless host's, standing in
// for a device's engine), heap allocations per frame, the heap and resident memory each logic
// holds, and the pages a frame touches.
//
//   qmscalebench [--frames F] [--reps R] [--sleep MS] [--evict MB] [--huge-pages] [--l1]
//   [--scenario idle|busy|battle|mix|bag|task|every|every-at-once|all] [--stream FILE] [N...]
//
// bag and task are the idle city with one bag change (5027 or 5028) or one task's progress
// (10026) each frame: their allocations per frame are the message's. every is the idle city fed
// at stand-up the last message of each id the real sessions received in the game (a file that
// `qmreplaybench --record FILE` writes, named by --stream FILE), the battle's left out, then one
// of those messages every tenth frame for each logic, spread as a session's arrive: each logic
// takes its pushes in frames and an order of its own. every-at-once gives every logic the same
// push in the same frame (a push every player gets at once), and prints what each id's frame
// costs a logic, the costliest first. all is every subsystem at once in each logic, as a server
// running a thousand players' clients sees them: the busy scene and the mix's bag and task
// changes every frame, with every's state and its spread pushes.
// --check fails the run when a scenario's scene did not stand (too few figures) or a frame
// allocated.
// --sleep leaves MS milliseconds between frames, as a device does, so that the caches are cold
// when a frame starts; the sleep itself is not timed. --evict writes over MB megabytes between
// frames (not timed, not counted), as the rest of a device's work does while the logic waits:
// the caches are then cold whatever the machine's load, and under callgrind's cache simulation
// (`--cache-sim=yes`) its last-level misses divided by frames are the lines a cold frame fetches.
// --l1 runs each scenario and count again under callgrind's cache simulation (10 frames, after
// the warm-up run uninstrumented) and prints the instructions and the first-level cache misses
// (data, instructions) a frame per logic: counts that do not depend on the machine's load.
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
#include "bench/city.h"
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

using bench::kCity;
using bench::kFd;
using bench::kGatherTask;
using bench::kMe;

enum class Scenario { Idle, Busy, Battle, Mix, Bag, Task, Every, EveryAtOnce, All };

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
      return "every";
    case Scenario::EveryAtOnce:
      return "every-at-once";
    case Scenario::All:
      return "all";
  }
  return "";
}

using Bytes = std::vector<std::uint8_t>;

bool recorded(Scenario s) {
  return s == Scenario::Every || s == Scenario::EveryAtOnce || s == Scenario::All;
}

// A recorded stream: the bytes that stand the scene up, then the bytes of each frame of a cycle
// replayed for as long as the run lasts, every logic in step; and the subsystems' pushes, one
// every kPushEvery frames for each logic.
struct Stream {
  Bytes setup;
  std::vector<Bytes> cycle;
  std::vector<Bytes> pushes;
  std::vector<int> push_ids;
  bool at_once = false;  // every logic takes the same push in the same frame
};
constexpr std::size_t kPushEvery = 10;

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
  // Where this logic's pushes stand: logics take theirs in frames and an order of their own,
  // as the sessions of many players do, unless the stream gives them at once.
  std::size_t frames = 0, phase = 0, order = 0;

  // Every seat of a run declares into the one schema cache, as the logics of one process do.
  TimedLogic timed{L};

  Seat(const Stream* s, std::shared_ptr<SchemaCache> schemas, std::size_t index)
      : L(hh.host, {}, std::move(schemas)), stream(s) {
    socket.enter_game(hh, L, kFd, kMe);
    hh.attach(&timed);
    if (!s->at_once && !s->pushes.empty()) {
      phase = index % kPushEvery;
      order = index * 7919 % s->pushes.size();
    }
  }
  void feed(const Bytes& b) { socket.feed(b); }
  // The push this logic takes in its next frame, or -1.
  long next_push() const {
    const std::size_t k = frames + phase;
    if (stream->pushes.empty() || k % kPushEvery != 0) return -1;
    return static_cast<long>((k / kPushEvery + order) % stream->pushes.size());
  }
  void frame() {
    if (stream != nullptr && !stream->cycle.empty()) {
      feed(stream->cycle[next]);
      next = (next + 1) % stream->cycle.size();
    }
    if (stream != nullptr) {
      if (const long p = next_push(); p >= 0) feed(stream->pushes[static_cast<std::size_t>(p)]);
      ++frames;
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
    bench::queue_due_steps(L.battle, &tables->basic[1], hh.tick_ms + 16, battle_step++, sound);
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
    bench::rider_update(m, type, id, tmpl, tx, ty, mount);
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
  const bool mix = s == Scenario::Mix || s == Scenario::All;
  // A branch task the character holds, so that its progress reaches the task lists (the
  // cycle's counts start again each round; the path each count takes is the same).
  std::int64_t progress = 0;
  if (mix || s == Scenario::Task) r.task(out.setup, kGatherTask, progress++);
  if (recorded(s)) {
    // Every subsystem's state as the sessions left it at stand-up, then their pushes.
    out.pushes = recorded_frames(hh.host, recording);
    for (const Bytes& b : out.pushes) {
      out.setup.insert(out.setup.end(), b.begin(), b.end());
      out.push_ids.push_back(wire::pick(b.data(), static_cast<int>(b.size())).id);
    }
    out.at_once = s == Scenario::EveryAtOnce;
  }
  const int others = s == Scenario::Busy || mix ? 50 : s == Scenario::Battle ? 0 : 10;
  for (int i = 0; i < others; ++i) {
    r.scene(out.setup, 1, 900000 + i, 100000 + i % 6, 10 + i % 40, 42 + i % 9, kMounts[i % 3]);
  }
  if (s == Scenario::Busy || mix) {
    // A fifth of the riders get a new tile each frame, back and forth along their row.
    for (int round = 1; round <= 10; ++round) {
      Bytes frame;
      for (int i = round % 5; i < others; i += 5) {
        const int tx = 10 + i % 40 + ((round / 5) % 2 == 0 ? 2 : 0);
        r.scene(frame, 2, 900000 + i, 100000 + i % 6, tx, 42 + i % 9, 0);
      }
      if (mix) {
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

// The heap in use by the process, in bytes; signed, so that what a run gave back (a smaller
// heap or resident set than before it) reads as less, never as a wrapped size.
long long heap_bytes() {
  const struct mallinfo2 mi = mallinfo2();
  return static_cast<long long>(mi.uordblks + mi.hblkhd);
}
// The resident set of the process, in bytes.
long long resident_bytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<long long>(resident) * 4096;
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

// Frame times of a push every logic took at once: what each id costs.
struct PushCost {
  double ms = 0;  // summed over its frames
  long long allocations = 0;
  int frames = 0;
};

struct Run {
  double frame_ms = 0;  // one frame for all N, the median over the repetitions
  double p90_ms = 0, p99_ms = 0, worst_ms = 0;  // of every timed frame
  double allocs = 0;                            // heap allocations per frame for all N
  double heap_kb = 0, resident_kb = 0;          // per logic
  std::size_t figures = 0;                      // in the first logic's scene: the stream was read
  int riding = 0;                               // of those, drawn on a mount
  double pages = -1;   // 4 KB pages one frame touches, per logic (a cold frame pays for each)
  double loop_us = 0;  // the logic's own loop in a frame, per logic, the median
  std::vector<PushCost> push_costs;  // every-at-once: by push
};

// Writes over a buffer larger than the caches, so that what a frame reads comes from memory.
void evict(std::vector<std::uint8_t>& buf) {
  for (std::size_t i = 0; i < buf.size(); i += 64) buf[i] = static_cast<std::uint8_t>(buf[i] + 1);
}

Run measure(Scenario s, const Stream& stream, int n, int frames, int reps, int sleep_ms,
            std::vector<std::uint8_t>& evict_buf) {
  Run out;
  const long long heap0 = heap_bytes(), rss0 = resident_bytes();
  std::vector<std::unique_ptr<Seat>> seats;
  seats.reserve(static_cast<std::size_t>(n));
  const auto schemas = std::make_shared<SchemaCache>();
  for (int i = 0; i < n; ++i) {
    seats.push_back(std::make_unique<Seat>(&stream, schemas, static_cast<std::size_t>(i)));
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

  // Under callgrind started with --instr-atstart=no (the --l1 run), what came before ran
  // uninstrumented; a frame first fills the simulated caches, then the frames are counted.
  if (RUNNING_ON_VALGRIND) {
    CALLGRIND_START_INSTRUMENTATION;
    for (auto& seat : seats) seat->frame();
  }

  std::vector<double> times, loops, each;
  long long allocs = 0, counted = 0;
  each.reserve(static_cast<std::size_t>(frames) * static_cast<std::size_t>(reps));
  if (stream.at_once) out.push_costs.resize(stream.pushes.size());
  for (auto& seat : seats) seat->timed.counting = true;
  for (int r = 0; r < reps; ++r) {
    for (auto& seat : seats) seat->timed.loop_us = 0;
    const long long a0 = bench::heap_allocations();
    double ms = 0;
    for (int f = 0; f < frames; ++f) {
      if (sleep_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleep_ms));
      if (!evict_buf.empty()) evict(evict_buf);
      const long push = stream.at_once ? seats.front()->next_push() : -1;
      const long long fa = bench::heap_allocations();
      const auto t0 = std::chrono::steady_clock::now();
      CALLGRIND_TOGGLE_COLLECT;
      for (auto& seat : seats) seat->frame();
      CALLGRIND_TOGGLE_COLLECT;
      const double frame =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (push >= 0) {
        PushCost& c = out.push_costs[static_cast<std::size_t>(push)];
        c.ms += frame;
        c.allocations += bench::heap_allocations() - fa;
        ++c.frames;
      }
      ms += frame;
      each.push_back(frame);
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
  std::sort(each.begin(), each.end());
  auto percentile = [&](double q) {
    return each[std::min(each.size() - 1, static_cast<std::size_t>(q * each.size()))];
  };
  out.frame_ms = times[times.size() / 2];
  out.p90_ms = percentile(0.90);
  out.p99_ms = percentile(0.99);
  out.worst_ms = each.back();
  out.loop_us = loops[loops.size() / 2];
  out.allocs = static_cast<double>(allocs) / static_cast<double>(counted);
  return out;
}

// The instructions and first-level cache misses (data, instructions) a frame per logic, of the
// same scenario and count run again under callgrind's cache simulation; false when callgrind
// did not run.
bool l1_misses(const char* self, const std::string& scenario, const std::string& recording, int n,
               double& ir, double& data, double& instr) {
  constexpr int kFrames = 10;
  const std::string out = "/tmp/qmscalebench." + std::to_string(::getpid()) + ".cg";
  std::string cmd = std::string("valgrind --tool=callgrind --cache-sim=yes --instr-atstart=no") +
                    " --collect-atstart=no --callgrind-out-file=" + out + " " + self +
                    " --frames " + std::to_string(kFrames) + " --reps 1 --scenario " + scenario;
  if (!recording.empty()) cmd += " --stream " + recording;
  cmd += " " + std::to_string(n) + " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return false;
  FILE* f = std::fopen(out.c_str(), "r");
  if (f == nullptr) return false;
  std::vector<std::string> events;
  std::vector<long long> totals;
  char line[1024];
  while (std::fgets(line, sizeof line, f) != nullptr) {
    const std::string_view l = line;
    const bool names = l.starts_with("events:");
    if (!names && !l.starts_with("summary:") && !l.starts_with("totals:")) continue;
    std::vector<std::string> words;
    char* save = nullptr;
    for (char* w = strtok_r(std::strchr(line, ':') + 1, " \n", &save); w != nullptr;
         w = strtok_r(nullptr, " \n", &save)) {
      words.emplace_back(w);
    }
    if (names) {
      events = words;
    } else {
      totals.clear();
      for (const std::string& w : words) totals.push_back(std::atoll(w.c_str()));
    }
  }
  std::fclose(f);
  std::remove(out.c_str());
  auto total = [&](std::string_view name) -> long long {
    for (std::size_t i = 0; i < events.size() && i < totals.size(); ++i) {
      if (events[i] == name) return totals[i];
    }
    return -1;
  };
  const long long d1r = total("D1mr"), d1w = total("D1mw"), i1 = total("I1mr");
  if (d1r < 0 || d1w < 0 || i1 < 0) return false;
  const double per = static_cast<double>(kFrames) * n;
  ir = static_cast<double>(total("Ir")) / per;
  data = static_cast<double>(d1r + d1w) / per;
  instr = static_cast<double>(i1) / per;
  return true;
}

constexpr std::pair<const char*, Scenario> kScenarioNames[] = {
    {"idle", Scenario::Idle},     {"busy", Scenario::Busy},
    {"battle", Scenario::Battle}, {"mix", Scenario::Mix},
    {"bag", Scenario::Bag},       {"task", Scenario::Task},
    {"every", Scenario::Every},   {"every-at-once", Scenario::EveryAtOnce},
    {"all", Scenario::All}};

constexpr const char* kHugeTunable = "glibc.malloc.hugetlb=1";

bool huge_pages() {
  const char* t = std::getenv("GLIBC_TUNABLES");
  return t != nullptr && std::strstr(t, kHugeTunable) != nullptr;
}

int run(int argc, char** argv) {
  int frames = 100, reps = 5, sleep_ms = 0, evict_mb = 0;
  std::string recording;
  bool check = false;
  bool l1 = false;
  std::vector<std::pair<Scenario, std::string>> scenarios;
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
    } else if (a == "--l1") {
      l1 = true;
    } else if (a == "--huge-pages") {
      // Taken in main(): the heap's pages are chosen when the process starts.
    } else if (a == "--evict" && i + 1 < argc) {
      evict_mb = std::atoi(argv[++i]);
    } else if (a == "--scenario" && i + 1 < argc) {
      const std::string v = argv[++i];
      bool known = false;
      for (const auto& [name, sc] : kScenarioNames) {
        if (v == name) scenarios.emplace_back(sc, v), known = true;
      }
      if (!known) {
        std::fprintf(stderr, "no scenario %s\n", v.c_str());
        return 2;
      }
    } else if (std::atoi(argv[i]) > 0) {
      counts.push_back(std::atoi(argv[i]));
    } else {
      std::fprintf(stderr,
                   "usage: %s [--frames F] [--reps R] [--sleep MS] [--evict MB] [--huge-pages] "
                   "[--l1] [--check] [--scenario "
                   "idle|busy|battle|mix|bag|task|every|every-at-once|all] [--stream FILE] "
                   "[N...]\n",
                   argv[0]);
      return 2;
    }
  }
  if (scenarios.empty()) {
    for (const auto& [name, sc] : kScenarioNames) {
      if (!recorded(sc) || !recording.empty()) scenarios.emplace_back(sc, name);
    }
  }
  if (counts.empty()) counts = {10, 100, 1000};
  bool failed = false;
  if (frames < 1) frames = 1;
  if (reps < 1) reps = 1;
  std::vector<std::uint8_t> evict_buf(static_cast<std::size_t>(std::max(evict_mb, 0)) << 20);

  if (huge_pages()) std::printf("heap on transparent huge pages (pages/lg counts 4 KB units)\n");
  std::printf("%-13s %5s %9s %8s %8s %8s %9s %9s %11s %9s %9s %8s", "scenario", "N", "ms/frame",
              "p90 ms", "p99 ms", "worst", "us/logic", "loop us", "allocs/fr", "heap KB", "RSS KB",
              "pages");
  if (l1) std::printf(" %8s %8s %8s", "instr", "D1 miss", "I1 miss");
  std::printf(" %7s\n", "figures");
  for (const auto& [s, name] : scenarios) {
    if (recorded(s) && recording.empty()) {
      std::fprintf(stderr, "the %s scenario needs --stream FILE\n", name_of(s));
      return 2;
    }
    const Stream stream = record(s, recording);
    // Every id once at least when all the logics take the same push in the same frame.
    const int scenario_frames =
        stream.at_once ? std::max(frames, static_cast<int>(stream.pushes.size() * kPushEvery))
                       : frames;
    for (int n : counts) {
      const Run r = measure(s, stream, n, scenario_frames, reps, sleep_ms, evict_buf);
      std::printf("%-13s %5d %9.3f %8.3f %8.3f %8.3f %9.3f %9.3f %11.1f %9.0f %9.0f %8.1f",
                  name_of(s), n, r.frame_ms, r.p90_ms, r.p99_ms, r.worst_ms,
                  r.frame_ms * 1000.0 / n, r.loop_us, r.allocs, r.heap_kb, r.resident_kb, r.pages);
      if (l1) {
        double ir = 0, data = 0, instr = 0;
        if (l1_misses(argv[0], name, recording, n, ir, data, instr)) {
          std::printf(" %8.0f %8.0f %8.0f", ir, data, instr);
        } else {
          std::printf(" %8s %8s %8s", "-", "-", "-");
        }
      }
      std::printf(" %7zu\n", r.figures);
      if (stream.at_once) {
        // What each id's frame costs a logic, the costliest first.
        std::vector<std::size_t> order(r.push_costs.size());
        for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
        auto per_logic = [&](std::size_t k) {
          const PushCost& c = r.push_costs[k];
          return c.frames ? c.ms * 1000.0 / c.frames / n : 0.0;
        };
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return per_logic(a) > per_logic(b); });
        std::printf("  all at once, the costliest pushes: id, us a logic, allocations a logic\n");
        for (std::size_t k = 0; k < order.size() && k < 10; ++k) {
          const PushCost& c = r.push_costs[order[k]];
          if (c.frames == 0) continue;
          std::printf("  %6d %9.1f %9.1f\n", stream.push_ids[order[k]], per_logic(order[k]),
                      static_cast<double>(c.allocations) / c.frames / n);
        }
      }
      std::fflush(stdout);
      // --check: the stream stood its scene up, every other player on a mount, and the frames
      // allocated nothing (the frames with a subsystem's push allocate what it does).
      const int others = s == Scenario::Battle                                             ? 0
                         : s == Scenario::Busy || s == Scenario::Mix || s == Scenario::All ? 50
                                                                                           : 10;
      const std::size_t stand = others == 0 ? 0 : static_cast<std::size_t>(others) + 1;
      if (check && (r.figures < stand || r.riding < others || (!recorded(s) && r.allocs > 0))) {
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
