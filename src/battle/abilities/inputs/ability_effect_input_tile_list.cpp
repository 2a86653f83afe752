/*
 * Turns the options of a tile list, read from data under the keys registered below, into the board
 * tiles that an ability acts on. The colour and user-input queries go through GetTiles, which
 * writes the count of non-excluded cells into the caller's info and then runs one Retrieval. Its
 * Run gathers tiles from the sources, removes some, may thin the rest at random, adds pattern
 * cells around what is left and removes again. These steps all work on the same `tiles` list, so
 * their order decides the result.
 */
#include "battle/abilities/inputs/ability_effect_input_tile_list.h"
#include "battle/abilities/ability.h"
#include "battle/abilities/inputs/list_rules.h"
#include "battle/abilities/inputs/one_for_every.h"
#include "battle/abilities/inputs/tile_type_filter.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/events/game_board_event.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/game_board_tile_modification.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/prioritized_tile_location_list.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/collections/lists.h"
#include "core/json/converters.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(TileListPattern, None, Column, Row, Box3x3, Box5x5);

// A key need not equal its field's name: constantLocs is read from `Locs` and relativePatternLocs
// from `RelativePattern`. Renaming a field must leave its key alone, or existing data no longer
// reaches it.
TSR_TYPE(AbilityEffectInputTileList) {
    TSR_FIELD(useInput).Key("UseInput");
    TSR_FIELD(includeAll).Key("IncludeAll");
    TSR_FIELD(includeBomb).Key("IncludeBomb");
    TSR_FIELD(includeTrap).Key("IncludeTrap");
    TSR_FIELD(includeMatchable).Key("IncludeMatchable");
    TSR_FIELD(removeStoredVariableLocsBeforeUse).Key("RemoveStoredVariableLocsBeforeUse");
    TSR_FIELD(removeStoredVariableLocsAfterUse).Key("RemoveStoredVariableLocsAfterUse");
    TSR_FIELD(removeUserInputLocsBeforeUse).Key("RemoveUserInputLocsBeforeUse");
    TSR_FIELD(removeUserInputLocsAfterUse).Key("RemoveUserInputLocsAfterUse");
    TSR_FIELD(removeBombLocBeforeUse).Key("RemoveBombLocBeforeUse");
    TSR_FIELD(removeBombLocAfterUse).Key("RemoveBombLocAfterUse");
    TSR_FIELD(removeTrapLocBeforeUse).Key("RemoveTrapLocBeforeUse");
    TSR_FIELD(removeTrapLocAfterUse).Key("RemoveTrapLocAfterUse");
    TSR_FIELD(removeRandomLocsAfterUse).Key("RemoveRandomLocsAfterUse");
    TSR_FIELD(includeMatchingColorsFromInput).Key("IncludeMatchingColorsFromInput");
    TSR_FIELD(excludeMatchingColorsFromInput).Key("ExcludeMatchingColorsFromInput");
    TSR_FIELD(constantLocs).Key("Locs").With(VectorConverter());
    TSR_FIELD(tileTypeFilter).Key("TileTypeFilter");
    TSR_FIELD(tileTypePreferenceList).Key("TileTypePreferenceList");
    TSR_FIELD(chooseNRandom).Key("ChooseNRandom");
    TSR_FIELD(chooseNRandomHowManyValueName).Key("ChooseNRandomHowManyValueName");
    TSR_FIELD(chooseNRandomOneForEvery).Key("ChooseNRandomOneForEvery");
    TSR_FIELD(pattern).Key("Pattern");
    TSR_FIELD(relativePatternLocs).Key("RelativePattern");
    TSR_FIELD(chooseNRandomFromPattern).Key("ChooseNRandomFromPattern");
    TSR_FIELD(chooseNRandomFromPatternValueName).Key("ChooseNRandomFromPatternValueName");
    TSR_FIELD(patternFilter).Key("PatternFilter");
    TSR_FIELD(randomConstantPatternChoices).Key("RandomConstantPatternChoices");
    TSR_FIELD(storedVariableName).Key("StoredVariableName");
    TSR_FIELD(useEventTileLocs).Key("UseEventTileLocs");
    // Two more keys lead to the flag that `UseEventTileLocs` sets, through the setter instead of a
    // second field.
    type.Setter<&AbilityEffectInputTileList::SetUseEventTileLocs>("UseMatchTiles");
    type.Setter<&AbilityEffectInputTileList::SetUseEventTileLocs>("UseEventTile");
}

