#pragma once

#include <string>
#include <string_view>

namespace tsr {

// One use of a character's ability in battle. Shared by identity; a load makes separate, equal copies.
class TeamUpToken {
public:
    TeamUpToken() = default;
    TeamUpToken(std::string_view characterID, int abilitySlot, int effectiveLevel, int abilityLevel,
                std::string_view giverName, std::string_view giverGuid, bool isChampion);

    const std::string& GetCharacterIdentifier() const { return characterID; }
    int GetAbilitySlot() const { return abilitySlot; }
    int GetAbilityLevel() const { return abilityLevel; }
    void SetAbilityLevel(int level) { abilityLevel = level; }
    int GetEffectiveLevel() const { return effectiveLevel; }
    bool IsChampion() const { return isChampion; }
    const std::string& GetGiverName() const { return giverName; }
    // These two read the hero catalogue, and are defined with the heroes' progress.
    std::string GetAbilityLocName() const;
    bool IsValidTeamUp() const;

    bool operator==(const TeamUpToken&) const = default;

    std::string characterID;
    int abilitySlot = 0;
    int abilityLevel = 0;
    int effectiveLevel = 0;
    std::string giverName;  // Empty when the game granted it.
    std::string giverGuid;
    bool abilityLevelHasBeenUnscaled = false;  // Only carried along in saves.
    bool isChampion = false;
};

}  // namespace tsr
