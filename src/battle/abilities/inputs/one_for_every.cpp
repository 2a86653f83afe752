/*
 * Turns a configured counter into one number for an ability: a raw count of tiles, action points,
 * characters, categories or matches, then shaped by named values. GetCount is the way in; it
 * builds a short-lived Tally over the counter, ability, owner, board and event, and Run picks the
 * counting method from the type. GetCount then applies the count cap, division, multiplier, sign,
 * constants and result limits in a fixed order, and may call GetCount on other counters to get
 * those limits.
 */
#include "battle/abilities/inputs/one_for_every.h"
#include <algorithm>
#include "battle/abilities/ability.h"
#include "battle/abilities/inputs/ability_effect_input_tile_list.h"
#include "battle/abilities/inputs/character_filter.h"
#include "battle/abilities/inputs/tile_type_filter.h"
#include "battle/board/events/game_board_event.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/teams/color_info.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/collections/lists.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(OneForEveryType, None, ActionPoint, PreviousTile, Tile, MatchedTile, EnemyActionPoint, InputTile, TargetedTile,
         Character, CharacterRecord, EventMatch, TileColors, TileSubtypeStrength, CharacterSharedCategories,
         CharacterUniqueCategories, CharacterSharedVisibleCategories, CharacterUniqueVisibleCategories,
         CharacterWholeTeamVisibleCategories, Count);

TSR_TYPE(AbilityEffectInputUtilityOneForEvery) {
    TSR_FIELD(type).Key("Type");
    TSR_FIELD(typeColor).Key("TypeColor");
    TSR_FIELD(colorInfo).Key("ColorInfo");
    TSR_FIELD(tileFilter).Key("TileFilter");
    TSR_FIELD(tileInput).Key("TileInput");
    TSR_FIELD(charFilter).Key("CharFilter");
    TSR_FIELD(targetCharFilter).Key("TargetCharFilter");
    TSR_FIELD(everyNValueName).Key("EveryNValueName");
    TSR_FIELD(dividingByEveryNRoundsUp).Key("DividingByEveryNRoundsUp");
    TSR_FIELD(multiplyingByBombTicks).Key("MultiplyingByBombTicks");
    TSR_FIELD(negateValue).Key("NegateValue");
    TSR_FIELD(plusConstantValueName).Key("PlusConstantValueName");
    TSR_FIELD(minusConstantValueName).Key("MinusConstantValueName");
    TSR_FIELD(maxCountName).Key("MaxCountName");
    TSR_FIELD(maxResultName).Key("MaxResultName");
    TSR_FIELD(multiplierValueName).Key("MultiplierValueName");
    TSR_FIELD(minResultName).Key("MinResultName");
    TSR_FIELD(maxResultOneForEvery).Key("MaxResultOneForEvery");
    TSR_FIELD(minResultOneForEvery).Key("MinResultOneForEvery");
    TSR_FIELD(filterInput).Key("FilterInput");
}

namespace {

// The raw count of one counter.
struct Tally {
    int Run() const {
        using Type = OneForEveryType;
        switch (counter.type) {
            case Type::ActionPoint: return ActionPointsOf(Deref(owner).GetTeamIndex());
            case Type::EnemyActionPoint:
                return ActionPointsOf(GameModeGameBoard::GetOpposingTeam(Deref(owner).GetTeamIndex()));
            case Type::Tile: return SumOfBoardTiles([this](const GameBoardTile& tile) { return Weight(tile); });
            case Type::TileSubtypeStrength: return SumOfBoardTiles(&GameBoardTile::GetSubtypeValue);
            case Type::TileColors: return TileColors();
            case Type::PreviousTile:
                return counter.tileFilter
                           ? WeightOf(board.GetPreviousBoard(), board.GetPreviousBoard().Locations(), true)
                           : 0;
            case Type::InputTile:
                // With filterInput set, the input tiles must pass the tile filter, and having no
                // filter gives 0. With it unset, all of them count, even if a tile filter is
                // present.
                return counter.filterInput && !counter.tileFilter
                           ? 0
                           : WeightOf(board.GetBoard(), ability.tileInputLocs, counter.filterInput);
            case Type::MatchedTile: return EventTiles();
            case Type::TargetedTile: return ability.tileModsCount;
            case Type::EventMatch: return event ? std::max(event->numMatches, 0) : 0;
            case Type::Character:
                return counter.charFilter ? Count(counter.charFilter->FindAll(owner, &board, &ability)) : 0;
            case Type::CharacterRecord: return RecordedCharacters();
            case Type::CharacterSharedCategories: return Categories(&CharacterBaseData::characterCategories, true);
            case Type::CharacterUniqueCategories: return Categories(&CharacterBaseData::characterCategories, false);
            case Type::CharacterSharedVisibleCategories: return Categories(&CharacterBaseData::visibleCategories, true);
            case Type::CharacterUniqueVisibleCategories:
                return Categories(&CharacterBaseData::visibleCategories, false);
            case Type::CharacterWholeTeamVisibleCategories: return WholeTeamCategories();
            default: return 0;
        }
    }

