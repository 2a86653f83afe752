#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"

namespace tsr {

inline constexpr std::string_view kCharactersContentGroup = "Characters";

// One of several full-body portraits to draw from. Written as [weight, path].
struct WeightedFullBodyPortraitPair {
    float index = 0;  // The weight.
    FilePath sprite;
};

// The pictures that a costume can replace.
struct Portraits {
    FilePath gameBoardPortrait;
    FilePath icon;  // Beside the character's abilities and charges.
    FilePath gameBoardPortraitFlipped;
    FilePath fullBodyPortrait;
    FilePath fullBodyPortraitFlipped;
    FilePath gameBoardAttackPose;
    FilePath gameBoardAttackPoseFlipped;
    FilePath missionInfoPortrait;
    FilePath characterSelectPortrait;
    FilePath infoPanelPortraitOverride;
    std::vector<WeightedFullBodyPortraitPair> weightedFullBodyPortraitFilePaths;
};

// Another look for a character.
class CostumeData : public Portraits, public IDynamicContent {
public:
    static constexpr std::string_view kDateTimeStringFormat = "MM/dd/yyyy HH:mm:ss";

    void CopyFrom(const CostumeData& other) { *this = other; }
    std::string_view addressableGroupId() const override { return kCharactersContentGroup; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    std::string timeVisibleAt;
    SerializableDictionary<std::string, std::string> fxOverrides;
    SerializableDictionary<std::string, FilePath> effectSetChoiceBackgroundOverride;      // By ability.
    SerializableDictionary<std::string, std::vector<FilePath>> effectSetChoiceOverrides;  // By ability, then choice.
};

// All pictures of one character, and its costumes.
class CharacterArt : public Portraits, public IDynamicContent {
public:
    // Costumes that both have keep their address.
    void CopyFrom(const CharacterArt& other);
    std::string_view addressableGroupId() const override { return kCharactersContentGroup; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    FilePath tileAbilityIconWhite;
    FilePath tileAbilityIconRed;
    FilePath tileAbilityIconBlue;
    FilePath tileAbilityIconGreen;
    FilePath tileAbilityIconPurple;
    FilePath tileAbilityIconBlack;
    FilePath tileAbilityIcon;  // For every colour without its own.
    FilePath supportWidgetPortraitFilePath;
    SerializableDictionary<HString, CostumeData> costumeData;
    FilePath defaultCostumeComicCoverWidget;
    FilePath shardIcon;
};

}  // namespace tsr
