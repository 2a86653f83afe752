#include "engine/base/delegate.h"

#include "engine/base/block_pool.h"

namespace tsr::engine::detail {

void* Callable::operator new(std::size_t size) {
    return BlockPool::Take(size);
}

void Callable::operator delete(void* memory, std::size_t size) {
    BlockPool::Give(memory, size);
}

bool DelegateBase::SameMethod(const DelegateBase& other) const {
    if (!callable || !other.callable) {
        return callable == other.callable;
    }
    return callable->method == other.callable->method;
}

bool DelegateBase::Equals(const DelegateBase& other) const {
    return callable == other.callable || (SameMethod(other) && Targets(other.callable->target, other.callable->watch));
}

// A watch tells an object from an earlier one at its address, and is the same through any of its bases.
bool DelegateBase::Targets(const void* object, Watch watch) const {
    return callable && callable->watch == watch && (watch.IsSet() || callable->target == object);
}

}  // namespace tsr::engine::detail
