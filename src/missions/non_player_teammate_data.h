#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/ids/hstring.h"

namespace tsr {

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

    // 0 without an origin.
    int64_t GetOriginComicId() const;
};

}  // namespace tsr
