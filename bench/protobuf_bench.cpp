// The wide message through protobuf-C++, as a client built on it would take it in: frames of
// the same header as ours (length, id) around a protobuf body, laid back to back; each parsed
// into the id's one reused message object and dispatched through a handler table by id. The
// handler reads the same fields as the project's. Built only where protobuf is installed.
#ifdef QM_BENCH_PROTOBUF

#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench.h"
#include "bench/protobuf_wide.h"
#include "bench_message.pb.h"

namespace qm {
namespace {

struct Slot {
  google::protobuf::MessageLite* message;
  std::function<void(int fd, const google::protobuf::MessageLite&)> handler;
};

template <class Wide>
void frames_back_to_back(benchmark::State& state) {
  Wide wide;
  long long handled = 0;
  std::unordered_map<int, Slot> table;
  table[bench::kWideId] = Slot{&wide, [&](int, const google::protobuf::MessageLite& m) {
                                 handled += bench::read_wide(static_cast<const Wide&>(m));
                               }};

  const std::vector<std::uint8_t> frames = bench::protobuf_wide_frames<Wide>();
  const int total = static_cast<int>(frames.size());
  const std::uint8_t* data = frames.data();
  auto read_all = [&] {
    for (int at = 0; at < total;) {
      std::uint16_t length;
      std::int32_t id;
      std::memcpy(&length, data + at, 2);
      std::memcpy(&id, data + at + 2, 4);
      auto it = table.find(id);
      if (it != table.end() && it->second.message->ParseFromArray(data + at + 6, length - 6)) {
        it->second.handler(7, *it->second.message);
      }
      at += length;
    }
  };
  read_all();  // the texts take their capacity

  bench::measure(state, bench::kFramesBackToBack, [&](long long) { read_all(); });
  benchmark::DoNotOptimize(handled);
}
void BM_ProtobufWideFramesBackToBack(benchmark::State& state) {
  frames_back_to_back<qmbench::Wide>(state);
}
BENCHMARK(BM_ProtobufWideFramesBackToBack);
void BM_ProtobufWideBytesFramesBackToBack(benchmark::State& state) {
  frames_back_to_back<qmbench::WideBytes>(state);
}
BENCHMARK(BM_ProtobufWideBytesFramesBackToBack);

}  // namespace
}  // namespace qm

#endif  // QM_BENCH_PROTOBUF