    // Owner must be set, since the colours are worked out from the owner's team even when
    // teamIndex is the opposing one. A set colorInfo takes precedence over typeColor, and the sum
    // has one term per listed colour.
    int ActionPointsOf(int teamIndex) const {
        const Team& team = Deref(board.GetTeam(teamIndex));
        if (!counter.colorInfo) {
            return team.GetTeamActionPointsForColor(counter.typeColor);
        }
        std::vector<ColorType> colors;
        counter.colorInfo->GetColors(&board, owner->GetTeamIndex(), colors, owner, &ability);
        int sum = 0;
        for (const ColorType color : colors) {
            sum += team.GetTeamActionPointsForColor(color);
        }
        return sum;
    }

    // Needs a tile filter; the callers check for one first.
    bool Passes(const GameBoardTile& tile) const { return counter.tileFilter->Matches(owner, tile, &board, &ability); }
    // One per tile, or its remaining turns when multiplying by bomb ticks: 3 turns left weigh 3,
    // and a negative counter weighs 0 so that it can't lower the sum.
    int Weight(const GameBoardTile& tile) const {
        return counter.multiplyingByBombTicks ? std::max(tile.counterTurnsLeft, 0) : 1;
    }

    int WeightOf(const GameBoardTileBoard& grid, const std::vector<TileLocation>& locs, bool filtered) const {
        int sum = 0;
        for (const TileLocation loc : locs) {
            sum += !filtered || Passes(grid.At(loc)) ? Weight(grid.At(loc)) : 0;
        }
        return sum;
    }

    // Over the tiles that pass the filter, or else those of the input.
    int SumOfBoardTiles(auto valueOf) const {
        const GameBoardTileBoard& grid = board.GetBoard();
        int sum = 0;
        // A set tile filter scans the whole board and leaves tileInput unread; with neither set
        // the sum is 0. std::invoke lets valueOf be a lambda or a member function such as
        // GetSubtypeValue.
        if (counter.tileFilter) {
            for (const TileLocation loc : grid.Locations()) {
                sum += Passes(grid.At(loc)) ? std::invoke(valueOf, grid.At(loc)) : 0;
            }
        } else if (counter.tileInput) {
            for (const TileLocation loc : counter.tileInput->GetTiles(&board, event, nullptr, &ability, owner, false)) {
                sum += std::invoke(valueOf, grid.At(loc));
            }
        }
        return sum;
    }

    int TileColors() const {
        // The set outlives the single calls and the lambda refers to it, so a colour adds 1 only
        // the first time it is met: red, red, blue gives 2.
        OrderedSet<ColorType> seen;
        return SumOfBoardTiles([&](const GameBoardTile& tile) { return seen.Add(tile.GetColor()) ? 1 : 0; });
    }

    int EventTiles() const {
        using enum GameBoardEventType;
        // A missing event becomes None and leaves through the return below, so event is not null
        // where its parameters are read.
        const GameBoardEventType type = event ? GameBoardEventTypeExtension::GetImmediateVersion(event->type) : None;
        if (type != Match && type != AboutToBeDamaged && type != TilesConverted && type != TilesDestroyed) {
            return 0;
        }
        int sum = 0;
        for (const GameBoardTilePtr& tile : event->GetParams()->tileCopies) {
            if (!counter.tileFilter) {
                sum += Weight(Deref(tile));
            } else if (Passes(Deref(tile))) {
                sum += std::max(Weight(*tile), 1);
            }
        }
        return sum;
    }

    int RecordedCharacters() const {
        std::vector<Character*> matching;
        if (counter.charFilter) {
            counter.charFilter->Matches(owner, board.ListAbsoluteCharacters(), &board, matching, &ability);
        }
        return Count(matching);
    }

    std::vector<Character*> Select(const std::shared_ptr<AbilityUtilityCharacterFilter>& filter) const {
        return filter && filter->IsValid() ? filter->FindAll(owner, &board, &ability) : std::vector<Character*>();
    }

