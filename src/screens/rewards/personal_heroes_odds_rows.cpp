/*
 * Fills the rows of the pack odds screen: titles, rarity bands, comics and the favourite heroes'
 * bonus rates and shards. A static builder on the record class packs the values of one kind of row
 * into a record, and the matching row takes it through UpdateDisplay, which in most rows hands it
 * to Reset. Rows are reused for one record after another, so Reset has to set visibility in both
 * directions instead of relying on a fresh state. Rates and jackpot chances are stored as numbers
 * and become text only here, through the two formatting functions of the record. Positions in the
 * shard vectors stand for kinds of shard, and a vector that is too short reads as zero.
 */
#include "screens/rewards/personal_heroes_odds_rows.h"

#include <cmath>
#include <string>
#include <utility>

#include "app/ui/ui_movie_helpers.h"
#include "app/ui/window.h"
#include "app/ui/window_manager.h"
#include "assets/audio/audio_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(OddsItemPackTitle, OssaBehaviour) {
    TSR_FIELDS(packTitle, txtPackTitle);
}

TSR_TYPE(OddsItemHeader, OssaBehaviour) {
    TSR_FIELDS(header, headerTitle, titleLabel);
}

TSR_TYPE(OddsItemRarityHeader, OssaBehaviour) {
    TSR_FIELDS(header, headerDropRateChancesDropRate0Label, headerDropRateChancesDropRate1Label,
               headerDropRateChancesDropRate2Label);
    // These names have to match what Reset builds from the star count, such as "4star" for 4, so a
    // new rarity needs an entry here as well.
    TSR_FIELD(headerRarity).Clips("1star 2star 3star 4star 5star 6star");
    TSR_FIELD(headerDropRateChances).Clips("PackCount_1");
}

TSR_TYPE(OddsItemComic, OssaBehaviour) {
    TSR_FIELDS(cover, featured, txtName, txtSubtitle, txtChance);
    TSR_METHOD(ComicSelected);
}

TSR_TYPE(OddsItemNoPersonalHeroes, OssaBehaviour) {
    TSR_FIELDS(noPersonalHeroes, noPersonalHeroesDropRatesLabel0Label, noPersonalHeroesDropRatesLabel1Label,
               noPersonalHeroesDropRatesLabel2Label);
    // One frame for each pack count from 1 to 3. ShowBonusRates picks it by appending the record's
    // pack count to "PackCount_".
    TSR_FIELD(noPersonalHeroesDropRates).Clips("PackCount_1 PackCount_2 PackCount_3");
}

TSR_TYPE(OddsItemPersonalHeroes, OssaBehaviour) {
    TSR_FIELDS(personalHeroes, personalHeroesDropRatesLabel0Label, personalHeroesDropRatesLabel1Label,
               personalHeroesDropRatesLabel2Label);
    TSR_FIELD(personalHeroesDropRates).Clips("PackCount_1 PackCount_2 PackCount_3");
}

TSR_TYPE(OddsItemNoPersonalHeroesWithShards, OssaBehaviour) {
    TSR_FIELD(bonusHeroesNoHeroesWithShards).Clips("NoHeroes NoSupports");
}

TSR_TYPE(ShardAmount, OssaBehaviour) {
    TSR_FIELDS(amount, jackpotInfo);
    // Each name is "NewSelectedNotReady" plus an entry of kIcons in
    // OddsItemPersonalHeroesWithShards::Reset; the two lists have to change together.
    TSR_FIELD(shardIconStates)
        .Clips(
            "NewSelectedNotReady3S NewSelectedNotReady4S NewSelectedNotReady5S NewSelectedNotReady6S "
            "NewSelectedNotReadySupport");
}

TSR_TYPE(OddsItemPersonalHeroesWithShards, OssaBehaviour) {
    TSR_FIELDS(personalHeroesWithShards, personalHeroesWithShardsDropRates,
               personalHeroesWithShardsShardRaritiesShardAmounts);
    TSR_FIELD(personalHeroesWithShardsShardRarities).Clips("0Visible 1Visible 2Visible");
}

