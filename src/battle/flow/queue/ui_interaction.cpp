/*
 * Draws the commands' memory from BlockPool and decides which types block input.
 */
#include "battle/flow/queue/ui_interaction.h"

#include <utility>

#include "engine/base/block_pool.h"

namespace tsr {

void* UIInteraction::operator new(size_t size) {
    return BlockPool::Take(size);
}

// The virtual destructor makes this the size of the derived command, matching what was taken.
void UIInteraction::operator delete(void* memory, size_t size) {
    BlockPool::Give(memory, size);
}

void UIInteraction::EmptyPools() {
    BlockPool::Empty();
}

// Any type not listed blocks input, including a new one.
bool UIInteraction::BlocksInput(UIInteractionType type) {
    using enum UIInteractionType;
    return type != UIISelectTile && type != UIISetHintSuppressed && type != UIISetMoveHint &&
           type != UIIClearMoveHint && type != UIITileHoveredChanged;
}

}  // namespace tsr
