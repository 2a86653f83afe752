#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/ids/hstring.h"

namespace tsr {

class CharacterBaseData;
class CharacterProgressData;

// A member of a team that is not on the player's roster.
class INonPlayerTeammateData {
public:
    virtual ~INonPlayerTeammateData() = default;

    virtual HString CharacterID() const = 0;
    virtual int CharacterLevel() const = 0;
    // 0 for none.
    virtual int EffectiveLevelOverride() const = 0;
    virtual std::vector<int> CharacterAbilityLevels() const = 0;
    virtual bool IsChampion() const = 0;
    // The owned character that it stands for, or null.
    virtual std::shared_ptr<CharacterProgressData> OriginProgressData() const = 0;
    virtual int GetEffectiveLevelInMission(HString missionID, int team) const = 0;
    virtual int GetEffectiveLevel() const = 0;
    virtual bool IsValid() const = 0;
    // Of a defender on the war's map: its health there, -1 while it has none, and the instance id of the player's own
    // hero that it is, 0 for another player's. Every other teammate answers -1 and 0.
    virtual int AssignedCurrentHealth() const { return -1; }
    virtual int64_t AssignedInstanceID() const { return 0; }

    // 0 without an origin.
    int64_t GetOriginComicId() const;
};

// A hero that a mission lends. Its level is an XP level.
class MissionLoanedTeammateData final : public INonPlayerTeammateData {
public:
    MissionLoanedTeammateData() = default;
    MissionLoanedTeammateData(HString characterID, int characterLevel, int effectiveLevelOverride,
                              std::vector<int> characterAbilityLevels);

    HString CharacterID() const override { return characterID; }
    int CharacterLevel() const override { return characterLevel; }
    int EffectiveLevelOverride() const override { return effectiveLevelOverride; }
    std::vector<int> CharacterAbilityLevels() const override { return characterAbilityLevels; }
    bool IsChampion() const override { return false; }
    std::shared_ptr<CharacterProgressData> OriginProgressData() const override { return nullptr; }
    int GetEffectiveLevelInMission(HString missionID, int team) const override;
    int GetEffectiveLevel() const override;
    bool IsValid() const override { return true; }

    HString characterID;
    int characterLevel = 0;
    int effectiveLevelOverride = 0;
    std::vector<int> characterAbilityLevels;
};

// One of the player's ascended heroes in a lower form, for a mission that caps rarity. Its level is an effective level.
class PlayerDescendedTeammateData final : public INonPlayerTeammateData {
public:
    // Not valid when either is null.
    PlayerDescendedTeammateData(std::shared_ptr<CharacterProgressData> origin, const CharacterBaseData* target);

    HString CharacterID() const override { return characterID; }
    int CharacterLevel() const override { return characterLevel; }
    int EffectiveLevelOverride() const override { return GetEffectiveLevel(); }
    std::vector<int> CharacterAbilityLevels() const override { return characterAbilityLevels; }
    bool IsChampion() const override { return false; }
    std::shared_ptr<CharacterProgressData> OriginProgressData() const override { return originProgressData; }
    int GetEffectiveLevelInMission(HString missionID, int team) const override;
    int GetEffectiveLevel() const override;
    bool IsValid() const override { return originProgressData != nullptr; }

private:
    std::shared_ptr<CharacterProgressData> originProgressData;
    HString characterID;
    int characterLevel = 0;
    std::vector<int> characterAbilityLevels = {0, 0, 0};
};

// The effective level of a character that has just reached that XP level.
int EffectiveLevelAtXPLevel(const CharacterBaseData& character, int xpLevel);

}  // namespace tsr
