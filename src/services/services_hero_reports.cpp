/*
 * Passes the heroes' progress reports to analytics, and their request for a team recovery
 * notification to NotificationUtil. Arguments go through as received, except that a champion level
 * gains the name of the window in front, looked up at the time of the report. The object holds no
 * state of its own and is registered with HeroReports during static initialisation.
 */
#include "app/ui/window.h"
#include "app/ui/window_manager.h"
#include "heroes/hero_reports.h"
#include "services/analytics/analytics_events.h"
#include "services/notification_util.h"

namespace tsr {
namespace {

// The name of the window in front, which a champion level reports as the screen it was reached on; empty without one.
std::string FrontWindowName() {
    const WindowManager* windows = WindowManager::GetInstance();
    // The manager and the window may each be absent, so each is tested before use.
    const Window* window = windows ? windows->GetCurrentWindow() : nullptr;
    return window ? window->windowName : "";
}

// The services answer what the heroes' progress reports and asks, each with the operation of its own that the
// progress called before it owned the interface.
class ServicesHeroReports final : public HeroReports {
public:
    void OnGetComicPackCharacter(const AwardedComicEvent& comic) override {
        AnalyticsEvents::OnGetComicPackCharacter(comic);
    }
    void OnConsumeCover(const ConsumedCoverEvent& cover) override { AnalyticsEvents::OnConsumeCover(cover); }
    void OnChampionXPGained(std::string_view character, int characterRarity, int xpEarned) override {
        AnalyticsEvents::OnChampionXPGained(character, characterRarity, xpEarned);
    }
    void OnChampionLevel(int rewardEarned, int64_t rewardAmount, std::string_view character, std::string_view coverUsed,
                         int levelFinal, bool usedBanked, int xpEarned) override {
        // HeroReports passes no screen, so its name is inserted here, third, ahead of the
        // character. It is read during the call, so a caller that changes the window before
        // reporting also changes the screen that is recorded.
        AnalyticsEvents::OnChampionLevel(rewardEarned, rewardAmount, FrontWindowName(), character, coverUsed,
                                         levelFinal, usedBanked, xpEarned);
    }
    void OnAscensionXPGained(std::string_view character, int characterRarity, int xpEarned) override {
        AnalyticsEvents::OnAscensionXPGained(character, characterRarity, xpEarned);
    }

    void OnSupportEquipped(std::string_view support, std::string_view flowType, int supportLevel, int supportRank,
                           std::string_view character, std::string_view characterDetails,
                           int characterRarity) override {
        AnalyticsEvents::OnSupportEquipped(support, flowType, supportLevel, supportRank, character, characterDetails,
                                           characterRarity);
    }
    void OnSupportPromoted(std::string_view support, int startingRank, int endingRank) override {
        // The old rank comes first: a promotion from rank 2 to rank 3 is passed as 2, 3.
        AnalyticsEvents::OnSupportPromoted(support, startingRank, endingRank);
    }

    void OnPlayerFirstPVEBattle() override { AnalyticsEvents::OnPlayerFirstPVEBattle(); }
    void OnPlayerFirstPVPBattle() override { AnalyticsEvents::OnPlayerFirstPVPBattle(); }
    void OnPlayerLevelUp(int level, int orixReward, const SerializableDictionary<PlayerXPEvent, int>& xpBySource,
                         int daysInLastLevel) override {
        AnalyticsEvents::OnPlayerLevelUp(level, orixReward, xpBySource, daysInLastLevel);
    }

    // Asks for a notification instead of sending an event. NotificationUtil decides whether one is
    // wanted, and the caller gets no answer.
    void TryScheduleTeamRecoveredNotification() override { NotificationUtil::TryScheduleTeamRecoveredNotification(); }
};

const bool kAnswersTheHeroes = [] {
    static ServicesHeroReports answer;
    HeroReports::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
