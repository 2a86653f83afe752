/*
 * Fills a shard badge from one configuration: art, frame and stars by rarity, the amount given,
 * and a meter of progress towards the shards needed. Init stores the configuration and settles the
 * frame name first, because the four Show steps after it read both from there. The displayed
 * progress is worked out in one place and used for the marker, the text and the meter, so these
 * agree on whether enough shards are there. Most looks are chosen by jumping an animator to a
 * label built from strings, so those strings must match labels in the template.
 */
#include "screens/comics/shard_widget.h"
#include <algorithm>
#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"

namespace tsr {

namespace {

constexpr float kArtScale = 0.2f;

}  // namespace

// The spawned art and the configuration are not registered here, since ShowArt and Init set them
// at run time.
TSR_TYPE(ShardWidget, OssaBehaviour) {
    TSR_FIELD(thisAnimator);
    TSR_FIELD(hexFrame);
    TSR_FIELD(shardMeter);
    TSR_FIELD(genericIcon);
    TSR_FIELD(textureParent);
    TSR_FIELD(rarityStars);
    TSR_FIELD(shardMeterNewShards);
    TSR_FIELD(shardMeterNotFull);
    TSR_FIELD(shardMeterFull);
    TSR_FIELD(txtShardAmount);
    TSR_FIELD(txtProgress);
}

void ShardWidget::Init(Configuration configuration) {
    config = std::move(configuration);
    // This must precede the label jump and the Show steps, which compare the frame name. A wild
    // card support keeps any other size it was given.
    if (config.nativeConfig.shardType == ShardType::WildCardSupport &&
        (config.frame == WIDGET_FRAME_Medium || config.frame == WIDGET_FRAME_MediumNoStars)) {
        config.frame = WIDGET_FRAME_MediumNoProgress;
    }
    // The suffix goes only to the animator, giving for example "MediumNamed". The stored frame
    // stays plain, so the later comparisons with the size constants still match.
    thisAnimator->GotoAndStopByLabel(config.frame + (config.onNamedCard ? "Named" : ""));
    ShowArt();
    ShowRarity();
    ShowAmount();
    ShowProgress();
}

int ShardWidget::GetProgressToDisplay() const {
    const ShardWidgetConfig& shards = config.nativeConfig;
    // With 30 given, 80 counted and a maximum of 100, the sum 110 shows as 100. Without the flag
    // the count is returned as it is, with no cap.
    return config.addCountToProgress ? std::min(shards.shardAmountGiven + shards.shardProgressCount, shards.shardsMax)
                                     : shards.shardProgressCount;
}

void ShardWidget::OnReleasedToPool() {
    rarityStars.Release();
}

// The generic mode matters only while the upgrade is not ready. At rarity 5, not ready gives
// "NewGeneric5S", while selected, ready and acknowledged gives "NewSelectedReadyAcknowledged5S". A
// support ends in "Support" instead of the rarity.
void ShardWidget::UpdateFavoriteHeroShardMC(SimpleAnimator& icon, bool genericIconMode, bool selected, int rarity,
                                            bool readyToUpgrade, bool acknowledged, ShardType shardType) {
    std::string label = selected ? "NewSelected" : "NewUnselected";
    if (readyToUpgrade) {
        label += acknowledged ? "ReadyAcknowledged" : "Ready";
    } else {
        label = genericIconMode ? "NewGeneric" : label + "NotReady";
    }
    icon.GotoAndStopByLabel(label + (shardType == ShardType::Support ? "Support" : std::to_string(rarity) + "S"));
}

void ShardWidget::ShowArt() {
    const auto& picture = config.nativeConfig.textureConfig;
    if (!picture || config.frame == WIDGET_FRAME_Small) {
        return;
    }
    if (art) {
        art->SetActive(false);
        Destroy(art);
    }
    art = &picture->SpawnImageCenter(*textureParent, kArtScale).Object();
}

void ShardWidget::ShowRarity() {
    const ShardWidgetConfig& shards = config.nativeConfig;
    const bool isSupport = shards.shardType == ShardType::Support || shards.shardType == ShardType::WildCardSupport;
    // Any rarity other than 4, 5 or 6 falls to the 3 star label. The hex frame takes the label
    // even where the stars are hidden.
    const char* label = isSupport            ? RARITY_FRAME_Support
                        : shards.rarity == 6 ? RARITY_FRAME_6_Star
                        : shards.rarity == 5 ? RARITY_FRAME_5_Star
                        : shards.rarity == 4 ? RARITY_FRAME_4_Star
                                             : RARITY_FRAME_3_Star;
    if (isSupport || config.frame == WIDGET_FRAME_Small || config.frame == WIDGET_FRAME_MediumNoStars ||
        config.frame == WIDGET_FRAME_SmallSoloIcon) {
        rarityStars.SetActive(false);
    } else {
        rarityStars.Show<SimpleAnimator>().GotoAndStopByLabel(label);
    }
    hexFrame->GotoAndStopByLabel(label);
    UpdateFavoriteHeroShardMC(*genericIcon, true, true, shards.rarity, GetProgressToDisplay() >= shards.shardsNeeded,
                              shards.hasAcknowledgedCount, shards.shardType);
}

void ShardWidget::ShowAmount() {
    const int amount = config.nativeConfig.shardAmountGiven;
    txtShardAmount->SetText(LocalizationManager::LocalizeAndReplace(SHARD_WIDGET_AMOUNT_TOKEN, "%ShardCount",
                                                                    LocalizationManager::FormatNumber(amount)));
    txtShardAmount->Object().SetActive(amount >= 1 && config.frame != WIDGET_FRAME_Small &&
                                       config.frame != WIDGET_FRAME_SmallSoloIcon);
}

void ShardWidget::ShowProgress() {
    const int progress = GetProgressToDisplay();
    const int needed = config.nativeConfig.shardsNeeded;
    const int given = config.nativeConfig.shardAmountGiven;

    const bool hasOwnText = config.frame == WIDGET_FRAME_MediumNoStars || config.frame == WIDGET_FRAME_Small;
    // Frames without a text of their own borrow the Medium one, so Large at its maximum reads
    // "ShardWidget_Medium_Progress_AtMax".
    const std::string token = "ShardWidget_" + (hasOwnText ? config.frame : WIDGET_FRAME_Medium) + "_Progress" +
                              (progress >= config.nativeConfig.shardsMax ? "_AtMax" : "");
    const std::string text =
        LocalizationManager::LocalizeAndReplace(token, "%ShardCount", LocalizationManager::FormatNumber(progress));
    txtProgress->SetText(
        LocalizationManager::Replace(text, "%ShardsNeeded", LocalizationManager::FormatNumber(needed)));

    int before = progress;
    if (config.showCountAsNew && progress < needed) {
        before -= given;
        // The new part is lifted to at least 3.5% of the meter past the old part, but never past
        // full. With 100 needed, progress 50 and 1 given, the main meter stops at 0.49 and the new
        // one at 0.525 rather than 0.50.
        const double after = std::min<double>(
            std::max<double>(progress, before + needed * double{PROGRESS_MIN_PERCENT_FOR_NEW_SHARDS_VISUAL_ONLY}),
            needed);
        shardMeterNewShards.Show<SimpleAnimator>().GotoAndStop(GetMeterFrame(after, needed));
    } else {
        shardMeterNewShards.SetActive(false);
    }
    // The fill can pass 1 when progress exceeds the need, hence the clamp for the meter, while the
    // raw value picks the full or not full object. A need of 0 gives 0, so the badge shows as not
    // full.
    const float fill = GetMeterFrame(before, needed);
    shardMeter->GotoAndStop(std::clamp(fill, 0.0f, 1.0f));
    shardMeterNotFull->SetActive(fill < 1);
    shardMeterFull->SetActive(fill >= 1);
}

}  // namespace tsr
