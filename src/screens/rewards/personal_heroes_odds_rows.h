#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/records/comic_pack_records.h"
#include "core/components/ossa_behaviour.h"
#include "engine/content/asset_reference.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;

// A row of a recycling list that is filled from one record of type `T`.
template <class T>
class IUpdateDynamicItem {
public:
    // Does nothing without a record.
    virtual void UpdateDisplay(const T* item) = 0;

protected:
    ~IUpdateDynamicItem() = default;
};

// What one row of the pack odds screen shows, and how a drop rate reads. The screen makes one for each row with the
// builder of the row's kind; every row reads only the members that its kind uses.
class PersonalHeroesOddsItemInfo {
public:
    // Shard kinds in the order of the arrays: rarities 3, 4, 5, 6, then supports.
    static constexpr int kShardKinds = 5;
    static constexpr int kSupportShardKind = 4;
    // A ratio this close to a whole number reads as exact.
    static constexpr double kApproximateRatioThreshold = 0.05;
    // Above this an approximate ratio is cut down, at or below it rounded up.
    static constexpr double kRatioRoundDownThreshold = 10.0;

    // "UI_DropTable_DropRate_Zero" below a hundredth of a percent; else a whole percentage, cut toward zero, or "1 in
    // n". The bonus flag changes nothing.
    static std::string GetRateString(float rate, bool asPercentage, bool bonus = false);
    // "<1" below one, else "~" and the chance, rounded up when that adds at most 0.1 and cut down otherwise.
    static std::string ConvertJackpotChanceToDisplayString(float chance);

    static PersonalHeroesOddsItemInfo Header(std::string title);
    static PersonalHeroesOddsItemInfo PersonalHeroes(int packCount, bool showDropPct, std::array<int, 3> drawCounts,
                                                     std::array<std::string, 3> oddsTitleOverrides,
                                                     std::array<float, 3> bonusRates, float totalJackpotChance,
                                                     std::vector<int> shardsForRarity,
                                                     std::vector<int> maxJackpotShardsForRarity,
                                                     std::vector<float> jackpotChanceForRarity);
    // A band of one rarity: its heroes, or the shards of its heroes.
    static PersonalHeroesOddsItemInfo RarityHeader(int packCount, int rarity, bool shards, bool minRarityHeader,
                                                   bool showDropRate, bool showDropPct, std::array<float, 3> dropRates,
                                                   int packToDisplayOdds);
    // A comic with its own chance in the pack shown, which it shows when `showDropRate` is set.
    static PersonalHeroesOddsItemInfo ComicItem(std::shared_ptr<ComicCoverWidget::Configuration> config, bool featured,
                                                int minDisplayLevel, SpriteReference textureReplacement,
                                                OddsDisplayHighlightColor highlightColor, bool showDropRate,
                                                bool showDropPct, float dropRate);

    std::string sName, sSubTitle;
    int rarityValue = 0;
    int iMinDisplayLevel = 0;
    bool bFeatured = false;
    SpriteReference sTextureReplacement;
    float fDropRate0 = 0, fDropRate1 = 0, fDropRate2 = 0;
    int iPackCount = 0;
    std::string sHeaderTitle;
    int iHeaderStars = 0;
    std::string sHeaderOddsStr;
    bool bShowDropRate = false, bShowDropPct = false;
    int iDrawCount0 = 0, iDrawCount1 = 0, iDrawCount2 = 0;
    std::string sOddsTitleOverride0, sOddsTitleOverride1, sOddsTitleOverride2;
    float fBonusRate0 = 0, fBonusRate1 = 0, fBonusRate2 = 0;
    std::vector<int> aiShardsForRarity = std::vector<int>(4);
    std::vector<int> aiMaxJackpotShardsForRarity = std::vector<int>(4);
    float nTotalJackpotChance = 0;
    std::vector<float> anJackpotChanceForRarity = std::vector<float>(4);
    bool bMinRarityHeader = false;
    bool bShards = false;
    OddsDisplayHighlightColor sHighlightColor = OddsDisplayHighlightColor::Default;
    bool bIsSupport = false, bIsCostume = false;
    int iPackToDisplayOdds = 0;
    std::shared_ptr<ComicCoverWidget::Configuration> oComicWidgetConfig;
};

// The title of the pack whose bonus shards follow.
class OddsItemPackTitle : public OssaBehaviour, public IUpdateDynamicItem<PersonalHeroesOddsItemInfo> {
public:
    void UpdateDisplay(const PersonalHeroesOddsItemInfo* item) override;
    void Reset(const PersonalHeroesOddsItemInfo& item);

private:
    TSR_REFLECTED(OddsItemPackTitle);

    Ref<SceneObject> packTitle;
    Ref<engine::Label> txtPackTitle;
};

// A plain heading, hidden when its text is empty.
class OddsItemHeader : public OssaBehaviour, public IUpdateDynamicItem<PersonalHeroesOddsItemInfo> {
public:
    void UpdateDisplay(const PersonalHeroesOddsItemInfo* item) override;
    void Reset(const PersonalHeroesOddsItemInfo& item);

private:
    TSR_REFLECTED(OddsItemHeader);

