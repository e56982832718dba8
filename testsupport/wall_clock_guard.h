// The guard that keeps tests on the host's clock. While any test runs, a sleep, or a poll with a
// time-out, on the thread running it fails the test unless something is in flight for one of
// the live test hosts (TestHost::in_flight), or the test holds an Allowance: waiting on the wall
// for what cannot come only makes the suite slower, and a test that needs the wall to move is one
// a loaded machine breaks. Other threads (a peer's server thread) are left alone. The test
// program's main installs it (testsupport/test_main.cpp), so it watches beside a bare
// HeadlessHost as well as beside a TestHost.
#pragma once

#include <string_view>

namespace qm::test {
class TestHost;
}

namespace qm::test::wall {

// Follows every test of the program from its start to its end.
void install();

// A test host whose in-flight work makes a wait on the wall one a test may make.
void watch(const TestHost* host);
void unwatch(const TestHost* host);

// A test that must meet the wall clock (a server elsewhere, a browser) says so where it does and
// why: while one lives, its thread may wait.
class Allowance {
 public:
  explicit Allowance(std::string_view why);
  ~Allowance();
  Allowance(const Allowance&) = delete;
  Allowance& operator=(const Allowance&) = delete;
};

}  // namespace qm::test::wall
