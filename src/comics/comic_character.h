#pragma once

#include <memory>
#include <string>

#include "comics/comic.h"

namespace tsr {

class CharacterBaseData;
class CharacterProgressData;

// An owned hero. Its character progress is the hero's whole saved state.
class ComicCharacter : public Comic {
public:
    ComicCharacter(ComicBaseData* baseData, std::shared_ptr<ComicProgressData> progressData);

    bool IsCharacterComic() const override { return true; }
    std::shared_ptr<CharacterProgressData> GetCharacterProgressData() const;
    // Null for a character that the catalogue does not know.
    const CharacterBaseData* GetCharacter() const;
    std::string GetCharacterIdentifier() const { return GetIdentifier(); }
    std::string GetCharacterRecruitmentGroup() const;
    bool IsChampion() const;
    bool IsAscended() const;
    bool CanBeSoldBeforeBeingLeveled() const;

private:
    int SellLevel() const override;
    int BankedCovers() const override;
};

}  // namespace tsr
