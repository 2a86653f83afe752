#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tsr {

class ComicCharacter;
struct AwardedComicEvent;
struct EarnedFromData;

// What the comics, and the player's record above them, report to analytics of the comics handed out, sold and
// bound. The comics own this, so that they include none of the services above them; the services implement it,
// and set themselves up as the answer as the program starts. A report with nobody to answer it is a fault, and throws.
class ComicReports {
public:
    static ComicReports& Get();
    static void SetAnswer(ComicReports* answer);

    virtual void OnGetComicPackCharacter(const AwardedComicEvent& comic) = 0;
    virtual void OnGetComicPackSupport(const AwardedComicEvent& comic) = 0;
    virtual void OnGetComicPackToken(const EarnedFromData& earnedFrom, std::string_view packName, int eventTier) = 0;
    virtual void OnGetPickComicPack(const EarnedFromData& earnedFrom, std::string_view packName) = 0;
    virtual void OnClaimRosterSlotReward() = 0;
    virtual void OnGetOrixMultiplier(std::string_view earnedFrom, std::string_view earnedFromDetails) = 0;
    virtual void OnSellCover(std::string_view soldFrom, const ComicCharacter& comic,
                             const std::vector<std::string>& unmaxedChampions,
                             const std::vector<std::string>& levelMaxedNonChampions,
                             const std::vector<std::string>& abilityMaxedBelowCap) = 0;
    virtual void OnAscensionBindCover(std::string_view recruitGroup, int rarity, int bankedCovers,
                                      bool inUnmaxedChampions, bool inLevelMaxedNonChampions,
                                      bool inAbilityMaxedBelowCap) = 0;

protected:
    ~ComicReports() = default;
};

}  // namespace tsr
