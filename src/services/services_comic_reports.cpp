/*
 * Passes what the comics report to analytics: each method calls the event of its own name and
 * hands over its arguments unchanged and in the same order. Nothing is stored or filtered in
 * between, so a report made twice is sent on twice. The one instance is registered with
 * ComicReports during static initialisation.
 */
#include "comics/comic_reports.h"
#include "services/analytics/analytics_events.h"

namespace tsr {
namespace {

// The services answer what the comics report, each with the event of analytics that the comics sent before they
// owned the interface.
class ServicesComicReports final : public ComicReports {
public:
    void OnGetComicPackCharacter(const AwardedComicEvent& comic) override {
        AnalyticsEvents::OnGetComicPackCharacter(comic);
    }
    void OnGetComicPackSupport(const AwardedComicEvent& comic) override {
        AnalyticsEvents::OnGetComicPackSupport(comic);
    }
    void OnGetComicPackToken(const EarnedFromData& earnedFrom, std::string_view packName, int eventTier) override {
        AnalyticsEvents::OnGetComicPackToken(earnedFrom, packName, eventTier);
    }
    void OnGetPickComicPack(const EarnedFromData& earnedFrom, std::string_view packName) override {
        AnalyticsEvents::OnGetPickComicPack(earnedFrom, packName);
    }
    void OnClaimRosterSlotReward() override { AnalyticsEvents::OnClaimRosterSlotReward(); }
    void OnGetOrixMultiplier(std::string_view earnedFrom, std::string_view earnedFromDetails) override {
        AnalyticsEvents::OnGetOrixMultiplier(earnedFrom, earnedFromDetails);
    }
    void OnSellCover(std::string_view soldFrom, const ComicCharacter& comic,
                     const std::vector<std::string>& unmaxedChampions,
                     const std::vector<std::string>& levelMaxedNonChampions,
                     const std::vector<std::string>& abilityMaxedBelowCap) override {
        // The three lists share a type, so swapping two would still compile and put covers under
        // the wrong heading. Keep the order: unmaxed champions, level-maxed non-champions,
        // ability-maxed below the cap.
        AnalyticsEvents::OnSellCover(soldFrom, comic, unmaxedChampions, levelMaxedNonChampions, abilityMaxedBelowCap);
    }
    void OnAscensionBindCover(std::string_view recruitGroup, int rarity, int bankedCovers, bool inUnmaxedChampions,
                              bool inLevelMaxedNonChampions, bool inAbilityMaxedBelowCap) override {
        // The three flags follow the same order as the lists in OnSellCover.
        AnalyticsEvents::OnAscensionBindCover(recruitGroup, rarity, bankedCovers, inUnmaxedChampions,
                                              inLevelMaxedNonChampions, inAbilityMaxedBelowCap);
    }
};

const bool kAnswersTheComics = [] {
    // Static because SetAnswer receives its address, which has to stay valid after the lambda
    // returns.
    static ServicesComicReports answer;
    ComicReports::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
