/*
 * Describes the canister, season pass, code redemption and VIP records to the reflection layer,
 * and gives the season pass its behaviour. A season's picture paths are built on first request and
 * kept in the object. `InRound` makes a repeat of a season: a copy with a new identifier and
 * shifted dates that still points at the first season's picture folder. `GetContent` lists
 * pictures through the same getters, and so fills the same cache.
 */
#include "content/records/comic_content_records.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "core/json/texture_converters.h"
#include "engine/files/files.h"
#include "engine/files/folders.h"
#include "engine/reflect/describe.h"
#include "engine/text/format.h"
#include "engine/time/date_time.h"

namespace tsr {

TSR_TYPE(OrixCanisterBaseData) {
    TSR_FIELD(identifier).Key("Identifier");
    TSR_FIELD(capacity).Key("Capacity");
    TSR_FIELD(multiplier).Key("Multiplier");
    TSR_FIELD(startDate).Key("StartDate");
    TSR_FIELD(endDate).Key("EndDate");
    TSR_FIELD(isIAP).Key("IsIAP");
    TSR_FIELD(storeBundleID).Key("StoreBundleID");
    TSR_FIELD(currencyCostType).Key("CurrencyCostType");
    TSR_FIELD(purchasePrice).Key("PurchasePrice");
}

TSR_TYPE(OrixMultiplierBaseData) {
    TSR_FIELD(capacity).Key("Capacity");
    TSR_FIELD(multiplier).Key("Multiplier");
    TSR_FIELD(durationDays).Key("DurationDays");
    TSR_FIELD(icon).Key("Icon").With(DynamicTextureConverter(TextureType::OrixMultiplier));
}

// `artIdentifier` and the four cached paths have no key: `InRound` sets the first, and the getters
// fill the others on demand.
TSR_TYPE(SeasonPassBaseData) {
    TSR_FIELD(identifier).Key("Identifier");
    TSR_FIELD(hPCost).Key("HPCost");
    TSR_FIELD(premiumHPReward).Key("PremiumHPRewardTotal");
    TSR_FIELD(freeTiers).Key("FreeTiers");
    TSR_FIELD(premiumTiers).Key("PremiumTiers");
    TSR_FIELD(overflowFreeTiers).Key("OverflowFreeTiers");
    TSR_FIELD(overflowPremiumTiers).Key("OverflowPremiumTiers");
    TSR_FIELD(spXPPerTeir).Key("SpXPPerTeir");
    TSR_FIELD(spXPPerClaim).Key("SpXPPerClaim");
    TSR_FIELD(spXPPerOverflowTeir).Key("SpXPPerOverflowTeir");
    TSR_FIELD(spXPPerOverflowClaim).Key("SpXPPerOverflowClaim");
    TSR_FIELD(startDate).Key("StartDate");
    TSR_FIELD(endDate).Key("EndDate");
}

TSR_TYPE(CodeRedemptionRewardBaseData) {
    TSR_FIELD(identifier).Key("Identifier");
    TSR_FIELD(nameLoc).Key("Name");
    TSR_FIELD(descLoc).Key("Desc");
    TSR_FIELD(enabled).Key("Enabled");
    TSR_FIELD(canClaimWithIdentifier).Key("CanClaimWithIdentifier");
    TSR_FIELD(rewards).Key("Rewards");
    TSR_FIELD(isLimitedTime).Key("IsLimitedTime");
    TSR_FIELD(startTime).Key("StartTime");
    TSR_FIELD(expireTime).Key("ExpireTime");
}

TSR_TYPE(SellResultItemComic) {
    TSR_FIELD(count).Key("Count");
    TSR_FIELD(id).Key("ComicId");
}

TSR_TYPE(VipRewardsData) {
    TSR_FIELD(initialRewards).Key("InitialRewards");
    TSR_FIELD(rewards).Key("Rewards");
    TSR_FIELD(displayedUpsellCovers).Key("DisplayedUpsellCovers");
}

TSR_TYPE(VipSettingsData) {
    TSR_FIELD(oldFTUEEnabledMinPlayerAgeDays).Key("EnabledMinPlayerAgeDays");
    TSR_FIELD(upsellIntervalDays).Key("UpsellIntervalDays");
    TSR_FIELD(upsellMinPlayerAgeDays).Key("UpsellMinPlayerAgeDays");
    TSR_FIELD(healthRecoveryTimeMultiplier).Key("HealthRecoveryTimeMultiplier");
    TSR_FIELD(downedRecoveryTimeMultiplier).Key("DownedRecoveryTimeMultiplier");
    TSR_FIELD(streakRewardExpirationDays).Key("StreakRewardExpirationDays");
    TSR_FIELD(localStreakRewards).Key("LocalStreakRewards");
}

FilePath SeasonPassBaseData::GetOrCreateFilePath(FilePath& cached, std::string_view pictureName) const {
    // The path is fixed at the first request, so a later change of `identifier` does not reach it.
    // For the identifier "Spring" the tile's path ends in
    // "PassImages/Spring/SeasonPass_Button.png".
    if (cached.IsEmpty()) {
        cached = FilePath::Create(Format("content://{0}/{1}/{2}.png", kPassArtAssetsPath,
                                         artIdentifier.empty() ? identifier : artIdentifier, pictureName),
                                  TextureType::Season);
    }
    return cached;
}

SeasonPassBaseData SeasonPassBaseData::InRound(int round, TimeSpan shift) const {
    SeasonPassBaseData copy = *this;
    copy.identifier = Format("{0}-{1}", identifier, round);
    // Read from this season and not from `copy`, whose identifier already has its suffix: "Spring"
    // in round 2 is "Spring-2" but keeps the folder "Spring". A copy made from a round carries the
    // first folder on.
    copy.artIdentifier = artIdentifier.empty() ? identifier : artIdentifier;
    // Paths already built came along with the copy; emptying them makes it build its own from its
    // `artIdentifier`.
    copy.tileArt = copy.tileArtWide = copy.passArt = copy.passArtPremium = FilePath();
    const auto moved = [&](const std::string& date) {
        const std::optional<DateTime> parsed = DateTime::Parse(date);
        // Text that does not parse is passed on unshifted, while a date that parses comes out in
        // this one format, whatever its form was.
        return parsed ? (*parsed + shift).ToString("yyyy-MM-ddTHH:mm:ssK") : date;
    };
    copy.startDate = moved(startDate);
    copy.endDate = moved(endDate);
    return copy;
}

// The label argument goes unused, as the tiles and the pass pictures each have a fixed label of
// their own.
void SeasonPassBaseData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    const auto folder = PathInside(Folders::ShippedData() / kPassArtAssetsPath, identifier);
    // Without a folder nothing is listed, and no path is built either.
    if (folder && Files::Exists(*folder)) {
        AddPictures(outList, HString::Create(kAssetLabelTiles), std::array{TileArt(), TileArtWide()});
        AddPictures(outList, HString::Create(kAssetLabelPass), std::array{PassArt(), PassArtPremium()});
    }
}

}  // namespace tsr
