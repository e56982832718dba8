// The guard over every test: beside a bare headless host too, a wait on the wall fails the test
// unless the test says why it must meet the wall.
#include "testsupport/wall_clock_guard.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "headless/headless_host.h"

namespace qm::test {
namespace {

void sleep_a_moment() {
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(WallClockGuard, ASleepBesideABareHeadlessHostFailsTheTest) {
  headless::HeadlessHost hh;  // no test host: nothing tells the guard what is in flight
  EXPECT_NONFATAL_FAILURE(sleep_a_moment(),
                          "waited on the wall clock (sleep) with nothing in flight");
  // A poll on no socket at all is a sleep by another name.
  EXPECT_NONFATAL_FAILURE(::poll(nullptr, 0, 1), "waited on the wall clock (poll)");
}

TEST(WallClockGuard, ATestThatMustMeetTheWallSaysSoWhereItDoes) {
  {
    wall::Allowance allow("a server elsewhere keeps to the wall clock");
    sleep_a_moment();
    ::poll(nullptr, 0, 1);
  }
  // The allowance ends with its scope.
  EXPECT_NONFATAL_FAILURE(sleep_a_moment(), "waited on the wall clock (sleep)");
}

// The test server's stores share one file across threads: SQLite sleeps while another connection
// holds its lock, which is a wait for that connection's work.
TEST(WallClockGuard, SQLiteWaitingForALockAnotherConnectionHoldsIsLeftAlone) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("qm-wall-guard-" + std::to_string(::getpid()) + ".sqlite");
  std::filesystem::remove(path);
  sqlite3* holder = nullptr;
  sqlite3* waiter = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_open(path.c_str(), &waiter), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "CREATE TABLE t (x); BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_busy_timeout(waiter, 5);
  EXPECT_EQ(sqlite3_exec(waiter, "INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr),
            SQLITE_BUSY);
  sqlite3_close(waiter);
  sqlite3_close(holder);
  std::filesystem::remove(path);
}

TEST(WallClockGuard, AnotherThreadsWaitsAreLeftAlone) {
  std::thread peer(sleep_a_moment);
  peer.join();
}

}  // namespace
}  // namespace qm::test
