/*
 * Collects the tile modifications of a board change into groups and queues those groups in a set.
 * A group keeps its modifications in the order they were added, along with the match facts, damage
 * and effect that belong to them. The set looks groups up by slot or by location and sorts them by
 * their order value. Null modifications and groups are dropped on adding, and lookups that find
 * nothing return null.
 */
#include "battle/board/grid/modification_groups.h"

#include <algorithm>

#include "battle/board/events/game_board_effect.h"
#include "engine/base/block_pool.h"
#include "engine/base/checked.h"
#include "engine/base/sort.h"

namespace tsr {

namespace {

// Halving the span rounds down, so columns 2 to 5 give 2 + 3 / 2 = 3. The middle need not hold a
// modification, as in an L shape, hence the search for the nearest; on a tie the earliest in the
// list wins.
int IndexNearestToTheMiddle(const ModificationList& mods) {
    if (mods.empty()) {
        return 0;
    }
    Vec2i low(std::numeric_limits<int>::max());
    // Starting from 0 relies on no column or row being negative.
    Vec2i high(0);
    for (const ModificationPtr& mod : mods) {
        low = {std::min(low.x, mod->loc.Col()), std::min(low.y, mod->loc.Row())};
        high = {std::max(high.x, mod->loc.Col()), std::max(high.y, mod->loc.Row())};
    }
    const TileLocation middle(low + (high - low) / 2);
    const auto squaredDistance = [&](const ModificationPtr& mod) {
        const Vec2 offset(mod->loc.x - middle.x, mod->loc.y - middle.y);
        return offset.x * offset.x + offset.y * offset.y;
    };
    return static_cast<int>(std::ranges::min_element(mods, {}, squaredDistance) - mods.begin());
}

}  // namespace

GameBoardTileModificationGroup::GameBoardTileModificationGroup(const GameBoardTileModificationGroup* header)
    : effect(MakePooled<GameBoardEffect>(header ? header->effect.get() : nullptr)) {
    if (!header) {
        return;
    }
    isMatch = header->isMatch;
    isConvert = header->isConvert;
    matchColor = header->matchColor;
    matchedCritTiles = header->matchedCritTiles;
    // The size carries over only for a match group; otherwise it stays 0. The center stays
    // uncomputed, since it indexes this group's own list, which starts empty.
    match = isMatch ? header->match : 0;
    order = header->order;
    damage = header->damage;
    modifyingCharacterAbsoluteIndex = header->modifyingCharacterAbsoluteIndex;
}

void GameBoardTileModificationGroup::Add(ModificationPtr mod) {
    if (mod) {
        mods.push_back(std::move(mod));
    }
}

ModificationPtr GameBoardTileModificationGroup::GetNth(int n) const {
    return IsValidIndex(mods, n) ? mods[n] : nullptr;
}

// Later modifications move down one index, so a loop that removes by index should run from the
// back.
void GameBoardTileModificationGroup::RemoveNth(int n) {
    if (IsValidIndex(mods, n)) {
        mods.erase(mods.begin() + n);
    }
}

bool GameBoardTileModificationGroup::HasModForLoc(TileLocation loc) const {
    return GetConvertToTypeForLoc(loc) != nullptr;
}

const TileTypeStruct* GameBoardTileModificationGroup::GetConvertToTypeForLoc(TileLocation loc) const {
    // Searching from the back lets a later modification of a tile override an earlier one. The
    // result points into that modification and lives no longer than it does.
    const auto last =
        std::find_if(mods.rbegin(), mods.rend(), [&](const ModificationPtr& mod) { return mod->loc == loc; });
    return last != mods.rend() ? &(*last)->convertToTypes : nullptr;
}

void GameBoardTileModificationGroup::SetIsMatchGroup(ColorType color, int critTiles, int matchSize) {
    isMatch = true;
    matchColor = color;
    matchedCritTiles = critTiles;
    match = matchSize;
}

ModificationPtr GameBoardTileModificationGroup::GetMatchCenterMod() {
    // The index is computed once and kept when modifications are added or removed, so fill the
    // group first. Asked while empty, it settles on 0 and returns null.
    if (matchCenterMod == kCenterNotComputed) {
        matchCenterMod = IndexNearestToTheMiddle(mods);
    }
    return GetNth(matchCenterMod);
}

const GameBoardEffectPtr& GameBoardTileModificationGroup::CreateEffect() {
    return effect = MakePooled<GameBoardEffect>();
}

std::vector<ModificationGroupPtr> GameBoardTileModificationSet::GetGroups() const {
    std::vector<ModificationGroupPtr> groups = mods;
    // Dropping null slots shifts positions: with slots A, null, B, the snapshot has B at 1 while
    // GetGroup finds it at 2.
    std::erase(groups, nullptr);
    return groups;
}

std::vector<ModificationGroupPtr> GameBoardTileModificationSet::GetNonEmptyGroups() const {
    std::vector<ModificationGroupPtr> groups = mods;
    std::erase_if(groups, [](const ModificationGroupPtr& group) { return !group || group->IsEmpty(); });
    return groups;
}

ModificationGroupPtr GameBoardTileModificationSet::GetGroup(int n) const {
    return IsValidIndex(mods, n) ? mods[n] : nullptr;
}

ModificationPtr GameBoardTileModificationSet::GetModification(int groupIndex, int modIndex) const {
    const ModificationGroupPtr group = GetGroup(groupIndex);
    return group ? group->GetNth(modIndex) : nullptr;
}

ModificationGroupPtr GameBoardTileModificationSet::FindFirstMatchingModification(TileLocation loc) const {
    const auto found = std::ranges::find_if(
        mods, [&](const ModificationGroupPtr& group) { return group && group->HasModForLoc(loc); });
    return found != mods.end() ? *found : nullptr;
}

void GameBoardTileModificationSet::AddGroup(ModificationGroupPtr group) {
    if (group) {
        mods.push_back(std::move(group));
    }
}

void GameBoardTileModificationSet::AddModification(ModificationPtr mod) {
    if (mod) {
        // The new group has order 0 and no effect until CreateEffect is called.
        mods.emplace_back(std::make_shared<GameBoardTileModificationGroup>())->Add(std::move(mod));
    }
}

void GameBoardTileModificationSet::SortGroups() {
    // Null slots take the lowest key and so come first: orders 2, null, 0 become null, 0, 2. Slot
    // numbers taken before sorting may then name other groups.
    StableSortBy(
        mods, [](const ModificationGroupPtr& group) { return group ? group->order : std::numeric_limits<int>::min(); });
}

}  // namespace tsr
