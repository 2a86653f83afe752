#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/records/server_character_data.h"
#include "core/components/manager_behaviour.h"
#include "engine/base/ordered_set.h"

namespace tsr {

struct CharacterTestingData;

// Makes the enemies of the developer's test battles. The queries need no instance.
class CharacterTestingManager : public ManagerBehaviour<CharacterTestingManager> {
public:
    struct TestBattleEnemy {
        // Empty for an unknown character.
        ServerCharacterData ConstructServerDataCharacter() const;

        std::string characterId;
        std::vector<int> abilityLevels;  // None means level 1 in every slot.
        int displayLevel = 0;            // 0 means the most that the abilities allow.
    };

    struct TestBattleConfigData {
        std::vector<ServerCharacterData> ConstructServerDataCharacters() const;

        std::string testName;
        std::vector<TestBattleEnemy> enemies;
    };

    static CharacterTestingData& holder();
    static std::vector<TestBattleConfigData>& testBattleConfigData();
    static OrderedSet<std::string> testBattleNames();
    static std::vector<std::string> GetAllConfigNames();
    static bool IsValidTestBattleName(const std::string& name);
    // The battle of that name; else a new one against the character of that id; else the first, if there is any.
    static std::optional<TestBattleConfigData> GetTestBattleConfig(const std::string& name);
};

// The named test battles.
struct CharacterTestingData {
    void CopyFrom(const CharacterTestingData& other) { *this = other; }

    std::vector<CharacterTestingManager::TestBattleConfigData> testBattles;
};

}  // namespace tsr
