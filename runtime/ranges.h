// The ranges a number from the server must lie in before a record takes it. The wire carries
// 64-bit whole numbers, so a value far out of any sensible range would otherwise reach the
// arithmetic of prices, stacks and sums and wrap. A record refuses such a value where it
// enters, keeps what it held and logs the refusal.
#pragma once

#include <cstdint>

namespace qm::ranges {

// Counts, levels, attributes, ids and prices: what a 32-bit whole number holds. Any sum or
// product of two of them stays far inside 64 bits.
inline constexpr std::int64_t kCountMax = 2147483647;
// Currencies, experience and battle power: whole numbers a double still holds exactly.
inline constexpr std::int64_t kAmountMax = (std::int64_t{1} << 53) - 1;

// A server time in seconds since 1970: up to the end of the year 9999. Deadlines are this plus
// a count, which stays far inside 64 bits.
inline constexpr std::int64_t kServerTimeMax = 253402300799;

constexpr bool within(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  return v >= lo && v <= hi;
}
constexpr bool count(std::int64_t v) {
  return within(v, 0, kCountMax);
}
constexpr bool amount(std::int64_t v) {
  return within(v, 0, kAmountMax);
}

// The sum of two amounts, held at kAmountMax: a total of what the server sent stays a number
// every record takes, however many entries it adds.
constexpr std::int64_t add_amounts(std::int64_t a, std::int64_t b) {
  a = a < 0 ? 0 : (a > kAmountMax ? kAmountMax : a);
  b = b < 0 ? 0 : (b > kAmountMax ? kAmountMax : b);
  return a > kAmountMax - b ? kAmountMax : a + b;
}

}  // namespace qm::ranges
