// The benchmark binary's entry and its report.
#include "bench/bench.h"

namespace qm::bench {

void report(benchmark::State& state, long long messages, long long allocs) {
  state.SetItemsProcessed(messages);
  state.counters["msgs/s"] =
      benchmark::Counter(static_cast<double>(messages), benchmark::Counter::kIsRate);
  state.counters["allocs/msg"] =
      messages ? static_cast<double>(allocs) / static_cast<double>(messages) : 0;
}

}  // namespace qm::bench

BENCHMARK_MAIN();
