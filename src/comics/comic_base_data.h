#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/hstring.h"

namespace tsr {

// The definition of a comic.
class ComicBaseData {
public:
    virtual ~ComicBaseData() = default;
    std::string GetIdentifier() const;
    std::string GetLocalizedName() const;
    int GetRarityValue() const;
    bool ShouldBeVisible() const;
    // Not set when it has none.
    SpriteReference GetRewardSmallIconFilePath() const;
    SpriteReference GetCoverIconFilePath() const;
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;

    bool canExpire = true;
};

// A comic that awards a character.
class ComicBaseDataCharacter : public ComicBaseData {
public:
    std::string GetCharacterIdentifier() const;
};

// A comic that awards boosts, packs, shards or the like.
class ComicBaseDataItem : public ComicBaseData {
public:
    int GetCount() const;

    std::string GetTeamUpCharacterIdentifier() const;
    int GetTeamUpAbilitySlot() const;
    int GetTeamUpCharacterEffectiveLevel() const;
    int GetTeamUpAbilityLevel() const;
};

// A comic that stands for another.
class ComicBaseDataMystery : public ComicBaseData {
public:
    std::string GetMysteryComicID() const;
};

}  // namespace tsr
