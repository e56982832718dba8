#include "headless/server_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "headless/headless_host.h"

namespace qm::headless {
namespace {

TEST(HostServerClock, RunsOnWithTheTickFromTheMomentItWasSet) {
  std::int64_t tick = 5'500;
  ServerClock clock(tick);
  clock = 1'000;
  EXPECT_EQ(clock.now(), 1'000);
  tick += 999;
  EXPECT_EQ(clock.now(), 1'000);  // whole seconds from the set, not from the tick's own
  tick += 1;
  EXPECT_EQ(clock.now(), 1'001);
  tick += 60'000;
  EXPECT_EQ(clock.now(), 1'061);
  // Moved by a test, it keeps the second's phase of its last set.
  clock += 100;
  EXPECT_EQ(clock.now(), 1'161);
  tick += 999;
  EXPECT_EQ(clock.now(), 1'161);
  tick += 1;
  EXPECT_EQ(clock.now(), 1'162);
  clock -= 2;
  EXPECT_EQ(clock.now(), 1'160);
  // Set anew, it runs from there.
  clock = 50;
  tick += 1'500;
  EXPECT_EQ(clock.now(), 51);
  // A tick set back before the set reads the seconds before it.
  tick -= 1'501;
  EXPECT_EQ(clock.now(), 49);
}

TEST(HostServerClock, TheHostsReadingIsTheRunningClockAndTheHeartbeatSetsIt) {
  HeadlessHost hh;
  hh.host.CQMUtilSetServerTime(1'800'000'000);
  hh.advance_ms(2'500);
  EXPECT_EQ(hh.host.CQMUtilGetServerTime(), 1'800'000'002);
  EXPECT_EQ(hh.server_seconds, 1'800'000'002);
  hh.server_seconds = 7;  // a test's own time
  EXPECT_EQ(hh.host.CQMUtilGetServerTime(), 7);
  hh.advance_ms(1'000);
  EXPECT_EQ(hh.host.CQMUtilGetServerTime(), 8);
}

}  // namespace
}  // namespace qm::headless
