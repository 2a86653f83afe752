#include "allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local uint64_t allocations = 0;

}  // namespace

void* operator new(size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

namespace tsr {

AllocationReport::AllocationReport(benchmark::State& state) : state(state), before(allocations) {}

AllocationReport::~AllocationReport() {
    const uint64_t made = allocations - before;
    state.counters["allocs"] = {static_cast<double>(made), benchmark::Counter::kAvgIterations};
}

}  // namespace tsr
