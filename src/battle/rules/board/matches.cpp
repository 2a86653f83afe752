/*
 * Works out what a match does to its tiles and to the turn. ResolveModGroupAsMatch drives it: it
 * finds the centre and the longest runs of the group, adds the rest of the rows and columns to be
 * cleared, decides what becomes of each tile, and fills in the effect to show. Size and shape are
 * taken before any line is added, so the added tiles don't make the match count as larger. Owner
 * effects can raise the minimum for clearing a line and change the tile that a match of five
 * leaves, if they affect the character that GetStrongestCharacterForColor picks for the match's
 * colour.
 */
#include <algorithm>
#include <cstdlib>
#include <span>

#include "battle/abilities/ability.h"
#include "battle/abilities/inputs/tile_type_filter.h"
#include "battle/board/events/game_board_effect.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/game_board_tile_modification.h"
#include "battle/board/grid/match_records.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/base/block_pool.h"
#include "engine/base/checked.h"

namespace tsr {
namespace {

using Group = GameBoardTileModificationGroup;

// Smaller groups aren't resolved as matches, and a Dupe tile needs a larger one to be cleared.
constexpr int kMinMatchSize = 3;
// From this size on, the centre becomes a new tile and an extra turn may follow.
constexpr int kCritMatchSize = 5;

// The fullest row or column of a group.
struct Run {
    int line = 0;  // The first such row or column.
    int length = 0;
    int middle = 0;  // Of the group's extent across the lines.
};

// Counts the tiles on each row or column, as lineOf picks, whether or not there are gaps between
// them.
Run FindLongestRun(const Group& group, int (TileLocation::*lineOf)() const) {
    const auto lines =
        group.mods | std::views::transform([&](const ModificationPtr& mod) { return (mod->loc.*lineOf)(); });
    // The group must hold at least one tile, which the size check in ResolveModGroupAsMatch sees
    // to.
    const auto [first, last] = std::ranges::minmax(lines);
    Run longest{.middle = (first + last) / 2};
    for (int line = first; line <= last; ++line) {
        // Of equally full lines the first is kept.
        if (const int length = static_cast<int>(std::ranges::count(lines, line)); length > longest.length) {
            longest.line = line;
            longest.length = length;
        }
    }
    return longest;
}

struct LongestRuns {
    int horizontal = 0;
    int vertical = 0;
};

// The centre is the middle of a straight line, and the corner or crossing of any other shape.
LongestRuns FindCenterAndLongestRuns(Group& group) {
    // Four tiles in row 2, columns 1 to 4, fill the whole row run, so the centre is column (1 + 4)
    // / 2 = 2 of row 2. An L of row 4, columns 0 to 2, and column 0, rows 2 to 4, has runs of 3
    // out of 5 tiles, so the centre is its corner at column 0, row 4.
    const Run row = FindLongestRun(group, &TileLocation::Row);
    const Run column = FindLongestRun(group, &TileLocation::Col);
    const int size = group.GetSize();
    const TileLocation center{row.length == size ? column.middle : column.line,
                              column.length == size ? row.middle : row.line};
    const auto found = std::ranges::find(group.mods, center, &GameBoardTileModification::GetLoc);
    // If the group has no tile at that place, the middle one of its list stands in. This is an
    // index, so tiles added later must go behind it.
    group.matchCenterMod = found != group.mods.end() ? static_cast<int>(found - group.mods.begin()) : size / 2;
    return {row.length, column.length};
}

// Adds the rest of every row and column in which the group has an unbroken line of the minimum length. Only lines that
// hold one of its tiles, and at least the minimum of them, can have one, so most matches walk no line at all.
void CheckForColumnAndRowClearingMatches(Group& group, const GameBoardTileBoard& board, int minimum) {
    if (group.GetSize() < minimum) {
        return;
    }
    // The lines are measured by the group's tiles before any is added.
    const int matched = group.GetSize();
    // Reads only the tiles that were there at the start, so that those added for a cleared row
    // don't lengthen a column. This relies on new tiles being added at the end.
    const auto isMatched = [&](TileLocation loc) {
        for (int n = 0; n < matched; ++n) {
            if (group.mods[n]->loc == loc) {
                return true;
            }
        }
        return false;
    };
    // With a minimum of 0 or less, even a line without any of the group's tiles would pass, so at
    // least one is asked for.
    const int needed = std::max(minimum, 1);
    const auto holdsEnough = [&](int line, int (TileLocation::*lineOf)() const) {
        int held = 0;
        for (int n = 0; n < matched && held < needed; ++n) {
            held += (group.mods[n]->loc.*lineOf)() == line ? 1 : 0;
        }
        return held >= needed;
    };

    // With a minimum of 4, tiles in columns 0, 1, 2 and 4 reach a run of 3, drop to 0 at the gap
    // and start over, so the walk leaves the board and nothing is added. Once the run is long
    // enough, the line is walked again from its edge.
    const auto clearIfLongEnough = [&](TileLocation start, Vec2 step) {
        int run = 0;
        for (TileLocation loc = start; run < minimum; loc = loc + step) {
            if (!board.IsValidLocation(loc)) {
                return;
            }
            run = isMatched(loc) ? run + 1 : 0;
        }
        for (TileLocation loc = start; board.IsValidLocation(loc); loc = loc + step) {
            // Passes over the match's own tiles, and over the crossing when both a row and a
            // column are cleared.
            if (!group.HasModForLoc(loc)) {
                group.Add(MakePooled<GameBoardTileModification>(loc));
            }
        }
    };
    for (int row = 0; row < board.GetNumRows(); ++row) {
        if (holdsEnough(row, &TileLocation::Row)) {
            clearIfLongEnough({0, row}, GameBoardTileBoard::kRight);
        }
    }
    for (int column = 0; column < board.GetNumCols(); ++column) {
        if (holdsEnough(column, &TileLocation::Col)) {
            clearIfLongEnough({column, 0}, GameBoardTileBoard::kDown);
        }
    }
}

// What is left of a tile that a match, or the line that it clears, has hit. A minion loses its strength here.
TileTypeStruct HitTile(GameModeGameBoard& battle, GameBoardTile& tile, bool isMatchTile, int matchSize) {
    const TileTypeStruct cleared;
    // Comes first, so that a cleared line neither thaws such a tile nor weakens a minion on it.
    if (tile.IsIndestructible() && !isMatchTile) {
        return tile.GetFullType();
    }
    // A match of 3 leaves the dupe as it is and one of 4 clears it. A line cleared through it
    // doesn't touch it, however large the match.
    if (tile.GetFrozenType() == TileFrozenType::Dupe) {
        return isMatchTile && matchSize > kMinMatchSize ? cleared : tile.GetFullType();
    }
    // The hit is spent on the thawing, and the tile keeps its type.
    if (tile.IsFrozen() && tile.IsUnfreezable()) {
        TileTypeStruct thawed = tile.GetFullType();
        thawed.frozen = TileFrozenType::None;
        return thawed;
    }
    if (tile.GetSubTypes().HasSubType(TileSubType::Minion)) {
        // A strength of 5 with a decay of 2 leaves a minion of 3; with 2 and 2 nothing is left and
        // the tile is cleared. The new strength is written to the tile at once, so a second call
        // for the same hit would take the decay twice.
        const int strength = battle.GetStrengthForMinionTile(tile) - battle.GetDamageDecayPerMinionTile(tile);
        if (strength > 0) {
            tile.SetMinionStrengthValue(strength);
            // Built anew from the tile's type, so only the traits copied here are carried over.
            TileTypeStruct weakened(tile.GetTileType());
            weakened.subTypes = tile.GetSubTypes();
            weakened.cloakSubType = tile.GetCloakSubType();
            weakened.hotPotato = tile.IsHotPotato();
            return weakened;
        }
    }
    return cleared;
}

// An L of five with runs of 3 and 3 and a minimum of 4 clears no line and gives Match5Mixed, while
// five in a row give Match5Horizontal. Equal runs count as vertical.
EffectType EffectForShape(LongestRuns runs, int matchSize, bool clearsLine) {
    using enum EffectType;
    const bool horizontal = runs.horizontal > runs.vertical;
    if (matchSize >= kCritMatchSize) {
        return !clearsLine ? Match5Mixed : horizontal ? Match5Horizontal : Match5Vertical;
    }
    if (clearsLine) {
        return horizontal ? Match4Horizontal : Match4Vertical;
    }
    return horizontal ? Match3Horizontal : Match3Vertical;
}

// The effect must be active with an owner who can act, must affect the character that fights for
// the match's colour, and must accept one of the matched tiles if it has a filter.
bool OwnerEffectAppliesToMatch(GameModeGameBoard& battle, TileCharacterEffect& effect, const Group& group) {
    Character* owner = effect.GetOwner();
    if (!owner || !effect.CanOwnerActivateAbilities() || effect.IsExpired() ||
        !battle.IsOwnerEffectActiveForTile(&effect)) {
        return false;
    }
    const int slot = battle.GetStrongestCharacterForColor(battle.curTeam, group.matchColor, false);
    // The missing slot is ruled out before it is turned into an absolute index, which is what the
    // affected characters are listed by.
    if (slot == kNoCharacter ||
        std::ranges::count(effect.GetAffectedChars(&battle), battle.GetAbsoluteIndex(battle.curTeam, slot)) == 0) {
        return false;
    }
    const AbilityUtilityTileTypeFilter* filter = effect.GetMatchHealthChangeTileFilter();
    // Tiles that were only added by a cleared line don't satisfy the filter.
    return !filter || std::ranges::any_of(group.mods, [&](const ModificationPtr& mod) {
        return mod->isMatchTile && filter->Matches(owner, battle.GetBoard().At(mod->loc), &battle, nullptr);
    });
}

// The tile that a match of five leaves at its centre: a crit tile, unless owner effects make it something else.
TileTypeStruct CenterTileForMatch5(GameModeGameBoard& battle, const Group& group,
                                   const GameBoardTileModification& center) {
    TileTypeStruct destination(TileType::Crit);
    for (const OwnerEffectPtr& effect :
         battle.ListOwnerEffects({TileCharacterEffectType::ModifyMatch5DestinationTileType}, &group)) {
        // Effects that do apply work on the same destination in turn, so a later one sees what an
        // earlier one made of it.
        if (!OwnerEffectAppliesToMatch(battle, *effect, group)) {
            continue;
        }
        if (const AbilityUtilityTileTypeFilter* filter = effect->GetTileTypeFilter(); filter && filter->IsValid()) {
            int ownerTeam = center.GetAssignTeam();
            int displayAsTeam = center.GetAssignDisplayAsTeam();
            filter->Modify(effect->GetOwner(), destination, ownerTeam, displayAsTeam, &battle, nullptr);
        }
    }
    return destination;
}

}  // namespace

// Groups below the minimum size, or not marked as a match, are left untouched. The centre must be
// found before the lines are added, and each tile's outcome must be set before the centre's is
// replaced.
void GameModeGameBoard::ResolveModGroupAsMatch(Group& group, const TileMatchSettings& matchSettings) {
    const int matchSize = group.GetSize();
    if (matchSize < kMinMatchSize || !group.isMatch) {
        return;
    }
    const LongestRuns runs = FindCenterAndLongestRuns(group);
    CheckForColumnAndRowClearingMatches(group, *board, GetMinMatchSizeForRowColumnClear(group));
    for (const ModificationPtr& mod : group.mods) {
        mod->isDestructionAttempt |= !mod->isMatchTile;
        mod->SetConvertToTypes(HitTile(*this, board->At(mod->loc), mod->isMatchTile, matchSize));
    }

    // Asked again, as the group may by now remove the tile of an effect that raises the minimum.
    const bool clearsLine = std::max(runs.horizontal, runs.vertical) >= GetMinMatchSizeForRowColumnClear(group);
    // A flag that was already set stays set.
    group.clearsRowOrColumn |= clearsLine;
    const ModificationPtr center = group.GetMatchCenterMod();
    GameBoardEffect& effect = *group.CreateEffect();
    effect.effect = EffectForShape(runs, matchSize, clearsLine);
    effect.loc = center->loc;
    effect.SetChar(GetTargetTeamIndex(), GetActiveCharIndex(GetTargetTeamIndex()));
    effect.tileType = group.IsCritMatch() ? TileType::Crit : board->At(center->loc).GetTileType();
    if (matchSize < kCritMatchSize) {
        return;
    }

    // Only a match of five or more that clears a line is counted. An L of five with short runs
    // isn't, though it still gets the new centre tile and the extra move.
    if (clearsLine) {
        ++(curTeam == kPlayerTeam ? playerMatch5 : enemyMatch5);
    }
    // Replaces what HitTile decided for this tile, so it has to come after the loop.
    center->SetConvertToTypes(CenterTileForMatch5(*this, group, *center));
    if (matchSettings.allowExtraTurns) {
        endSwappingAfterResolvingSwap = false;
        UI->QueueExtraMoveMessage();
    }
}

int GameModeGameBoard::GetMinMatchSizeForRowColumnClear(const Group& group) {
    int minimum = GameSettingsManager::settings().GetMinMatchSizeForRowColumnClear();
    for (const OwnerEffectPtr& effect :
         ListOwnerEffects({TileCharacterEffectType::ModifyMinMatchSizeForRowColumnClear}, &group)) {
        int change = 0;
        if (effect->IsAffectedCharsValid() && OwnerEffectAppliesToMatch(*this, *effect, group) &&
            effect->ability->GetNamedValueAsInt(this, effect->GetEffectValueName(), change, false, true)) {
            // The sign is dropped, so an effect can only raise the minimum: from 4, values of 1
            // and -1 both give 5. Several effects add up.
            minimum += std::abs(change);
        }
    }
    return minimum;
}

// Answers a slot of the team, or kNoCharacter. Without bIgnoreStatus, characters that can activate
// abilities are preferred, and others are considered only when there are none.
int GameModeGameBoard::GetStrongestCharacterForColor(int nTeam, ColorType color, bool bIgnoreStatus) const {
    const std::vector<Character*>& characters = ListRegularCharacters(nTeam);
    int strongest = kNoCharacter;
    // Below zero, so that a character with no damage in this colour can still be chosen. Of
    // equals, the lower slot wins.
    float bestDamage = -1;
    for (int slot = 0; slot < Count(characters); ++slot) {
        const Character& character = *characters[slot];
        if (!character.ShouldBeUsed() || !character.CanSwapTiles() ||
            !(character.CanActivateAbilities() || (bIgnoreStatus && character.CanBeSelectedAsTarget()))) {
            continue;
        }
        if (const float damage = character.GetModifiedColorDamage(color); damage > bestDamage) {
            bestDamage = damage;
            strongest = slot;
        }
    }
    if (strongest != kNoCharacter) {
        return strongest;
    }
    // Asks once more with the looser rule, which also takes characters that can't activate
    // abilities but can be targeted. The flag is then set, so this goes no deeper.
    if (!bIgnoreStatus) {
        return GetStrongestCharacterForColor(nTeam, color, true);
    }
    // The last resort is the first character in use that is airborne or away, whatever its damage.
    const auto absent = std::ranges::find_if(characters, [](const Character* character) {
        return character->ShouldBeUsed() && (character->IsAirborne() || character->IsAway());
    });
    return absent != characters.end() ? (*absent)->GetCharIndex() : kNoCharacter;
}

}  // namespace tsr
