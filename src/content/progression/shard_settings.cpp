/*
 * Holds the lookups behind the shard rules and maps the rule fields to their keys in the content
 * data. Rarities count from 1 and the lists from 0, so a lookup by rarity into a list subtracts
 * one first. The picture lookups share a helper that gives null out of range. The manager reaches
 * the settings through the global cache, which must hold them before a query is made.
 */
#include "content/progression/shard_settings.h"

#include <limits>
#include <optional>
#include <vector>

#include "content/dynamic_content.h"
#include "content/global_cache.h"
#include "content/records/global_cache_manager_data.h"
#include "content/records/shard_type.h"
#include "core/collections/lists.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "core/json/texture_converters.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/scene/component.h"

namespace tsr {

namespace {

// Returns a pointer into the list and not a copy, so it lasts only as long as the vector is left
// alone. With four pictures, rarity 4 reads index 3, while rarities 0 and 5 fall outside and give
// null.
const DynamicTextureSubstitutionSpec* PictureOfRarity(const std::vector<DynamicTextureSubstitutionSpec>& pictures,
                                                      int rarity) {
    return IsValidIndex(pictures, rarity - 1) ? &pictures[rarity - 1] : nullptr;
}

}  // namespace

TSR_TYPE(ShardSettingsData) {
    TSR_FIELD(maxShardsPerComic).Key("MaxShardsPerComic");
    TSR_FIELD(maxShards).Key("MaxShards");
    TSR_FIELD(allowedCharacterRarities).Key("AllowedCharacterRarities");
    TSR_FIELD(spendActionCosts).Key("SpendActionCosts");
    TSR_FIELD(supportRankUpCosts).Key("SupportRankUpCosts");
    TSR_FIELD(supportSellResults).Key("SupportSellResults");
    TSR_FIELD(defaultContentIconWidth).Key("DefaultContentIconWidth");
    TSR_FIELD(defaultContentIconHeight).Key("DefaultContentIconHeight");
    // Both picture lists use the GameSettings texture type, the same name as the group id that
    // GetContent uses as its label.
    TSR_FIELD(wildcardShardTextureConfigs)
        .Key("WildcardShardTextureConfigs")
        .With(DynamicTextureConverter(TextureType::GameSettings));
    TSR_FIELD(wildcardShardAllTextureConfigs)
        .Key("WildcardShardAllTextureConfigs")
        .With(DynamicTextureConverter(TextureType::GameSettings));
    TSR_FIELD(packBonusShardsEnabled).Key("PackBonusShardsEnabled");
    TSR_FIELD(packBonusShardsBatchSize).Key("PackBonusShardsBatchSize");
    TSR_FIELD(packJackpotEnabled).Key("PackJackpotEnabled");
    TSR_FIELD(packJackpotPityCounterEnabled).Key("PackJackpotPityCounterEnabled");
}

TSR_TYPE(ShardSettingsManager, Component) {}

// The override label has no name here because it is ignored: both lists go out under this object's
// own group id.
void ShardSettingsData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    const HString label = HString::Create(addressableGroupId());
    AddOverlays(outList, label, wildcardShardTextureConfigs);
    AddOverlays(outList, label, wildcardShardAllTextureConfigs);
}

// The pointer is tested and not the number, so a stored cap of 0 is returned as 0 and only a
// missing type counts as uncapped.
int ShardSettingsData::GetMaxShards(ShardType shardType) const {
    const int* cap = maxShards.Lookup(shardType);
    return cap ? *cap : std::numeric_limits<int>::max();
}

bool ShardSettingsData::IsCharacterRarityEligibleForShards(int rarity) const {
    return ListExtension::Contains(allowedCharacterRarities, rarity);
}

// Eligibility comes first, so a rarity outside the allowed list costs 0 even if spendActionCosts
// has an entry for it. With 3 and 4 allowed, rarity 2 gives 0 and rarity 4 reads index 3.
int ShardSettingsData::GetSpendActionCost(int rarity) const {
    return IsCharacterRarityEligibleForShards(rarity) ? ListExtension::GetItemAt(spendActionCosts, rarity - 1) : 0;
}

// Does not consult allowedCharacterRarities, which gates only the spend action cost. Rarity 1
// reads index 0.
int ShardSettingsData::GetSupportRankUpSpendCost(int rarity) const {
    return ListExtension::GetItemAt(supportRankUpCosts, rarity - 1);
}

int ShardSettingsData::GetSupportSellResult(int rarity) const {
    return ListExtension::GetItemAt(supportSellResults, rarity - 1);
}

const DynamicTextureSubstitutionSpec* ShardSettingsData::GetWildcardShardTextureConfig(int rarity) const {
    return PictureOfRarity(wildcardShardTextureConfigs, rarity);
}

const DynamicTextureSubstitutionSpec* ShardSettingsData::GetWildcardShardAllTextureConfig(int rarity) const {
    return PictureOfRarity(wildcardShardAllTextureConfigs, rarity);
}

// Goes through the cache on each call and keeps no pointer, so if the cached object is replaced
// the next query sees the new one.
ShardSettingsData& ShardSettingsManager::settings() {
    return Deref(global_cache::Data().shardSettingsData);
}

}  // namespace tsr
