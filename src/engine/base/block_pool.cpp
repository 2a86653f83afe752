#include "engine/base/block_pool.h"

#include <array>
#include <new>
#include <utility>

namespace tsr::engine::BlockPool {
namespace {

// The memory of a record that is gone, while it waits for the next one of its size.
struct FreeBlock {
    FreeBlock* next;
};

constexpr std::size_t kStep = alignof(std::max_align_t);
// The address sanitizer can only tell a stale record from a live one if its memory is really given back.
#if __has_feature(address_sanitizer)
constexpr std::size_t kSizes = 0;
#else
constexpr std::size_t kSizes = 64;
#endif

thread_local std::array<FreeBlock*, kSizes> waiting{};

// The list for a size, counted from 1; 0 or past the last for a size that is not pooled.
std::size_t SizeClassOf(std::size_t size) {
    return (size + kStep - 1) / kStep;
}

bool IsPooled(std::size_t sizeClass) {
    return sizeClass > 0 && sizeClass <= kSizes;
}

}  // namespace

void* Take(std::size_t size) {
    const std::size_t sizeClass = SizeClassOf(size);
    if (!IsPooled(sizeClass)) {
        return ::operator new(size);
    }
    if (FreeBlock*& first = waiting[sizeClass - 1]) {
        return std::exchange(first, first->next);
    }
    return ::operator new(sizeClass * kStep);
}

void Give(void* block, std::size_t size) {
    const std::size_t sizeClass = SizeClassOf(size);
    if (!IsPooled(sizeClass)) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& first = waiting[sizeClass - 1];
    first = new (block) FreeBlock{first};
}

void Empty() {
    for (FreeBlock*& first : waiting) {
        while (first) {
            ::operator delete(std::exchange(first, first->next));
        }
    }
}

}  // namespace tsr::engine::BlockPool
