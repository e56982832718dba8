// A logic's start-up in the headless host: construction, every module's init, the first run
// (the login screen) and the first frame, with the heap it takes. A process must hold 1,000
// logics, so both stay small. A logic alone declares every schema; one of many in a process
// finds them in the schema cache the others filled (BM_LogicStartOnSharedSchemas).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/alloc_count.h"
#include "headless/headless_host.h"
#include "net/schema_cache.h"
#include "runtime/logic.h"

namespace qm {
namespace {

void run_starts(benchmark::State& state, const std::shared_ptr<SchemaCache>& schemas) {
  headless::HeadlessHost hh;
  const long long before = bench::heap_allocations();
  long long starts = 0;
  for (auto _ : state) {
    auto logic = std::make_unique<Logic>(hh.host, Config{}, schemas);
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

void BM_LogicStart(benchmark::State& state) {
  run_starts(state, nullptr);
}
BENCHMARK(BM_LogicStart)->Unit(benchmark::kMicrosecond);

void BM_LogicStartOnSharedSchemas(benchmark::State& state) {
  run_starts(state, std::make_shared<SchemaCache>());
}
BENCHMARK(BM_LogicStartOnSharedSchemas)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
