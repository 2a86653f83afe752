#pragma once

#include <limits>
#include <vector>

#include "battle/board/grid/game_board_tile_modification.h"
#include "engine/base/block_pool.h"

namespace tsr {

// The modifications of a group. A battle makes a group for every match, so their lists come from the pool of small
// blocks rather than the heap.
using ModificationList = std::vector<ModificationPtr, engine::PooledAllocator<ModificationPtr>>;

// The changes of one match, one conversion or one created tile, which resolve together.
class GameBoardTileModificationGroup {
public:
    static constexpr int kCenterNotComputed = std::numeric_limits<int>::max();

    GameBoardTileModificationGroup() = default;
    // A group with the facts and a copy of the effect of `header`, which may be null, but none of its modifications.
    explicit GameBoardTileModificationGroup(const GameBoardTileModificationGroup* header);

    const ModificationList& GetMods() const { return mods; }
    int GetSize() const { return static_cast<int>(mods.size()); }
    bool IsEmpty() const { return mods.empty(); }
    // Ignores null.
    void Add(ModificationPtr mod);
    // Null out of range.
    ModificationPtr GetNth(int n) const;
    void RemoveNth(int n);
    bool HasModForLoc(TileLocation loc) const;
    // Of the last modification at the location, whether or not it converts; null when there is none.
    const TileTypeStruct* GetConvertToTypeForLoc(TileLocation loc) const;

    void SetIsMatchGroup(ColorType color, int critTiles, int matchSize);
    bool IsMatch() const { return isMatch; }
    ColorType GetMatchColor() const { return matchColor; }
    int GetMatchedCritTiles() const { return matchedCritTiles; }
    int GetMatchSize() const { return match; }
    bool IsCritMatch() const { return matchedCritTiles > 0; }
    void SetIsConvertGroup() { isConvert = true; }
    bool IsConvert() const { return isConvert; }
    void SetClearsRowOrColumn(bool value) { clearsRowOrColumn = value; }
    bool DoesClearRowOrColumn() const { return clearsRowOrColumn; }
    int GetOrder() const { return order; }
    void SetOrder(int value) { order = value; }
    int GetDamage() const { return damage; }
    void SetDamage(int value) { damage = value; }
    int GetModifyingCharacterAbsoluteIndex() const { return modifyingCharacterAbsoluteIndex; }
    void SetModifyingCharacterAbsoluteIndex(int value) { modifyingCharacterAbsoluteIndex = value; }

    // Unless it was set, the first of the modifications nearest to the middle of the group's bounds.
    ModificationPtr GetMatchCenterMod();
    void SetMatchCenterMod(int value) { matchCenterMod = value; }

    const GameBoardEffectPtr& CreateEffect();
    const GameBoardEffectPtr& GetEffect() const { return effect; }

    ModificationList mods;
    GameBoardEffectPtr effect;
    bool isMatch = false;
    bool isConvert = false;
    bool clearsRowOrColumn = false;
    ColorType matchColor = ColorType::None;
    int matchedCritTiles = 0;
    int matchCenterMod = kCenterNotComputed;
    int match = 0;  // Its size.
    int order = 0;
    int damage = 0;
    int modifyingCharacterAbsoluteIndex = -1;
};

// A queue of groups. A slot may be null.
class GameBoardTileModificationSet {
public:
    // Snapshots, without the null slots.
    std::vector<ModificationGroupPtr> GetGroups() const;
    std::vector<ModificationGroupPtr> GetNonEmptyGroups() const;
    int GetSize() const { return static_cast<int>(mods.size()); }
    // Null out of range.
    ModificationGroupPtr GetGroup(int n) const;
    ModificationPtr GetModification(int groupIndex, int modIndex) const;
    // The first group with a modification at the location, or null.
    ModificationGroupPtr FindFirstMatchingModification(TileLocation loc) const;

    // Both ignore null. A lone modification gets a group of its own.
    void AddGroup(ModificationGroupPtr group);
    void AddModification(ModificationPtr mod);
    void Clear() { mods.clear(); }
    void SwapModificationGroups(std::vector<ModificationGroupPtr>& groups) { mods.swap(groups); }
    // By ascending order.
    void SortGroups();

    std::vector<ModificationGroupPtr> mods;
};

}  // namespace tsr
