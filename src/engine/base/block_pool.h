#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "engine/base/build.h"

namespace tsr::engine {

// Free lists of small blocks by size, for the records that a battle makes and drops by the thousand: a block that is
// given back waits for the next request of its size instead of going back to the heap. Each thread keeps its own.
namespace BlockPool {

void* Take(std::size_t size);
// With the size that it was taken with.
void Give(void* block, std::size_t size);
// Gives this thread's waiting blocks back to the heap.
void Empty();

}  // namespace BlockPool

// Lets a shared record and its count live in one pooled block.
template <class T>
struct PooledAllocator {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    using value_type = T;

    PooledAllocator() = default;
    template <class U>
    PooledAllocator(const PooledAllocator<U>&) {}

    T* allocate(std::size_t count) { return static_cast<T*>(BlockPool::Take(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) { BlockPool::Give(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const PooledAllocator<U>&) const {
        return true;
    }
};

// As std::make_shared, from the pool.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(PooledAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace tsr::engine
