#pragma once

#include <cstdint>
#include <string>

#include <string_view>
#include "battle/characters/progress/generic_progress_data.h"
#include "core/ids/hstring.h"

namespace tsr {

// The rank, level and wearer of a support. Shared by identity.
class SupportProgressData : public GenericProgressData {
public:
    bool IsAtMaxRank() const;
    int GetComicPower(int perEffectiveLevel, int perRank) const { return perEffectiveLevel * level + perRank * rank; }
    const std::string& GetRecruitmentGroup() const { return recruitmentGroup.ToString(); }

    static constexpr int kDefaultAbilitySet = 0;

    SupportProgressData() = default;
    SupportProgressData(std::string_view recruitmentGroup, int rank, int level);

    int64_t instanceID = 0;
    HString recruitmentGroup;
    int rank = 0;
    int level = 0;
    int64_t supportedCharacterInstanceID = 0;  // 0 while unequipped.
    int lastEquipDay = 0;
    int equipCountToday = 0;
    HString characterDataIdentifier;         // Follows from the group and the rank.
    std::string supportedRemoteCharacterID;  // Set only on another player's team.
    bool supportedRemoteCharacterChampion = false;
};

}  // namespace tsr
