#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace tsr {

// Made just before a benchmark's loop, it reports this thread's heap allocations for each iteration as "allocs".
class AllocationReport {
public:
    explicit AllocationReport(benchmark::State& state);
    ~AllocationReport();

private:
    benchmark::State& state;
    uint64_t before;
};

}  // namespace tsr
