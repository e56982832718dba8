// The guard that keeps tests on the host's clock. While a test host lives, a sleep, or a poll
// with a time-out, on the thread that made it fails the running test unless something is in
// flight for one of the live test hosts (TestHost::in_flight): waiting on the wall for what
// cannot come only makes the suite slower, and a test that needs the wall to move is one a
// loaded machine breaks. Other threads (a peer's server thread) are left alone.
#pragma once

namespace qm::test {
class TestHost;
}

namespace qm::test::wall {

void watch(const TestHost* host);
void unwatch(const TestHost* host);

}  // namespace qm::test::wall
