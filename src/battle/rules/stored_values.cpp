/*
 * Gives abilities and rules named values that last between calls. Values stored here lie in one
 * map for each type, so the same name can hold an int, a float and a string at once. The global
 * getters ask storedVariables instead, and the last method renumbers the characters that each
 * fighter's own variables refer to.
 */
#include "battle/abilities/stored_variables.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"

namespace tsr {
namespace {

// Looks the key up with find, so asking for a missing name doesn't add it. On a miss the caller's
// value is overwritten with 0 or an empty string, so a default set beforehand is lost.
template <class Value>
bool Read(const std::map<std::string, Value, std::less<>>& table, std::string_view key, Value& value) {
    const auto found = table.find(key);
    value = found != table.end() ? found->second : Value();
    return found != table.end();
}

}  // namespace

// A second store under the same name replaces the first.
void GameModeGameBoard::StoreIntValue(std::string_view valueName, int value) {
    storedIntValues[std::string(valueName)] = value;
}

void GameModeGameBoard::StoreFloatValue(std::string_view valueName, float value) {
    storedFloatValues[std::string(valueName)] = value;
}

void GameModeGameBoard::StoreStringValue(std::string_view valueName, std::string value) {
    storedStringValues[std::string(valueName)] = std::move(value);
}

bool GameModeGameBoard::GetStoredIntValue(std::string_view valueName, int& value) const {
    return Read(storedIntValues, valueName, value);
}

bool GameModeGameBoard::GetStoredFloatValue(std::string_view valueName, float& value) const {
    return Read(storedFloatValues, valueName, value);
}

bool GameModeGameBoard::GetStoredStringValue(std::string_view valueName, std::string& value) const {
    return Read(storedStringValues, valueName, value);
}

bool GameModeGameBoard::GetGlobalValueAsInt(HString valueName, int& value) const {
    value = 0;
    return storedVariables->HasInt(valueName) && storedVariables->GetInt(valueName, value);
}

bool GameModeGameBoard::GetGlobalValueAsFloat(HString valueName, float& value) const {
    if (storedVariables->HasFloat(valueName) && storedVariables->GetFloat(valueName, value)) {
        return true;
    }
    // A name without a float is tried as an int: a stored 3 comes back as 3.0. If that fails too,
    // value is 0 and the result is false.
    int whole = 0;
    const bool found = GetGlobalValueAsInt(valueName, whole);
    value = static_cast<float>(whole);
    return found;
}

void GameModeGameBoard::UpdateStoredVariableCharacterReferences(int oldAbsoluteIndex, int newAbsoluteIndex) {
    // Goes through absoluteChars rather than the line-ups, so fighters who have been removed from
    // their team are updated as well.
    for (Character* character : absoluteChars) {
        if (const auto& variables = character->GetStoredVariables()) {
            variables->UpdateCharacterSetCharIndex(oldAbsoluteIndex, newAbsoluteIndex);
        }
    }
}

}  // namespace tsr