namespace {

// Takes a plain pointer, so callers holding a Ref to a scene object pass Get(). A Ref itself would
// select the template below, which asks the target for its Object().
void Show(SceneObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// For components: switches the whole scene object that carries the component, not the component
// alone. An empty Ref is skipped.
template <class T>
void Show(const Ref<T>& component, bool shown) {
    if (component) {
        component->Object().SetActive(shown);
    }
}

// Reads zero past the end, so a record may carry fewer entries than there are shard kinds. With
// the default four entries, index 4, the supports, gives 0 and counts as no shards.
float At(const std::vector<float>& values, size_t index) {
    return index < values.size() ? values[index] : 0;
}

int At(const std::vector<int>& values, size_t index) {
    return index < values.size() ? values[index] : 0;
}

// The favourites' rates, one label for each pack: "${Percent}" first, then the pack's "${Title}".
void ShowBonusRates(const PersonalHeroesOddsItemInfo& item, SimpleAnimator& rates,
                    const std::array<engine::Label*, 3>& labels) {
    // The numbered members are gathered into arrays so that one index k selects the draw count,
    // title, rate and label of the same pack.
    const std::array<int, 3> draws{item.iDrawCount0, item.iDrawCount1, item.iDrawCount2};
    const std::array<const std::string*, 3> overrides{&item.sOddsTitleOverride0, &item.sOddsTitleOverride1,
                                                      &item.sOddsTitleOverride2};
    const std::array<float, 3> bonus{item.fBonusRate0, item.fBonusRate1, item.fBonusRate2};
    for (size_t k = 0; k < labels.size(); ++k) {
        // A title override replaces the whole localized heading, draw count included; only an
        // empty override falls back to the text built from the count.
        const std::string title = overrides[k]->empty() ? LocalizationManager::LocalizeAndReplaceNumber(
                                                              "UI_DropTable_PackHeader", "${Count}", draws[k])
                                                        : *overrides[k];
        std::string text = LocalizationManager::LocalizeAndReplace(
            "UI_PersonalHeroesOdds_BonusDropRate", "${Percent}",
            PersonalHeroesOddsItemInfo::GetRateString(bonus[k], item.bShowDropPct, true));
        // The title goes in last, so a "${Percent}" inside an override would stay as plain text
        // instead of being filled with the rate.
        text = LocalizationManager::Replace(text, "${Title}", title);
        if (labels[k]) {
            labels[k]->SetText(text);
        }
    }
    // All three labels get text whatever the pack count is; the frame chosen here sets the layout,
    // for example "PackCount_2" for two packs. The count has to be 1 to 3 to match a declared
    // frame.
    rates.GotoAndStopByLabel("PackCount_" + std::to_string(item.iPackCount));
}

}  // namespace

// The rate is a fraction of one, not a percentage: 0.25 means one in four. The zero test comes
// first, which also keeps the division for the ratio away from zero and negative rates.
std::string PersonalHeroesOddsItemInfo::GetRateString(float rate, bool asPercentage, bool /*bonus*/) {
    if (rate < 0.0001f) {
        return LocalizationManager::Localize("UI_DropTable_DropRate_Zero");
    }
    if (asPercentage) {
        // Cut toward zero, as the packs have always shown it: 5.67 % reads 5.
        return LocalizationManager::LocalizeAndReplace("UI_PersonalHeroesOdds_PctDropRate", "${Rate}",
                                                       std::to_string(TruncateToInt(rate * 100.0f)));
    }
    // In ratio mode 0.25 gives 4, which is whole and takes the exact text with 4. A rate of 0.3
    // gives about 3.33, which is 0.33 away from 3 and so goes on to the approximate text.
    const float ratio = 1.0f / rate;
    const int nearest = RoundHalfEvenToInt(ratio);
    if (std::abs(ratio - static_cast<float>(nearest)) <= kApproximateRatioThreshold) {
        return LocalizationManager::LocalizeAndReplace("UI_PersonalHeroesOdds_RatioDropRate", "${Ratio1}", "1",
                                                       "${Ratio2}", LocalizationManager::FormatNumber(nearest));
    }
    // The direction of rounding depends on the size. About 3.33 is not above 10 and is raised to
    // 4, while 0.08 gives 12.5, which is cut to 12. Small ratios therefore never look better than
    // they are, and large ones lose only a small part of their value.
    const int shown = ratio > kRatioRoundDownThreshold ? TruncateToInt(ratio) : CeilToInt(ratio);
    return LocalizationManager::LocalizeAndReplace("UI_PersonalHeroesOdds_RatioDropRate_Approximate", "${Ratio1}", "1",
                                                   "${Ratio2}", LocalizationManager::FormatNumber(shown));
}

// The chance is printed on the scale it arrives in, without multiplying by 100, unlike the rates
// above. 4.95 lies 0.05 below 5 and reads "~5", 4.5 reads "~4", 0.95 reads "~1" and 0.5 reads
// "<1".
std::string PersonalHeroesOddsItemInfo::ConvertJackpotChanceToDisplayString(float chance) {
    const float ceiling = std::ceil(chance);
    const int shown = ceiling - chance <= 0.1f ? CeilToInt(chance) : FloorToInt(chance);
    return shown < 1 ? "<1" : "~" + std::to_string(shown);
}

// Serves both OddsItemPackTitle and OddsItemHeader, since each reads only the title. Everything
// else keeps its default.
PersonalHeroesOddsItemInfo PersonalHeroesOddsItemInfo::Header(std::string title) {
    PersonalHeroesOddsItemInfo item;
    item.sHeaderTitle = std::move(title);
    return item;
}

// Position k in each three-element array belongs to pack k. The three vectors are indexed by shard
// kind and replace the default ones whole, so their length is whatever the caller passes; the rows
// read them through At for that reason.
PersonalHeroesOddsItemInfo PersonalHeroesOddsItemInfo::PersonalHeroes(
    int packCount, bool showDropPct, std::array<int, 3> drawCounts, std::array<std::string, 3> oddsTitleOverrides,
    std::array<float, 3> bonusRates, float totalJackpotChance, std::vector<int> shardsForRarity,
    std::vector<int> maxJackpotShardsForRarity, std::vector<float> jackpotChanceForRarity) {
    PersonalHeroesOddsItemInfo item;
    item.iPackCount = packCount;
    item.bShowDropPct = showDropPct;
    item.iDrawCount0 = drawCounts[0];
    item.iDrawCount1 = drawCounts[1];
    item.iDrawCount2 = drawCounts[2];
    item.sOddsTitleOverride0 = std::move(oddsTitleOverrides[0]);
    item.sOddsTitleOverride1 = std::move(oddsTitleOverrides[1]);
    item.sOddsTitleOverride2 = std::move(oddsTitleOverrides[2]);
    item.fBonusRate0 = bonusRates[0];
    item.fBonusRate1 = bonusRates[1];
    item.fBonusRate2 = bonusRates[2];
    item.nTotalJackpotChance = totalJackpotChance;
    item.aiShardsForRarity = std::move(shardsForRarity);
    item.aiMaxJackpotShardsForRarity = std::move(maxJackpotShardsForRarity);
    item.anJackpotChanceForRarity = std::move(jackpotChanceForRarity);
    return item;
}

// Takes the rates of all three packs together with the index of the one to show, and leaves the
// choice to OddsItemRarityHeader::Reset.
PersonalHeroesOddsItemInfo PersonalHeroesOddsItemInfo::RarityHeader(int packCount, int rarity, bool shards,
                                                                    bool minRarityHeader, bool showDropRate,
                                                                    bool showDropPct, std::array<float, 3> dropRates,
                                                                    int packToDisplayOdds) {
    PersonalHeroesOddsItemInfo item;
    item.iPackCount = packCount;
    item.iHeaderStars = rarity;
    item.bShards = shards;
    item.bMinRarityHeader = minRarityHeader;
    item.bShowDropRate = showDropRate;
    item.bShowDropPct = showDropPct;
    item.fDropRate0 = dropRates[0];
    item.fDropRate1 = dropRates[1];
    item.fDropRate2 = dropRates[2];
    item.iPackToDisplayOdds = packToDisplayOdds;
    return item;
}

// The single rate goes into the first rate member, which is the one OddsItemComic reads, so the
// caller has to pick the pack's rate beforehand. The record shares ownership of the cover
// configuration instead of copying it.
PersonalHeroesOddsItemInfo PersonalHeroesOddsItemInfo::ComicItem(
    std::shared_ptr<ComicCoverWidget::Configuration> config, bool featured, int minDisplayLevel,
    SpriteReference textureReplacement, OddsDisplayHighlightColor highlightColor, bool showDropRate, bool showDropPct,
    float dropRate) {
    PersonalHeroesOddsItemInfo item;
    item.oComicWidgetConfig = std::move(config);
    item.bFeatured = featured;
    item.iMinDisplayLevel = minDisplayLevel;
    item.sTextureReplacement = std::move(textureReplacement);
    item.sHighlightColor = highlightColor;
    item.bShowDropRate = showDropRate;
    item.bShowDropPct = showDropPct;
    item.fDropRate0 = dropRate;
    return item;
}

void OddsItemPackTitle::UpdateDisplay(const PersonalHeroesOddsItemInfo* item) {
    if (item) {
        Reset(*item);
    }
}

void OddsItemPackTitle::Reset(const PersonalHeroesOddsItemInfo& item) {
    txtPackTitle->SetText(item.sHeaderTitle);
}

void OddsItemHeader::UpdateDisplay(const PersonalHeroesOddsItemInfo* item) {
    if (item) {
        Reset(*item);
    }
}

void OddsItemHeader::Reset(const PersonalHeroesOddsItemInfo& item) {
    // Set on every call, because a reused row may have been hidden by an earlier record with an
    // empty title. When the title is empty the label keeps its old text, which is out of sight
    // with its object.
    Show(headerTitle.Get(), !item.sHeaderTitle.empty());
    if (!item.sHeaderTitle.empty()) {
        titleLabel->SetText(item.sHeaderTitle);
    }
}

void OddsItemRarityHeader::UpdateDisplay(const PersonalHeroesOddsItemInfo* item) {
    if (item) {
        Reset(*item);
    }
}

void OddsItemRarityHeader::Reset(const PersonalHeroesOddsItemInfo& item) {
    // Zero is the default star count, so a record that carries no rarity hides both the stars and
    // the rate. Returning here also avoids asking for a frame such as "0star", which is not
    // declared.
    if (item.iHeaderStars < 1) {
        Show(headerRarity, false);
        Show(headerDropRateChances, false);
        return;
    }
    Show(headerRarity, true);
    headerRarity->GotoAndStopByLabel(std::to_string(item.iHeaderStars) + "star");
    // In ratio mode the lowest rarity shows no rate.
    if (!item.bShowDropRate || (item.bMinRarityHeader && !item.bShowDropPct)) {
        Show(headerDropRateChances, false);
        return;
    }
    // Undoes the hiding that an earlier record may have caused in the same row.
    Show(headerDropRateChances, true);
    // A band of shards says so, beside the band of the heroes of the same stars.
    const auto text = [&item](float rate) {
        return LocalizationManager::LocalizeAndReplace(
            item.bShards ? "UI_PersonalHeroesOdds_ShardsDropRate" : "UI_PersonalHeroesOdds_DropRate", "${Percent}",
            PersonalHeroesOddsItemInfo::GetRateString(rate, item.bShowDropPct));
    };
    // Index 0 takes the first rate, 1 the second and any other value the third. With rates 0.1,
    // 0.2 and 0.3 and index 1, the first label shows the rate 0.2.
    const float first = item.iPackToDisplayOdds == 0   ? item.fDropRate0
                        : item.iPackToDisplayOdds == 1 ? item.fDropRate1
                                                       : item.fDropRate2;
    headerDropRateChancesDropRate0Label->SetText(text(first));
    headerDropRateChancesDropRate1Label->SetText(text(item.fDropRate1));
    headerDropRateChancesDropRate2Label->SetText(text(item.fDropRate2));
    // The frame stays at one pack whatever the record's pack count is; the rate chosen above is in
    // the first label, and the other two labels are filled with their own packs' rates.
    headerDropRateChances->GotoAndStopByLabel("PackCount_1");
}

void OddsItemComic::UpdateDisplay(const PersonalHeroesOddsItemInfo* item) {
    if (item) {
        Reset(*item);
    }
}

void OddsItemComic::Reset(const PersonalHeroesOddsItemInfo& item) {
    // The featured mark appears only with the default highlight colour; a featured comic with
    // another colour does not get it.
    Show(featured.Get(), item.bFeatured && item.sHighlightColor == OddsDisplayHighlightColor::Default);
    // Kept for ComicSelected, which runs later and has no record at hand. It is replaced even by
    // an empty pointer, so a reused row cannot open the comic it showed before.
    config = item.oComicWidgetConfig;
    const ComicWidgetSmallConfig* comic = config ? config->nativeConfig.get() : nullptr;
    if (config) {
        // These settings are written into the shared configuration itself, so whoever else holds
        // the same object sees them too. They have to be set before Configure is called. The name
        // is switched off on the cover because the row prints it in its own label.
        config->shardFrame = "Medium";
        config->hideAbilities = true;
        config->nameVisible = false;
        cover->Configure(config);
    }
    // Without a comic both texts are cleared, so the names from an earlier record do not remain.
    txtName->SetText(comic ? comic->name : std::string());
    txtSubtitle->SetText(comic ? comic->subTitle : std::string());
    Show(txtChance, item.bShowDropRate);
    if (item.bShowDropRate) {
        txtChance->SetText(LocalizationManager::LocalizeAndReplace(
            "UI_PersonalHeroesOdds_DropRate", "${Percent}",
            PersonalHeroesOddsItemInfo::GetRateString(item.fDropRate0, item.bShowDropPct)));
    }
}

void OddsItemComic::ComicSelected() {
    // Does nothing for a row without a comic. Past this point the identifier can be read without
    // further checks.
    if (!config || !config->nativeConfig) {
        return;
    }
    // The stored identifier changes only on selection, not when the row is filled, so ComicID()
    // gives the comic last selected on this row.
    comicID = config->nativeConfig->identifier;
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(UIAudioData::SpecialType::Open);
    }
    if (const Ref<WindowManager> windows = WindowManager::GetInstance()) {
        if (Window* current = windows->GetCurrentWindow()) {
            current->StartSoundEvent("onContinue");
        }
    }
    UIMovieHelpers::TryShowPreviewForPurchasableComic(comicID);
}

