// The frame with the activities hub's light rule, which runs in every frame, beside the rule
// alone: the frame without the rule costs the difference. The tournament's feature is open, so
// that its phase rule runs too; icon 17 is written only when its lit state changes, so a steady
// frame writes nothing and allocates nothing for it.
#include <benchmark/benchmark.h>

#include <memory>

#include "activities/activities.h"
#include "bench/alloc_count.h"
#include "headless/headless_host.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "runtime/logic.h"

namespace qm {
namespace {

struct HubRig {
  headless::HeadlessHost hh;
  std::unique_ptr<Logic> logic;
  HubRig() {
    logic = std::make_unique<Logic>(hh.host);
    hh.attach(logic.get());
    logic->start();
    hh.host.CQMUtilSetServerTime(1798776000 + 3600);  // 13:00 of the server's day
    logic->hud.functionOpen.QMSendOpenFunction(51);
    logic->hud.functionOpen.QMSendOpenFunction(11);
    for (int k = 0; k < 3; ++k) logic->loop();
  }
  ~HubRig() { hh.attach(nullptr); }
};

void BM_FrameWithHubRule(benchmark::State& state) {
  HubRig rig;
  const long long before = bench::heap_allocations();
  long long frames = 0;
  for (auto _ : state) {
    rig.logic->loop();
    ++frames;
  }
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::heap_allocations() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_FrameWithHubRule);

void BM_HubRuleAlone(benchmark::State& state) {
  HubRig rig;
  Hub& hub = rig.logic->activities.hub;
  const long long before = bench::heap_allocations();
  long long frames = 0;
  for (auto _ : state) {
    hub.QMSetSplendEntryLight();
    ++frames;
  }
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::heap_allocations() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_HubRuleAlone);

}  // namespace
}  // namespace qm
