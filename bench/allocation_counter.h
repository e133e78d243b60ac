#pragma once
// Counts the heap allocations of the whole process (global operator new is replaced in the .cpp).

namespace marble::bench {

long long AllocationCount();

}  // namespace marble::bench
