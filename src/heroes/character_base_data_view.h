/*
 * Wraps one character definition in a small read-only view that passes nearly all of its questions
 * straight on to that definition. The view keeps a plain pointer and no data of its own, so it is
 * cheap to copy, and its copies read the same definition. The inline methods differ from the
 * definition's own only in a few names and in unwrapping some portrait references. The widget
 * configs and the lifecycle banner are merely declared here and are defined out of line.
 */
#pragma once

#include <string>
#include <string_view>

#include "heroes/character_base_data.h"

namespace tsr {

// Declarations are enough here because the two types appear only as return types; code that calls
// GetConfig or GetShardConfig needs their full definitions.
class ComicWidgetSmallConfig;
class ShardWidgetConfig;

// What lists, portraits and searches need of a definition.
class CharacterBaseDataView {
public:
    // Keeps the address without copying, so the definition must outlive the view. A temporary
    // would bind to this parameter too and leave the pointer dangling.
    explicit CharacterBaseDataView(const CharacterBaseData& baseData) : pBaseData(&baseData) {}

    const CharacterBaseData& GetBaseData() const { return *pBaseData; }
    const std::string& GetIdentifier() const { return pBaseData->GetIdentifier(); }
    bool IsInCategory(std::string_view category) const { return pBaseData->IsInCategory(category); }
    bool HasMissionBonus(std::string_view missionId, int team) const {
        return pBaseData->HasMissionBonus(missionId, team);
    }
    const std::string& GetCharacterRecruitmentGroup() const { return pBaseData->GetCharacterRecruitmentGroup(); }
    const std::string& GetNameLocToken(bool allCaps) const { return pBaseData->GetName(allCaps); }
    const std::string& GetSubtitleLocToken(bool allCaps) const { return pBaseData->GetSubtitle(allCaps); }
    const std::string& GetRequiredSupportedCharacterCategory() const {
        return pBaseData->GetRequiredSupportedCharacterCategory();
    }
    const std::string& GetSupportType() const { return pBaseData->GetSupportType(); }
    int GetNumAbilitySlots() const { return pBaseData->GetNumAbilitySlots(); }
    // A slot the definition does not have gives ColorType::None.
    ColorType GetNthAbilitySlotColor(int slot) const { return pBaseData->GetNthAbilitySlotColor(slot); }
    int GetMinEffectiveLevel() const { return pBaseData->GetMinEffectiveLevel(); }
    int GetRarityValue() const { return pBaseData->GetRarityValue(); }

    FilePath GetFullBodyPortraitFilePath(HString costume, bool flipped) const {
        return pBaseData->GetFullBodyPortraitFilePath(costume, flipped);
    }
    const SpriteReference& GetCharacterSelectPortraitFilePath(HString costume) const {
        return pBaseData->GetCharacterSelectPortraitFilePath(costume);
    }
    const SpriteReference& GetGameBoardPortraitFilePath(HString costume, bool flipped) const {
        return pBaseData->GetGameBoardPortraitFilePath(costume, flipped).Get();
    }
    const SpriteReference& GetSupportWidgetPortraitFilePath() const {
        return pBaseData->GetSupportWidgetPortraitFilePath().Get();
    }
    const DynamicTextureSubstitutionSpec& GetStoreBundleFeaturedComicTextureDataOverride() const {
        return pBaseData->storeBundleFeaturedComicTextureData;
    }

    bool MatchesAffiliationSearch(std::string_view term) const { return pBaseData->MatchesAffiliationSearch(term); }
    bool MatchesDescriptionSearch(std::string_view term) const { return pBaseData->MatchesDescriptionSearch(term); }
    bool MatchesCostumeSearch(std::string_view term) const { return pBaseData->MatchesCostumeSearch(term); }
    bool CharacterHasCostume() const { return pBaseData->CharacterHasCostume(); }

    // These two are built where the comics' widget configs are.
    ComicWidgetSmallConfig GetConfig(std::string_view textureSymbol) const;
    ShardWidgetConfig GetShardConfig(std::string_view coverImageSymbol) const;
    std::string GetLifecycleBanner() const;

private:
    // Not owned. The constructor takes a reference, so the methods use this pointer without a null
    // check.
    const CharacterBaseData* pBaseData;
};

}  // namespace tsr
