#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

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

// The bytes of heap that the program holds now, counted from its start, without the freed blocks that the allocator
// keeps in its caches. Without a figure under a sanitizer, which replaces the allocator itself.
int64_t LiveHeapBytes();

// From StartSites on, the allocations made by operator new are recorded with the calls that made them and the era
// set last; PrintSites writes those still live from earlier eras than the current one, grouped by those calls, the
// most numerous first, and stops recording.
void StartSites();
void SetSitesEra(int era);
void PrintSites(std::FILE* out, int most);

}  // namespace tsr