    Ref<SceneObject> header, headerTitle;
    Ref<engine::Label> titleLabel;
};

// The stars of one rarity and the summed chance of its comics.
class OddsItemRarityHeader : public OssaBehaviour, public IUpdateDynamicItem<PersonalHeroesOddsItemInfo> {
public:
    void UpdateDisplay(const PersonalHeroesOddsItemInfo* item) override;
    void Reset(const PersonalHeroesOddsItemInfo& item);

private:
    TSR_REFLECTED(OddsItemRarityHeader);

    Ref<SceneObject> header;
    Ref<SimpleAnimator> headerRarity;           // "1star" ... "6star"
    Ref<SimpleAnimator> headerDropRateChances;  // "PackCount_1" ...
    Ref<engine::Label> headerDropRateChancesDropRate0Label, headerDropRateChancesDropRate1Label,
        headerDropRateChancesDropRate2Label;
};

// One comic that the packs can give; its cover opens the comic's preview.
class OddsItemComic : public OssaBehaviour, public IUpdateDynamicItem<PersonalHeroesOddsItemInfo> {
public:
    void UpdateDisplay(const PersonalHeroesOddsItemInfo* item) override;
    void Reset(const PersonalHeroesOddsItemInfo& item);
    void ComicSelected();

    const std::string& ComicID() const { return comicID; }

private:
    TSR_REFLECTED(OddsItemComic);

    Ref<ComicCoverWidget> cover;
    Ref<SceneObject> featured;
    // Under the cover, which shows the portrait alone.
    Ref<engine::Label> txtName, txtSubtitle, txtChance;
    std::string comicID;
    std::shared_ptr<ComicCoverWidget::Configuration> config;
};

// The favourite heroes' bonus drop rate in each pack, for a player who has no favourites yet.
class OddsItemNoPersonalHeroes : public OssaBehaviour, public IUpdateDynamicItem<PersonalHeroesOddsItemInfo> {
public:
    void UpdateDisplay(const PersonalHeroesOddsItemInfo* item) override;
    void Reset(const PersonalHeroesOddsItemInfo& item);

private:
    TSR_REFLECTED(OddsItemNoPersonalHeroes);

    Ref<SceneObject> noPersonalHeroes;
    Ref<SimpleAnimator> noPersonalHeroesDropRates;  // "PackCount_1" ...
    Ref<engine::Label> noPersonalHeroesDropRatesLabel0Label, noPersonalHeroesDropRatesLabel1Label,
        noPersonalHeroesDropRatesLabel2Label;
};

// The same rates above the player's favourites.
class OddsItemPersonalHeroes : public OssaBehaviour, public IUpdateDynamicItem<PersonalHeroesOddsItemInfo> {
public:
    void UpdateDisplay(const PersonalHeroesOddsItemInfo* item) override;
    void Reset(const PersonalHeroesOddsItemInfo& item);

private:
    TSR_REFLECTED(OddsItemPersonalHeroes);

    Ref<SceneObject> personalHeroes;
    Ref<SimpleAnimator> personalHeroesDropRates;  // "PackCount_1" ...
    Ref<engine::Label> personalHeroesDropRatesLabel0Label, personalHeroesDropRatesLabel1Label,
        personalHeroesDropRatesLabel2Label;
};

// Tells a player without favourites that bonus shards go to favourite heroes, or to supports.
class OddsItemNoPersonalHeroesWithShards : public OssaBehaviour, public IUpdateDynamicItem<PersonalHeroesOddsItemInfo> {
public:
    void UpdateDisplay(const PersonalHeroesOddsItemInfo* item) override;

private:
    TSR_REFLECTED(OddsItemNoPersonalHeroesWithShards);

    Ref<SimpleAnimator> bonusHeroesNoHeroesWithShards;  // "NoHeroes", "NoSupports"
};

// One kind of bonus shard: its icon, its amount and its jackpot.
class ShardAmount : public OssaBehaviour {
public:
    Ref<SimpleAnimator> shardIconStates;  // "NewSelectedNotReady3S" ... "NewSelectedNotReadySupport"
    Ref<engine::Label> amount, jackpotInfo;

private:
    TSR_REFLECTED(ShardAmount);
};

// The bonus shards that each rarity gets, with the jackpot's most and its chance.
class OddsItemPersonalHeroesWithShards : public OssaBehaviour, public IUpdateDynamicItem<PersonalHeroesOddsItemInfo> {
public:
    void UpdateDisplay(const PersonalHeroesOddsItemInfo* item) override;
    void Reset(const PersonalHeroesOddsItemInfo& item);

private:
    TSR_REFLECTED(OddsItemPersonalHeroesWithShards);

    Ref<SceneObject> personalHeroesWithShards, personalHeroesWithShardsDropRates;
    std::vector<Ref<ShardAmount>> personalHeroesWithShardsShardRaritiesShardAmounts;
    Ref<SimpleAnimator> personalHeroesWithShardsShardRarities;  // "0Visible" ... "5Visible"
};

}  // namespace tsr
