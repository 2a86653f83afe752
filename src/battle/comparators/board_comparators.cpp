/*
 * Tests board events against conditions set in data. Each comparator asks the query for its own
 * kind of event, refuses any other, and then narrows by team, character, tiles, colour or status.
 * The query also carries the board and the owner, from whose side allies and enemies are told
 * apart. The three comparators about tiles pass a count and their trigger type to the query's
 * Report. Below each class, a table binds its fields to data keys, and the closing lines register
 * all five by alias.
 */
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/abilities/inputs/list_rules.h"
#include "battle/abilities/inputs/tile_type_filter.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/teams/color_info.h"
#include "battle/comparators/comparator_of.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/collections/lists.h"

namespace tsr {

namespace {

using CharacterInput = std::shared_ptr<AbilityEffectInputCharacter>;
using TileFilter = std::shared_ptr<AbilityUtilityTileTypeFilter>;
using ListExtension::Contains;

// An input that is absent names everyone.
bool Names(const CharacterInput& input, int absoluteIndex, const auto& query) {
    // The null test has to come first: it lets an unset input accept every index, even the -1 that
    // stands for no cause.
    return !input || input->Names(absoluteIndex, query.board, query.owner.ability);
}

// The filter must not be null. Callers test it beforehand, because a missing filter means refusal
// for converted tiles but acceptance for destroyed ones.
bool Accepts(const TileFilter& filter, const GameBoardTile& tile, const auto& query) {
    return filter->Matches(query.Owner(), tile, query.board, query.owner.ability);
}

}  // namespace

// Somebody's ability has run one of its effect sets.
class GameBoardEventComparatorAbilityFired : public ComparatorOf<GameBoardEventComparatorAbilityFired> {
public:
    // With all five trigger flags off nothing matches; the two exclude flags only take matches
    // away.
    bool alliesTrigger = false;  // The owner is among them.
    bool enemiesTrigger = false;
    bool hazardsTrigger = false;
    bool selfTrigger = false;
    bool supportedCharacterTrigger = false;
    bool excludeSelfTrigger = false;
    bool excludeSupportedCharacterTrigger = false;
    std::vector<AbilityEffectSetType> allowedEffectSetTypes;  // Only Base when empty.
    // Every colour is allowed when empty.
    std::vector<ColorType> allowedAbilityColors;

private:
    bool InternalMatches(const Query& query) const override {
        const auto* fired = query.EventAs<GameBoardEventAbilityFired>();
        if (!fired || !IsEmptyOrHolds(allowedAbilityColors, fired->color)) {
            return false;
        }
        const AbilityEffectSetType setType = fired->effectSet.type;
        // A filled list replaces the default instead of adding to it, so Base must be listed too
        // if it is still wanted.
        const bool isAllowedSet = allowedEffectSetTypes.empty() ? setType == AbilityEffectSetType::Base
                                                                : Contains(allowedEffectSetTypes, setType);
        const bool isAlly = !fired->enemyAbilityFire;
        // The character index is compared only for an ally's fire that is not a team-up, since an
        // equal index alone does not make it the owner's own ability.
        const bool isSelf = isAlly && !fired->isTeamUp && fired->character == query.owner.owningChar;
        const bool isSupported = query.IsEquippedTo({fired->team, fired->character, fired->isTeamUp, fired->isHazard});
        // Exclusions are tested before any trigger and therefore win. With Allies and ExcludeSelf
        // set, a teammate's ability matches but the owner's own does not.
        if (!isAllowedSet || (excludeSelfTrigger && isSelf) || (excludeSupportedCharacterTrigger && isSupported)) {
            return false;
        }
        // One reason is enough. With only Self set, the owner's ability passes through the third
        // test although alliesTrigger is off. A hazard also counts for the allies or enemies flag,
        // depending on the side it fired for.
        return (isAlly ? alliesTrigger : enemiesTrigger) || (hazardsTrigger && fired->isHazard) ||
               (selfTrigger && isSelf) || (supportedCharacterTrigger && isSupported);
    }
};

// The keys are what the data spells, and several differ from the member names, such as "Allies"
// for alliesTrigger. Renaming a member is harmless to the data; changing a key is not.
TSR_TYPE(GameBoardEventComparatorAbilityFired, GameBoardEventComparator) {
    TSR_COMPARATOR_ALIAS(AbilityFired);
    TSR_FIELD(alliesTrigger).Key("Allies");
    TSR_FIELD(enemiesTrigger).Key("Enemies");
    TSR_FIELD(hazardsTrigger).Key("HazardsTrigger");
    TSR_FIELD(selfTrigger).Key("Self");
    TSR_FIELD(supportedCharacterTrigger).Key("SupportedCharacter");
    TSR_FIELD(excludeSelfTrigger).Key("ExcludeSelf");
    TSR_FIELD(excludeSupportedCharacterTrigger).Key("ExcludeSupported");
    TSR_FIELD(allowedEffectSetTypes).Key("AllowedEffectSetTypes");
    TSR_FIELD(allowedAbilityColors).Key("AllowedAbilityColors");
}

// Somebody has made a match. The tile filter decides about its tiles, or else the lists and the colours.
class GameBoardEventComparatorMatch : public ComparatorOf<GameBoardEventComparatorMatch> {
public:
    bool alliesTrigger = false;
    bool enemiesTrigger = false;
    bool selfTrigger = false;
    bool supportedCharacterTrigger = false;
    // Both size limits are names of values that the query looks up, not numbers.
    HString minMatchSizeValueName;
    HString maxMatchSizeValueName;
    bool enemyOwnerValidTile = false;
    bool allyOwnerValidTile = false;
    std::vector<TileSubType> invalidTileSubTypes;
    std::shared_ptr<ColorInfo> colorInfo;  // Any colour without it.
    std::vector<TileSubType> validTileSubTypes;
    std::vector<TileFrozenType> invalidTileFrozenTypes;
    std::vector<TileFrozenType> validTileFrozenTypes;
    MatchComparatorTriggerType triggerType = MatchComparatorTriggerType::Once;
    TileFilter tileFilter;
    bool allTilesMustMatchFilter = false;
    CharacterInput charInput;

private:
    bool InternalMatches(const Query& query) const override {
        const auto* match = query.EventAs<GameBoardEventMatch>();
        // The limits are inclusive, and one without a value falls back to the match's own size,
        // which can never fail. For a match of 3, a minimum of 4 refuses it (3 < 4), while a
        // missing minimum compares 3 < 3 and lets it through.
        if (!match || !IsByWantedCharacter(query, *match) ||
            match->matchSize < query.Int(minMatchSizeValueName).value_or(match->matchSize) ||
            match->matchSize > query.Int(maxMatchSizeValueName).value_or(match->matchSize) ||
            !Names(charInput, match->charAbsoluteIndex, query)) {
            return false;
        }
        const GameBoardTileList& tiles = match->GetTileCopies();
        if (tileFilter) {
            const int count = tileFilter->CountMatches(query.Owner(), tiles, query.board, query.owner.ability);
            // One fitting tile is enough unless all must fit: 3 fitting tiles out of 4 pass
            // without allTilesMustMatchFilter and fail with it.
            if (count == 0 || (allTilesMustMatchFilter && count < Count(tiles))) {
                return false;
            }
            // Returning here leaves the tile lists, owner flags and colorInfo unread, so they have
            // no effect beside a tile filter.
            query.Report(count, triggerType);
            return true;
        }

        int count = 0;
        // Without tile rules the count stays 0, and that does not refuse the match. Only rules
        // that no tile meets do.
        if (HasTileRules()) {
            count = static_cast<int>(std::ranges::count_if(tiles, [&](const GameBoardTilePtr& tile) {
                return IsValidTile(Deref(tile), query.owner.owningTeam, match->team);
            }));
            if (count == 0) {
                return false;
            }
        }
        query.Report(count, triggerType);
        if (!colorInfo) {
            return true;
        }
        // GetColors fills this list. If it adds nothing, no match colour can be found in it and
        // the result is false.
        std::vector<ColorType> colors;
        colorInfo->GetColors(query.board, query.owner.owningTeam, colors, query.Owner(), query.owner.ability);
        return Contains(colors, match->color);
    }

