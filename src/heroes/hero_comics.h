#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ids/file_path.h"

namespace tsr {

class CharacterProgressData;
class ComicBaseData;
class ComicCharacter;
struct EarnedFromData;

// What the catalogue, a hero's looks and the heroes' progress ask of the comics above them: the comics that award a
// hero, a form or a costume and what their definitions say, the player's comics of the comic manager, and a champion
// level's reward. The heroes own this, so that they include none of the comics' manager; the comics answer it, and set
// themselves up as the answer as the program starts. A comic and its definition stay the comics' own: the heroes hold
// them only by reference and ask about them here. A question with nobody to answer it is a fault, and throws.
class HeroComics {
public:
    // The comics, while the comic manager is in the scene; null without it.
    static HeroComics* Find();
    // The same, for what the comics' definitions answer without the comic manager.
    static HeroComics& Current();
    static void SetAnswer(HeroComics* answer);

    virtual bool HasComicManager() const = 0;

    // The definitions; each null for none.
    virtual const ComicBaseData* GetComicBaseData(std::string_view comicId, bool checkConvertedIds) const = 0;
    virtual const ComicBaseData* GetComicBaseDataThatAwardsCharacter(std::string_view characterId) const = 0;
    // The cover of the hero that raises the ability slot `slot`.
    virtual const ComicBaseData* GetComicBaseDataThatAwardsCharacter(std::string_view baseCharacterId,
                                                                     int slot) const = 0;
    virtual const ComicBaseData* GetComicBaseDataThatAwardsCostume(std::string_view costumeId) const = 0;

    // Of a definition.
    virtual std::string GetIdentifier(const ComicBaseData& comic) const = 0;
    virtual int GetRarityValue(const ComicBaseData& comic) const = 0;
    virtual bool ShouldBeVisible(const ComicBaseData& comic) const = 0;
    virtual std::string GetLocalizedName(const ComicBaseData& comic) const = 0;
    virtual SpriteReference GetCoverIconFilePath(const ComicBaseData& comic) const = 0;
    // The character of a hero's cover; none for any other comic.
    virtual std::optional<std::string> GetCoverCharacterIdentifier(const ComicBaseData& comic) const = 0;

    // What a VIP's heroes recover faster by.
    virtual float GetVipHealthRecoveryTimeMultiplier() const = 0;
    virtual float GetVipDownedRecoveryTimeMultiplier() const = 0;

    // The player's comics, of the comic manager; null for none.
    virtual std::shared_ptr<ComicCharacter> GetCharacterComic(int64_t instanceId) const = 0;
    virtual std::shared_ptr<CharacterProgressData> GetCharacterProgressData(const ComicCharacter& comic) const = 0;
    virtual bool IsInstanceIDValid(int64_t instanceId) const = 0;
    virtual bool ComicWasUsedForAbilityUpgrade(int64_t instanceId) = 0;
    // A champion level's reward: a hero's cover waits in the rewards cache; anything else is claimed or sold at once.
    // Answers the amount; none when it could not be granted.
    virtual std::optional<int64_t> GrantChampionReward(std::string_view comicId, std::string_view title,
                                                       const EarnedFromData& earnedFrom) = 0;

protected:
    ~HeroComics() = default;
};

}  // namespace tsr
