// Frames of the walking scene in the headless host: the city with 50 other players on their
// mounts, walking (move updates each frame, figures stepped, movies asked for as they start and
// stop), beside an idle frame of the same scene. Reports heap allocations per frame, which must
// be 0 once the scene stands and every string has its capacity.
#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "bench/city.h"
#include "headless/headless_host.h"
#include "runtime/logic.h"
#include "scene/scene.h"

namespace qm {
namespace {

using bench::kCity;
using bench::kMe;
constexpr int kOthers = 50;

// The city standing with the leader and 50 riders, their mount sheets loaded.
struct Rig {
  headless::HeadlessHost hh;
  Logic L{hh.host};
  Message* update = nullptr;
  int round = 0;

  Rig() {
    hh.host.CQMLogDebug = [](const std::string&) {};  // the log is off, as on a device
    hh.attach(&L);
    L.start();
    L.g.globalCharId = kMe;
    L.g.globalBeFinishLogin = true;
    L.scene.on_game_entered();
    update = L.net.QMProtGet(Prot_SceneMSG_ID::S2C_UpdateScene);
    send(1, kMe, 100000, 15, 47, 0);
    const std::int64_t mounts[] = {40000, 40100, 40110};
    for (int i = 0; i < kOthers; ++i) {
      send(1, 900000 + i, 100000 + i % 6, 10 + i % 40, 42 + i % 9, mounts[i % 3]);
    }
    for (int i = 0; i < 60; ++i) frame();
  }
  // The scene stands with every figure, the riders drawn riding.
  bool ready() {
    if (!L.g.globalFinishCreatedLeadChar) return false;
    int riding = 0;
    for (const headless::Figure* f : hh.scene.figures()) riding += !f->ride.empty();
    return riding == kOthers;
  }
  void send(int type, std::int64_t id, std::int64_t tmpl, int tx, int ty, std::int64_t mount) {
    bench::rider_update(*update, type, id, tmpl, tx, ty, mount);
    L.scene.MsgReceSeverUpdateScene(0, *update);
  }
  void frame() {
    hh.advance_ms(16);
    hh.frame();
  }
  // A fifth of the riders get a new tile, back and forth along their row.
  void walk_some() {
    ++round;
    for (int i = round % 5; i < kOthers; i += 5) {
      int tx = 10 + i % 40 + ((round / 5) % 2 == 0 ? 2 : 0);
      send(2, 900000 + i, 100000 + i % 6, tx, 42 + i % 9, 0);
    }
  }
};

void report(benchmark::State& state, long long frames, long long allocs) {
  state.counters["allocs/frame"] =
      frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
}

void BM_SceneFrameFiftyRidersWalking(benchmark::State& state) {
  Rig rig;
  if (!rig.ready()) state.SkipWithError("the scene did not stand with its riders");
  for (int i = 0; i < 400; ++i) {  // every string and table has its capacity
    rig.walk_some();
    rig.frame();
  }
  long long before = bench::heap_allocations();
  long long frames = 0;
  for (auto _ : state) {
    rig.walk_some();
    rig.frame();
    ++frames;
  }
  report(state, frames, bench::heap_allocations() - before);
}
BENCHMARK(BM_SceneFrameFiftyRidersWalking);

void BM_SceneFrameIdle(benchmark::State& state) {
  Rig rig;
  if (!rig.ready()) state.SkipWithError("the scene did not stand with its riders");
  for (int i = 0; i < 200; ++i) rig.frame();  // every walk has ended
  long long before = bench::heap_allocations();
  long long frames = 0;
  for (auto _ : state) {
    rig.frame();
    ++frames;
  }
  report(state, frames, bench::heap_allocations() - before);
}
BENCHMARK(BM_SceneFrameIdle);

}  // namespace
}  // namespace qm

BENCHMARK_MAIN();
