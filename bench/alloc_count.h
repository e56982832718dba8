// The heap allocation count of a benchmark program. bench/alloc_count.cpp replaces the global
// operator new to count; link it into each benchmark program once.
#pragma once

namespace qm::bench {

// Heap allocations made by the process so far (every operator new is counted).
long long heap_allocations();

}  // namespace qm::bench
