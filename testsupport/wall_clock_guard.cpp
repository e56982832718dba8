// The guard stands in front of the C library's waits in the test program: its definitions of
// poll, ppoll, nanosleep, clock_nanosleep and usleep are the ones every call reaches, libcurl's
// and the standard library's included; each asks whether the wait is one a test may make, then
// hands on to the C library's own.
#include "testsupport/wall_clock_guard.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "testsupport/test_host.h"

namespace qm::test::wall {
namespace {

struct Watch {
  std::vector<const TestHost*> hosts;
  std::thread::id thread;
  bool checking = false;  // in_flight() itself polls; that is no test's wait
};

Watch& the_watch() {
  static Watch w;
  return w;
}

// Fails the running test when the calling thread is the test hosts' and nothing is in flight.
void check(const char* what) {
  Watch& w = the_watch();
  if (w.hosts.empty() || w.checking || std::this_thread::get_id() != w.thread) return;
  w.checking = true;
  bool flying =
      std::any_of(w.hosts.begin(), w.hosts.end(), [](const TestHost* h) { return h->in_flight(); });
  w.checking = false;
  if (!flying) {
    ADD_FAILURE() << "the test waited on the wall clock (" << what
                  << ") with nothing in flight: run frames on the host's clock instead";
  }
}

template <class Fn>
Fn real(const char* name) {
  return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

void watch(const TestHost* host) {
  Watch& w = the_watch();
  if (w.hosts.empty()) w.thread = std::this_thread::get_id();
  w.hosts.push_back(host);
}

void unwatch(const TestHost* host) {
  auto& hosts = the_watch().hosts;
  hosts.erase(std::remove(hosts.begin(), hosts.end(), host), hosts.end());
}

}  // namespace qm::test::wall

using qm::test::wall::check;
using qm::test::wall::real;

extern "C" {

int poll(struct pollfd* fds, nfds_t n, int timeout) {
  static const auto next = real<int (*)(struct pollfd*, nfds_t, int)>("poll");
  if (timeout != 0) check("poll");
  return next(fds, n, timeout);
}

int ppoll(struct pollfd* fds, nfds_t n, const struct timespec* timeout, const sigset_t* mask) {
  static const auto next =
      real<int (*)(struct pollfd*, nfds_t, const struct timespec*, const sigset_t*)>("ppoll");
  if (!timeout || timeout->tv_sec != 0 || timeout->tv_nsec != 0) check("ppoll");
  return next(fds, n, timeout, mask);
}

int nanosleep(const struct timespec* want, struct timespec* left) {
  static const auto next = real<int (*)(const struct timespec*, struct timespec*)>("nanosleep");
  check("sleep");
  return next(want, left);
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* want,
                    struct timespec* left) {
  static const auto next =
      real<int (*)(clockid_t, int, const struct timespec*, struct timespec*)>("clock_nanosleep");
  check("sleep");
  return next(clock, flags, want, left);
}

int usleep(useconds_t us) {
  static const auto next = real<int (*)(useconds_t)>("usleep");
  check("sleep");
  return next(us);
}

}  // extern "C"
