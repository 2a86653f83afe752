#include "battle/flow/queue/ui_interaction.h"

#include <array>
#include <tuple>
#include <utility>

namespace tsr {
namespace {

// The memory of a finished command, while it waits for the next one of its size.
struct FreeBlock {
    FreeBlock* next;
};

constexpr size_t kSizeStep = alignof(void*);
// The address sanitizer can only tell a stale command from a live one if its memory is really given back.
#if __has_feature(address_sanitizer)
constexpr size_t kNumPools = 1;
#else
constexpr size_t kNumPools = 32;
#endif

std::array<FreeBlock*, kNumPools> interactionPool;

}  // namespace

void* UIInteraction::operator new(size_t size) {
    const size_t pool = size / kSizeStep;
    if (pool < kNumPools && interactionPool[pool]) {
        return std::exchange(interactionPool[pool], interactionPool[pool]->next);
    }
    return ::operator new(size);
}

void UIInteraction::operator delete(void* memory, size_t size) {
    const size_t pool = size / kSizeStep;
    if (pool < kNumPools) {
        interactionPool[pool] = new (memory) FreeBlock{interactionPool[pool]};
    } else {
        ::operator delete(memory);
    }
}

void UIInteraction::EmptyPools() {
    for (FreeBlock*& first : interactionPool) {
        while (first) {
            ::operator delete(std::exchange(first, first->next));
        }
    }
}

bool UIInteraction::BlocksInput() const {
    using enum UIInteractionType;
    return type != UIISelectTile && type != UIISetHintSuppressed && type != UIISetMoveHint &&
           type != UIIClearMoveHint && type != UIITileHoveredChanged;
}

bool UIInteraction::RunsBefore(const UIInteraction& other) const {
    return std::tie(resolveOrder, cascadeOrder, phaseOrder, creationOrder) <
           std::tie(other.resolveOrder, other.cascadeOrder, other.phaseOrder, other.creationOrder);
}

}  // namespace tsr
