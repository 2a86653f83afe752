/*
 * Declares the shard rules as a data object, with a manager that gives static access to them. The
 * manager fetches the settings for each query, then either forwards the call or reads a field
 * directly. The data object also takes part in dynamic content, by listing the overlays for its
 * pictures. Until content is loaded its fields are zero, false or empty, and the plain getters
 * report them just as they are.
 */
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "content/records/shard_type.h"
#include "core/components/manager_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "core/ids/hstring.h"

namespace tsr {

// The rules of shards. Lists by rarity start at rarity 1; a rarity that they lack gives nothing.
class ShardSettingsData : public IDynamicContent {
public:
    // Replaces the lists as well, so pointers taken earlier from the picture getters may no longer
    // be valid afterwards.
    void CopyFrom(const ShardSettingsData& other) { *this = other; }
    // GetContent turns this into the label for the pictures, so changing it changes the label they
    // are listed under.
    std::string_view addressableGroupId() const override { return "GameSettings"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    // The largest int for a type with no cap.
    int GetMaxShards(ShardType shardType) const;
    bool IsCharacterRarityEligibleForShards(int rarity) const;
    // Also 0 for a rarity that is not allowed; ask IsCharacterRarityEligibleForShards to tell that
    // from a cost of 0.
    int GetSpendActionCost(int rarity) const;
    int GetSupportRankUpSpendCost(int rarity) const;
    int GetSupportSellResult(int rarity) const;
    // The picture stays owned by this object. Null when the list does not reach the rarity.
    const DynamicTextureSubstitutionSpec* GetWildcardShardTextureConfig(int rarity) const;
    const DynamicTextureSubstitutionSpec* GetWildcardShardAllTextureConfig(int rarity) const;

    int GetMaxShardsPerComic() const { return maxShardsPerComic; }
    const std::vector<int>& GetAllowedCharacterRarities() const { return allowedCharacterRarities; }
    int GetDefaultContentIconWidth() const { return defaultContentIconWidth; }
    int GetDefaultContentIconHeight() const { return defaultContentIconHeight; }
    bool PackBonusShardsEnabled() const { return packBonusShardsEnabled; }
    int GetPackBonusShardsBatchSize() const { return packBonusShardsBatchSize; }
    bool PackJackpotEnabled() const { return packJackpotEnabled; }
    bool PackJackpotPityCounterEnabled() const { return packJackpotPityCounterEnabled; }

    int maxShardsPerComic = 0;
    // A type left out is uncapped, so an empty dictionary caps nothing.
    SerializableDictionary<ShardType, int> maxShards;
    std::vector<int> allowedCharacterRarities;
    std::vector<int> spendActionCosts;  // For one level, or for recruiting.
    // Both are indexed by rarity minus 1, whether or not the rarity is allowed for characters.
    std::vector<int> supportRankUpCosts, supportSellResults;
    int defaultContentIconWidth = 0;
    int defaultContentIconHeight = 0;
    std::vector<DynamicTextureSubstitutionSpec> wildcardShardTextureConfigs, wildcardShardAllTextureConfigs;
    bool packBonusShardsEnabled = false;
    int packBonusShardsBatchSize = 0;
    bool packJackpotEnabled = false;
    bool packJackpotPityCounterEnabled = false;
};

// The way to those rules. The queries need no instance.
class ShardSettingsManager : public ManagerBehaviour<ShardSettingsManager> {
public:
    // Gives a mutable reference to shared settings, so a write through it affects other callers
    // too.
    static ShardSettingsData& settings();

    static int GetMaxShards(ShardType shardType) { return settings().GetMaxShards(shardType); }
    static int GetMaxShardsPerComic() { return settings().maxShardsPerComic; }
    static int GetSpendActionCost(int rarity) { return settings().GetSpendActionCost(rarity); }
    // Refers to the list inside the shared settings; copy it if it must outlast a change to them.
    static const std::vector<int>& GetAllowedCharacterRarities() { return settings().allowedCharacterRarities; }
    static bool PackBonusShardsEnabled() { return settings().packBonusShardsEnabled; }
};

}  // namespace tsr