    // The examined characters' categories that one of them shares with another matched character, or else the rest.
    int Categories(std::vector<HString> CharacterBaseData::* list, bool countsShared) const {
        // Without this return, a target filter alone would leave nobody to share with, and all its
        // characters' categories would count as unique.
        if (!counter.charFilter || !counter.charFilter->IsValid()) {
            return 0;
        }
        const std::vector<Character*> matched = Select(counter.charFilter);
        const std::vector<Character*> targets = Select(counter.targetCharFilter);
        OrderedSet<HString> all;
        OrderedSet<HString> shared;
        // The targets are examined if there are any, or else the matched characters themselves.
        // With A in {x, y} and B in {y, z} both matched and no targets, all holds x, y, z and
        // shared holds y: 1 shared, 2 unique. If only A is a target, z is never looked at, leaving
        // 1 and 1.
        for (const Character* examined : targets.empty() ? matched : targets) {
            for (const HString category : examined->GetCharacterBaseData()->*list) {
                all.Add(category);
                const auto sharesIt = [&](const Character* other) {
                    return other != examined && ListExtension::Contains(other->GetCharacterBaseData()->*list, category);
                };
                if (std::ranges::any_of(matched, sharesIt)) {
                    shared.Add(category);
                }
            }
        }
        return countsShared ? shared.Count() : all.Count() - shared.Count();
    }

    int WholeTeamCategories() const {
        const std::vector<Character*> matched = Select(counter.charFilter);
        if (matched.empty()) {
            return 0;
        }
        OrderedSet<HString> common;
        // A category common to everyone must be among the first character's, so testing those is
        // enough: {a, b} and {b, c} give 1.
        for (const HString category : matched[0]->GetVisibleCategories()) {
            if (std::ranges::all_of(matched, [&](const Character* c) {
                    return c->GetCharacterBaseData()->IsInVisibleCategory(category);
                })) {
                common.Add(category);
            }
        }
        return common.Count();
    }

    // GetCount fills these in by position, so their order must match its braces. The references
    // last only as long as what GetCount was given, which is enough because the Tally is gone once
    // Run has returned.
    const AbilityEffectInputUtilityOneForEvery& counter;
    Ability& ability;
    Character* owner;
    GameModeGameBoard& board;
    const GameBoardEventPtr& event;
};

}  // namespace

// The order of the steps decides the result. With a raw count of 7, a maximum count of 5, a
// multiplier of 1.5, negation, a plus constant of 10 and a minimum result of 4, it runs 5, 7, -7,
// 3 and ends at 4.
int AbilityEffectInputUtilityOneForEvery::GetCount(Ability* ability, Character* owner, GameModeGameBoard* board,
                                                   const GameBoardEventPtr& event) const {
    int count = Tally{*this, Deref(ability), owner, Deref(board), event}.Run();
    const auto whole = [&](HString name) { return name.IsEmpty() ? std::nullopt : ability->IntValue(board, name); };
    const auto real = [&](HString name) {
        float value = 0;
        return !name.IsEmpty() && ability->GetNamedValueAsFloat(board, name, value, true) ? std::optional(value)
                                                                                          : std::nullopt;
    };
    const auto cap = [&](HString name) {
        // A missing or negative limit means no cap, while 0 is a real one.
        if (const int limit = whole(name).value_or(-1); limit >= 0) {
            count = std::min(count, limit);
        }
    };

    cap(maxCountName);
    // A missing step or one below 1 skips the division, which also rules out dividing by zero.
    if (const int step = whole(everyNValueName).value_or(0); step >= 1) {
        count = (count + (dividingByEveryNRoundsUp ? count % step : 0)) / step;
    }
    if (const std::optional<float> multiplier = real(multiplierValueName)) {
        count = TruncateToInt(*multiplier * static_cast<float>(count));
    }
    if (negateValue) {
        count = -count;
    }
    // Added after the negation, so the constants keep their own signs. Each is truncated before
    // the subtraction: plus 2.5 and minus 0.6 add 2, not 1.
    count += TruncateToInt(real(plusConstantValueName).value_or(0)) -
             TruncateToInt(real(minusConstantValueName).value_or(0));
    cap(maxResultName);
    if (maxResultOneForEvery) {
        // The other counter runs in full with the same arguments. A chain of limits that led back
        // to this counter would never end.
        count = std::min(count, maxResultOneForEvery->GetCount(ability, owner, board, event));
    }
    // The minimum comes after the maximum and wins when the two conflict. Unlike a cap, a negative
    // minimum counts; a missing one falls back to count and changes nothing.
    count = std::max(count, whole(minResultName).value_or(count));
    if (minResultOneForEvery) {
        count = std::max(count, minResultOneForEvery->GetCount(ability, owner, board, event));
    }
    return count;
}

}  // namespace tsr
