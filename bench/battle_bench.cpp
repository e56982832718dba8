// A battle frame: a busy one, with all twelve action queues starting steps on 18 combatants,
// beside an idle one, which only reads the queue heads. Reports heap allocations per frame,
// which must be 0 once the queues and buff lists have their capacity.
#include <benchmark/benchmark.h>

#include "battle/battle.h"
#include "battle/battle_tables.h"
#include "bench/alloc_count.h"
#include "bench/battle_ops.h"
#include "headless/headless_host.h"
#include "runtime/logic.h"

namespace qm {
namespace {

// A running battle in a host whose battle operations do nothing, so that the frame's own cost
// is what is measured.
struct Rig {
  headless::HeadlessHost hh;
  Logic L{hh.host};
  BattleTables tables;
  std::int64_t tick = 100000;
  std::string sound = "audio/sound/hit.mp3";

  Rig() {
    Host& h = hh.host;
    h.CQMUtilGetSysTick = [this] { return tick; };
    bench::silence_battle_ops(h);
    L.start();
    bench::seat_battle(L, tables);
  }

  // One due step in each of the twelve queues, on combatants taken in turn.
  void fill(int n) { bench::queue_due_steps(L.battle, &tables.basic[1], tick, n, sound); }
};

void BM_BattleFrameBusy(benchmark::State& state) {
  Rig rig;
  int n = 0;
  for (int i = 0; i < 64; ++i) {  // warm-up: queues and buff lists reach their capacity
    rig.fill(n++);
    rig.tick += 16;
    rig.L.battle.QMBatLoop(rig.tick);
  }
  const long long before = bench::heap_allocations();
  long long frames = 0;
  for (auto _ : state) {
    rig.fill(n++);
    rig.tick += 16;
    rig.L.battle.QMBatLoop(rig.tick);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::heap_allocations() - before) / static_cast<double>(frames);
  state.counters["combatants"] = static_cast<double>(rig.L.battle.batchar_count());
}
BENCHMARK(BM_BattleFrameBusy);

void BM_BattleFrameIdle(benchmark::State& state) {
  Rig rig;
  rig.L.battle.QMBatLoop(rig.tick);
  const long long before = bench::heap_allocations();
  long long frames = 0;
  for (auto _ : state) {
    rig.tick += 16;
    rig.L.battle.QMBatLoop(rig.tick);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::heap_allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_BattleFrameIdle);

}  // namespace
}  // namespace qm

BENCHMARK_MAIN();
