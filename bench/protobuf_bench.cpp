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
  table[bench::kWideId] =
      Slot{&wide, [&](int, const google::protobuf::MessageLite& m) {
             const auto& w = static_cast<const Wide&>(m);
             long long sum = static_cast<long long>(w.result()) + w.char_id() + w.level() +
                             w.exp() + w.money() + w.gold() + w.hp() + w.mp();
             handled += sum + static_cast<long long>(w.name().size() + w.note().size());
           }};

  Wide out;
  const std::int32_t* v = bench::kWideInts;
  out.set_result(v[0]);
  out.set_char_id(v[1]);
  out.set_level(v[2]);
  out.set_exp(v[3]);
  out.set_money(v[4]);
  out.set_gold(v[5]);
  out.set_hp(v[6]);
  out.set_mp(v[7]);
  out.set_name(std::string(bench::kWideName));
  out.set_note(std::string(bench::kWideNote));
  const std::string body = out.SerializeAsString();
  std::vector<std::uint8_t> frames;
  for (int i = 0; i < bench::kFramesBackToBack; ++i) {
    const std::uint16_t length = static_cast<std::uint16_t>(6 + body.size());
    const std::int32_t id = bench::kWideId;
    std::uint8_t header[6];
    std::memcpy(header, &length, 2);
    std::memcpy(header + 2, &id, 4);
    frames.insert(frames.end(), header, header + 6);
    frames.insert(frames.end(), body.begin(), body.end());
  }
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
