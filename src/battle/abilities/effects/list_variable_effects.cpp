/*
 * Effects that put characters, colours, tiles and figures of the battle into stored variables.
 * Each one gathers its input through the EffectRun it is handed and writes the result either to
 * the run's own variables, to what the owner remembers about a character, or to the board. The
 * Combine overloads carry out overwriting, adding and removing for the three kinds of collection,
 * and MemoryOf finds or makes the owner's memory of one character. StoreVariableOnCharacter writes
 * to that memory and StoreVariableFromCharacter reads from it, so the two work as a pair. An input
 * that is missing or can't be read mostly leaves the variable with what it held before.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/effects/store_variable_shared.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/abilities/inputs/ability_effect_input_tile_list.h"
#include "battle/abilities/inputs/tile_type_filter.h"
#include "battle/abilities/stored_variable_type.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/grid/game_board_tile.h"
#include "battle/board/teams/color_info.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/collections/lists.h"
#include "core/math/math_utils.h"
#include "engine/base/checked.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"

namespace tsr {

// Clear needs no colours and leaves an empty set, while the other three work with the colours they
// are given. The tile action has no such member, but an Overwrite with no tiles comes to the same.
enum class StoreVariableColorSetAction { Clear, Overwrite, Add, Remove };
enum class StoreVariableTileListAction { Overwrite, AddTiles, RemoveTiles };
// The enumerators are listed a second time here, so one that is added above has to be entered here
// too for the macro to know of it.
TSR_ENUM(StoreVariableColorSetAction, Clear, Overwrite, Add, Remove);
TSR_ENUM(StoreVariableTileListAction, Overwrite, AddTiles, RemoveTiles);

namespace {

// Adds the items that the list lacks, or takes away one of each.
template <class T>
void Merge(std::vector<T>& list, const std::vector<T>& items, bool add) {
    // The two vectors must not be the same object, since growing or shrinking the list would
    // invalidate the iterators of this loop.
    for (const T& item : items) {
        // The search starts afresh for each item, so that it sees what earlier items changed.
        // Adding {2, 3, 3} to {1, 2} gives {1, 2, 3}: the 2 is there already, and the second 3
        // finds the first.
        const auto found = std::ranges::find(list, item);
        if (add && found == list.end()) {
            list.push_back(item);
        } else if (!add && found != list.end()) {
            // Only the first equal element goes, and the rest keep their order. Taking {4} from
            // {4, 4, 5} leaves {4, 5}. The iterator is dead after this, which is one more reason
            // to search again for the next item.
            list.erase(found);
        }
    }
}

// Character sets leave the merging to StoredVariables, whereas the two overloads below read the
// old value, merge it here and write the whole back.
void Combine(StoredVariables& variables, HString name, StoredVariableCharSetOp operation,
             const std::vector<int>& characters) {
    switch (operation) {
        case StoredVariableCharSetOp::Overwrite: variables.OverwriteCharacterSet(name, characters); break;
        case StoredVariableCharSetOp::AddTo: variables.AddToCharacterSet(name, characters); break;
        case StoredVariableCharSetOp::RemoveFrom: variables.RemoveFromCharacterSet(name, characters); break;
    }
}

// The new set is worked out in full and then written in one step, whatever the action. Removing B
// from a stored {A, B} reads both, drops B and writes {A}.
void Combine(StoredVariables& variables, HString name, StoreVariableColorSetAction action,
             const std::vector<ColorType>& colors) {
    std::vector<ColorType> set;
    // An overwrite takes the colours as they come, without the check for duplicates that Merge
    // makes when it adds.
    if (action == StoreVariableColorSetAction::Overwrite) {
        set = colors;
    } else if (action != StoreVariableColorSetAction::Clear) {
        // The result of this call isn't checked, so the merge goes ahead even for a name that
        // holds no set yet. An Add can therefore be the first write to a variable.
        variables.GetColorSet(name, set);
        Merge(set, colors, action == StoreVariableColorSetAction::Add);
    }
    // Clear gets here with the set still empty, and this write is what empties the variable.
    variables.OverwriteColorSet(name, set);
}

void Combine(StoredVariables& variables, HString name, StoreVariableTileListAction action,
             const std::vector<TileLocation>& tiles) {
    std::vector<TileLocation> list;
    if (action == StoreVariableTileListAction::Overwrite) {
        list = tiles;
    } else {
        // Both remaining actions start from the stored list. Tiles that are added go to its end,
        // so the order of those already there is kept.
        variables.GetTileList(name, list);
        Merge(list, tiles, action == StoreVariableTileListAction::AddTiles);
    }
    variables.OverwriteTileList(name, list);
}

// What the owner remembers about that character.
StoredVariables& MemoryOf(const EffectRun& run, const Character& character) {
    // The entry is a reference into the owner's collection, keyed by the unique ID of the
    // character. It has to stay a reference: with a copy of the pointer, the object made below
    // would be lost when the function returns.
    std::shared_ptr<StoredVariables>& entry = run.owner.GetStoredCharacterVariables()[character.GetUniqueID()];
    // A character without a memory gets an empty one here, so that callers never have to deal with
    // a missing one. This happens for callers that only want to read as well.
    if (!entry) {
        entry = std::make_shared<StoredVariables>();
    }
    // The collection keeps the ownership, so the reference is good only for as long as the entry
    // stays in it and isn't replaced.
    return *entry;
}

}  // namespace

// Stores characters, or adds them to a stored set, or takes them from it.
struct StoreVariableCharacterSet final : EffectKind<StoreVariableCharacterSet, StoreVariableShared> {
    static constexpr std::string_view kInfo = "Store Variable Character Set";

    void Store(const EffectRun& run) const override {
        // A missing input leaves the set alone, but an input that finds no characters still goes
        // through, and an Overwrite then stores an empty set.
        if (inputCharacters) {
            // The set holds absolute indices and not pointers. StoreVariableFromEvent stores its
            // characters in the same form, so sets from both can be mixed under one name.
            Combine(run.Variables(), storedVariableName, operation, run.AbsoluteIndices(inputCharacters));
        }
    }

    std::shared_ptr<AbilityEffectInputCharacter> inputCharacters;
    StoredVariableCharSetOp operation = StoredVariableCharSetOp::Overwrite;
};

TSR_TYPE(StoreVariableCharacterSet, StoreVariableShared) {
    TSR_FIELD(inputCharacters).Key("Characters");
    TSR_FIELD(operation).Key("Operation");
}

// The same for the colours of a rule, or for those of some tiles.
struct StoreVariableColorSet final : EffectKind<StoreVariableColorSet, StoreVariableShared> {
    static constexpr std::string_view kInfo = "Store Variable Color Set";

    void Store(const EffectRun& run) const override {
        const bool clears = storeVariableAction == StoreVariableColorSetAction::Clear;
        // There has to be exactly one source of colours. Two of them store nothing, even for
        // Clear, and none is accepted only for Clear. The last condition protects a set that
        // exists already.
        if ((colorInfo && tileList) || (!colorInfo && !tileList && !clears) ||
            (onlySetIfUnset && run.Variables().HasColorSet(storedVariableName))) {
            return;
        }
        std::vector<ColorType> colors;
        // Clear doesn't evaluate its source even if it has one, and hands Combine an empty list.
        if (!clears) {
            // After the check above, one source and only one is present here, so a null tileList
            // means that colorInfo can be used.
            colors = tileList
                         ? tileList->GetTileColors(run.board, run.event, &run.group, &run.ability, &run.owner, true)
                         : run.Colors(colorInfo, run.OwnTeam());
        }
        Combine(run.Variables(), storedVariableName, storeVariableAction, colors);
    }

    std::shared_ptr<ColorInfo> colorInfo;
    std::shared_ptr<AbilityEffectInputTileList> tileList;
    StoreVariableColorSetAction storeVariableAction = StoreVariableColorSetAction::Overwrite;
    // With this on, an existing set is left as it is whatever the action, so Add, Remove and Clear
    // too act only on a name that has no set.
    bool onlySetIfUnset = false;
};

TSR_TYPE(StoreVariableColorSet, StoreVariableShared) {
    TSR_FIELD(colorInfo).Key("ColorInfo");
    TSR_FIELD(tileList).Key("TileList");
    TSR_FIELD(storeVariableAction).Key("StoreVariableAction");
    // This key starts with a small letter, unlike the OnlySetIfUnset of the other effects, and the
    // data has to spell it in the same way.
    TSR_FIELD(onlySetIfUnset).Key("onlySetIfUnset");
}

// The same for tiles.
struct StoreVariableTileList final : EffectKind<StoreVariableTileList, StoreVariableShared> {
    static constexpr std::string_view kInfo = "Store Variable Tile List";

    void Store(const EffectRun& run) const override {
        // As with characters, no input means no change, while an input that yields no tiles
        // empties the list on Overwrite.
        if (tileInput) {
            Combine(run.Variables(), storedVariableName, storeVariableAction, run.Tiles(tileInput, false));
        }
    }

    std::shared_ptr<AbilityEffectInputTileList> tileInput;
    StoreVariableTileListAction storeVariableAction = StoreVariableTileListAction::Overwrite;
};

TSR_TYPE(StoreVariableTileList, StoreVariableShared) {
    TSR_FIELD(tileInput).Key("TileInput");
    TSR_FIELD(storeVariableAction).Key("StoreVariableAction");
}

// Stores a value of the first of the characters.
struct StoreVariableCharacterStat final : EffectKind<StoreVariableCharacterStat, StoreVariableShared> {
    static constexpr std::string_view kInfo = "Store Variable Character Stat";

    // Mirrors two of the conditions of Store: a charge value is never stored, and without a
    // character there is nothing to read. A change to either there has to be made here as well.
    bool WouldAct(const EffectRun& run, ActivationResults&) const override {
        return !IsCharge() && !run.Characters(inputCharacters).empty();
    }

    void Store(const EffectRun& run) const override {
        // This goes by the order in which UIValueType is declared: whatever stands before Name is
        // refused, and so is the range of charges. Moving an enumerator can change which values
        // may be stored.
        if (statType < UIValueType::Name || IsCharge()) {
            return;
        }
        // The check for an empty result has to come before front(), which is undefined on an empty
        // vector. Characters after the first are ignored.
        if (const std::vector<Character*> characters = run.Characters(inputCharacters); !characters.empty()) {
            run.Output(storedVariableName, characters.front()->GetUIValue(statType));
        }
    }

    // Expects the charge values of the three abilities to lie in one unbroken stretch of the enum.
    // An enumerator put between the two ends would count as a charge too.
    bool IsCharge() const {
        return statType >= UIValueType::Ability1ChargeCurrent && statType <= UIValueType::Ability3ChargeCurrent;
    }

    std::shared_ptr<AbilityEffectInputCharacter> inputCharacters;
    UIValueType statType = UIValueType::Name;
};

TSR_TYPE(StoreVariableCharacterStat, StoreVariableShared) {
    TSR_FIELD(inputCharacters).Key("Character");
    TSR_FIELD(statType).Key("StatType");
}

// Stores the sum or the average of a character's damage for a tile of some colours.
struct StoreVariableMatchDamage final : EffectKind<StoreVariableMatchDamage, StoreVariableShared> {
    static constexpr std::string_view kInfo = "Store Variable Match Damage";

    void Store(const EffectRun& run) const override {
        // Exactly one of the two flags has to be on. With both or neither, the kind of the
        // variable would be undecided, and nothing is stored.
        if (!colorInfo || intValue == floatValue) {
            return;
        }
        const std::vector<ColorType> colors = run.Colors(colorInfo, run.OwnTeam());
        // A team-up stands on no side of the board, so that `Self` names nobody there; it strikes with its own hero's
        // strengths, and reads them.
        const bool teamUpSelf = characterInput && characterInput->self && run.owner.IsTeamUpCharacter();
        const Character* character = teamUpSelf ? &run.owner : run.OnlyCharacter(characterInput);
        // This covers an input that gives no single character to read. The variable then keeps its
        // value.
        if (!character) {
            return;
        }
        float sum = 0;
        for (const ColorType color : colors) {
            if (ListExtension::Contains(ColorTypeC::kAPColors, color)) {
                // Each colour is rounded before it is added, so the sum is made of whole numbers:
                // 10.4 and 10.4 give 20 and not 20.8.
                sum += MathUtils::Round(baseValue ? character->GetBaseColorDamage(color)
                                                  : character->GetModifiedColorDamage(color));
            }
        }
        // The check for an empty list prevents a division by zero. Without colours the sum stays
        // 0, and that 0 is stored.
        if (averageValue && !colors.empty()) {
            sum /= static_cast<float>(colors.size());
            // Rounding here makes a difference to an integer variable, which truncates below. A
            // sum of 62 over three colours is about 20.67, which is stored as 21 with roundAverage
            // and as 20 without it.
            sum = roundAverage ? MathUtils::Round(sum) : sum;
        }
        if (intValue) {
            run.Output(storedVariableName, TruncateToInt(sum));
        } else {
            run.Variables().OverwriteFloat(storedVariableName, sum);
        }
    }

    // Works as a pair with floatValue: one of them has to be on and the other off.
    bool intValue = false;
    bool floatValue = false;
    std::shared_ptr<AbilityEffectInputCharacter> characterInput;
    std::shared_ptr<ColorInfo> colorInfo;
    bool baseValue = false;
    bool averageValue = false;
    // Has an effect only together with averageValue. The damage of the single colours is rounded
    // in either case.
    bool roundAverage = false;
    bool onlySetIfUnset = false;
};

TSR_TYPE(StoreVariableMatchDamage, StoreVariableShared) {
    TSR_FIELD(intValue).Key("IntValue");
    TSR_FIELD(floatValue).Key("FloatValue");
    TSR_FIELD(characterInput).Key("Character");
    TSR_FIELD(colorInfo).Key("ColorInput");
    TSR_FIELD(baseValue).Key("BaseValue");
    TSR_FIELD(averageValue).Key("AverageValue");
    TSR_FIELD(roundAverage).Key("RoundAverage");
    TSR_FIELD(onlySetIfUnset).Key("OnlySetIfUnset");
}

// Stores a fact of the event that set the ability off.
struct StoreVariableFromEvent final : EffectKind<StoreVariableFromEvent, StoreVariableShared> {
    static constexpr std::string_view kInfo = "Store Variable From Event";

    void Store(const EffectRun& run) const override {
        using enum GameBoardEventParamType;
        const GameBoardEventParamType fact = gameBoardEventParamType;
        // These four facts go through a list of tiles, and they are the only ones to which a tile
        // filter can apply.
        const bool countsTiles = fact == NumTiles || fact == NumTilesPostConvert || fact == NumTilesStrength ||
                                 fact == NumTilesStrengthPostConvert;
        // A filter that can't be applied stops the effect instead of being ignored. That goes for
        // a filter on, say, HealAmount, and for one that isn't valid.
        if (tileTypeFilter && !(countsTiles && tileTypeFilter->IsValid())) {
            return;
        }
        const auto number = [&](int value) { run.Output(storedVariableName, value); };
        const auto character = [&](int absoluteIndex) {
            // An index of -1 stands for no character, and the variable then keeps the set it has.
            if (absoluteIndex != -1) {
                run.Variables().OverwriteCharacterSet(storedVariableName, std::vector{absoluteIndex});
            }
        };
        // Both the event and its parameters are used without a check, so the effect needs a run
        // that an event has set off, even when the fact is None.
        const GameBoardEventParameters& facts = *run.event->GetParams();
        switch (fact) {
            case CharAbsoluteIndex: character(facts.charAbsoluteIndex); break;
            case AttackingCharAbsoluteIndex:
                // The event gives the attacker as a team and a place in it, so the board has to
                // turn the pair into the absolute index that character sets hold.
                character(run.board->GetAbsoluteIndex(facts.attackingTeam, facts.attackingChar));
                break;
            case MatchTargetCharAbsoluteIndex: character(facts.matchTargetCharAbsoluteIndex); break;
            case DamageAmount: number(facts.damageAmount); break;
            case DamageAmountNoMaxClamp: number(facts.damageAmountNoMaxClamp); break;
            case PendingDamageAmount: number(facts.pendingDamageAmount); break;
            case PreOwnerEffectsPendingDamageAmount: number(facts.preOwnerEffectsPendingDamageAmount); break;
            case HealAmount: number(facts.healAmount); break;
            // The four tile facts differ in two choices: which of the two lists of copies is gone
            // through, and whether a tile counts as 1 or as its subtype value.
            case NumTiles: number(Tally(run, facts.tileCopies, false)); break;
            case NumTilesPostConvert: number(Tally(run, facts.tileCopiesPostConvert, false)); break;
            case NumTilesStrength: number(Tally(run, facts.tileCopies, true)); break;
            case NumTilesStrengthPostConvert: number(Tally(run, facts.tileCopiesPostConvert, true)); break;
            case MatchColor:
            case AbilityColor:
                // Both colour facts read the same field of the event. None isn't stored as a
                // colour, so an event without one leaves the variable alone.
                if (facts.color != ColorType::None) {
                    run.Variables().OverwriteColorSet(storedVariableName, std::vector{facts.color});
                }
                break;
            case None: break;
        }
    }

    // Three matching, valid tiles with subtype values of 2, 0 and 4 give 3 as a count and 6 as a
    // strength. An empty list gives 0, which the caller stores like any other number.
    int Tally(const EffectRun& run, const GameBoardTileList& tiles, bool strength) const {
        int sum = 0;
        for (const GameBoardTilePtr& copy : tiles) {
            const GameBoardTile& tile = Deref(copy);
            // Validity is asked for only when subtype values are added up. A plain count takes in
            // tiles that aren't valid, as long as the filter, if there is one, matches them.
            if ((!strength || tile.IsValid()) &&
                (!tileTypeFilter || tileTypeFilter->Matches(&run.owner, tile, run.board, &run.ability))) {
                sum += strength ? tile.GetSubtypeValue() : 1;
            }
        }
        return sum;
    }

    GameBoardEventParamType gameBoardEventParamType = GameBoardEventParamType::None;
    std::shared_ptr<AbilityUtilityTileTypeFilter> tileTypeFilter;
};

TSR_TYPE(StoreVariableFromEvent, StoreVariableShared) {
    TSR_FIELD(gameBoardEventParamType).Key("GameBoardEventParamType");
    TSR_FIELD(tileTypeFilter).Key("TileTypeFilter");
}

// Fetches what the owner remembers about one character, or a default.
struct StoreVariableFromCharacter final : EffectKind<StoreVariableFromCharacter, StoreVariableShared> {
    static constexpr std::string_view kInfo = "Store Variable From Character";

    void Store(const EffectRun& run) const override {
        // An empty name would have nothing to look up, so it is treated like a character that
        // can't be found, and the input isn't evaluated at all.
        const Character* character = namedValueName.IsEmpty() ? nullptr : run.OnlyCharacter(characterInput);
        if (!character) {
            return;
        }
        // Looking up the memory creates an empty one for a character that the owner has none for,
        // so even a fetch that ends without a value can add an entry.
        const StoredVariables& memory = MemoryOf(run, *character);
        StoredVariables& own = run.Variables();
        // The question is put for the type as well as the name, so the type set here has to be the
        // one under which the value was remembered.
        const bool known = memory.Has(storedVariableType, namedValueName);
        // A value that isn't remembered is replaced only if defaultIfUnset allows it. Otherwise
        // the variable keeps what it holds, and no 0 or empty set is written.
        if ((onlySetIfUnset && own.Has(storedVariableType, storedVariableName)) || (!known && !defaultIfUnset)) {
            return;
        }
        int whole = 0;
        float fraction = 0;
        std::vector<int> characters;
        std::vector<ColorType> colors;
        std::vector<TileLocation> tiles;
        switch (storedVariableType) {
            case StoredVariableType::Int:
                // The condition fills the number before the first branch reads it. Both branches
                // become an optional, so a remembered 0 still counts as a value, while a default
                // that can't be read stores nothing.
                if (const auto value = memory.GetInt(namedValueName, whole) ? whole : run.Int(defaultInt)) {
                    own.OverwriteInt(storedVariableName, *value);
                }
                break;
            case StoredVariableType::Float:
                if (const auto value = memory.GetFloat(namedValueName, fraction) ? fraction : run.Float(defaultFloat)) {
                    own.OverwriteFloat(storedVariableName, *value);
                }
                break;
            case StoredVariableType::CharacterSet:
                own.OverwriteCharacterSet(storedVariableName, memory.GetCharacterSet(namedValueName, characters)
                                                                  ? characters
                                                                  : defaultCharSet);
                break;
            case StoredVariableType::ColorSet:
                own.OverwriteColorSet(storedVariableName,
                                      memory.GetColorSet(namedValueName, colors) ? colors : defaultColorSet);
                break;
            case StoredVariableType::TileList:
                if (!memory.GetTileList(namedValueName, tiles)) {
                    // The default is kept as a list of Vec2i, so each element has to be turned
                    // into a TileLocation before it can be stored.
                    tiles = std::vector<TileLocation>(defaultTileList.begin(), defaultTileList.end());
                }
                own.OverwriteTileList(storedVariableName, tiles);
                break;
            case StoredVariableType::None: break;
        }
    }

    StoredVariableType storedVariableType = StoredVariableType::None;
    HString namedValueName;
    std::shared_ptr<AbilityEffectInputCharacter> characterInput;
    bool defaultIfUnset = false;
    // This is the name of a value that is looked up when the default is needed, as is the one for
    // fractions. The defaults for sets and tiles are written out in full.
    HString defaultInt;
    HString defaultFloat;
    std::vector<int> defaultCharSet;
    std::vector<ColorType> defaultColorSet;
    std::vector<Vec2i> defaultTileList;
    bool onlySetIfUnset = false;
};

TSR_TYPE(StoreVariableFromCharacter, StoreVariableShared) {
    TSR_FIELD(storedVariableType).Key("StoredVariableType");
    TSR_FIELD(namedValueName).Key("NamedValueName");
    TSR_FIELD(characterInput).Key("CharacterInput");
    TSR_FIELD(defaultIfUnset).Key("DefaultIfUnset");
    TSR_FIELD(defaultInt).Key("DefaultIntValueName");
    TSR_FIELD(defaultFloat).Key("DefaultFloatValueName");
    TSR_FIELD(defaultCharSet).Key("DefaultCharSet");
    TSR_FIELD(defaultColorSet).Key("DefaultColorSet");
    TSR_FIELD(defaultTileList).Key("DefaultTileList");
    TSR_FIELD(onlySetIfUnset).Key("OnlySetIfUnset");
}

// Has the owner remember a value, or one of its sets, about each of the characters.
struct StoreVariableOnCharacter final : EffectKind<StoreVariableOnCharacter, StoreVariableShared> {
    static constexpr std::string_view kInfo = "Store Variable On Character";

    void Store(const EffectRun& run) const override {
        for (const Character* character : run.Characters(characterInput)) {
            // The memory belongs to the owner, and the character only serves as its key. The
            // character itself isn't changed.
            StoredVariables& memory = MemoryOf(run, *character);
            if (onlySetIfUnset && memory.Has(storedVariableType, storedVariableName)) {
                return;
            }
            Remember(run, memory);
        }
    }

    // The source is namedValueName among the run's own variables, and the target is
    // storedVariableName in the memory. StoreVariableFromCharacter uses the two names the other
    // way round. A source that can't be read leaves the memory as it was.
    void Remember(const EffectRun& run, StoredVariables& memory) const {
        const StoredVariables& own = run.Variables();
        switch (storedVariableType) {
            case StoredVariableType::Int:
                // Numbers are resolved through the run, whereas the sets and lists below are read
                // directly from the run's variables.
                if (const auto value = run.Int(namedValueName)) {
                    memory.OverwriteInt(storedVariableName, *value);
                }
                break;
            case StoredVariableType::Float:
                if (const auto value = run.Float(namedValueName)) {
                    memory.OverwriteFloat(storedVariableName, *value);
                }
                break;
            case StoredVariableType::CharacterSet:
                if (std::vector<int> characters; own.GetCharacterSet(namedValueName, characters)) {
                    Combine(memory, storedVariableName, charSetOperation, characters);
                }
                break;
            case StoredVariableType::ColorSet:
                if (std::vector<ColorType> colors; own.GetColorSet(namedValueName, colors)) {
                    Combine(memory, storedVariableName, colorSetOperation, colors);
                }
                break;
            case StoredVariableType::TileList:
                if (std::vector<TileLocation> tiles; own.GetTileList(namedValueName, tiles)) {
                    Combine(memory, storedVariableName, tileListOperation, tiles);
                }
                break;
            case StoredVariableType::None: break;
        }
    }

    StoredVariableType storedVariableType = StoredVariableType::None;
    HString namedValueName;
    std::shared_ptr<AbilityEffectInputCharacter> characterInput;
    bool onlySetIfUnset = false;
    // Of the three operations, only the one that belongs to storedVariableType is read. Numbers
    // use none of them and are overwritten.
    StoredVariableCharSetOp charSetOperation = StoredVariableCharSetOp::Overwrite;
    StoreVariableColorSetAction colorSetOperation = StoreVariableColorSetAction::Overwrite;
    StoreVariableTileListAction tileListOperation = StoreVariableTileListAction::Overwrite;
};

TSR_TYPE(StoreVariableOnCharacter, StoreVariableShared) {
    TSR_FIELD(storedVariableType).Key("StoredVariableType");
    TSR_FIELD(namedValueName).Key("NamedValueName");
    TSR_FIELD(characterInput).Key("CharacterInput");
    TSR_FIELD(onlySetIfUnset).Key("OnlySetIfUnset");
    TSR_FIELD(charSetOperation).Key("CharSetOperation");
    TSR_FIELD(colorSetOperation).Key("ColorSetOperation");
    TSR_FIELD(tileListOperation).Key("TileListOperation");
}

// Stores a value that the screen shows of characters or of their teams: in the battle, under each one's team, or in the
// owner.
struct StoreValue final : EffectKind<StoreValue> {
    static constexpr std::string_view kInfo = "Store Value";

    bool RequiresBoardResolve() const override { return false; }

    // Three things are needed: a character, a value to show, and a form to store it in. Either a
    // UI value or a team value will do as the second.
    bool WouldAct(const EffectRun& run, ActivationResults&) const override {
        return !run.Characters(charInput).empty() && (uiValueType || uiTeamValueType != UITeamValueType::None) &&
               (storeAsInt || storeAsFloat || storeAsString);
    }

    void Run(const EffectRun& run) const override {
        for (const Character* character : run.Characters(charInput)) {
            // Several characters can be written in one run, so what goes to the board uses a key
            // that each character generates from the name. What goes to the owner uses the plain
            // name.
            const std::string key = character->GenerateStoredValueKey(namedValueDestination.ToString());
            const std::optional<int> number = NumberOf(run, *character);
            // The order of the branches settles which form wins when several flags are on: integer
            // first, then fraction, then text. Only one of them is written for a character.
            if (storeAsInt && storeOnCharacter && number) {
                run.Output(namedValueDestination, *number);
            } else if (storeAsInt) {
                run.board->StoreIntValue(key, number.value_or(0));
            } else if (storeAsFloat && storeOnCharacter && number.value_or(0) != 0) {
                // The condition above holds only if there is a number and it isn't 0, so it can be
                // read here without another check.
                run.Variables().OverwriteFloat(namedValueDestination, static_cast<float>(*number));
            } else if (storeAsFloat) {
                run.board->StoreFloatValue(key, static_cast<float>(number.value_or(0)));
            } else if (storeAsString) {
                run.board->StoreStringValue(key, TextOf(run, *character));
            }
        }
    }

    // The number that the shown value writes, taken where it comes from: a figure of a thousand or more is shown
    // grouped, and would read back as no number.
    std::optional<int> NumberOf(const EffectRun& run, const Character& character) const {
        // A UI value goes before a team value. TextOf has to choose in the same order, or the
        // number and the text of one effect would come from different sources.
        if (uiValueType) {
            return character.GetUIValueNumber(run.board, *uiValueType, run.ability.GetMission(),
                                              character.GetTeamIndex());
        }
        if (uiTeamValueType == UITeamValueType::None) {
            return std::nullopt;
        }
        return Deref(character.GetTeam()).GetUIValue(uiTeamValueType);
    }

    std::string TextOf(const EffectRun& run, const Character& character) const {
        if (uiValueType) {
            return character.GetUIValue(run.board, *uiValueType, run.ability.GetMission(), character.GetTeamIndex());
        }
        // A team value becomes plain digits, so 1200 gives "1200". With neither source set, the
        // text is empty.
        return uiTeamValueType == UITeamValueType::None
                   ? ""
                   : std::to_string(Deref(character.GetTeam()).GetUIValue(uiTeamValueType));
    }

    std::shared_ptr<AbilityEffectInputCharacter> charInput;
    // Being optional, this can tell "no value chosen" from every enumerator. The team value has
    // its own None for that.
    std::optional<UIValueType> uiValueType;
    UITeamValueType uiTeamValueType = UITeamValueType::None;
    bool storeAsInt = false;
    bool storeAsFloat = false;
    bool storeAsString = false;
    bool storeOnCharacter = false;
    HString namedValueDestination;
};

TSR_TYPE(StoreValue, AbilityEffect) {
    TSR_FIELD(charInput).Key("Char");
    TSR_FIELD(uiValueType).Key("UIValueType");
    TSR_FIELD(uiTeamValueType).Key("UITeamValueType");
    TSR_FIELD(storeAsInt).Key("StoreAsInt");
    TSR_FIELD(storeAsFloat).Key("StoreAsFloat");
    TSR_FIELD(storeAsString).Key("StoreAsString");
    // Another key with a small first letter among capitalised ones, which the data has to match.
    TSR_FIELD(storeOnCharacter).Key("storeOnCharacter");
    TSR_FIELD(namedValueDestination).Key("NamedValueDestination");
}

}  // namespace tsr