namespace {

using Locations = std::vector<TileLocation>;
using ListExtension::Contains;

constexpr int kDrawBound = 32768;

// Tiles coloured red, blue, red give red, blue. No tiles give no colours.
std::vector<ColorType> ColorsAt(const GameBoardTileBoard& grid, const Locations& tiles) {
    std::vector<ColorType> colors;
    for (const TileLocation loc : tiles) {
        if (const ColorType color = grid.At(loc).GetColor(); !Contains(colors, color)) {
            colors.push_back(color);
        }
    }
    return colors;
}

// One run of a recipe.
struct Retrieval {
    // Good for one call, as the result is moved out of `tiles` at the end. Fixed cells go in
    // before the event's tiles and are therefore filtered with them in AddEventLocs; the cells of
    // includeAll come later and escape tileTypeFilter.
    Locations Run() {
        AddConstantLocs();
        AddEventLocs();
        if (recipe.includeAll) {
            for (const TileLocation loc : grid.Locations()) {
                TryAddPatternLocation(tiles, loc);
            }
        }
        AddFiltered(StoredLocs());
        // The filter searches the whole board only when input, event and stored variable are all
        // unused; otherwise it just narrows those. The test looks at the options, not at what they
        // found, so a stored variable without tiles does not start a search.
        if (recipe.useInput) {
            AddInputLocs();
        } else if (recipe.tileTypeFilter && !recipe.useEventTileLocs && recipe.storedVariableName.IsEmpty()) {
            AddFiltered(grid.Locations());
        }
        AddAbilityTiles();
        // Has to precede the random choice and the pattern: a tile removed here uses up no pick
        // and gets no pattern around it.
        RemoveSources(recipe.removeStoredVariableLocsBeforeUse, recipe.removeUserInputLocsBeforeUse,
                      recipe.removeBombLocBeforeUse, recipe.removeTrapLocBeforeUse);
        // Keeps the random choice from spending picks on tiles that are already being changed. The
        // second pass at the end catches those that the pattern brought in.
        RemovePending();

        // Remembers the picks before the pattern widens the list, so that removeRandomLocsAfterUse
        // can drop the centres and leave the cells around them. Without a random choice it stays
        // empty and that option removes nothing.
        Locations chosen;
        if (recipe.chooseNRandom && ability) {
            ChooseRandomLocs();
            chosen = tiles;
        }
        AddPatternLocs();
        // By now a source tile has served as a centre. With Box3x3 around a lone bomb and
        // removeBombLocAfterUse, the bomb's cell goes and its neighbours, at most eight, stay.
        RemoveSources(recipe.removeStoredVariableLocsAfterUse, recipe.removeUserInputLocsAfterUse,
                      recipe.removeBombLocAfterUse, recipe.removeTrapLocAfterUse);
        if (recipe.removeRandomLocsAfterUse) {
            Remove(chosen);
        }
        RemovePending();
        return std::move(tiles);
    }

    bool Passes(const AbilityUtilityTileTypeFilter* filter, TileLocation loc) const {
        return !filter || filter->Matches(owner, grid.At(loc), board, ability);
    }

    // Exclusions are compared as text, so the set must hold what ToString writes, as
    // GetTileHashSet produces. Testing for an empty set first saves building a string for each
    // tile.
    void TryAddLocation(Locations& list, TileLocation loc) const {
        if (info.tileExclusions.empty() || !info.tileExclusions.Contains(loc.ToString())) {
            list.push_back(loc);
        }
    }

    // The gate for fixed cells, includeAll and pattern cells. A pattern filter replaces the frozen
    // rule altogether: with one set, excludeAllFrozenTiles is not consulted, and frozen tiles pass
    // if the filter lets them.
    void TryAddPatternLocation(Locations& list, TileLocation loc) const {
        const bool qualifies = recipe.patternFilter
                                   ? Passes(recipe.patternFilter.get(), loc)
                                   : !info.excludeAllFrozenTiles || grid.At(loc).CanPretendToBeUnfrozen();
        if (qualifies) {
            TryAddLocation(list, loc);
        }
    }

