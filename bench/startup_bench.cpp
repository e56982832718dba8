// A logic's start-up in the headless host: construction, every module's init, the first run
// (the login screen) and the first frame, with the heap it takes. A process must hold 1,000
// logics, so both stay small.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/alloc_count.h"
#include "headless/headless_host.h"
#include "runtime/logic.h"

namespace qm {
namespace {

void BM_LogicStart(benchmark::State& state) {
  headless::HeadlessHost hh;
  const long long before = bench::heap_allocations();
  long long starts = 0;
  for (auto _ : state) {
    auto logic = std::make_unique<Logic>(hh.host);
    hh.attach(logic.get());
    logic->start();
    benchmark::DoNotOptimize(logic.get());
    hh.attach(nullptr);
    state.PauseTiming();
    logic.reset();
    hh.screen.clear();
    state.ResumeTiming();
    ++starts;
  }
  state.counters["allocs/start"] =
      benchmark::Counter(static_cast<double>(bench::heap_allocations() - before) /
                         static_cast<double>(starts ? starts : 1));
}
BENCHMARK(BM_LogicStart)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
