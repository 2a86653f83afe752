/*
 * Defines the conditions that look at the battle as a whole: events, named values, turns, waves,
 * AP, colours and tiles. Each struct derives from ConditionOf with itself as the argument and
 * answers in Holds, reading board, event, ability and owner from the ConditionQuery. The TSR_TYPE
 * block after a struct binds its fields to content keys, so a new field needs an entry there to be
 * read from content. Input that is missing or cannot be read mostly gives false rather than an
 * error.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "battle/abilities/conditions/ability_condition.h"
#include "battle/abilities/conditions/condition_of.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/abilities/inputs/ability_effect_input_tile_list.h"
#include "battle/abilities/inputs/one_for_every.h"
#include "battle/abilities/inputs/tile_type_filter.h"
#include "battle/abilities/stored_variable_type.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/teams/color_info.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/comparators/game_board_event_comparator.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/collections/compare_sets.h"
#include "core/collections/lists.h"
#include "core/values/compare_type.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"

namespace tsr {

// The event is one that the comparator answers.
struct AbilityConditionActivatedBy final : ConditionOf<AbilityConditionActivatedBy> {
    bool Holds(const ConditionQuery& query) const {
        const Character* owner = query.owner;
        if (!owner || !gameBoardEventComparator) {
            return false;
        }
        // The comparator reports counts through these two; they are dropped, as only its yes or no
        // matters here.
        int numMatches = 0;
        int numTriggers = 0;
        return gameBoardEventComparator->Matches(
            query.board, query.event, numMatches, numTriggers,
            {owner->GetTeamIndex(), owner->GetCharIndex(), owner->GetAbsoluteIndex(), owner->IsTeamUpCharacter(),
             owner->IsHazardCharacter(), owner->IsSupportCharacter(), query.ability});
    }

    RefPointer<GameBoardEventComparator> gameBoardEventComparator;
};

TSR_TYPE(AbilityConditionActivatedBy, AbilityCondition) {
    TSR_FIELD(gameBoardEventComparator).Key("ActivationEventComparator");
}

// One named value against another.
struct AbilityConditionCompareNamedValues final : ConditionOf<AbilityConditionCompareNamedValues> {
    bool Holds(const ConditionQuery& query) const {
        // Both sides arrive as optionals. If either cannot be read, or there is no owner, the
        // result is false whatever the compareType.
        const auto compare = [&](auto left, auto right) {
            return query.owner && left && right && CompareTypeExtension::Compare(compareType, *left, *right);
        };
        switch (valueType) {
            // An unset ValueType is treated as Int. Both sides are read as the same type, and
            // types other than Int and Float fail.
            case StoredVariableType::None:
            case StoredVariableType::Int: return compare(query.Int(namedValueLeft), query.Int(namedValueRight));
            case StoredVariableType::Float: return compare(query.Float(namedValueLeft), query.Float(namedValueRight));
            default: return false;
        }
    }

    StoredVariableType valueType = StoredVariableType::None;
    HString namedValueLeft;
    HString namedValueRight;
    CompareType compareType = CompareType::Equals;
};

TSR_TYPE(AbilityConditionCompareNamedValues, AbilityCondition) {
    TSR_FIELD(valueType).Key("ValueType");
    TSR_FIELD(namedValueLeft).Key("NamedValueLeft");
    TSR_FIELD(namedValueRight).Key("NamedValueRight");
    TSR_FIELD(compareType).Key("CompareType");
}

// So many of the listed conditions hold.
struct AbilityConditionConditionListCount final : ConditionOf<AbilityConditionConditionListCount> {
    bool Holds(const ConditionQuery& query) const {
        // The count stands on the left: if two of three conditions hold and the named value is 1,
        // GreaterThan passes. Without an owner or a value name the nested conditions are not
        // evaluated at all, so they draw no random numbers either.
        return query.owner && !valueName.IsEmpty() &&
               query.Compare(CountPassing(conditions, query.board, query.event, query.ability, query.owner),
                             compareType, valueName);
    }

    AbilityConditionList conditions;
    CompareType compareType = CompareType::GreaterThan;
    HString valueName;
};

TSR_TYPE(AbilityConditionConditionListCount, AbilityCondition) {
    TSR_FIELD(conditions).Key("Conditions");
    TSR_FIELD(compareType).Key("CompareType");
    TSR_FIELD(valueName).Key("ValueName");
}

// It is the computer's turn, or the player's.
struct AbilityConditionCurrentTeamTurn final : ConditionOf<AbilityConditionCurrentTeamTurn> {
    bool Holds(const ConditionQuery& query) const {
        // The flags are independent: with both set the condition holds on every turn, with neither
        // on none. No owner is needed.
        return query.board->GetCurrentTeamIndex() == kPlayerTeam ? onPlayerTurn : onAITurn;
    }

    bool onAITurn = false;
    bool onPlayerTurn = false;
};

TSR_TYPE(AbilityConditionCurrentTeamTurn, AbilityCondition) {
    TSR_FIELD(onAITurn).Key("OnAITurn");
    TSR_FIELD(onPlayerTurn).Key("OnPlayerTurn");
}

// It is the turn of the character's team, or of the other.
struct AbilityConditionMyTeamTurn final : ConditionOf<AbilityConditionMyTeamTurn> {
    bool Holds(const ConditionQuery& query) const {
        // With neither flag set no turn can match, so the team is not looked up.
        if (!onMyTurn && !onOpponentTurn) {
            return false;
        }
        const std::optional<int> team = query.TeamOf(characters.get());
        // The first test guards against a team that could not be determined; without it, an empty
        // optional would differ from the current team and pass as the opponent's turn.
        return team && (team == query.board->GetCurrentTeamIndex() ? onMyTurn : onOpponentTurn);
    }

    std::shared_ptr<AbilityEffectInputCharacter> characters;
    bool onMyTurn = false;
    bool onOpponentTurn = false;
};

TSR_TYPE(AbilityConditionMyTeamTurn, AbilityCondition) {
    TSR_FIELD(characters).Key("Characters");
    TSR_FIELD(onMyTurn).Key("OnMyTurn");
    TSR_FIELD(onOpponentTurn).Key("OnOpponentTurn");
}

// No further wave of a horde follows. Any other battle is its own last wave.
struct AbilityConditionIsFinalWave final : ConditionOf<AbilityConditionIsFinalWave> {
    bool Holds(const ConditionQuery& query) const {
        if (!query.board->IsHordeMission()) {
            return true;
        }
        if (!query.owner) {
            return false;
        }
        const int team = query.owner->GetTeamType() == winningTeam ? kEnemyTeam : kPlayerTeam;
        // The current wave counts from zero: of three waves the last has index 2, and 2 + 1 equals
        // 3.
        return query.board->GetNumHordeWaves(team) == query.board->GetCurrentHordeWave(team) + 1;
    }

    TeamType winningTeam = TeamType::None;
    bool allTargetsAway = false;
};

TSR_TYPE(AbilityConditionIsFinalWave, AbilityCondition) {
    TSR_FIELD(winningTeam).Key("WinningTeam");
    TSR_FIELD(allTargetsAway).Key("AllTargetsAway");
}

// The mission is of every listed kind, and of no excluded one.
struct AbilityConditionMissionType final : ConditionOf<AbilityConditionMissionType> {
    enum class MissionType { NonHorde, Horde, PuzzleChallenge };

    bool Holds(const ConditionQuery& query) const {
        // With wanted true, every listed kind must apply; with false, none may. Excluding Horde
        // during a horde mission compares true with false and fails. An empty list passes, so a
        // condition with both lists empty holds in any mission.
        const auto each = [&](const std::vector<MissionType>& types, bool wanted) {
            return std::ranges::all_of(types, [&](MissionType kind) {
                switch (kind) {
                    // NonHorde is the opposite of the board's answer, hence the inverted
                    // comparison. Listing both NonHorde and Horde as required can never hold.
                    case MissionType::NonHorde: return query.board->IsHordeMission() != wanted;
                    case MissionType::Horde: return query.board->IsHordeMission() == wanted;
                    case MissionType::PuzzleChallenge: return query.board->IsPuzzleModeActive() == wanted;
                }
                // Reached only by a value outside the enum, which then adds no restriction.
                return true;
            });
        };
        return each(missionTypes, true) && each(excludeMissionTypes, false);
    }

    std::vector<MissionType> missionTypes;
    std::vector<MissionType> excludeMissionTypes;
};

TSR_ENUM(AbilityConditionMissionType::MissionType, NonHorde, Horde, PuzzleChallenge);

TSR_TYPE(AbilityConditionMissionType, AbilityCondition) {
    TSR_FIELD(missionTypes).Key("MissionTypes");
    TSR_FIELD(excludeMissionTypes).Key("ExcludeMissionTypes");
}

// A team has so much AP in each colour of the rule or, without colours, reaches it in so many pools.
struct AbilityConditionTeamAP final : ConditionOf<AbilityConditionTeamAP> {
    bool Holds(const ConditionQuery& query) const {
        // A name left out counts as 0, whereas a name that is given but cannot be read leaves the
        // optional empty and fails the condition below.
        const std::optional<int> numColors = numBasicColorsValueName.IsEmpty() ? 0 : query.Int(numBasicColorsValueName);
        std::optional<int> expected = apCountValueName.IsEmpty() ? 0 : query.Int(apCountValueName);
        if (!query.owner || !numColors || !expected) {
            return false;
        }
        // Raises the threshold by a count taken from the battle. This has to follow the check
        // above, because it writes through the optional.
        if (query.ability && apAmountOneForEvery) {
            *expected += apAmountOneForEvery->GetCount(query.ability, query.owner, query.board, query.event);
        }
        // An empty list here switches CompareBasicColors from testing given colours to counting
        // pools.
        const std::vector<ColorType> colors = query.Colors(colorInfo.get());
        const auto passes = [&](int team) {
            return CompareBasicColors(query.board->GetTeam(team), *expected, colors, *numColors);
        };
        const int allies = query.owner->GetTeamIndex();
        // Each flagged team must pass; if both are flagged, both must. With neither flag set
        // nothing is tested, and the condition holds once its values were read.
        return (!checkAllyTeam || passes(allies)) && (!checkEnemyTeam || passes(query.board->GetOpposingTeam(allies)));
    }

    bool CompareBasicColors(const Team* team, int expected, const std::vector<ColorType>& colors, int numColors) const {
        if (!team) {
            return false;
        }
        if (!colors.empty()) {
            // Here compareType applies to the AP itself: with GreaterThan and a threshold of 5, a
            // colour with exactly 5 AP fails. Every colour has to pass.
            return std::ranges::all_of(colors, [&](ColorType color) {
                return CompareTypeExtension::Compare(compareType, team->GetTeamActionPointsForColor(color), expected);
            });
        }
        // Here reaching the threshold means at least that much, and compareType applies to the
        // number of pools instead. If two pools hold 5 or more against a threshold of 5,
        // GreaterThan passes for a numColors of 1 but not of 2.
        const auto reached = std::ranges::count_if(ColorTypeC::kAPColors, [&](ColorType color) {
            return team->GetTeamActionPointsForColor(color) >= expected;
        });
        // Without a NumColors name numColors is 0, so a rule that has no colours either fails.
        return numColors > 0 && CompareTypeExtension::Compare(compareType, static_cast<int>(reached), numColors);
    }

    HString numBasicColorsValueName;
    bool checkAllyTeam = false;
    bool checkEnemyTeam = false;
    CompareType compareType = CompareType::GreaterThan;
    HString apCountValueName;
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> apAmountOneForEvery;
    std::shared_ptr<ColorInfo> colorInfo;
};

TSR_TYPE(AbilityConditionTeamAP, AbilityCondition) {
    // Despite its key, this holds the name of a value and not a number; the same goes for
    // APCountValueName below.
    TSR_FIELD(numBasicColorsValueName).Key("NumColors");
    TSR_FIELD(checkAllyTeam).Key("CheckAllyTeam");
    TSR_FIELD(checkEnemyTeam).Key("CheckEnemyTeam");
    TSR_FIELD(compareType).Key("CompareType");
    TSR_FIELD(apCountValueName).Key("APCountValueName");
    TSR_FIELD(apAmountOneForEvery).Key("APAmountOneForEvery");
    TSR_FIELD(colorInfo).Key("ColorInfo");
}

// How the colours of two rules overlap.
struct AbilityConditionTeamColors final : ConditionOf<AbilityConditionTeamColors> {
    bool Holds(const ConditionQuery& query) const {
        if (!query.owner) {
            return false;
        }
        // As sets, the two sides compare by membership alone: order does not matter, and a colour
        // named twice counts once.
        const auto left = SetOf(query.Colors(colorInfoLeft.get()));
        const auto right = SetOf(query.Colors(colorInfoRight.get()));
        return CompareTypeExtension::CompareSets(compareType, left, right);
    }

    std::shared_ptr<ColorInfo> colorInfoLeft;
    std::shared_ptr<ColorInfo> colorInfoRight;
    CompareTypeSet compareType = CompareTypeSet::Equals;
};

TSR_TYPE(AbilityConditionTeamColors, AbilityCondition) {
    TSR_FIELD(colorInfoLeft).Key("ColorInfoLeft");
    TSR_FIELD(colorInfoRight).Key("ColorInfoRight");
    TSR_FIELD(compareType).Key("CompareType");
}

// The number of tiles of one kind, against that of another kind or against a named value.
struct AbilityConditionTilesOnBoard final : ConditionOf<AbilityConditionTilesOnBoard> {
    bool Holds(const ConditionQuery& query) const {
        std::vector<TileLocation> area;
        if (tilesToCheck) {
            // An empty group, so the input is given no pending tile modifications to take into
            // account.
            const GameBoardTileModificationGroup nothingPending;
            area = tilesToCheck->GetTiles(query.board, query.event, &nothingPending, query.ability, query.owner, true);
        }
        const GameBoardTileBoard& grid = query.board->GetBoard();
        const auto count = [&](const AbilityUtilityTileTypeFilter& filter, bool anywhere) {
            // Walks the grid and not the area, so a location that the input lists twice is still
            // counted once, and one outside the grid not at all.
            return static_cast<int>(std::ranges::count_if(grid.Locations(), [&](TileLocation loc) {
                return (anywhere || ListExtension::Contains(area, loc)) &&
                       filter.Matches(query.owner, grid.At(loc), query.board, query.ability);
            }));
        };
        // Without TilesToCheck the whole board counts. An input that is set but yields no tiles
        // gives 0, not the whole board. Without a filter the count is 0 as well.
        const int left = tileTypeFilter ? count(*tileTypeFilter, !tilesToCheck) : 0;
        if (tileTypeFilterToCompareTo && tileTypeFilterToCompareTo->IsValid()) {
            // The second kind is counted over the whole board, even where the first was limited to
            // an area. A valid second filter also takes precedence over the named value.
            return CompareTypeExtension::Compare(compareType, left, count(*tileTypeFilterToCompareTo, true));
        }
        // With nothing to compare against, 0 is used, so the default GreaterThan asks for at least
        // one matching tile.
        return numTilesValueName.IsEmpty() ? CompareTypeExtension::Compare(compareType, left, 0)
                                           : query.Compare(left, compareType, numTilesValueName);
    }

    std::shared_ptr<AbilityUtilityTileTypeFilter> tileTypeFilter;
    std::shared_ptr<AbilityUtilityTileTypeFilter> tileTypeFilterToCompareTo;
    CompareType compareType = CompareType::GreaterThan;
    HString numTilesValueName;
    std::shared_ptr<AbilityEffectInputTileList> tilesToCheck;
};

TSR_TYPE(AbilityConditionTilesOnBoard, AbilityCondition) {
    TSR_FIELD(tileTypeFilter).Key("TileTypeFilter");
    TSR_FIELD(tileTypeFilterToCompareTo).Key("TileTypeFilterToCompareTo");
    TSR_FIELD(compareType).Key("CompareType");
    TSR_FIELD(numTilesValueName).Key("NumberOfTilesValueName");
    TSR_FIELD(tilesToCheck).Key("TilesToCheck");
}

}  // namespace tsr