    bool IsByWantedCharacter(const Query& query, const GameBoardEventMatch& match) const {
        // Asking for one character shuts out the enemy team: with Enemies and Self both set, an
        // enemy's match is refused.
        const bool wantsOneCharacter = selfTrigger || supportedCharacterTrigger;
        if (match.team != query.owner.owningTeam) {
            return enemiesTrigger && !wantsOneCharacter;
        }
        // Allies accepts the whole team at once, whatever the narrower flags say. Without it, each
        // narrower flag that is set must hold, so Self and SupportedCharacter together demand
        // both, whereas the ability comparator is content with either.
        return alliesTrigger ||
               (wantsOneCharacter && (!selfTrigger || match.character == query.owner.owningChar) &&
                (!supportedCharacterTrigger || query.IsEquippedTo({match.team, match.character, match.isTeamUp})));
    }

    // Must name every field that IsValidTile reads. A rule left out here would be ignored whenever
    // it is the only one set.
    bool HasTileRules() const {
        return enemyOwnerValidTile || allyOwnerValidTile || !invalidTileSubTypes.empty() ||
               !validTileSubTypes.empty() || !invalidTileFrozenTypes.empty() || !validTileFrozenTypes.empty();
    }

    bool IsValidTile(const GameBoardTile& tile, int owningTeam, int matchingTeam) const {
        // With neither flag set, ownership does not matter; with both, every owner passes. With
        // only allyOwnerValidTile, a tile passes if its ownerTeam is the owner's team, and any
        // other value is judged by the enemy flag.
        if ((enemyOwnerValidTile || allyOwnerValidTile) &&
            !(tile.ownerTeam == owningTeam ? allyOwnerValidTile : enemyOwnerValidTile)) {
            return false;
        }
        // Subtypes are judged as they appear to the team that made the match, while ownership
        // above is judged from the comparator owner's side.
        const TileSubTypeSet& seen = tile.GetSubTypeAppearanceToTeam(matchingTeam);
        // Invalid entries win over valid ones: a tile that shows one subtype from each list is
        // refused. Empty valid lists set no condition.
        return !seen.ContainsAnyOf(invalidTileSubTypes) &&
               (validTileSubTypes.empty() || seen.ContainsAnyOf(validTileSubTypes)) &&
               !Contains(invalidTileFrozenTypes, tile.GetFrozenType()) &&
               IsEmptyOrHolds(validTileFrozenTypes, tile.GetFrozenType());
    }
};

TSR_TYPE(GameBoardEventComparatorMatch, GameBoardEventComparator) {
    TSR_COMPARATOR_ALIAS(Match);
    TSR_FIELD(alliesTrigger).Key("Allies");
    TSR_FIELD(enemiesTrigger).Key("Enemies");
    TSR_FIELD(selfTrigger).Key("Self");
    TSR_FIELD(supportedCharacterTrigger).Key("SupportedCharacter");
    TSR_FIELD(minMatchSizeValueName).Key("MinSizeValueName");
    TSR_FIELD(maxMatchSizeValueName).Key("MaxSizeValueName");
    TSR_FIELD(enemyOwnerValidTile).Key("EnemyOwnerIsValid");
    TSR_FIELD(allyOwnerValidTile).Key("AllyOwnerIsValid");
    TSR_FIELD(invalidTileSubTypes).Key("InvalidSubTypes");
    TSR_FIELD(colorInfo).Key("ColorInfo");
    TSR_FIELD(validTileSubTypes).Key("ValidSubTypes");
    TSR_FIELD(invalidTileFrozenTypes).Key("InvalidFrozenTypes");
    TSR_FIELD(validTileFrozenTypes).Key("ValidFrozenTypes");
    TSR_FIELD(triggerType).Key("TriggerType");
    // The same kind of filter has the key "TileTypeFilter" here but "TileFilter" in the comparator
    // for destroyed tiles.
    TSR_FIELD(tileFilter).Key("TileTypeFilter");
    TSR_FIELD(allTilesMustMatchFilter).Key("AllTilesMustMatchFilter");
    TSR_FIELD(charInput).Key("Char");
}

// Somebody's status has changed.
class GameBoardEventComparatorStatusChanged : public ComparatorOf<GameBoardEventComparatorStatusChanged> {
public:
    bool self = false;
    bool supportedCharacter = false;
    bool allyTeam = false;  // Without the owner.
    bool enemyTeam = false;
    CharacterInput charInput;
    CharacterInput causedByChars;
    // Meant for either side of the change, where the four lists below each look at one side only.
    std::vector<StatusType> statusTypesCombined;  // Before or after.
    std::vector<StatusType> statusTypesExcludeFromPrevious;
    std::vector<StatusType> statusTypesExcludeFromNew;
    std::vector<StatusType> statusTypesIncludeFromPrevious;
    std::vector<StatusType> statusTypesIncludeFromNew;

private:
    bool InternalMatches(const Query& query) const override {
        const auto* change = query.EventAs<GameBoardEventStatusChanged>();
        if (!change || !Names(charInput, change->charAbsoluteIndex, query) ||
            !Names(causedByChars, CauseOf(*change, query), query) ||
            !IsWantedChange(change->previousStatus, change->newStatus)) {
            return false;
        }
        const bool isSelf = change->charAbsoluteIndex == query.owner.owningCharAbsoluteIndex;
        const bool isWantedTeam = change->team == query.owner.owningTeam ? allyTeam : enemyTeam;
        // For the owner only the self flag counts, so with AllyTeam set and Self off, the owner's
        // own change is refused while a teammate's passes. The supported character is a separate
        // way in and needs no team flag.
        return (isSelf ? self : isWantedTeam) ||
               (supportedCharacter && query.IsEquippedTo({change->team, change->character}));
    }

