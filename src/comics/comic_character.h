#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "comics/comic.h"

namespace tsr {

class CharacterBaseData;
class CharacterProgressData;
class ComicBaseDataCharacter;
class ComicProgressDataCharacter;

// An owned hero. Its character progress is the hero's whole saved state.
class ComicCharacter : public Comic {
public:
    // Throws unless the definition and the record are a hero's.
    ComicCharacter(ComicBaseData* baseData, std::shared_ptr<ComicProgressData> progressData);

    bool IsCharacterComic() const override { return true; }
    void NotifyAscended(std::string_view newBaseID) override;
    std::shared_ptr<CharacterProgressData> GetCharacterProgressData() const;
    // Hands the record over and stamps the comic's instance id into it.
    void SetCharacterProgressData(std::shared_ptr<CharacterProgressData> progress);
    // Null for a character that the catalogue does not know.
    const CharacterBaseData* GetCharacter() const;
    std::string GetCharacterIdentifier() const { return GetIdentifier(); }
    int GetMinDisplayLevel() const;
    bool IsValid() const { return true; }
    std::string GetCharacterRecruitmentGroup() const;
    std::string GetLocalizedVisibleCharacterCategories() const;
    bool IsChampion() const;
    bool IsAscended() const;
    bool CanBeSoldBeforeBeingLeveled() const;
    // Whether some ability that the hero has may be lent as a team-up.
    bool IsTeamUpEligible() const;

    bool GetSkipLoanedAutoSwap() const { return skipLoanedAutoSwap; }
    void SetSkipLoanedAutoSwap(bool bSkip) { skipLoanedAutoSwap = bSkip; }

    // The same objects as the comic's definition and record, typed.
    ComicProgressDataCharacter* progressDataCharacter;
    ComicBaseDataCharacter* baseDataCharacter;

private:
    int SellLevel() const override;
    int BankedCovers() const override;

    bool skipLoanedAutoSwap = false;
};

// Orders heroes by effective level, then total ability levels, then rarity, then name; each ascending.
struct CharComicComparatorByLevelWithTieBreaks {
    static int Compare(const ComicCharacter& p1, const ComicCharacter& p2);
    bool operator()(const ComicCharacter& p1, const ComicCharacter& p2) const { return Compare(p1, p2) < 0; }
};

}  // namespace tsr
