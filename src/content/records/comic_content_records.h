#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "engine/time/date_time.h"

namespace tsr {

// An offer of a canister of Orix.
struct OrixCanisterBaseData {
    HString identifier;
    int capacity = 0;
    float multiplier = 0;
    HString startDate, endDate;
    bool isIAP = false;  // Bought with real money.
    HString storeBundleID;
    HString currencyCostType;
    int purchasePrice = 0;
};

// A multiplier of Orix gains that lasts some days.
struct OrixMultiplierBaseData {
    int capacity = 0;
    float multiplier = 0;
    int durationDays = 0;
    DynamicTextureSubstitutionSpec icon;
};

// One season of the season pass. Its tiers are reward ids.
class SeasonPassBaseData : public IDynamicContent {
public:
    static constexpr std::string_view kPassArtAssetsPath = "Authored/UI/SeasonPass/PassImages";
    static constexpr std::string_view kAssetLabelTiles = "MainMenuTilesContainer";
    static constexpr std::string_view kAssetLabelPass = "UISeasonPass";

    // Lists the pictures only where their folder is among the game's own files.
    std::string_view addressableGroupId() const override { return "UITexturesRemote"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    FilePath TileArt() const { return GetOrCreateFilePath(tileArt, "SeasonPass_Button"); }
    FilePath TileArtWide() const { return GetOrCreateFilePath(tileArtWide, "SeasonPass_WideButton"); }
    FilePath PassArt() const { return GetOrCreateFilePath(passArt, "ui_SP_bg_Header"); }
    FilePath PassArtPremium() const { return GetOrCreateFilePath(passArtPremium, "ui_SP_bg_Header_PREM"); }
    // The season as it comes again in a later round (2 for the second), its dates moved on by `shift`: its
    // identifier is the season's followed by "-" and the round, so that a player's record starts it afresh; its
    // tiers, prices and pictures are the season's.
    SeasonPassBaseData InRound(int round, TimeSpan shift) const;

    std::string identifier;
    int hPCost = 0;
    int premiumHPReward = 0;
    std::vector<std::string> freeTiers, premiumTiers;
    std::vector<std::string> overflowFreeTiers, overflowPremiumTiers;
    int spXPPerTeir = 0;
    int spXPPerClaim = 0;
    int spXPPerOverflowTeir = 0;
    int spXPPerOverflowClaim = 0;
    std::string startDate, endDate;

private:
    FilePath GetOrCreateFilePath(FilePath& cached, std::string_view pictureName) const;

    // The folder of the pictures: the identifier's, or the season's whose round this is.
    std::string artIdentifier;
    mutable FilePath tileArt, tileArtWide, passArt, passArtPremium;
};

// What a redeemed code grants.
struct CodeRedemptionRewardBaseData {
    HString identifier;
    HString nameLoc;
    HString descLoc;
    bool enabled = false;
    bool canClaimWithIdentifier = false;
    std::vector<HString> rewards;
    bool isLimitedTime = false;
    HString startTime, expireTime;
};

// The item comic that selling a comic gives.
struct SellResultItemComic {
    int count = 0;
    std::string id;
};

// What a VIP is given.
struct VipRewardsData {
    SerializableDictionary<HString, std::vector<HString>> initialRewards;
    std::vector<HString> rewards;
    std::vector<HString> displayedUpsellCovers;
};

// When VIP is offered, and what it speeds up.
struct VipSettingsData {
    int oldFTUEEnabledMinPlayerAgeDays = 0;
    int upsellIntervalDays = 7;
    int upsellMinPlayerAgeDays = 0;
    float healthRecoveryTimeMultiplier = 0;
    float downedRecoveryTimeMultiplier = 0;
    float streakRewardExpirationDays = 0;
    SerializableDictionary<HString, std::vector<HString>> localStreakRewards;
};

}  // namespace tsr