    static int CauseOf(const GameBoardEventStatusChanged& change, const Query& query) {
        // Both indices are needed to name a character; if either is negative, the change has no
        // known cause. The resulting -1 goes to causedByChars, and an unset input accepts it.
        const bool hasCause = change.attackingTeam >= 0 && change.attackingChar >= 0;
        return hasCause ? Deref(query.board).GetAbsoluteIndex(change.attackingTeam, change.attackingChar) : -1;
    }

    bool IsWantedChange(StatusType before, StatusType after) const {
        // All five lists must agree, and an empty one sets no condition. With only the combined
        // list set to A, changes from A to B and from B to A pass, but B to C fails. Adding A to
        // the excluded previous statuses leaves only B to A.
        return (IsEmptyOrHolds(statusTypesCombined, before) || Contains(statusTypesCombined, after)) &&
               !Contains(statusTypesExcludeFromPrevious, before) && !Contains(statusTypesExcludeFromNew, after) &&
               IsEmptyOrHolds(statusTypesIncludeFromPrevious, before) &&
               IsEmptyOrHolds(statusTypesIncludeFromNew, after);
    }
};

TSR_TYPE(GameBoardEventComparatorStatusChanged, GameBoardEventComparator) {
    TSR_COMPARATOR_ALIAS(StatusChanged);
    TSR_FIELD(self).Key("Self");
    TSR_FIELD(supportedCharacter).Key("SupportedCharacter");
    TSR_FIELD(allyTeam).Key("AllyTeam");
    TSR_FIELD(enemyTeam).Key("EnemyTeam");
    TSR_FIELD(charInput).Key("Char");
    TSR_FIELD(causedByChars).Key("CausedByChars");
    TSR_FIELD(statusTypesCombined).Key("StatusTypes");
    TSR_FIELD(statusTypesExcludeFromPrevious).Key("StatusTypesExcludeFromPrevious");
    TSR_FIELD(statusTypesExcludeFromNew).Key("StatusTypesExcludeFromNew");
    TSR_FIELD(statusTypesIncludeFromPrevious).Key("StatusTypesIncludeFromPrevious");
    TSR_FIELD(statusTypesIncludeFromNew).Key("StatusTypesIncludeFromNew");
}

// Tiles have turned from one kind into another. Both filters are needed.
class GameBoardEventComparatorTilesConverted : public ComparatorOf<GameBoardEventComparatorTilesConverted> {
public:
    MatchComparatorTriggerType triggerType = MatchComparatorTriggerType::Once;
    TileFilter tilesBefore;
    TileFilter tilesAfter;  // Of the tile that is in the cell now.
    CharacterInput causedByChars;

private:
    bool InternalMatches(const Query& query) const override {
        const auto* converted = query.EventAs<GameBoardEventTilesConverted>();
        // The null tests stand before IsValid so that a missing filter ends in refusal instead of
        // a call through null.
        if (!converted || !Names(causedByChars, converted->charAbsoluteIndex, query) || !tilesBefore ||
            !tilesBefore->IsValid() || !tilesAfter || !tilesAfter->IsValid()) {
            return false;
        }
        const GameBoardTileList& tiles = converted->GetTileCopies();
        int count = 0;
        for (int i = 0; i < Count(tiles); ++i) {
            // The event's copies show the tiles as they were, and the board gives the tile now at
            // the same position of the location list, so both lists must run in the same order.
            // Each tile adds 1 only if both filters accept: of 5 converted tiles, 4 fitting before
            // and 3 of those fitting now give 3.
            count += Accepts(tilesBefore, Deref(tiles[i]), query) &&
                     Accepts(tilesAfter, Deref(query.board).GetBoard().At(At(converted->GetTileLocs(), i)), query);
        }
        // Nothing is reported when no tile qualifies, so a refused conversion leaves no count
        // behind.
        if (count > 0) {
            query.Report(count, triggerType);
        }
        return count > 0;
    }
};

TSR_TYPE(GameBoardEventComparatorTilesConverted, GameBoardEventComparator) {
    TSR_COMPARATOR_ALIAS(TilesConverted);
    TSR_FIELD(triggerType).Key("TriggerType");
    TSR_FIELD(tilesBefore).Key("TileFilterBefore");
    TSR_FIELD(tilesAfter).Key("TileFilterAfter");
    TSR_FIELD(causedByChars).Key("CausedByChars");
}

// Tiles have been destroyed.
class GameBoardEventComparatorTilesDestroyed : public ComparatorOf<GameBoardEventComparatorTilesDestroyed> {
public:
    MatchComparatorTriggerType triggerType = MatchComparatorTriggerType::Once;
    TileFilter tiles;
    bool allTilesMustMatchFilter = false;
    bool allowPartialDestruction = false;  // Also counts a tile that only lost what held it.
    CharacterInput causedByChars;

private:
    bool InternalMatches(const Query& query) const override {
        const auto* destroyed = query.EventAs<GameBoardEventTilesDestroyed>();
        if (!destroyed || !Names(causedByChars, destroyed->charAbsoluteIndex, query)) {
            return false;
        }
        const GameBoardEventParameters& facts = *destroyed->GetParams();
        int count = 0;
        for (int i = 0; i < Count(facts.tileCopies); ++i) {
            // Partly destroyed tiles are skipped before the filter sees them, so they cannot break
            // the rule that all must match. Of 3 tiles, one only partly destroyed and unfit, the
            // other two still give a count of 2.
            if (!allowPartialDestruction && !At(facts.fullyDestroyed, i)) {
                continue;
            }
            if (!tiles || Accepts(tiles, Deref(facts.tileCopies[i]), query)) {
                ++count;
            } else if (allTilesMustMatchFilter) {
                // The first unfit tile ends the test before anything is reported, even if earlier
                // tiles were counted.
                return false;
            }
        }
        if (count > 0) {
            query.Report(count, triggerType);
        }
        // An event without a counted tile does not match, even when no filter is set, for example
        // if every tile was only partly destroyed and those are not allowed.
        return count > 0;
    }
};

TSR_TYPE(GameBoardEventComparatorTilesDestroyed, GameBoardEventComparator) {
    TSR_COMPARATOR_ALIAS(TilesDestroyed);
    TSR_FIELD(triggerType).Key("TriggerType");
    TSR_FIELD(tiles).Key("TileFilter");
    TSR_FIELD(allTilesMustMatchFilter).Key("AllTilesMustMatchFilter");
    TSR_FIELD(allowPartialDestruction).Key("AllowPartialDestruction");
    TSR_FIELD(causedByChars).Key("CausedByChars");
}

// The names here are the aliases from the tables above, so a new comparator needs its line in this
// list as well as its alias.
TSR_DELAYED_COMPARATOR(AbilityFired)
TSR_DELAYED_COMPARATOR(Match)
TSR_DELAYED_COMPARATOR(StatusChanged)
TSR_DELAYED_COMPARATOR(TilesConverted)
TSR_DELAYED_COMPARATOR(TilesDestroyed)

}  // namespace tsr
