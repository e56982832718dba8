// Instructions per received wide message, the project's receive path beside protobuf-C++'s: a
// count that does not depend on the machine's load, where the messages per second of qmbench
// do. Run without arguments, the program runs itself once per side under callgrind, which
// counts only the measured loop (collection is switched on around it), and prints the totals
// divided by the messages read. Both sides read the same frames back to back, as qmbench does.
//
//   qminstrbench            both sides under callgrind, and their ratio
//   qminstrbench --side S   one side's loop alone (ours, protobuf or protobuf-bytes)
#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bench/bench.h"
#include "headless/headless_host.h"
#include "runtime/logic.h"
#include "wire/codec.h"
#ifdef QM_BENCH_PROTOBUF
#include "bench/protobuf_wide.h"
#include "bench_message.pb.h"
#endif

namespace qm {
namespace {

constexpr int kRounds = 200;  // of kFramesBackToBack messages each
constexpr long long kMessages = static_cast<long long>(kRounds) * bench::kFramesBackToBack;

// Runs `read_all` once untimed (the texts take their capacity), then kRounds times counted.
template <class ReadAll>
void counted(ReadAll&& read_all) {
  read_all();
  CALLGRIND_TOGGLE_COLLECT;
  for (int r = 0; r < kRounds; ++r) read_all();
  CALLGRIND_TOGGLE_COLLECT;
}

// The project's side: picked, decoded into the live record, dispatched to a handler that reads
// every field through handles, as receive_bench.cpp's BM_WideFramesBackToBack.
long long ours() {
  headless::HeadlessHost hh;
  Logic L{hh.host};
  L.start();
  hh.log_off = true;
  long long handled = 0;
  const Field ints[8] = {Field("result"), Field("charId"), Field("level"), Field("exp"),
                         Field("money"),  Field("gold"),   Field("hp"),    Field("mp")};
  const Field name{"name"}, note{"note"};
  bench::declare_wide(L);
  L.net.QMProtRegHandler(bench::kWideId, [&](int, Message& m) {
    long long sum = 0;
    for (const Field& f : ints) sum += m.i(f);
    handled += sum + static_cast<long long>(m.text(name).size() + m.text(note).size());
  });
  Message w(&L.net.QMProtGetBase(bench::kWideId)->schema());
  for (int i = 0; i < 8; ++i) w[ints[i]] = bench::kWideInts[i];
  w[name] = bench::kWideName;
  w[note] = bench::kWideNote;
  std::uint8_t one[512];
  const int n = wire::encode(one, sizeof one, w);
  const int total = n * bench::kFramesBackToBack;
  HostAddr buf = hh.host.CQMMemAlloc(total);
  for (int i = 0; i < bench::kFramesBackToBack; ++i) {
    std::memcpy(buf + static_cast<std::ptrdiff_t>(i) * n, one, static_cast<std::size_t>(n));
  }
  hh.sockets.note_read(7);
  counted([&] {
    for (int at = 0; at < total;) at += L.net.MsgNetOnRecv(buf + at, total - at);
  });
  hh.host.CQMMemFree(buf);
  return handled;
}

#ifdef QM_BENCH_PROTOBUF
// protobuf-C++'s side: the same header around a protobuf body, parsed into the id's one reused
// message and dispatched through a handler table by id, as protobuf_bench.cpp.
template <class Wide>
long long protobuf() {
  Wide wide;
  long long handled = 0;
  std::unordered_map<int, std::function<void(const Wide&)>> table;
  table[bench::kWideId] = [&](const Wide& w) { handled += bench::read_wide(w); };
  const std::vector<std::uint8_t> frames = bench::protobuf_wide_frames<Wide>();
  const int total = static_cast<int>(frames.size());
  const std::uint8_t* data = frames.data();
  counted([&] {
    for (int at = 0; at < total;) {
      std::uint16_t length;
      std::int32_t id;
      std::memcpy(&length, data + at, 2);
      std::memcpy(&id, data + at + 2, 4);
      auto it = table.find(id);
      if (it != table.end() && wide.ParseFromArray(data + at + 6, length - 6)) it->second(wide);
      at += length;
    }
  });
  return handled;
}
#endif

// One side under callgrind: its instructions per message, or a negative number when callgrind
// did not run.
double under_callgrind(const char* self, const char* side) {
  const std::string out = std::string("/tmp/qminstrbench.") + side + ".out";
  const std::string cmd = std::string("valgrind --tool=callgrind --collect-atstart=no") +
                          " --callgrind-out-file=" + out + " " + self + " --side " + side +
                          " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return -1;
  FILE* f = std::fopen(out.c_str(), "r");
  if (f == nullptr) return -1;
  char line[512];
  long long total = -1;
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, "totals:", 7) == 0 || std::strncmp(line, "summary:", 8) == 0) {
      total = std::atoll(line + (line[0] == 't' ? 7 : 8));
    }
  }
  std::fclose(f);
  std::remove(out.c_str());
  return total < 0 ? -1 : static_cast<double>(total) / static_cast<double>(kMessages);
}

int run(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--side") {
    const std::string_view side = argv[2];
    long long handled = -1;
    if (side == "ours") handled = ours();
#ifdef QM_BENCH_PROTOBUF
    if (side == "protobuf") handled = protobuf<qmbench::Wide>();
    if (side == "protobuf-bytes") handled = protobuf<qmbench::WideBytes>();
#endif
    if (handled < 0) return 2;
    std::printf("%lld\n", handled);
    return 0;
  }
  std::vector<const char*> sides = {"ours"};
#ifdef QM_BENCH_PROTOBUF
  sides.push_back("protobuf");
  sides.push_back("protobuf-bytes");
#endif
  std::printf("instructions per received wide message (callgrind, %lld messages)\n", kMessages);
  double mine = -1;
  for (const char* side : sides) {
    const double per = under_callgrind(argv[0], side);
    if (per < 0) {
      std::printf("%-15s callgrind did not run\n", side);
      continue;
    }
    if (std::string_view(side) == "ours") mine = per;
    if (mine > 0 && std::string_view(side) != "ours") {
      std::printf("%-15s %8.0f   (%.2f times ours)\n", side, per, per / mine);
    } else {
      std::printf("%-15s %8.0f\n", side, per);
    }
  }
  return 0;
}

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
  return qm::run(argc, argv);
}
