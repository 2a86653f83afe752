/*
 * Mixes words into a running state and scrambles a copy of it at the end, so more values may be
 * added after ToHashCode.
 */
#include "core/ids/hash_code.h"

namespace tsr {

void HashCode::AddWord(uint32_t word) {
    state ^= std::rotl(word * 0xCC9E2D51u, 15) * 0x1B873593u;
    state = std::rotl(state, 13) * 5 + 0xE6546B64u;
    byteCount += sizeof(word);
}

int HashCode::ToHashCode() const {
    uint32_t hash = state ^ byteCount;
    hash = (hash ^ (hash >> 16)) * 0x85EBCA6Bu;
    hash = (hash ^ (hash >> 13)) * 0xC2B2AE35u;
    return static_cast<int>(hash ^ (hash >> 16));
}

}  // namespace tsr
