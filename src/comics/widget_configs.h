#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include "content/records/color_type.h"
#include "content/records/currency_type.h"
#include "content/records/shard_type.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "engine/content/asset_reference.h"

namespace tsr {

class CharacterBaseData;
class CharacterProgressData;
class ComicBaseData;
class ComicBaseDataItem;
struct RemoteRosterData;

// What a shard widget shows. Without a definition it is empty.
class ShardWidgetConfig {
public:
    ShardWidgetConfig() = default;
    // The shards that a reward gives.
    ShardWidgetConfig(const ComicBaseDataItem* item, std::string_view coverImageSymbol);
    // The shards that the player holds.
    ShardWidgetConfig(const CharacterBaseData* character, std::string_view coverImageSymbol);

    void SetTextureConfig(const CharacterBaseData& character, std::string_view coverImageSymbol);

    int rarity = 0;
    std::optional<DynamicTextureSubstitutionSpec> textureConfig;
    int shardAmountGiven = 0;
    int shardProgressCount = 0;
    int shardsNeeded = 0;  // For the next level, recruitment or rank; 0 when there is none.
    int shardsMax = 0;
    ShardType shardType = ShardType::Character;
    bool hasAcknowledgedCount = false;
};

// One ability flag of a cover.
struct ComicWidgetSmallConfigAbility {
    ColorType color = ColorType::White;
    int level = 0;
    int slot = 0;
};

enum class ComicKind { None, Simple, Item, Mystery, Character };

// What a comic's cover shows, read once when it is made. Screens share one by `shared_ptr`, change it in place and
// compare it by identity.
class ComicWidgetSmallConfig {
public:
    static constexpr int kNumAbilities = 3;
    static constexpr int kNoAmountOverride = -1;

    ComicWidgetSmallConfig() = default;
    ComicWidgetSmallConfig(const ComicBaseData* comic, std::string_view textureSymbol, int overrideRewardAmount);
    ComicWidgetSmallConfig(ShardType shardType, std::string_view recruitmentGroup, int amount,
                           std::string_view textureSymbol);
    ComicWidgetSmallConfig(CurrencyType currency, int64_t amount, std::string_view textureSymbol);
    // These three show the comic that awards the character or, when none does, the character's own name and portrait.
    ComicWidgetSmallConfig(const CharacterBaseData& character, std::string_view textureSymbol);
    ComicWidgetSmallConfig(const CharacterProgressData& progress, std::string_view textureSymbol);
    ComicWidgetSmallConfig(const RemoteRosterData& entry, std::string_view textureSymbol);

    void InitFromComicBaseData(const ComicBaseData* comic, std::string_view textureSymbol, int overrideRewardAmount);
    void InitFromCurrencyAmount(CurrencyType currency, int64_t amount, std::string_view textureSymbol);

    int GetTotalPowerLevel() const { return abilities[0].level + abilities[1].level + abilities[2].level; }

    int64_t instanceID = 0;
    std::string identifier;
    std::string name, nameCaps;
    std::string subTitle, subTitleCaps;
    int rarity = 0;
    int baseRarity = 0;
    ComicKind type = ComicKind::None;
    std::string imageSymbol;
    SpriteReference coverIconFilePath;
    std::string coverDetailFrame;  // The ribbon's label.
    double actualOddsMultiplier = 1;
    CurrencyType sellResultCurrencyType = CurrencyType::None;
    std::string itemType;
    int64_t count = 0;
    int teamUpDisplayLevel = 0;
    int teamUpAbilityLevel = 0;
    std::string teamUpAbilityName;
    ColorType teamUpAbilityColor = ColorType::None;
    std::array<ComicWidgetSmallConfigAbility, kNumAbilities> abilities;
    int characterXPLevel = 0;  // As it is displayed.
    std::string characterRecruitGroup;
    bool champion = false;
    bool ascended = false;
    bool isSupport = false;
    bool hasCostumes = false;
    bool specialEdition = false;
    bool favoriteHero = false;
    bool favoriteHeroEligible = false;
    bool supportEquipped = false;
    bool owned = false;
    bool characterReadyToUseShards = false;
    bool characterAcknowledgedShards = false;
    ShardWidgetConfig shardConfig;
    std::string costumeID;
    bool earned = false;
    const CharacterProgressData* characterProgressData = nullptr;  // Not owned.
    const ComicBaseData* comicBaseData = nullptr;

private:
    void InitFromItem(const ComicBaseDataItem& item, int overrideRewardAmount);
    void InitFromCharacter(const CharacterBaseData& character, int minDisplayLevel);
    void ReadPlayerShards();
    void RegisterCoverArt() const;
};

}  // namespace tsr
