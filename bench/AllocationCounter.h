#pragma once
// Counts heap allocations in the benchmark program, so benchmarks can report allocations per
// iteration next to their time (the global operator new is replaced in AllocationCounter.cpp).
#include <cstdint>

namespace bench {
uint64_t Allocations();
}
