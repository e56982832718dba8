// The network receive path: a message picked in the receive buffer, decoded into its live
// record and dispatched to its handler. Reports messages per second and heap allocations per
// message, which must be 0 once the records' texts have their capacity.
#include <cstring>
#include <vector>

#include "bench/bench.h"
#include "headless/headless_host.h"
#include "runtime/logic.h"
#include "wire/codec.h"

namespace qm {
namespace {

constexpr int kTypical = 990500;
constexpr int kFd = 7;

// A logic in the headless host with a typical message and the wide message declared and
// handled. The typical handler reads its fields by name, the wide one through field handles.
struct Rig {
  headless::HeadlessHost hh;
  Logic L{hh.host};
  long long handled = 0;
  std::vector<std::uint8_t> typical;
  std::vector<std::uint8_t> wide;
  const Field wide_ints[8] = {Field("result"), Field("charId"), Field("level"), Field("exp"),
                              Field("money"),  Field("gold"),   Field("hp"),    Field("mp")};
  const Field wide_name{"name"};
  const Field wide_note{"note"};

  Rig() {
    L.start();
    hh.log_off = true;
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
    bench::declare_wide(L);
    L.net.QMProtRegHandler(bench::kWideId, [this](int, Message& m) {
      long long sum = 0;
      for (const Field& f : wide_ints) sum += m.i(f);
      handled += sum + static_cast<long long>(m.text(wide_name).size() + m.text(wide_note).size());
    });

    Message t(&L.net.QMProtGetBase(kTypical)->schema());
    t.set({{"result", 0},
           {"charId", 100234},
           {"level", 37},
           {"money", 5'600'000},
           {"name", "远方的剑客"},
           {"list", "30001,2;30002,5;34001,1;38005,1"}});
    typical = encoded(t);
    Message w(&L.net.QMProtGetBase(bench::kWideId)->schema());
    for (int i = 0; i < 8; ++i) w[wide_ints[i]] = bench::kWideInts[i];
    w[wide_name] = bench::kWideName;
    w[wide_note] = bench::kWideNote;
    wide = encoded(w);
    hh.sockets.note_read(kFd);
  }
  static std::vector<std::uint8_t> encoded(const Message& m) {
    std::vector<std::uint8_t> out(512);
    out.resize(static_cast<std::size_t>(wire::encode(out.data(), 512, m)));
    return out;
  }
};

// The receive slot alone on one message: pick, decode into the record, dispatch.
void receive_one(benchmark::State& state, bool wide) {
  Rig rig;
  const std::vector<std::uint8_t>& message = wide ? rig.wide : rig.typical;
  HostAddr buf = rig.hh.host.CQMMemAlloc(4096);
  std::memcpy(buf, message.data(), message.size());
  const int n = static_cast<int>(message.size());
  for (int i = 0; i < 4; ++i) rig.L.net.MsgNetOnRecv(buf, n);  // the texts take their capacity

  bench::measure(state, 1,
                 [&](long long) { benchmark::DoNotOptimize(rig.L.net.MsgNetOnRecv(buf, n)); });
  benchmark::DoNotOptimize(rig.handled);
  rig.hh.host.CQMMemFree(buf);
}
void BM_DecodeAndDispatch(benchmark::State& state) {
  receive_one(state, false);
}
BENCHMARK(BM_DecodeAndDispatch);
void BM_WideDecodeAndDispatch(benchmark::State& state) {
  receive_one(state, true);
}
BENCHMARK(BM_WideDecodeAndDispatch);

// The wide message in frames laid back to back, each picked, decoded and dispatched in turn:
// the project's side of the comparison with protobuf-C++ (protobuf_bench.cpp).
void BM_WideFramesBackToBack(benchmark::State& state) {
  Rig rig;
  const int n = static_cast<int>(rig.wide.size());
  const int total = n * bench::kFramesBackToBack;
  HostAddr buf = rig.hh.host.CQMMemAlloc(total);
  for (int i = 0; i < bench::kFramesBackToBack; ++i) {
    std::memcpy(buf + static_cast<std::ptrdiff_t>(i) * n, rig.wide.data(), rig.wide.size());
  }
  auto read_all = [&] {
    for (int at = 0; at < total;) at += rig.L.net.MsgNetOnRecv(buf + at, total - at);
  };
  read_all();  // the texts take their capacity

  bench::measure(state, bench::kFramesBackToBack, [&](long long) { read_all(); });
  benchmark::DoNotOptimize(rig.handled);
  rig.hh.host.CQMMemFree(buf);
}
BENCHMARK(BM_WideFramesBackToBack);

// The whole poll: a read that brings a batch of messages, cut one by one out of the receive
// buffer, each decoded and dispatched, the rest moved to the buffer's start.
void BM_PollReceiveBatch(benchmark::State& state) {
  Rig rig;
  Host& h = rig.hh.host;
  std::vector<std::uint8_t> batch;
  const int per_read = static_cast<int>(state.range(0));
  for (int i = 0; i < per_read; ++i) {
    batch.insert(batch.end(), rig.typical.begin(), rig.typical.end());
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

  bench::measure(state, per_read, [&](long long) { rig.L.net.QMNetLoop(); });
}
BENCHMARK(BM_PollReceiveBatch)->Arg(1)->Arg(16)->Arg(40);

}  // namespace
}  // namespace qm
