// The wide message as a client built on protobuf-C++ would receive it, for the comparisons of
// qmbench and qminstrbench: the same values as ours, each body behind the same header as ours
// (length, id), the frames laid back to back. Built only where protobuf is installed.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench.h"

namespace qm::bench {

template <class Wide>
std::vector<std::uint8_t> protobuf_wide_frames() {
  Wide out;
  const std::int32_t* v = kWideInts;
  out.set_result(v[0]);
  out.set_char_id(v[1]);
  out.set_level(v[2]);
  out.set_exp(v[3]);
  out.set_money(v[4]);
  out.set_gold(v[5]);
  out.set_hp(v[6]);
  out.set_mp(v[7]);
  out.set_name(std::string(kWideName));
  out.set_note(std::string(kWideNote));
  const std::string body = out.SerializeAsString();
  std::vector<std::uint8_t> frames;
  for (int i = 0; i < kFramesBackToBack; ++i) {
    const std::uint16_t length = static_cast<std::uint16_t>(6 + body.size());
    const std::int32_t id = kWideId;
    std::uint8_t header[6];
    std::memcpy(header, &length, 2);
    std::memcpy(header + 2, &id, 4);
    frames.insert(frames.end(), header, header + 6);
    frames.insert(frames.end(), body.begin(), body.end());
  }
  return frames;
}

// What the handler reads of the message: every field, as ours does.
template <class Wide>
long long read_wide(const Wide& w) {
  const long long sum = static_cast<long long>(w.result()) + w.char_id() + w.level() + w.exp() +
                        w.money() + w.gold() + w.hp() + w.mp();
  return sum + static_cast<long long>(w.name().size() + w.note().size());
}

}  // namespace qm::bench
