/*
 * Draws one quest reward and plays its claim animation. SetReward stores a copy of the reward, and
 * LayOut then chooses between a currency, a token icon and a comic or shard cover. The same LayOut
 * fills a second, alternate side when a claim granted something else. The end of either claim clip
 * is passed to the owning row, which counts the animations still running, so the callbacks
 * registered in OnEnable have to be in place before a claim is played.
 */
#include "screens/rewards/quest_reward_widget.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "app/ui/ui_movie_helpers.h"
#include "assets/asset_reference_loader.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/rewards/quest_widget.h"

namespace tsr {

TSR_TYPE(QuestRewardWidget, OssaBehaviour) {
    TSR_FIELDS(txtCount, comicCoverWidget, itemIconParent, txtAlternateCount, alternateItemIconParent,
               alternateComicCoverWidget, content, alternateContent, btnMain);
    TSR_FIELD(thisAnimator).Clips("Idle Claimed Claim ClaimWithAlternateIcon");
    TSR_METHOD(OnClicked);
}

namespace {

using Resource = UIAudioData::ResourceType;
using ButtonType = UIAudioData::ButtonType;

// Currencies without a case here map to None, so a currency added to the enum is silent until it
// gets a case.
Resource CurrencyResource(CurrencyType type) {
    switch (type) {
        case CurrencyType::Orix: return Resource::Orix;
        case CurrencyType::HeroPoints: return Resource::HeroPoints;
        case CurrencyType::CommandPoints: return Resource::CommandPoints;
        case CurrencyType::SupportPoints: return Resource::SupportPoints;
        default: return Resource::None;
    }
}

// The sound of an item comic's kind; none for a kind that has no sound of its own.
std::optional<Resource> ItemResource(std::string_view itemType) {
    if (itemType == "OrixCanister" || itemType == "OrixMultiplier") {
        return Resource::Orix;
    }
    if (itemType == "HealthPack") {
        return Resource::HealthPack;
    }
    if (itemType == "Experience" || itemType == "VIP") {
        return Resource::XP;
    }
    // These kinds return None rather than nullopt. LayOut treats None as a sound already decided,
    // while nullopt leaves the choice to its later branches.
    if (itemType == "RosterSlot" || itemType == "Pick" || itemType == "TeamUp" || itemType == "Costume" ||
        itemType == "Bundle") {
        return Resource::None;
    }
    return std::nullopt;
}

std::string QuantityText(int64_t amount) {
    return LocalizationManager::LocalizeAndReplace("UI_QuestManagement_RewardQuantity", "${Quantity}",
                                                   LocalizationManager::FormatNumber(amount));
}

}  // namespace

void QuestRewardWidget::OnCreate() {
    OssaBehaviour::OnCreate();
    btnMain->AddListener(Action(this, &QuestRewardWidget::OnClicked));
}

void QuestRewardWidget::OnEnable() {
    OssaBehaviour::OnEnable();
    // A pooled widget's animator forgets its callbacks.
    const SimpleAnimator::EventCallback done{this, &QuestRewardWidget::OnClaimAnimationComplete};
    for (const char* clip : {"Claim", "ClaimWithAlternateIcon"}) {
        // Removing the callback before adding it keeps one registration per clip when the widget
        // is enabled repeatedly. With two registrations, one finished clip would be reported to
        // the row twice.
        thisAnimator->RemoveEventListener(clip, done);
        thisAnimator->AddAnimationEvent(clip, done, 0.9f);
    }
}

void QuestRewardWidget::SetReward(const QuestReward& shown, QuestWidget* rowOwner, Look look) {
    owner = rowOwner;
    reward = shown;
    // Earlier sounds are cleared first because LayOut sets none when a reward has neither a token
    // icon nor a config, and a reused widget would then keep those of its previous reward.
    btnMain->ClearAudioTypes();
    LayOut(*reward, *txtCount, *itemIconParent, *comicCoverWidget, *content, true);
    SetLook(look);
}

void QuestRewardWidget::SetLook(Look look) {
    // The template's states, in the order of the looks.
    constexpr std::array<std::string_view, 4> kStates = {"Idle", "Claimed", "Chosen", "PassedOver"};
    // The look's enum value is the index: Chosen is 2 and picks the third name. A look added or
    // moved in the enum needs the same change in the array, whose size is fixed at four.
    thisAnimator->GotoAndStopByLabel(kStates[static_cast<size_t>(look)]);
}

void QuestRewardWidget::LayOut(const QuestReward& shown, engine::Label& count, engine::Image& icon,
                               ComicCoverWidget& cover, SimpleAnimator& layout, bool sounds) {
    int64_t amount = shown.amount;
    // A currency needs neither picture, as its layout state shows it. The state's label is the
    // enum's own name, so renaming a currency value also changes the label looked up here.
    if (shown.GetCategory() == QuestReward::Category::Currency) {
        if (sounds) {
            btnMain->SetAudioType(ButtonType::Basic, CurrencyResource(shown.type));
        }
        cover.Object().SetActive(false);
        icon.Object().SetActive(false);
        layout.GotoAndStopByLabel(EnumName(shown.type));
        count.SetText(QuantityText(amount));
        return;
    }
    shown.Init();
    const std::shared_ptr<ComicWidgetSmallConfig>& config = shown.GetWidgetSmallConfig();
    bool soundSet = false;
    if (sounds && config) {
        if (const std::optional<Resource> resource = ItemResource(config->itemType)) {
            btnMain->SetAudioType(ButtonType::Basic, *resource);
            soundSet = true;
        }
    }
    // A token icon wins over a cover even when the reward has a config as well. Each branch
    // switches both pictures, since the widget may last have shown the other kind.
    if (const SpriteReference token = shown.GetTokenIcon(); token.IsSet()) {
        cover.Object().SetActive(false);
        icon.Object().SetActive(true);
        AssetReferenceLoader::SetSprite(icon, token);
        layout.GotoAndStopByLabel("Other");
        if (sounds && !soundSet) {
            btnMain->SetAudioType(ButtonType::Basic, Resource::None);
        }
    } else if (config) {
        icon.Object().SetActive(false);
        cover.Object().SetActive(true);
        ComicCoverWidget::Configuration look(config);
        look.shardFrame = "Large";
        look.hideLevel = true;
        look.nameVisible = false;
        look.showAbilityNumber = false;
        // One ability above level 1 is enough to show the numbers: levels 1, 1, 2 show them, while
        // 1, 1, 1 or no abilities at all leave them hidden.
        for (const ComicWidgetSmallConfigAbility& ability : config->abilities) {
            look.showAbilityNumber = look.showAbilityNumber || ability.level > 1;
        }
        // The cover draws no shard count of its own here: the count is the row's.
        const int shards = config->shardConfig.shardAmountGiven;
        config->shardConfig.shardAmountGiven = 0;
        cover.Configure(look);
        // The config is shared with the reward, so the amount has to be put back once the cover is
        // configured. With 250 shards it reads 0 during Configure and 250 afterwards; left at 0,
        // the next layout of this reward would take it for a whole comic.
        config->shardConfig.shardAmountGiven = shards;
        const bool isShard = shards >= 1;
        layout.GotoAndStopByLabel(isShard ? "Shard" : "Comic");
        if (sounds) {
            btnMain->SetAudioType(isShard ? ButtonType::Basic : ButtonType::Comic,
                                  isShard ? Resource::Shards : Resource::None);
        }
    } else {
        cover.Object().SetActive(false);
        icon.Object().SetActive(false);
        layout.GotoAndStopByLabel("Other");
    }
    // A config count above 1 replaces the reward's amount: amount 1 with count 5 shows 5, while a
    // count of 0 or 1 leaves the amount as it is.
    if (config && config->count > 1) {
        amount = config->count;
    }
    // A comic of no amount is granted once, and says so.
    amount = std::max<int64_t>(amount, 1);
    count.SetText(QuantityText(amount));
}

void QuestRewardWidget::PlayClaimAnimation() {
    thisAnimator->GotoAndPlayByLabel("Claim");
}

// Only the alternate side is laid out, and before the clip starts. The stored reward and the
// button's sounds stay those of the original, so a click still previews the original comic.
void QuestRewardWidget::PlayClaimAnimationWithAlternate(const QuestReward& alternateReward) {
    LayOut(alternateReward, *txtAlternateCount, *alternateItemIconParent, *alternateComicCoverWidget, *alternateContent,
           false);
    thisAnimator->GotoAndPlayByLabel("ClaimWithAlternateIcon");
}

void QuestRewardWidget::OnClicked() {
    // Nothing is previewed before SetReward, or for a reward without a comic, such as a plain
    // currency.
    if (!reward || reward->comicID.IsEmpty()) {
        return;
    }
    const std::shared_ptr<ComicWidgetSmallConfig>& config = reward->GetWidgetSmallConfig();
    // These two kinds carry a comic ID but open no preview. A reward without a config passes this
    // check and is previewed by its ID alone.
    if (config && (config->itemType == "Experience" || config->itemType == "TeamUp")) {
        return;
    }
    UIMovieHelpers::TryShowPreviewForPurchasableComic(reward->comicID.ToString());
}

void QuestRewardWidget::OnClaimAnimationComplete() {
    // Without an owner, as in the popup, nobody counts the animations and the callback ends here.
    if (QuestWidget* row = owner.Get()) {
        row->OnRewardClaimAnimationComplete();
    }
}

}  // namespace tsr