void OddsItemNoPersonalHeroes::UpdateDisplay(const PersonalHeroesOddsItemInfo* item) {
    if (item) {
        Reset(*item);
    }
}

void OddsItemNoPersonalHeroes::Reset(const PersonalHeroesOddsItemInfo& item) {
    ShowBonusRates(item, *noPersonalHeroesDropRates,
                   {noPersonalHeroesDropRatesLabel0Label.Get(), noPersonalHeroesDropRatesLabel1Label.Get(),
                    noPersonalHeroesDropRatesLabel2Label.Get()});
}

void OddsItemPersonalHeroes::UpdateDisplay(const PersonalHeroesOddsItemInfo* item) {
    if (item) {
        Reset(*item);
    }
}

void OddsItemPersonalHeroes::Reset(const PersonalHeroesOddsItemInfo& item) {
    ShowBonusRates(item, *personalHeroesDropRates,
                   {personalHeroesDropRatesLabel0Label.Get(), personalHeroesDropRatesLabel1Label.Get(),
                    personalHeroesDropRatesLabel2Label.Get()});
}

void OddsItemNoPersonalHeroesWithShards::UpdateDisplay(const PersonalHeroesOddsItemInfo* item) {
    if (!item) {
        return;
    }
    // Only the support entry decides the message. A vector of four entries has none and reads as
    // 0, giving "NoHeroes"; with {0, 0, 0, 0, 5} the row shows "NoSupports".
    const bool supports = At(item->aiShardsForRarity, PersonalHeroesOddsItemInfo::kSupportShardKind) > 0;
    bonusHeroesNoHeroesWithShards->GotoAndStopByLabel(supports ? "NoSupports" : "NoHeroes");
}

