/*
 * Resolves a name used in ability data to a whole number, a fraction or a text. The number readers
 * try the sources in a fixed order: reserved names, values stored on the board, the owner's stored
 * variables and last the level data, where the first source that claims the name ends the search.
 * The upgrade modifier for that name is then applied, whichever source the number came from. Board
 * and owner may be null, in which case the sources that need them are passed over.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "battle/abilities/ability.h"
#include "battle/abilities/ability_constraints.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/math/math_utils.h"
#include "engine/base/checked.h"
#include "engine/base/math.h"
#include "heroes/character_manager.h"
#include "save/game_state_data.h"

namespace tsr {

namespace {

using namespace AbilityConstraints;

// A number that the battle gives, as one team sees it.
using Counter = int (*)(const GameModeGameBoard* board, const Character& owner);

// What a reserved name stands for.
struct ReservedValue {
    // A fixed number that needs no battle. An entry with neither this nor a counter is a name
    // whose value is worked out elsewhere.
    std::optional<int> constant = {};
    // Called only with a board and an owner at hand; GetReservedIntValue checks both first.
    Counter count = nullptr;
};

int OwnTeam(const Character& owner) {
    return owner.GetTeamIndex();
}

int OtherTeam(const Character& owner) {
    return GameModeGameBoard::GetOpposingTeam(owner.GetTeamIndex());
}

// The side is a template argument because Counter is a plain function pointer and cannot carry a
// captured value. One body so serves both the owner's team and the opposing one.
template <auto side>
int CountCharacters(const GameModeGameBoard* board, const Character& owner) {
    return board->GetNumCharactersInTeam(side(owner));
}

// Asks the team for its present count, so the number can differ from the battle-long one that
// CountDownedEver takes from the board.
template <auto side>
int CountDownedNow(const GameModeGameBoard* board, const Character& owner) {
    return Deref(board->GetTeam(side(owner))).GetDownedCharacterCount();
}

template <auto side>
int CountDownedEver(const GameModeGameBoard* board, const Character& owner) {
    return board->GetNumberOfCharactersDownedThisBattle(side(owner));
}

// The owner is taken off only when its index lies within the team. In a team of three, an owner at
// index 1 has two allies, while an owner at index -1 or 5 is not among the three and gets all of
// them.
int CountAllies(const GameModeGameBoard* board, const Character& owner) {
    const int size = CountCharacters<OwnTeam>(board, owner);
    return owner.GetCharIndex() >= 0 && owner.GetCharIndex() < size ? size - 1 : size;
}

// Gives null for a name that is not reserved. The table is built once, on the first call, and is
// not changed afterwards, so the returned pointer stays valid for the rest of the run.
const ReservedValue* FindReserved(HString name) {
    static const auto reservedIntValueNames = [] {
        // The last two entries are empty and only mark their names as reserved. The tile count is
        // computed in GetConstReservedIntValue, and the fraction in GetReservedFloatValue, because
        // it does not fit a whole number.
        const std::pair<std::string_view, ReservedValue> entries[] = {
            {kReservedValueName_NumFriendlyChars, {.count = CountCharacters<OwnTeam>}},
            {kReservedValueName_NumEnemyChars, {.count = CountCharacters<OtherTeam>}},
            {kReservedValueName_NumAllies, {.count = CountAllies}},
            {kReservedValueName_NumCurrentDownedFriendly, {.count = CountDownedNow<OwnTeam>}},
            {kReservedValueName_NumCurrentDownedEnemy, {.count = CountDownedNow<OtherTeam>}},
            {kReservedValueName_NumTotalDownedEnemy, {.count = CountDownedEver<OtherTeam>}},
            {kReservedValueName_NumTotalDownedFriendly, {.count = CountDownedEver<OwnTeam>}},
            {kReservedValueName_NegOneHundred, {-100}},
            {kReservedValueName_NegTen, {-10}},
            {kReservedValueName_NegNine, {-9}},
            {kReservedValueName_NegEight, {-8}},
            {kReservedValueName_NegSeven, {-7}},
            {kReservedValueName_NegSix, {-6}},
            {kReservedValueName_NegFive, {-5}},
            {kReservedValueName_NegFour, {-4}},
            {kReservedValueName_NegThree, {-3}},
            {kReservedValueName_NegTwo, {-2}},
            {kReservedValueName_NegOne, {-1}},
            {kReservedValueName_Zero, {0}},
            {kReservedValueName_One, {1}},
            {kReservedValueName_Two, {2}},
            {kReservedValueName_Three, {3}},
            {kReservedValueName_Four, {4}},
            {kReservedValueName_Five, {5}},
            {kReservedValueName_Six, {6}},
            {kReservedValueName_Seven, {7}},
            {kReservedValueName_Eight, {8}},
            {kReservedValueName_Nine, {9}},
            {kReservedValueName_Ten, {10}},
            {kReservedValueName_OneHundred, {100}},
            {kReservedValueName_PointZeroOne, {}},
            {kReservedValueName_NumTilesOnBoard, {}},
        };
        SerializableDictionary<HString, ReservedValue> table;
        for (const auto& [text, value] : entries) {
            table.Add(HString(text), value);
        }
        return table;
    }();
    return reservedIntValueNames.Lookup(name);
}

// Most battles store nothing, and then no key is built.
template <class T>
const T* FindStored(const GameModeGameBoard* board, std::map<std::string, T, std::less<>> GameModeGameBoard::* values,
                    const Character* owner, HString name) {
    // The key is made by the owner, so without one there is nothing to look up. The result points
    // into the board's map and must not be kept beyond changes to it.
    if (!board || !owner || (board->*values).empty()) {
        return nullptr;
    }
    const auto found = (board->*values).find(owner->GenerateStoredValueKey(name.ToString()));
    return found == (board->*values).end() ? nullptr : &found->second;
}

const StoredVariables* VariablesOf(const Character* owner) {
    return owner ? owner->GetStoredVariables().get() : nullptr;
}

// One entry of the level data, at a level.
struct LevelValue {
    // Values defined per level come first; without them the number is worked out from the base
    // value by a template. The scale reaches only the defined values, as the template call does
    // not take it.
    bool ReadFraction(float& number) const {
        return value.HasDefinedValues() ? value.GetValueAsFloatAtLevel(xpLevel, number, scale) : ReadTemplate(number);
    }

    // A template yields a fraction, which is rounded here, so 12.6 becomes 13. An entry that is
    // not a whole number skips the template and reports false with 0.
    bool ReadWhole(int& number) const {
        if (value.HasDefinedValues()) {
            return value.GetValueAsIntAtLevel(xpLevel, number, scale);
        }
        float exact = 0;
        const bool found = value.IsIntValue() && ReadTemplate(exact);
        number = TruncateToInt(MathUtils::Round(exact));
        return found;
    }

    bool ReadTemplate(float& number) const {
        return CharacterManager::ApplyAbilityTemplateData(levels.namedValueTemplates, name, value.baseValue, xpLevel,
                                                          number);
    }

    // Both references belong to the caller, so a LevelValue is meant to live only within one read.
    const AbilityLevelData& levels;
    const AbilityValue& value;
    HString name;
    int xpLevel;
    float scale;
};

// Upgrade levels count from 1 and modifier levels from 0, so level 3 asks for index 2, and levels
// 0 and 1 both ask for index 0. An empty result means that no modifier applied and the caller
// keeps its number. The parameter is a copy, so writing the outcome into it leaves the caller's
// value alone.
std::optional<float> Upgrade(const AbilityLevelData& levels, HString name, int upgradeLevel, float value) {
    const auto& modifier = levels.namedValueModifiers[name];
    if (modifier && modifier->ModifyValueAtLevel(std::max(upgradeLevel - 1, 0), value, value)) {
        return value;
    }
    return {};
}

}  // namespace

// Says only that the name is taken, not that a number can be had for it: counters need a battle,
// and the entry for 0.01 has no whole value at all.
bool Ability::IsReservedIntValueName(HString name) {
    return FindReserved(name) != nullptr;
}

// Covers what can be known without a board or an owner. A counter's name is reserved but has no
// constant, so it gives false here, with value set to 0 just as for an unknown name.
bool AbilityBaseData::GetConstReservedIntValue(HString name, int& value) {
    static const HString kNumTiles(kReservedValueName_NumTilesOnBoard);
    // The game state is fetched for this one name only. A grid of 8 rows and 8 columns gives 64;
    // without a game state the name falls through to its empty table entry and false.
    const GameStateData* state = name == kNumTiles ? GameStateData::GetInstance() : nullptr;
    if (state) {
        value = state->gameBoardRows * state->gameBoardCols;
        return true;
    }
    const ReservedValue* reserved = FindReserved(name);
    value = reserved ? reserved->constant.value_or(0) : 0;
    return reserved && reserved->constant;
}

// Counters come first, as they depend on the battle. With the board or the owner missing, their
// names go on to the constant lookup, which reports false.
bool Ability::GetReservedIntValue(const GameModeGameBoard* board, const Character* owner, HString name, int& value) {
    const ReservedValue* reserved = FindReserved(name);
    if (reserved && reserved->count && board && owner) {
        value = reserved->count(board, *owner);
        return true;
    }
    return AbilityBaseData::GetConstReservedIntValue(name, value);
}

// Passing neither board nor owner leaves the counters out, so just the names that need no battle
// succeed.
bool Ability::GetConstReservedFloatValue(HString name, float& value) {
    return GetReservedFloatValue(nullptr, nullptr, name, value);
}

bool Ability::GetReservedFloatValue(const GameModeGameBoard* board, const Character* owner, HString name,
                                    float& value) {
    // Tested before the whole numbers, because the table knows this name without a value and the
    // lookup below would report false for it.
    static const HString kPointZeroOne(kReservedValueName_PointZeroOne);
    if (name == kPointZeroOne) {
        value = 0.01f;
        return true;
    }
    int whole = 0;
    const bool found = GetReservedIntValue(board, owner, name, whole);
    value = static_cast<float>(whole);
    return found;
}

// Reads a name as a whole number, at a level for the level data and with the upgrade applied last.
// A reserved name that has no number right now ends in false and is not looked for in the later
// sources, so data cannot redefine it.
bool AbilityBaseData::GetNamedValueAsInt(const GameModeGameBoard* board, const Character* owner, HString name,
                                         int xpLevel, int upgradeLevel, int& value, bool castIfPossible,
                                         float downLevelScale, bool castWithRounding) const {
    const AbilityLevelData& levels = Levels();
    const StoredVariables* variables = VariablesOf(owner);
    value = 0;
    bool found = false;
    if (Ability::IsReservedIntValueName(name)) {
        found = Ability::GetReservedIntValue(board, owner, name, value);
    } else if (const int* stored = FindStored(board, &GameModeGameBoard::storedIntValues, owner, name)) {
        value = *stored;
        found = true;
    } else if (variables && variables->GetInt(name, value)) {
        found = true;
    } else if (const auto& entry = levels.namedValues[name]) {
        const LevelValue level{levels, *entry, name, xpLevel, downLevelScale};
        if (!entry->IsFloatValue()) {
            // A fractional entry is refused unless the caller allows the cast. With the cast, 2.7
            // becomes 3 when rounding is asked for and 2 otherwise.
            found = level.ReadWhole(value);
        } else if (float exact = 0; castIfPossible && level.ReadFraction(exact)) {
            value = TruncateToInt(castWithRounding ? MathUtils::Round(exact) : exact);
            found = true;
        }
    }
    if (!found) {
        return false;
    }
    // The modifier works on fractions, so its outcome is rounded back regardless of
    // castWithRounding: 10 raised to 12.6 is reported as 13.
    if (const auto upgraded = Upgrade(levels, name, upgradeLevel, static_cast<float>(value))) {
        value = TruncateToInt(MathUtils::Round(*upgraded));
    }
    return true;
}

// Follows the same order as GetNamedValueAsInt but keeps fractions. A whole entry of 10 that the
// modifier raises to 12.6 stays 12.6 here, where the other reader gives 13.
bool AbilityBaseData::GetNamedValueAsFloat(const GameModeGameBoard* board, const Character* owner, HString name,
                                           int xpLevel, int upgradeLevel, float& value, float downLevelScale,
                                           bool useGetNamedValueAsIntFallback) const {
    const AbilityLevelData& levels = Levels();
    const StoredVariables* variables = VariablesOf(owner);
    value = 0;
    int whole = 0;
    bool found = false;
    if (Ability::IsReservedFloatValueName(name)) {
        found = Ability::GetReservedFloatValue(board, owner, name, value);
    } else if (const float* stored = FindStored(board, &GameModeGameBoard::storedFloatValues, owner, name)) {
        value = *stored;
        found = true;
    } else if (variables && variables->GetFloat(name, value)) {
        found = true;
    } else if (variables && variables->GetInt(name, whole)) {
        // With the fallback on, the name is left as not found on purpose of the branch at the end,
        // so GetNamedValueAsInt reads it and rounds after the upgrade. With the fallback off, the
        // number found here is used and its upgrade is not rounded.
        value = static_cast<float>(whole);
        found = !useGetNamedValueAsIntFallback;
    } else if (const auto& entry = levels.namedValues[name]) {
        const LevelValue level{levels, *entry, name, xpLevel, downLevelScale};
        if (entry->IsFloatValue()) {
            found = level.ReadFraction(value);
        } else {
            found = level.ReadWhole(whole);
            value = static_cast<float>(whole);
        }
    }
    // Either this reader applies the upgrade or the fallback does so inside GetNamedValueAsInt;
    // doing both would raise the number twice. The fallback is told not to cast, so a fractional
    // entry that failed above is not tried again.
    if (found) {
        value = Upgrade(levels, name, upgradeLevel, value).value_or(value);
    } else if (useGetNamedValueAsIntFallback) {
        found = GetNamedValueAsInt(board, owner, name, xpLevel, upgradeLevel, whole, false, downLevelScale);
        value = static_cast<float>(whole);
    }
    return found;
}

// Texts come from the board alone, without reserved names, level data or upgrades. The result
// tells a stored text that is empty apart from one that was not stored.
bool AbilityBaseData::GetNamedValueAsString(const GameModeGameBoard* board, const Character* owner, HString name,
                                            std::string& value) const {
    const std::string* stored = FindStored(board, &GameModeGameBoard::storedStringValues, owner, name);
    value = stored ? *stored : "";
    return stored != nullptr;
}

// Tests for the name without reading it, so true does not promise that GetNamedValueAsInt
// succeeds: a fractional entry in the level data passes here, yet reading it needs the cast.
bool Ability::HasNamedValueAsInt(const GameModeGameBoard* board, HString name) const {
    const Character* owner = GetOwner();
    const StoredVariables* variables = VariablesOf(owner);
    return baseData->GetNamedValuesTable().ContainsKey(name) || IsReservedIntValueName(name) ||
           FindStored(board, &GameModeGameBoard::storedIntValues, owner, name) ||
           (variables && variables->HasInt(name));
}

}  // namespace tsr