    void AddFiltered(const Locations& candidates) {
        for (const TileLocation loc : candidates) {
            if (Passes(recipe.tileTypeFilter.get(), loc)) {
                TryAddLocation(tiles, loc);
            }
        }
    }

    void AddOnce(TileLocation loc) {
        if (!Contains(tiles, loc)) {
            TryAddLocation(tiles, loc);
        }
    }

    // With getFirstForRandom the first entry is taken and nothing is drawn, which makes the
    // outcome repeatable. The list must not be empty; both callers check that first.
    int Choose(const auto& list) const { return info.getFirstForRandom ? 0 : DrawIndex(list, kDrawBound); }
    int NamedValue(HString name) const { return ability ? ability->IntValue(board, name).value_or(0) : 0; }

    Locations StoredLocs() const {
        Locations stored;
        if (!recipe.storedVariableName.IsEmpty() && owner && owner->GetStoredVariables()) {
            owner->GetStoredVariables()->GetTileList(recipe.storedVariableName, stored);
        }
        return stored;
    }

    void AddConstantLocs() {
        for (const Vec2i cell : recipe.constantLocs) {
            TryAddPatternLocation(tiles, TileLocation(cell));
        }
        // Draws one whole pattern, not single cells, and then offers all of its cells.
        if (const auto& choices = recipe.randomConstantPatternChoices; !choices.empty()) {
            for (const std::vector<int>& cell : choices[Choose(choices)]) {
                TryAddPatternLocation(tiles, {At(cell, 0), At(cell, 1)});
            }
        }
    }

    void AddEventLocs() {
        if (!recipe.useEventTileLocs) {
            return;
        }
        // The event's tiles go in directly, without a look at the exclusions. Only when there is a
        // tileTypeFilter does everything gathered so far, fixed cells included, pass through
        // AddFiltered, which applies both filter and exclusions.
        if (event) {
            const Locations& locs = event->GetParams()->tileLocs;
            tiles.insert(tiles.end(), locs.begin(), locs.end());
        }
        if (recipe.tileTypeFilter) {
            AddFiltered(std::exchange(tiles, {}));
        }
    }

    void AddInputLocs() {
        if (!ability) {
            return;
        }
        // Without a colour option the chosen tiles themselves are used; with one they only supply
        // colours, and the whole board is searched. If red was chosen, the include option lists
        // red tiles, the exclude option lists the others, and both together list either kind. With
        // no input yet, include finds nothing and exclude finds every tile that passes the filter.
        if (!recipe.includeMatchingColorsFromInput && !recipe.excludeMatchingColorsFromInput) {
            AddFiltered(ability->tileInputLocs);
            return;
        }
        const std::vector<ColorType> chosenColors = ColorsAt(grid, ability->tileInputLocs);
        for (const TileLocation loc : grid.Locations()) {
            const bool isChosenColor = Contains(chosenColors, grid.At(loc).GetColor());
            if (Passes(recipe.tileTypeFilter.get(), loc) &&
                (isChosenColor ? recipe.includeMatchingColorsFromInput : recipe.excludeMatchingColorsFromInput)) {
                TryAddLocation(tiles, loc);
            }
        }
    }

    void AddAbilityTiles() {
        if (!ability) {
            return;
        }
        if (recipe.includeBomb) {
            AddOnce(ability->bombLoc);
        }
        if (recipe.includeTrap) {
            AddOnce(ability->trapLoc);
        }
        // Asks the board first whether any swap can match, which spares the search of every cell
        // when none can. Trying only down and right covers each pair of neighbours once; the cell
        // listed is the one the swap was tried from.
        if (recipe.includeMatchable && board->AnyPossibleMatchesForSwaps()) {
            for (const TileLocation loc : grid.Locations()) {
                if (grid.DoesSwapResultInAMatch(loc, loc.Down()) || grid.DoesSwapResultInAMatch(loc, loc.Right())) {
                    AddOnce(loc);
                }
            }
        }
    }

    // Takes out the first copy only and does nothing if there is none. A tile that two sources
    // listed is still there once after one removal.
    void Remove(TileLocation loc) {
        if (const auto entry = std::ranges::find(tiles, loc); entry != tiles.end()) {
            tiles.erase(entry);
        }
    }

