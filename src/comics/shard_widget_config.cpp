/*
 * Gathers the figures and picture for a shard badge, starting from either a comic item or a
 * character. Both constructors combine the shard settings with the current player's holdings. The
 * chosen picture is also registered as the replacement for coverImageSymbol, so building a config
 * has an effect outside the object. A null source returns early, leaving the members at their
 * defaults and registering nothing.
 */
#include "comics/comic_base_data.h"
#include "comics/comic_owner.h"
#include "comics/widget_configs.h"
#include "content/progression/shard_settings.h"
#include "content/records/rarity.h"
#include "content/ui_requests.h"
#include "heroes/character_base_data.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "heroes/hero_owner.h"
#include "heroes/progress/support_progress_data.h"

namespace tsr {

namespace {

// The wildcard pictures are listed by rarity; that of supports follows them.
constexpr int kSupportWildcardEntry = KelmConstants::kRarityMax + 1;

// An empty symbol means there is nothing to replace, so callers may pass one when they need only
// the figures.
void RegisterPicture(std::string_view symbol, const DynamicTextureSubstitutionSpec& picture) {
    if (!symbol.empty()) {
        ui_requests::UpdateTextureReplacement(symbol, picture.imagePath.Get());
    }
}

// Returns no picture, and registers none, when the settings have no valid one.
std::optional<DynamicTextureSubstitutionSpec> UseWildcardPicture(const DynamicTextureSubstitutionSpec* picture,
                                                                 std::string_view symbol) {
    if (!picture || !picture->IsValid()) {
        return std::nullopt;
    }
    RegisterPicture(symbol, *picture);
    return *picture;
}

}  // namespace

ShardWidgetConfig::ShardWidgetConfig(const ComicBaseDataItem* item, std::string_view coverImageSymbol) {
    if (!item) {
        return;
    }
    const ShardSettingsData& settings = ShardSettingsManager::settings();
    HeroOwner& player = HeroOwner::Current();
    rarity = item->GetRarityValue();
    shardType = item->shardType;
    shardAmountGiven = item->GetCount();
    // These figures stand for characters and wildcards; the support case below overwrites the
    // count and the cost.
    shardProgressCount = player.GetShards(shardType, item->shardIdentifier.ToString());
    shardsNeeded = settings.GetSpendActionCost(rarity);
    shardsMax = settings.GetMaxShards(shardType);

    switch (shardType) {
        case ShardType::Character:
        case ShardType::Support: {
            const CharacterBaseData& character =
                Deref(CharacterManager::GetCharacter(item->shardIdentifier.ToString()));
            const std::string& group = character.GetCharacterRecruitmentGroup();
            if (shardType == ShardType::Support) {
                const auto support = player.GetSupportProgressData(group);
                // A support has a next rank only from rank 1 up to one below the maximum. Without
                // a progress record, at rank 0 or at the top rank the cost becomes 0, which
                // GetMeterFrame shows as an empty meter.
                const bool canRankUp =
                    support && support->rank > 0 && support->rank < KelmConstants::kRaritySupportsMax;
                // A support's shards are counted under its recruitment group, so the count read by
                // the item's identifier is replaced.
                shardProgressCount = player.GetShards(shardType, group);
                shardsNeeded = canRankUp ? settings.GetSupportRankUpSpendCost(support->rank) : 0;
            }
            SetTextureConfig(character, coverImageSymbol);
            hasAcknowledgedCount = ComicOwner::Current().HasAcknowledgedShardCount(shardType, group);
            break;
        }
        case ShardType::WildCardCharacter:
            textureConfig = UseWildcardPicture(settings.GetWildcardShardTextureConfig(rarity), coverImageSymbol);
            // No acknowledged count is looked up for wildcards; they are set as acknowledged
            // outright.
            hasAcknowledgedCount = true;
            break;
        case ShardType::WildCardCharacterAll:
            textureConfig = UseWildcardPicture(settings.GetWildcardShardAllTextureConfig(rarity), coverImageSymbol);
            hasAcknowledgedCount = true;
            break;
        case ShardType::WildCardSupport:
            UseWildcardPicture(settings.GetWildcardShardTextureConfig(kSupportWildcardEntry), coverImageSymbol);
            hasAcknowledgedCount = true;
            break;
        // Other types keep the figures read above and get no picture.
        default: break;
    }
}

ShardWidgetConfig::ShardWidgetConfig(const CharacterBaseData* character, std::string_view coverImageSymbol) {
    if (!character) {
        return;
    }
    const ShardSettingsData& settings = ShardSettingsManager::settings();
    HeroOwner& player = HeroOwner::Current();
    const std::string& group = character->GetCharacterRecruitmentGroup();
    rarity = character->GetBaseRarityValue();
    if (CharacterManager::IsSupport(character->GetIdentifier())) {
        const auto support = player.GetSupportProgressData(group);
        shardType = ShardType::Support;
        // Without a progress record the base rarity takes the place of the rank: a support of
        // rarity 2 then shows the cost for rank 2.
        shardsNeeded = settings.GetSupportRankUpSpendCost(support ? support->rank : rarity);
    } else {
        shardsNeeded = settings.GetSpendActionCost(rarity);
    }
    // There is no item with a count of its own here, so both figures are the player's current
    // holding.
    shardAmountGiven = shardProgressCount = player.GetShards(shardType, group);
    shardsMax = settings.GetMaxShards(shardType);
    hasAcknowledgedCount = ComicOwner::Current().HasAcknowledgedShardCount(shardType, group);
    SetTextureConfig(*character, coverImageSymbol);
}

// Prefers the character's own icon data. Otherwise it builds a picture of the default size, whose
// path is filled in only when there is a symbol to register it under.
void ShardWidgetConfig::SetTextureConfig(const CharacterBaseData& character, std::string_view coverImageSymbol) {
    if (character.GetShardIconTextureData().IsValid()) {
        textureConfig = character.GetShardIconTextureData();
    } else {
        // The optional must hold a value before its fields are written.
        textureConfig = DynamicTextureSubstitutionSpec();
        textureConfig->imageWidth = ShardSettingsManager::settings().GetDefaultContentIconWidth();
        textureConfig->imageHeight = ShardSettingsManager::settings().GetDefaultContentIconHeight();
        if (!coverImageSymbol.empty()) {
            const bool isSupport =
                CharacterManager::IsSupportRecruitmentGroup(character.GetCharacterRecruitmentGroup());
            textureConfig->imagePath =
                isSupport ? character.GetSupportWidgetPortraitFilePath() : character.GetShardIconFilePath();
        }
    }
    // Both branches have set textureConfig, so it can be dereferenced here.
    RegisterPicture(coverImageSymbol, *textureConfig);
}

// A view without base data gives a default config, because the constructor accepts null.
ShardWidgetConfig CharacterBaseDataView::GetShardConfig(std::string_view coverImageSymbol) const {
    return ShardWidgetConfig(pBaseData, coverImageSymbol);
}

}  // namespace tsr
