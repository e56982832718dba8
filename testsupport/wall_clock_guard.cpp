// The guard stands in front of the C library's waits in the test program: its definitions of
// poll, ppoll, nanosleep, clock_nanosleep and usleep are the ones every call reaches, libcurl's
// and the standard library's included; each asks whether the wait is one a test may make, then
// hands on to the C library's own. A sleep waits for nothing, so it fails in every test. A poll
// waits for its peers, and only a test host knows whether one of them has anything on its way:
// beside none (a bare headless host whose account web service answers from its own thread) a
// poll on sockets is left alone, a poll on none is a sleep. SQLite's sleeps are its wait for a
// lock another connection to its file holds (the account service's, on the service's thread):
// a wait for a peer's work, like a poll on a socket.
#include "testsupport/wall_clock_guard.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/test_host.h"

namespace qm::test::wall {
namespace {

struct Watch {
  std::vector<const TestHost*> hosts;
  std::vector<std::string> allowances;  // why the running test meets the wall, innermost last
  std::thread::id thread;               // the one running the test
  bool in_test = false;
  bool checking = false;  // in_flight() itself polls; that is no test's wait
};

Watch& the_watch() {
  static Watch w;
  return w;
}

enum class Wait { Sleep, Poll };

// Fails the running test when the calling thread runs it, it allows no wait and nothing is in
// flight.
void check(const char* what, Wait kind) {
  Watch& w = the_watch();
  if (!w.in_test || w.checking || !w.allowances.empty() || std::this_thread::get_id() != w.thread)
    return;
  if (kind == Wait::Poll && w.hosts.empty()) return;
  w.checking = true;
  bool flying =
      std::any_of(w.hosts.begin(), w.hosts.end(), [](const TestHost* h) { return h->in_flight(); });
  w.checking = false;
  if (!flying) {
    ADD_FAILURE() << "the test waited on the wall clock (" << what
                  << ") with nothing in flight: run frames on the host's clock instead, or say "
                     "why it must meet the wall with a test::wall::Allowance";
  }
}

class Listener final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    Watch& w = the_watch();
    w.in_test = true;
    w.thread = std::this_thread::get_id();
  }
  void OnTestEnd(const ::testing::TestInfo&) override { the_watch().in_test = false; }
};

// Whether a sleep was called from SQLite.
bool from_sqlite(const void* caller) {
  Dl_info info;
  return ::dladdr(caller, &info) != 0 && info.dli_fname &&
         std::strstr(info.dli_fname, "libsqlite3") != nullptr;
}

template <class Fn>
Fn real(const char* name) {
  return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

void install() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new Listener);
}

void watch(const TestHost* host) {
  the_watch().hosts.push_back(host);
}

void unwatch(const TestHost* host) {
  auto& hosts = the_watch().hosts;
  hosts.erase(std::remove(hosts.begin(), hosts.end(), host), hosts.end());
}

Allowance::Allowance(std::string_view why) {
  the_watch().allowances.emplace_back(why);
}

Allowance::~Allowance() {
  the_watch().allowances.pop_back();
}

}  // namespace qm::test::wall

using qm::test::wall::check;
using qm::test::wall::from_sqlite;
using qm::test::wall::real;
using qm::test::wall::Wait;

extern "C" {

int poll(struct pollfd* fds, nfds_t n, int timeout) {
  static const auto next = real<int (*)(struct pollfd*, nfds_t, int)>("poll");
  if (timeout != 0) check("poll", n == 0 ? Wait::Sleep : Wait::Poll);
  return next(fds, n, timeout);
}

int ppoll(struct pollfd* fds, nfds_t n, const struct timespec* timeout, const sigset_t* mask) {
  static const auto next =
      real<int (*)(struct pollfd*, nfds_t, const struct timespec*, const sigset_t*)>("ppoll");
  if (!timeout || timeout->tv_sec != 0 || timeout->tv_nsec != 0)
    check("ppoll", n == 0 ? Wait::Sleep : Wait::Poll);
  return next(fds, n, timeout, mask);
}

int nanosleep(const struct timespec* want, struct timespec* left) {
  static const auto next = real<int (*)(const struct timespec*, struct timespec*)>("nanosleep");
  if (!from_sqlite(__builtin_return_address(0))) check("sleep", Wait::Sleep);
  return next(want, left);
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* want,
                    struct timespec* left) {
  static const auto next =
      real<int (*)(clockid_t, int, const struct timespec*, struct timespec*)>("clock_nanosleep");
  if (!from_sqlite(__builtin_return_address(0))) check("sleep", Wait::Sleep);
  return next(clock, flags, want, left);
}

int usleep(useconds_t us) {
  static const auto next = real<int (*)(useconds_t)>("usleep");
  if (!from_sqlite(__builtin_return_address(0))) check("sleep", Wait::Sleep);
  return next(us);
}

}  // extern "C"
