// The network send path: a request's fields set on its live record, normalised, encoded into
// the connection's send buffer and handed to the socket. Reports messages per second and heap
// allocations per message, which must be 0 in steady state while the host log is off.
#include <cstring>
#include <string>

#include "bench/bench.h"
#include "headless/headless_host.h"
#include "runtime/logic.h"

namespace qm {
namespace {

constexpr int kRequest = 990520;
constexpr int kFd = 7;

// A logic in the headless host, its gateway connection open on a socket that takes every
// byte, with a typical request and the wide message declared.
struct SendRig {
  headless::HeadlessHost hh;
  Logic L{hh.host};
  long long bytes = 0;

  explicit SendRig(bool log_on) {
    L.start();
    hh.log_off = !log_on;
    Host& h = hh.host;
    h.CQMClientSockCreate = [] { return kFd; };
    h.CQMClientSockConnect = [](int fd, const std::string&, int) { return fd; };
    h.CQMNetCheckEventConnect = [](int) { return 1; };
    h.CQMNetCheckEventRecv = [](int) { return 0; };
    h.CQMSocketSend = [this](int, HostAddr, int length) {
      bytes += length;
      return length;
    };
    L.net.MsgNetOnConnect = [](int) {};
    L.g.globalFd = L.net.QMNetStart("127.0.0.1", 1);
    L.net.QMNetLoop();
    L.net.QMProtInclude("benchRequest",
                        {{kRequest, {{"charId", -1}, {"itemId", -1}, {"count", 0}, {"note", ""}}}});
    bench::declare_wide(L);
  }
};

// The common form of a request: the fields given by name, a short text among them.
void send_request(benchmark::State& state, bool log_on) {
  SendRig rig(log_on);
  auto once = [&](long long i) {
    return rig.L.net.send(
        kRequest,
        {{"charId", 100234}, {"itemId", 30001 + (i & 7)}, {"count", 2}, {"note", "赠品"}});
  };
  for (int i = 0; i < 4; ++i) once(i);

  bench::measure(state, 1, [&](long long messages) { benchmark::DoNotOptimize(once(messages)); });
  if (rig.bytes == 0) state.SkipWithError("nothing was sent");
}
void BM_SendRequest(benchmark::State& state) {
  send_request(state, false);
}
BENCHMARK(BM_SendRequest);
// The same with the host log on: the lines it keeps are the cost.
void BM_SendRequestLogOn(benchmark::State& state) {
  send_request(state, true);
  state.SetLabel("host log on");
}
BENCHMARK(BM_SendRequestLogOn);

// The wide message sent from its record, its fields set through field handles and its texts
// (15 and 38 bytes) assigned into the capacity they already have.
void BM_SendWide(benchmark::State& state) {
  SendRig rig(false);
  const Field ints[8] = {Field("result"), Field("charId"), Field("level"), Field("exp"),
                         Field("money"),  Field("gold"),   Field("hp"),    Field("mp")};
  const Field name{"name"};
  const Field note{"note"};
  Message& m = *rig.L.net.QMProtGet(bench::kWideId);
  auto once = [&](long long i) {
    for (int k = 0; k < 8; ++k) m[ints[k]].set_int(bench::kWideInts[k] + (i & 3));
    m[name].set_text(bench::kWideName);
    m[note].set_text(bench::kWideNote);
    return rig.L.net.QMNetSendProt(rig.L.g.globalFd, m);
  };
  for (int i = 0; i < 4; ++i) once(i);

  bench::measure(state, 1, [&](long long messages) { benchmark::DoNotOptimize(once(messages)); });
  if (rig.bytes == 0) state.SkipWithError("nothing was sent");
}
BENCHMARK(BM_SendWide);

}  // namespace
}  // namespace qm
