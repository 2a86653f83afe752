/*
 * Packs the start options of an effect into single bits, with helpers to join, test and clear
 * them.
 */
#pragma once

#include <cstdint>

namespace tsr {

// How an effect is started.
enum class FxFlags : uint32_t {
    None = 0,
    MirrorX = 1,
    MirrorY = 2,
    MirrorZ = 4,
    InitPositionInWorldspace = 1u << 30,
    FollowBone = 1u << 31,
};

constexpr FxFlags operator|(FxFlags a, FxFlags b) {
    return static_cast<FxFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

// One shared bit is enough: testing MirrorX against MirrorX | MirrorY gives true.
constexpr bool HasFxFlag(FxFlags flags, FxFlags flag) {
    return (static_cast<uint32_t>(flags) & static_cast<uint32_t>(flag)) != 0;
}

// Clearing a flag that is not set changes nothing.
constexpr FxFlags WithoutFxFlag(FxFlags flags, FxFlags flag) {
    return static_cast<FxFlags>(static_cast<uint32_t>(flags) & ~static_cast<uint32_t>(flag));
}

}  // namespace tsr
