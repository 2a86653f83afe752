#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "core/ids/hstring.h"
#include "engine/time/date_time.h"

namespace tsr {

enum class OddsDisplayHighlightColor { Default, None };

// How an entry is shown with the odds.
struct OddsDisplaySettings {
    OddsDisplayHighlightColor highlightColor = OddsDisplayHighlightColor::Default;
    int sortPriority = 0;
};

// One comic of a set, and how often it is drawn.
class ComicSetEntry {
public:
    bool IsValid() const { return !comicID.IsEmpty(); }

    HString comicID;
    float weight = 0;
    float actualOddsMultiplier = 1;  // Scales only the odds shown.
    HString altComicID;              // Given in place of a comic that has been drawn before.
    int id = 0;                      // Its place in its set, filled in by the draw.
    bool featured = false;
    bool disabled = false;
    bool display = false;  // Listed with the odds.
    OddsDisplaySettings oddsDisplaySettings;
};

// The comics that a set features.
class FeaturedComicsInfo {
public:
    HString overrideTag;
    OddsDisplaySettings oddsDisplaySettings;
    std::vector<HString> comics;
};

// The pictures behind a pack.
class ComicPackDisplayConfiguration : public IDynamicContent {
public:
    std::string_view addressableGroupId() const override { return "Store"; }
    // The label must be given.
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    std::vector<DynamicTextureSubstitutionSpec> dynamicTextureList;
};

// The pictures of an offer's button in the store.
class ComicPackOfferButtonDisplayConfiguration : public IDynamicContent {
public:
    std::string_view addressableGroupId() const override { return "Store"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    std::vector<DynamicTextureSubstitutionSpec> dynamicBackgroundTextureList;
    std::vector<DynamicTextureSubstitutionSpec> dynamicOverlayTextureList;
    bool displayBuffedOverlay = false;
    bool displayFeaturedOfferButtonOverlay = false;
};

// The pictures and palettes of an offer's page in the store.
class ComicPackOfferPageDisplayConfiguration : public IDynamicContent {
public:
    std::string_view addressableGroupId() const override { return "Store"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    std::vector<DynamicTextureSubstitutionSpec> dynamicTextureList;
    HString colorPaletteOverride;
    HString headerColorPaletteOverride;
};

// The wild-card shards of a bonus or a jackpot.
class ComicPackBonusRewardAmounts {
public:
    int GetAmountForRarity(int rarity) const;
    int GetSupportAmount() const { return wildCardCharacterShards_Support; }

    int wildCardCharacterShards_3Star = 0;
    int wildCardCharacterShards_4Star = 0;
    int wildCardCharacterShards_5Star = 0;
    int wildCardCharacterShards_6Star = 0;
    int wildCardCharacterShards_Support = 0;
};

// A bonus that comes with a pack, and how many times.
struct ComicPackBonusRewardSpec {
    HString comicPackBonusRewardId;
    int count = 0;
    bool suppressBatching = false;
};

enum class ComicPackJackpotCelebrationType { Regular, HighTier };

// The jackpot of a pack.
class ComicPackJackpotSpec {
public:
    struct Tier {
        float percentChance = 0;
        ComicPackBonusRewardAmounts amounts;
        ComicPackJackpotCelebrationType celebrationType = ComicPackJackpotCelebrationType::Regular;
    };

    float GetTotalPercentChance() const;

    std::vector<Tier> tiers;
    int pityCounterTargetMin = 0;  // Inclusive.
    int pityCounterTargetMax = 0;  // Exclusive.
};

// A pack of draws from comic sets.
class ComicPack {
public:
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;
    bool IsValid() const { return !packID.IsEmpty(); }

