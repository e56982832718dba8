// The allocation counter of the benchmark programs.
#include "bench/alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Every allocation of the process is counted here: replacing the global operator new is the
// one way to see them, and it can only count into something global.
namespace {
std::atomic<long long> allocations{0};
thread_local long long thread_allocations = 0;
thread_local void (*allocation_watch)() = nullptr;
thread_local bool watching = false;
}  // namespace

// The replacements pair malloc with free; the compiler cannot see that through the operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  ++thread_allocations;
  if (allocation_watch && !watching) {
    watching = true;  // what the watcher allocates is not watched
    allocation_watch();
    watching = false;
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  return operator new(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace qm::bench {

long long heap_allocations() {
  return allocations.load(std::memory_order_relaxed);
}

long long thread_heap_allocations() {
  return thread_allocations;
}

void watch_allocations(void (*watch)()) {
  allocation_watch = watch;
}

}  // namespace qm::bench
