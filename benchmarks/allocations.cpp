#include "allocations.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

thread_local uint64_t allocations = 0;

// Bytes that the program holds from the heap, by the usable size of each block: unlike the C library's own figures,
// this leaves out the freed blocks that each thread's allocator cache keeps for reuse.
std::atomic<int64_t> liveBytes = 0;

// The record of live allocations by where they were made, kept only between StartSites and PrintSites. Its own
// allocations pass through the same operator new, so a thread inside it records nothing.
constexpr int kFrames = 16;
struct Site {
    void* frames[kFrames];
    int depth;
    size_t size;
    int era;
};
thread_local bool recording = false;
std::atomic<bool> tracking = false;
std::atomic<int> currentEra = 0;
std::mutex& SitesLock() {
    static std::mutex lock;
    return lock;
}
std::unordered_map<void*, Site>& Live() {
    static auto* live = new std::unordered_map<void*, Site>();
    return *live;
}

[[maybe_unused]] void Note(void* memory, size_t size) {
    liveBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
    if (!tracking || recording) {
        return;
    }
    recording = true;
    Site site{};
    site.depth = ::backtrace(site.frames, kFrames);
    site.size = size;
    site.era = currentEra;
    {
        const std::lock_guard guard(SitesLock());
        Live()[memory] = site;
    }
    recording = false;
}

[[maybe_unused]] void Forget(void* memory) {
    if (memory == nullptr) {
        return;
    }
    liveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
    if (!tracking || recording) {
        return;
    }
    recording = true;
    {
        const std::lock_guard guard(SitesLock());
        Live().erase(memory);
    }
    recording = false;
}

}  // namespace

// The C library's own allocator, under the names that it keeps beside the ones replaced here, so that what any
// library allocates is counted too. A sanitizer replaces these itself.
#if !defined(__has_feature)
#define __has_feature(feature) 0
#endif
#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer) && !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* memory);

void* malloc(size_t size) {
    void* memory = __libc_malloc(size);
    if (memory != nullptr) {
        Note(memory, size);
    }
    return memory;
}

void* calloc(size_t count, size_t size) {
    void* memory = __libc_calloc(count, size);
    if (memory != nullptr) {
        Note(memory, count * size);
    }
    return memory;
}

void* realloc(void* memory, size_t size) {
    // The old block is forgotten first: once moved or freed, its size can no longer be asked.
    Forget(memory);
    void* moved = __libc_realloc(memory, size);
    if (moved != nullptr) {
        Note(moved, size);
    } else if (memory != nullptr && size != 0) {
        Note(memory, malloc_usable_size(memory));
    }
    return moved;
}

void* memalign(size_t alignment, size_t size) {
    void* memory = __libc_memalign(alignment, size);
    if (memory != nullptr) {
        Note(memory, size);
    }
    return memory;
}

void* aligned_alloc(size_t alignment, size_t size) {
    return memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    void* memory = __libc_memalign(alignment, size);
    if (memory == nullptr) {
        return ENOMEM;
    }
    Note(memory, size);
    *out = memory;
    return 0;
}

void free(void* memory) {
    Forget(memory);
    __libc_free(memory);
}
}
#endif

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

int64_t LiveHeapBytes() {
    return liveBytes.load(std::memory_order_relaxed);
}

void StartSites() {
    const std::lock_guard guard(SitesLock());
    Live().clear();
    tracking = true;
}

void SetSitesEra(int era) {
    currentEra = era;
}

void PrintSites(std::FILE* out, int most) {
    recording = true;
    tracking = false;
    struct Total {
        size_t count = 0;
        size_t bytes = 0;
        const Site* site = nullptr;
    };
    std::map<std::vector<void*>, Total> bySite;
    size_t older = 0;
    for (const auto& [memory, site] : Live()) {
        if (site.era == currentEra) {
            continue;
        }
        ++older;
        // The first frame is this hook's own.
        Total& total = bySite[std::vector<void*>(site.frames + 1, site.frames + site.depth)];
        ++total.count;
        total.bytes += site.size;
        total.site = &site;
    }
    std::vector<const Total*> totals;
    for (const auto& [frames, total] : bySite) {
        totals.push_back(&total);
    }
    std::ranges::sort(totals, [](const Total* a, const Total* b) { return a->count > b->count; });
    std::fprintf(out, "%zu allocations still live, %zu of them from before era %d, from %zu sites\n", Live().size(),
                 older, currentEra.load(), bySite.size());
    for (int shown = 0; shown < most && shown < static_cast<int>(totals.size()); ++shown) {
        const Total& total = *totals[static_cast<size_t>(shown)];
        std::fprintf(out, "== %zu live, %zu bytes\n", total.count, total.bytes);
        for (int frame = 1; frame < total.site->depth; ++frame) {
            Dl_info info{};
            void* address = total.site->frames[frame];
            if (::dladdr(address, &info) != 0 && info.dli_fname != nullptr) {
                std::fprintf(out, "  %s +0x%zx\n", info.dli_fname,
                             static_cast<size_t>(static_cast<char*>(address) - static_cast<char*>(info.dli_fbase)) - 1);
            } else {
                std::fprintf(out, "  %p\n", address);
            }
        }
    }
    std::fflush(out);
    recording = false;
}

}  // namespace tsr
