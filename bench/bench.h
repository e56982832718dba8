// What the benchmarks share: the process's heap allocation count, the report of messages per
// second and allocations per message, the measuring loop, and the message of eight whole
// numbers and two texts that the receive benchmarks compare with protobuf-C++.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

#include "bench/alloc_count.h"

namespace qm {
class Logic;
}

namespace qm::bench {

// Messages per second and heap allocations per message, as counters of the run.
void report(benchmark::State& state, long long messages, long long allocations);

// Runs `body(messages so far)` once an iteration, each handling `per_iteration` messages, and
// reports the run; what the caller did before (the texts taking their capacity) is not counted.
template <class Body>
void measure(benchmark::State& state, long long per_iteration, Body&& body) {
  const long long before = heap_allocations();
  long long messages = 0;
  for (auto _ : state) {
    body(messages);
    messages += per_iteration;
  }
  report(state, messages, heap_allocations() - before);
}

// The wide message: eight whole numbers and two texts, 15 and 38 bytes of UTF-8.
inline constexpr int kWideId = 990510;
inline constexpr std::int32_t kWideInts[8] = {1, 100234, 37, 1234567, 5'600'000, 880, 4520, 1310};
inline constexpr std::string_view kWideName = "远方的剑客";
inline constexpr std::string_view kWideNote = "天空之城的守护者,第七区1234";
static_assert(kWideName.size() == 15 && kWideNote.size() == 38);

// Declares the wide message (as "benchWide") in a logic.
void declare_wide(Logic& L);

// Frames of the wide message laid back to back in one buffer, read in turn by each iteration.
inline constexpr int kFramesBackToBack = 64;

}  // namespace qm::bench
