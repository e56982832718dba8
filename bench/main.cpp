// The benchmark binary's entry and what its benchmarks share.
#include "bench/bench.h"
#include "runtime/logic.h"

namespace qm::bench {

void report(benchmark::State& state, long long messages, long long allocs) {
  state.SetItemsProcessed(messages);
  state.counters["msgs/s"] =
      benchmark::Counter(static_cast<double>(messages), benchmark::Counter::kIsRate);
  state.counters["allocs/msg"] =
      messages ? static_cast<double>(allocs) / static_cast<double>(messages) : 0;
}

void declare_wide(Logic& L) {
  L.net.QMProtInclude("benchWide", {{kWideId,
                                     {{"result", -1},
                                      {"charId", -1},
                                      {"level", -1},
                                      {"exp", -1},
                                      {"money", -1},
                                      {"gold", -1},
                                      {"hp", -1},
                                      {"mp", -1},
                                      {"name", ""},
                                      {"note", ""}}}});
}

}  // namespace qm::bench

BENCHMARK_MAIN();
