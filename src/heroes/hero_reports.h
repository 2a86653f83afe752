#pragma once

#include <cstdint>
#include <string_view>

#include "core/dictionary/serializable_dictionary.h"

namespace tsr {

enum class PlayerXPEvent;
struct AwardedComicEvent;
struct ConsumedCoverEvent;

// What the heroes' progress reports to analytics and asks of the notifications that the services hold. The heroes own
// this, so that they include none of the services above them; the services implement it, and set themselves up as the
// answer as the program starts. A report with nobody to answer it is a fault, and throws.
class HeroReports {
public:
    static HeroReports& Get();
    static void SetAnswer(HeroReports* answer);

    // Analytics: heroes and their covers.
    virtual void OnGetComicPackCharacter(const AwardedComicEvent& comic) = 0;
    virtual void OnConsumeCover(const ConsumedCoverEvent& cover) = 0;
    virtual void OnChampionXPGained(std::string_view character, int characterRarity, int xpEarned) = 0;
    // Reported with the name of the window in front, the screen that the level was reached on.
    virtual void OnChampionLevel(int rewardEarned, int64_t rewardAmount, std::string_view character,
                                 std::string_view coverUsed, int levelFinal, bool usedBanked, int xpEarned) = 0;
    virtual void OnAscensionXPGained(std::string_view character, int characterRarity, int xpEarned) = 0;

    // Analytics: supports.
    virtual void OnSupportEquipped(std::string_view support, std::string_view flowType, int supportLevel,
                                   int supportRank, std::string_view character, std::string_view characterDetails,
                                   int characterRarity) = 0;
    virtual void OnSupportPromoted(std::string_view support, int startingRank, int endingRank) = 0;

    // Analytics: the player's level.
    virtual void OnPlayerFirstPVEBattle() = 0;
    virtual void OnPlayerFirstPVPBattle() = 0;
    virtual void OnPlayerLevelUp(int level, int orixReward,
                                 const SerializableDictionary<PlayerXPEvent, int>& xpBySource, int daysInLastLevel) = 0;

    // Notifications: once every hero is back from patrol.
    virtual void TryScheduleTeamRecoveredNotification() = 0;

protected:
    ~HeroReports() = default;
};

}  // namespace tsr
