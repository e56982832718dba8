// What the benchmarks share: the process's heap allocation count, the report of messages per
// second and allocations per message, and the message of eight whole numbers and two texts
// that the receive benchmarks compare with protobuf-C++.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

namespace qm::bench {

// Heap allocations made by the process so far (every operator new is counted).
long long heap_allocations();

// Messages per second and heap allocations per message, as counters of the run.
void report(benchmark::State& state, long long messages, long long allocations);

// The wide message: eight whole numbers and two texts, 15 and 38 bytes of UTF-8.
inline constexpr int kWideId = 990510;
inline constexpr std::int32_t kWideInts[8] = {1, 100234, 37, 1234567, 5'600'000, 880, 4520, 1310};
inline constexpr std::string_view kWideName = "远方的剑客";
inline constexpr std::string_view kWideNote = "天空之城的守护者,第七区1234";
static_assert(kWideName.size() == 15 && kWideNote.size() == 38);

// Frames of the wide message laid back to back in one buffer, read in turn by each iteration.
inline constexpr int kFramesBackToBack = 64;

}  // namespace qm::bench