    void Remove(const Locations& locs) {
        for (const TileLocation loc : locs) {
            Remove(loc);
        }
    }

    void RemoveSources(bool stored, bool input, bool bomb, bool trap) {
        if (stored) {
            Remove(StoredLocs());
        }
        if (ability && input) {
            Remove(ability->tileInputLocs);
        }
        if (ability && bomb) {
            Remove(ability->bombLoc);
        }
        if (ability && trap) {
            Remove(ability->trapLoc);
        }
    }

    void RemovePending() {
        if (pendingMods) {
            for (const ModificationPtr& mod : pendingMods->mods) {
                Remove(mod->loc);
            }
        }
    }

    // A tile's rank is the position of the first preference it passes, and null preferences are
    // skipped. With two preferences, a tile passing only the second gets 1 and a tile passing
    // neither gets 2, the list's size. getFirstForRandom plays no part in this choice.
    void ChooseRandomLocs() {
        const auto& counter = recipe.chooseNRandomOneForEvery;
        const int count = counter ? counter->GetCount(ability, owner, board, event)
                                  : NamedValue(recipe.chooseNRandomHowManyValueName);
        const auto& preferences = recipe.tileTypePreferenceList;
        PrioritizedTileLocationList ranked;
        for (const TileLocation loc : tiles) {
            const auto preferred = std::ranges::find_if(
                preferences, [&](const auto& filter) { return filter && Passes(filter.get(), loc); });
            ranked.AddTileLoc(loc, static_cast<int>(preferred - preferences.begin()));
        }
        ranked.GetRandomTiles(tiles, count, info.tileExclusions.empty() ? nullptr : &info.tileExclusions);
    }

    // From centre (3, 3), cell (5, 4) is 2 across and 1 down, so it lies in Box5x5 but not in
    // Box3x3. Column and Row run the full length of the board. The centre itself counts as inside;
    // ShapeAround drops it.
    bool IsInPattern(TileLocation center, TileLocation loc) const {
        const int across = std::abs(loc.Col() - center.Col());
        const int down = std::abs(loc.Row() - center.Row());
        switch (recipe.pattern) {
            case TileListPattern::Column: return across == 0;
            case TileListPattern::Row: return down == 0;
            case TileListPattern::Box3x3: return std::max(across, down) <= 1;
            case TileListPattern::Box5x5: return std::max(across, down) <= 2;
            default: return false;
        }
    }

    // `taken` holds the cells given to earlier centres, so overlapping patterns list a shared cell
    // once. Only this centre is barred, so a cell that is also another centre can be listed again.
    Locations ShapeAround(TileLocation center, const Locations& taken) const {
        Locations shape;
        const auto offer = [&](TileLocation loc) {
            if (loc != center && !Contains(taken, loc) && !Contains(shape, loc)) {
                TryAddPatternLocation(shape, loc);
            }
        };
        for (const TileLocation loc : grid.Locations()) {
            if (IsInPattern(center, loc)) {
                offer(loc);
            }
        }
        // Steps are offsets in columns and rows: {1, -1} from (2, 3) gives (3, 2). They add to the
        // named pattern, and the bounds check must come before `offer`, which may read the tile.
        for (const std::vector<int>& step : recipe.relativePatternLocs) {
            if (const TileLocation loc(center.Col() + At(step, 0), center.Row() + At(step, 1));
                grid.IsValidLocation(loc)) {
                offer(loc);
            }
        }
        if (!recipe.chooseNRandomFromPattern) {
            return shape;
        }
        Locations picks;
        // Draws without repeats, for each centre separately, and stops early when the shape runs
        // out. Cells that were not picked are not returned, so a later centre may still use them.
        for (int count = NamedValue(recipe.chooseNRandomFromPatternValueName); count > 0 && !shape.empty(); --count) {
            const auto pick = shape.begin() + Choose(shape);
            picks.push_back(*pick);
            shape.erase(pick);
        }
        return picks;
    }

    void AddPatternLocs() {
        if (recipe.pattern == TileListPattern::None && recipe.relativePatternLocs.empty()) {
            return;
        }
        // New cells are collected apart and appended after the loop. Adding them to `tiles` inside
        // it would invalidate the iteration and draw patterns around pattern cells.
        Locations taken;
        for (const TileLocation center : tiles) {
            const Locations shape = ShapeAround(center, taken);
            taken.insert(taken.end(), shape.begin(), shape.end());
        }
        tiles.insert(tiles.end(), taken.begin(), taken.end());
    }

