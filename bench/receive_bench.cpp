// The network receive path: a typical message decoded from the receive buffer into its live
// record and dispatched to its handler. Reports messages per second and heap allocations per
// message, which must be 0 once the records' texts have their capacity.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "headless/headless_host.h"
#include "runtime/logic.h"
#include "wire/codec.h"

// Every allocation of the process is counted here: replacing the global operator new is the
// one way to see them, and it can only count into something global.
namespace {
std::atomic<long long> allocations{0};
}

// The replacements pair malloc with free; the compiler cannot see that through the operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  return operator new(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace qm {
namespace {

constexpr int kTypical = 990500;
constexpr int kFd = 7;

// A logic in the headless host with one typical message declared and handled.
struct Rig {
  headless::HeadlessHost hh;
  Logic L{hh.host};
  long long handled = 0;
  std::vector<std::uint8_t> message;

  Rig() {
    L.start();
    L.net.QMProtInclude("benchTypical", {{kTypical,
                                          {{"result", -1},
                                           {"charId", -1},
                                           {"level", -1},
                                           {"money", -1},
                                           {"name", ""},
                                           {"list", "empty"}}}});
    L.net.QMProtRegHandler(kTypical, [this](int, Message& m) {
      handled +=
          m.i("result") + m.i("level") + static_cast<long long>(m.get("name").text_ref().empty());
    });
    Message m(&L.net.QMProtGetBase(kTypical)->schema());
    m.set({{"result", 0},
           {"charId", 100234},
           {"level", 37},
           {"money", 5'600'000},
           {"name", "远方的剑客"},
           {"list", "30001,2;30002,5;34001,1;38005,1"}});
    message.resize(512);
    message.resize(static_cast<std::size_t>(wire::encode(message.data(), 512, m)));
    hh.sockets.note_read(kFd);
  }
};

void report(benchmark::State& state, long long messages, long long allocs) {
  state.SetItemsProcessed(messages);
  state.counters["msgs/s"] =
      benchmark::Counter(static_cast<double>(messages), benchmark::Counter::kIsRate);
  state.counters["allocs/msg"] =
      messages ? static_cast<double>(allocs) / static_cast<double>(messages) : 0;
}

// The receive slot alone: pick, decode into the record, dispatch.
void BM_DecodeAndDispatch(benchmark::State& state) {
  Rig rig;
  HostAddr buf = rig.hh.host.CQMMemAlloc(4096);
  std::memcpy(buf, rig.message.data(), rig.message.size());
  const int n = static_cast<int>(rig.message.size());
  for (int i = 0; i < 4; ++i) rig.L.net.MsgNetOnRecv(buf, n);  // the texts take their capacity

  long long before = allocations.load();
  long long messages = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rig.L.net.MsgNetOnRecv(buf, n));
    ++messages;
  }
  report(state, messages, allocations.load() - before);
  rig.hh.host.CQMMemFree(buf);
}
BENCHMARK(BM_DecodeAndDispatch);

// The whole poll: a read that brings a batch of messages, cut one by one out of the receive
// buffer, each decoded and dispatched, the rest moved to the buffer's start.
void BM_PollReceiveBatch(benchmark::State& state) {
  Rig rig;
  Host& h = rig.hh.host;
  std::vector<std::uint8_t> batch;
  const int per_read = static_cast<int>(state.range(0));
  for (int i = 0; i < per_read; ++i) {
    batch.insert(batch.end(), rig.message.begin(), rig.message.end());
  }
  h.CQMClientSockCreate = [] { return kFd; };
  h.CQMClientSockConnect = [](int fd, const std::string&, int) { return fd; };
  h.CQMNetCheckEventConnect = [](int) { return 1; };
  h.CQMNetCheckEventRecv = [](int) { return 1; };
  h.CQMSocketSend = [](int, HostAddr, int length) { return length; };
  h.CQMSocketRecv = [&batch](int, HostAddr addr, int room) {
    int n = std::min(room, static_cast<int>(batch.size()));
    std::memcpy(addr, batch.data(), static_cast<std::size_t>(n));
    return n;
  };
  rig.L.net.MsgNetOnConnect = [](int) {};
  rig.L.net.QMNetStart("127.0.0.1", 1);
  for (int i = 0; i < 4; ++i) rig.L.net.QMNetLoop();

  long long before = allocations.load();
  long long messages = 0;
  for (auto _ : state) {
    rig.L.net.QMNetLoop();
    messages += per_read;
  }
  report(state, messages, allocations.load() - before);
}
BENCHMARK(BM_PollReceiveBatch)->Arg(1)->Arg(16)->Arg(40);

}  // namespace
}  // namespace qm

BENCHMARK_MAIN();
