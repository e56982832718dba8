// The heap allocation count of a benchmark program. bench/alloc_count.cpp replaces the global
// operator new to count; link it into each benchmark program once.
#pragma once

namespace qm::bench {

// Heap allocations made by the process so far (every operator new is counted).
long long heap_allocations();
// Those made by the calling thread alone: what a measured call made, whatever other threads of
// the process (a test server's) do meanwhile.
long long thread_heap_allocations();
// Calls watch at each allocation of the calling thread (nullptr: none), to find where they are.
void watch_allocations(void (*watch)());

}  // namespace qm::bench