    // GetTiles fills the first seven members by position, so their order must match its braces.
    // `grid` is initialised from `board` and has to stay below it.
    const AbilityEffectInputTileList& recipe;
    GameModeGameBoard* board;
    const GameBoardEventPtr& event;
    const GameBoardTileModificationGroup* pendingMods;
    Ability* ability;
    Character* owner;
    const TileRetrievalInfo& info;
    const GameBoardTileBoard& grid = board->GetBoard();
    Locations tiles = {};
};

}  // namespace

std::vector<TileLocation> AbilityEffectInputTileList::GetTiles(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                                               const GameBoardTileModificationGroup* pendingMods,
                                                               Ability* ability, Character* owner,
                                                               TileRetrievalInfo& info) const {
    // Written here because Retrieval sees `info` as const.
    info.numNonExcludedTiles = GetNumNonExcludedTiles(board, info.tileExclusions);
    return Retrieval{*this, board, event, pendingMods, ability, owner, info}.Run();
}

std::vector<TileLocation> AbilityEffectInputTileList::GetTiles(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                                               const GameBoardTileModificationGroup* pendingMods,
                                                               Ability* ability, Character* owner,
                                                               bool excludeAllFrozenTiles) const {
    TileRetrievalInfo info{.excludeAllFrozenTiles = excludeAllFrozenTiles};
    return GetTiles(board, event, pendingMods, ability, owner, info);
}

std::vector<ColorType> AbilityEffectInputTileList::GetTileColors(GameModeGameBoard* board,
                                                                 const GameBoardEventPtr& event,
                                                                 const GameBoardTileModificationGroup* pendingMods,
                                                                 Ability* ability, Character* owner,
                                                                 TileRetrievalInfo& info) const {
    // Runs a retrieval of its own, random choice included, so the colours need not be those of a
    // list fetched by an earlier GetTiles call.
    return ColorsAt(Deref(board).GetBoard(), GetTiles(board, event, pendingMods, ability, owner, info));
}

std::vector<ColorType> AbilityEffectInputTileList::GetTileColors(GameModeGameBoard* board,
                                                                 const GameBoardEventPtr& event,
                                                                 const GameBoardTileModificationGroup* pendingMods,
                                                                 Ability* ability, Character* owner,
                                                                 bool excludeAllFrozenTiles) const {
    return ColorsAt(Deref(board).GetBoard(),
                    GetTiles(board, event, pendingMods, ability, owner, excludeAllFrozenTiles));
}

bool AbilityEffectInputTileList::DoesRelySolelyOnUserInput(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                                           const GameBoardTileModificationGroup* pendingMods,
                                                           Ability* ability, Character* owner,
                                                           TileRetrievalInfo& info) const {
    // The retrieval comes first in the condition, so the count in `info` is written even when
    // useInput is false.
    return GetTiles(board, event, pendingMods, ability, owner, info).empty() && useInput;
}

bool AbilityEffectInputTileList::DoesRelySolelyOnUserInput(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                                           const GameBoardTileModificationGroup* pendingMods,
                                                           Ability* ability, Character* owner,
                                                           bool excludeAllFrozenTiles) const {
    return GetTiles(board, event, pendingMods, ability, owner, excludeAllFrozenTiles).empty() && useInput;
}

int AbilityEffectInputTileList::GetNumNonExcludedTiles(const GameModeGameBoard* board,
                                                       const OrderedSet<std::string>& exclusions) {
    const Locations& cells = Deref(board).GetBoard().Locations();
    if (exclusions.empty()) {
        return Count(cells);
    }
    // Counts cells instead of subtracting the set's size, so an excluded text that names no cell
    // of this board changes nothing.
    return static_cast<int>(
        std::ranges::count_if(cells, [&](TileLocation loc) { return !exclusions.Contains(loc.ToString()); }));
}

OrderedSet<std::string> AbilityEffectInputTileList::GetTileHashSet(const std::vector<TileLocation>& tiles) {
    OrderedSet<std::string> texts;
    for (const TileLocation loc : tiles) {
        texts.Add(loc.ToString());
    }
    return texts;
}

}  // namespace tsr
