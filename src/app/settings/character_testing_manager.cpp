/*
 * Turns configured test battles into the character records that a battle works with, and finds
 * those battles by name. The battles live in the global settings, reached through holder(), so
 * what one caller changes the others see. A lookup goes from a name to a battle, and the battle
 * then builds one record for each enemy. Looking up a character's id can add a battle to the
 * shared list.
 */
#include "app/settings/character_testing_manager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/global_cache_manager.h"
#include "content/records/server_character_data.h"
#include "core/collections/lists.h"
#include "engine/base/checked.h"
#include "engine/base/ordered_set.h"
#include "engine/reflect/describe.h"
#include "engine/scene/component.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {

namespace {

// The empty id is turned down first, so the character manager is not asked about it.
bool IsCharacter(const std::string& id) {
    return !id.empty() && Deref(CharacterManager::GetInstance()).IsCharacterIdentifierValid(id);
}

}  // namespace

TSR_TYPE(CharacterTestingManager::TestBattleEnemy) {
    TSR_FIELD(characterId).Key("ID");
    TSR_FIELD(abilityLevels).Key("AbilityLevels");
    TSR_FIELD(displayLevel).Key("DisplayLevel");
}

TSR_TYPE(CharacterTestingManager::TestBattleConfigData) {
    TSR_FIELD(testName).Key("Name");
    TSR_FIELD(enemies).Key("Enemies");
}

TSR_TYPE(CharacterTestingManager, Component) {}

TSR_TYPE(CharacterTestingData) {
    TSR_FIELD(testBattles).Key("TestBattles");
}

// Level data is worked out in order: ability levels, their sums, the effective level, then the XP
// level that follows from it.
ServerCharacterData CharacterTestingManager::TestBattleEnemy::ConstructServerDataCharacter() const {
    ServerCharacterData result;
    if (!IsCharacter(characterId)) {
        return result;
    }
    result.charID = characterId;
    const CharacterBaseData& character = Deref(CharacterManager::GetInstance()->GetData(characterId));

    // Two sums are kept because the written levels are on the scaled display scale and the
    // converted ones are not; the level limit below needs both.
    int levelSum = 0;
    int shownSum = 0;
    for (const int shown : abilityLevels) {
        result.abilityLevels.push_back(
            CharacterProgressData::TryConvertScaledAbilityLevelToNonScaledAbilityLevel(shown));
        levelSum += result.abilityLevels.back();
        shownSum += shown;
    }
    // With no levels given, both sums equal the slot count: 3 slots give levels 1, 1, 1 and sums
    // of 3.
    if (abilityLevels.empty()) {
        levelSum = shownSum = character.GetNumAbilitySlots();
        result.abilityLevels.assign(levelSum, 1);
    }

    result.charEffectiveLevel = displayLevel != 0
                                    ? character.GetEffectiveLevelForDisplayLevel(displayLevel)
                                    : character.GetMaxEffectiveLevelForAbilityLevelSum(levelSum, shownSum);
    result.charLevel = character.GetXPLevelForEffectiveLevel(result.charEffectiveLevel);
    return result;
}

std::vector<ServerCharacterData> CharacterTestingManager::TestBattleConfigData::ConstructServerDataCharacters() const {
    std::vector<ServerCharacterData> characters;
    // An enemy with an unknown id still adds its empty record, so the result lines up with enemies
    // index by index.
    for (const TestBattleEnemy& enemy : enemies) {
        characters.push_back(enemy.ConstructServerDataCharacter());
    }
    return characters;
}

CharacterTestingData& CharacterTestingManager::holder() {
    return Deref(GlobalCacheManager::Data().characterTestingData);
}

std::vector<CharacterTestingManager::TestBattleConfigData>& CharacterTestingManager::testBattleConfigData() {
    return holder().testBattles;
}

OrderedSet<std::string> CharacterTestingManager::testBattleNames() {
    OrderedSet<std::string> names;
    names.AddAll(GetAllConfigNames());
    return names;
}

std::vector<std::string> CharacterTestingManager::GetAllConfigNames() {
    std::vector<std::string> names;
    for (const TestBattleConfigData& battle : testBattleConfigData()) {
        ListExtension::AddIfUnique(names, battle.testName);
    }
    return names;
}

// Stricter than GetTestBattleConfig, which answers an unknown name with the first battle.
bool CharacterTestingManager::IsValidTestBattleName(const std::string& name) {
    return ListExtension::Contains(GetAllConfigNames(), name) || IsCharacter(name);
}

std::optional<CharacterTestingManager::TestBattleConfigData> CharacterTestingManager::GetTestBattleConfig(
    const std::string& name) {
    std::vector<TestBattleConfigData>& battles = testBattleConfigData();
    if (const auto named = std::ranges::find(battles, name, &TestBattleConfigData::testName); named != battles.end()) {
        return *named;
    }
    if (IsCharacter(name)) {
        // The new battle has one enemy with no ability levels and display level 0, so the defaults
        // apply. It stays in the list, and the next call with this id finds it by name instead of
        // adding another.
        battles.push_back({name, {{name, {}, 0}}});
        // The return type holds a value, so the caller gets a copy that later growth of the list
        // can't invalidate.
        return battles.back();
    }
    return battles.empty() ? std::nullopt : std::optional(battles.front());
}

}  // namespace tsr
