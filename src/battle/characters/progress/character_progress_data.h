#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <string>
#include <string_view>
#include <utility>
#include "battle/characters/progress/generic_progress_data.h"
#include "content/records/realtime_recovered_value.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "engine/time/date_time.h"

namespace tsr {

class CharacterBaseData;

// A difficulty score, with the levels that it was worked out for.
struct CachedDifficultyAdjustLevelScore {
    int effectiveLevelAtLastCache = 0;
    std::array<int, 3> abilityLevelsAtLastCache = {};
    float cachedDifficultyAdjustLevelScore = 0;
};

// How far an owned or loaned character has come. Shared by identity.
class CharacterProgressData : public GenericProgressData {
public:
    CharacterProgressData() = default;
    CharacterProgressData(std::string_view identifier, int effectiveLevel, bool isChampion,
                          bool allowUnderAndOverLeveling, bool isLoanedCharacter);

    std::string GetAvAIdentifier(bool purgeAscended) const;
    // The current health, and the maximum.
    std::pair<int, int> GetHealthValuesModifiedByMissionAndSupports(std::string_view missionID,
                                                                    std::string_view comicInstanceID = {}) const;

    // The ability levels that the player sees, and the stored level that each stands for.
    static constexpr std::array kScaledAbilityLevels = {0, 1, 2, 3, 4, 5};
    static constexpr std::array kUnscaledAbilityLevels = {0, 1, 5, 10, 15, 20};
    static int TryConvertScaledAbilityLevelToNonScaledAbilityLevel(int level);
    bool IsValid() const;
    void ConvertAbilityLevels();
    void OnPostLoad();

    int64_t uniqueID = 0;         // For this run only.
    int64_t comicInstanceID = 0;  // Of the comic that owns the record.
    HString identifier;
    bool wasVIPLastUpdate = false;
    int64_t xpAwarded = 0;
    int xpLevel = 0;
    int effectiveLevel = 0;
    int xpToNextLevel = 0;  // Only carried along in saves.
    int64_t xpToNextEffectiveLevel = 0;
    int64_t maxXPForEffectiveLevel = 0;
    DateTime lastAwardedXPAt;
    bool locked = false;
    bool unlockedNotificationPending = false;
    bool recruited = false;
    RealtimeRecoveredValue health;
    RealtimeRecoveredValue downed;  // 0 while downed on the roster, 1 once recovered.
    DateTime patrolEndTime;
    std::vector<int> abilitySlotUpgradeLevels;  // Unscaled, by slot.
    int numBankedCovers = 0;
    int effectiveLevelVersion = 0;  // Of the level tables that the levels were worked out with.
    bool isChampion = false;
    bool isAscended = false;
    int ascendedCovers = 0;
    bool allowUnderAndOverLeveling = false;
    SerializableDictionary<int, int> startingAbilitySetOverrides;  // By slot.
    HString costumeID;                                             // Empty for the default look.
    CachedDifficultyAdjustLevelScore difficultyAdjustLevelScore;
    bool isLoanedCharacter = false;
    std::shared_ptr<CharacterProgressData> originProgressData;  // What a loaned copy stands for.
    CharacterBaseData* _baseData = nullptr;
};

}  // namespace tsr
