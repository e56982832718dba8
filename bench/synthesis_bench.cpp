// Synthesis' badge recount on a bag change, for a full bag (every cell of every page used)
// against the whole recipe table: microseconds per change and heap allocations per change,
// which must be 0 once the recount has seen the bag at its size.
#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "headless/headless_host.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "items/items.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "smithy/smithy.h"

namespace qm {
namespace {

void BM_SynthesisRecountFullBag(benchmark::State& state) {
  headless::HeadlessHost hh;
  hh.log_off = true;
  Logic L{hh.host};
  hh.attach(&L);
  L.start();
  L.golbalCharData().classId = 1;
  L.golbalCharData().lv = 100;
  L.hud.functionOpen.QMSendOpenFunction(6);
  // 50 pages of 20 cells: stacks of many ids, the recipes' materials among them, and pieces.
  auto& b = L.items.bag;
  for (int i = 0; i < 900; ++i) b.myBagItem.push_back({30000 + i * 3 % 3000, 7 + i, i % 2});
  for (std::int64_t id : {30824, 30706, 31000, 31001, 34000, 34050, 32000}) {
    b.myBagItem.push_back({id, 3000, 0});
  }
  for (int i = 0; i < 93; ++i) b.myBagItemEquip.push_back({38000 + i % 70, 5000 + i, 0});
  for (int s = 1; s <= 8; ++s) b.myWearEquipList.push_back({38053, 9000 + s, s});
  // The recount each bag change runs (the bag's other listeners are not measured here); the
  // first one gives the stock its room.
  L.smithy.synthesis.recount();
  const long long before = bench::heap_allocations();
  long long changes = 0;
  for (auto _ : state) {
    L.smithy.synthesis.recount();
    ++changes;
  }
  state.counters["allocs/change"] =
      benchmark::Counter(static_cast<double>(bench::heap_allocations() - before) /
                         static_cast<double>(changes ? changes : 1));
  hh.attach(nullptr);
}
BENCHMARK(BM_SynthesisRecountFullBag)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
