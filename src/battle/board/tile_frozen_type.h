/*
 * Defines the holds on a tile and the compile-time rules for what a held tile may still do.
 * Swapping, movement and actions build on CanPretendToBeUnfrozen, while AP and traps follow the
 * rule for match damage, so a change to either base rule moves its whole group.
 */
#pragma once

namespace tsr {

// What holds a tile.
enum class TileFrozenType {
    None,
    Web,
    Ice,
    ForceBubble,
    Speed,
    Magnet,
    Fortify,
    Indestructible,
    Swarm,
    Locked,
    Enigma,
    Dupe,
    Count
};

namespace TileFrozenTypeExtension {

constexpr bool IsFrozen(TileFrozenType type) {
    return type != TileFrozenType::None;
}
// Whether the hold can be lifted.
constexpr bool IsUnfreezable(TileFrozenType type) {
    return type != TileFrozenType::Enigma;
}
constexpr bool IsIndestructible(TileFrozenType type) {
    return type == TileFrozenType::Indestructible || type == TileFrozenType::Enigma;
}
constexpr bool CanPretendToBeUnfrozen(TileFrozenType type) {
    return type == TileFrozenType::None || type == TileFrozenType::Fortify || type == TileFrozenType::Dupe;
}

constexpr bool IsSwapAllowed(TileFrozenType type) {
    return CanPretendToBeUnfrozen(type);
}
// An Enigma tile may move but not be swapped.
constexpr bool IsMovementAllowed(TileFrozenType type) {
    return CanPretendToBeUnfrozen(type) || type == TileFrozenType::Enigma;
}
// Indestructible gains actions here, though it can be neither swapped nor moved.
constexpr bool IsActionAllowed(TileFrozenType type) {
    return CanPretendToBeUnfrozen(type) || IsIndestructible(type);
}
// A match may include a Web or Ice tile, yet that tile then adds no damage or AP.
constexpr bool IsMatchAllowed(TileFrozenType type) {
    return IsUnfreezable(type);
}
constexpr bool IsSelectionAllowed(TileFrozenType) {
    return true;
}

// Narrower than CanPretendToBeUnfrozen: a Dupe tile swaps like a free one but deals no match
// damage.
constexpr bool DoesFrozenTypeApplyMatchDamage(TileFrozenType type) {
    return type == TileFrozenType::None || type == TileFrozenType::Fortify;
}
constexpr bool DoesFrozenTypeGenerateAP(TileFrozenType type) {
    return DoesFrozenTypeApplyMatchDamage(type);
}
constexpr bool DoesFrozenTypeTriggerTraps(TileFrozenType type) {
    return DoesFrozenTypeApplyMatchDamage(type);
}

}  // namespace TileFrozenTypeExtension

}  // namespace tsr