    HString packID;  // Its key in the store's packs.
    HString upsellKey, upsellKeyLarge;
    HString overrideConfirmationSuheadingLocToken;
    HString upsellTokenComicLink;
    int costOrix = 0;
    int costHeroPoints = 0;
    int costCommandPoints = 0;
    int firstPurchaseDiscountCostOrix = 0;
    int firstPurchaseDiscountCostHeroPoints = 0;
    int purchaseCount = 0;
    std::vector<HString> comicSets;  // One for each comic drawn.
    HString displayConfigName;
    // Found by its name in the store's configurations; null for none.
    std::shared_ptr<ComicPackDisplayConfiguration> comicPackDisplayConfiguration;
    HString highlightFrame;
    HString oddsTitleOverride;
    int playerXPRewardTier = 0;
    bool hideTokensFromFullCount = false;
    float bonusComicDropRateDisplay = 0;
    FilePath lockedDescriptionImage;
    HString lockedDescriptionLocToken;
    std::vector<ComicPackBonusRewardSpec> bonuses;
    HString jackpotID;
    float bonusComicDropRate = -1;       // Below 0 the favourite-hero settings decide.
    std::vector<int> containedRarities;  // The rarities of the heroes that its sets can give, derived.
};

enum class OddsHelpButton { Default, PersonalHeroesURL, SupportURL, HideButton };

// An offer of packs in the store.
class ComicPackOffer {
public:
    static constexpr std::string_view kEmptyPack = "Empty";

    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;
    // The places that hold a pack.
    int GetNumPacks() const;

    HString identifier;
    HString titleKey, subtitleKey, bannerKey;
    std::vector<HString> packIDs;  // "Empty" marks an empty place. Derived from the forms below.
    // The content names the packs in order, or place by place.
    std::vector<HString> orderedPacks;
    HString Pack1, Pack2, Pack3;
    std::vector<int> maxPackTokenOpenCounts = {1, 1, 1};  // One for each place.
    HString packToShowInDropTable;
    int visible = 1;    // Above 0, the offer is always active.
    bool ftue = false;  // Only the first-time tutorial offers it, and only then.
    bool tokenOnlyOffer = false;
    bool showPacksWithZeroTokens = false;
    bool alwaysShowIfPlayerShouldAccessSupports = false;
    bool alwaysSeedDraws = false;  // Its streams are seeded even while it is not active.
    HString colorPaletteOverride, headerColorPaletteOverride;
    HString buttonDisplayConfigName, storeDisplayConfigName;
    // Found by their names in the store's configurations; empty ones for none.
    std::shared_ptr<ComicPackOfferButtonDisplayConfiguration> storeButtonDisplayConfiguration =
        std::make_shared<ComicPackOfferButtonDisplayConfiguration>();
    std::shared_ptr<ComicPackOfferPageDisplayConfiguration> storeDisplayConfiguration =
        std::make_shared<ComicPackOfferPageDisplayConfiguration>();
    bool showDropTable = false;
    bool showIndividualDropTables = false;
    HString getYourCoversLocToken = HString("UI_CombinedStore_GetCover");
    HString packBackgroundFrameOverride;
    OddsHelpButton oddsHelpButton = OddsHelpButton::Default;
    // The window of the server's schedule that last made the offer active; never saved.
    DateTime startTime;
    DateTime endTime = DefaultEndTime();

private:
    static DateTime DefaultEndTime();
};

// An offer that the store may list.
struct ComicOfferInfo {
    std::string comicOfferID;
    bool expired = false;  // Listed only because the player holds its tokens: it opens with tokens alone.
};

// What one bought pack holds, from its draw until its award.
struct BoughtComicPack {
    using Shards = SerializableDictionary<std::string, int>;  // By recipient.

    std::vector<std::string> comicDrawIdentifiers;
    std::vector<std::string> bonusComicDraw;
    Shards bonusRewardShards, jackpotShards;
    bool jackpotIsFromPityCounter = false;
    ComicPackJackpotCelebrationType jackpotCelebrationType = ComicPackJackpotCelebrationType::Regular;
};

// The shards of all packs bought since the bonus screen last showed them.
struct PackBonusDisplayData {
    bool BonusesToShow() const { return !bonusRewardShards.IsEmpty() || !jackpotShards.IsEmpty(); }

    std::string offerId;
    BoughtComicPack::Shards bonusRewardShards, jackpotShards;
    ComicPackJackpotCelebrationType jackpotCelebrationType = ComicPackJackpotCelebrationType::Regular;
};

}  // namespace tsr