void OddsItemPersonalHeroesWithShards::UpdateDisplay(const PersonalHeroesOddsItemInfo* item) {
    if (item) {
        Reset(*item);
    }
}

void OddsItemPersonalHeroesWithShards::Reset(const PersonalHeroesOddsItemInfo& item) {
    // Indexed by shard kind, in the order of the record's vectors. Raising kShardKinds without
    // adding an icon would leave a null pointer at the end, which must not reach the string built
    // below.
    static constexpr std::array<const char*, PersonalHeroesOddsItemInfo::kShardKinds> kIcons{"3S", "4S", "5S", "6S",
                                                                                             "Support"};
    Show(personalHeroesWithShardsDropRates.Get(), false);
    // Counts the slots filled so far, separately from the kind, so the shown kinds sit side by
    // side without gaps. Shards {0, 5, 0, 10} put "4S" with 5 in slot 0 and "6S" with 10 in slot
    // 1, and end at "2Visible".
    size_t used = 0;
    for (size_t kind = 0; kind < kIcons.size(); ++kind) {
        const int shards = At(item.aiShardsForRarity, kind);
        if (shards <= 0) {
            continue;
        }
        // Once the slots run out, the remaining kinds are left off. The check has to come before
        // the slot is taken, since the index would otherwise run past the vector.
        if (used >= personalHeroesWithShardsShardRaritiesShardAmounts.size()) {
            break;
        }
        ShardAmount& slot = *personalHeroesWithShardsShardRaritiesShardAmounts[used++];
        slot.shardIconStates->GotoAndStopByLabel(std::string("NewSelectedNotReady") + kIcons[kind]);
        slot.amount->SetText(LocalizationManager::LocalizeAndReplaceNumber("UI_PersonalHeroesOdds_BonusRewardShards",
                                                                           "${BonusRewardShardCount}", shards));
        const int maxJackpot = At(item.aiMaxJackpotShardsForRarity, kind);
        const float chance = At(item.anJackpotChanceForRarity, kind);
        // A jackpot needs both an amount and a chance for this kind; if either is zero or its
        // entry is absent, the line is hidden. Show runs for both outcomes because the slot may
        // have had a jackpot before.
        const bool jackpot = maxJackpot > 0 && chance > 0;
        Show(slot.jackpotInfo, jackpot);
        if (jackpot) {
            std::string text = LocalizationManager::LocalizeAndReplaceNumber("UI_PersonalHeroesOdds_JackpotShards",
                                                                             "${MaxJackpotShards}", maxJackpot);
            // The total chance is the same in every slot, while the chance put in next belongs to
            // this kind alone.
            text = LocalizationManager::Replace(
                text, "${TotalJackpotChance}",
                PersonalHeroesOddsItemInfo::ConvertJackpotChanceToDisplayString(item.nTotalJackpotChance));
            text =
                LocalizationManager::Replace(text, "${JackpotChanceForRarity}",
                                             PersonalHeroesOddsItemInfo::ConvertJackpotChanceToDisplayString(chance));
            slot.jackpotInfo->SetText(text);
        }
    }
    personalHeroesWithShardsShardRarities->GotoAndStopByLabel(std::to_string(used) + "Visible");
}

}  // namespace tsr
