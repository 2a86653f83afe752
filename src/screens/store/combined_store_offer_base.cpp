/*
 * Turns an offer's start and end times into a countdown that redraws only when the shown second
 * changes, drops repeated purchase clicks, and fills the reward items of a vault's list. On an
 * update the offer base works out the seconds left, compares them with its cached value and calls
 * a virtual show or hide hook, so the drawing is left to the derived widget. The countdown uses
 * server time placed on the device's calendar, while the click guard uses plain server time.
 * Reward items take no part in the countdown; Setup fills them from their data.
 */
#include "screens/store/combined_store_offer_base.h"

#include <cmath>

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "net/game_client.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr {

TSR_TYPE(CombinedStoreOfferBase, ScrollableElement) {
    TSR_FIELD(_rectSize).Optional();
}

TSR_TYPE(CombinedStoreVaultRewardItem, ScrollableElement) {
    TSR_FIELDS(vaultCoverName, comicBook, strokeFG, strokeBG, thisAnimator);
    TSR_FIELD(_rectSize).Optional();
    TSR_METHOD(ComicSelected);
}

TSR_TYPE(ComicPackButton, Component) {
    TSR_FIELDS(tokenOverlay, shardCount, txtShardCount, shards, costPanelCurrencyValueNewNumberMain,
               dailyDealCurrencyValueNumberMain, dailyDealCurrencyValueNewNumberMain, dynamicImageRegistrationPoint,
               dailyDeal, costPanel, buttonStates, offerPanel, quickClaimButtonSmall, storeButton, dropTableButton,
               tokenOverlayComicPackTokenCountLabel, tokenOverlayComicPackTokenCountTokenIndicatorQuestionMark,
               tokenOverlayGetYourCovers, tokenOverlayGetYourCoversTokenOverlayTxtLabel, offerPanelOfferTextLabel,
               quickClaimButtonSmallQuickClaimButtonSmallPanelLabel, FTUEPointer);
}

TSR_TYPE(PackButton, OssaBehaviour) {
    TSR_FIELDS(packOffer, txtPackOffer, vaultButtonButtonState, vaultButtonButtonStateAnimation, lockedOverlay,
               costPanel, dailyDeal, tokenOverlay, tokenRequiredOverlay, tokenOverlayComicPackTokenCountLabel,
               tokenOverlayComicPackTokenCountTokenIndicatorQuestionMark, tokenRequiredOverlayLabel,
               vaultButtonButtonStateVaultButtonShine, dailyNewNumberMainShadowDiscount, dailyNewNumberMainDiscount,
               dailyNewNumberMainShadow, dailyNewNumberMain, costNewNumberMainShadow, costNewNumberMain);
}

namespace {

// The longest time that a widget counts down: a hundred days less a second.
constexpr int64_t kMaxShownSeconds = 8639999;
// Measured from the last accepted click: clicks at 0, 0.3 and 0.6 seconds are accepted, dropped
// and accepted, because a dropped click does not restart the wait.
constexpr double kRepeatedClickSeconds = 0.5;

}  // namespace

// A missing time, a past one and one too far ahead give the same hidden value, so callers need a
// single test. With 90.7 seconds left the result is 90; with 0.9 left truncation gives 0, which
// already counts as hidden.
int32_t CombinedStoreOfferBase::GetSecondsFromNow(const std::optional<DateTime>& time) {
    if (!time) {
        return kiHiddenSeconds;
    }
    // An offer's start and end are the server's: read against the server's time on the device's calendar, so that a
    // moved calendar moves the countdown at once.
    const double seconds = std::trunc((*time - GameClient::GetServerTimeOnDeviceClock()).TotalSeconds());
    // The range is checked while the value is still a double, so a distant date cannot overflow
    // the cast.
    if (seconds >= 1 && seconds <= static_cast<double>(kMaxShownSeconds)) {
        return static_cast<int32_t>(seconds);
    }
    return kiHiddenSeconds;
}

// An empty cache differs from every result, so the first call runs hide or show even when there is
// nothing to count. Later calls within the same second, or while the time stays hidden, run
// neither. The caller has to keep the returned value as the next cache, or the callbacks would run
// on every update.
std::optional<int32_t> CombinedStoreOfferBase::CheckAndUpdateTime(const std::optional<DateTime>& time,
                                                                  const std::optional<int32_t>& cached,
                                                                  const std::function<void()>& hide,
                                                                  const std::function<void(int32_t)>& show) {
    const int32_t seconds = GetSecondsFromNow(time);
    if (!cached || *cached != seconds) {
        if (seconds == kiHiddenSeconds) {
            hide();
        } else {
            show(seconds);
        }
    }
    return seconds;
}

void CombinedStoreOfferBase::Update() {
    // The four callbacks are set together, so testing one is enough. They are built once and kept,
    // and they call virtual methods, so the derived widget's versions run.
    if (!hideStartTime) {
        hideStartTime = [this] { HideStartTime(); };
        showStartTime = [this](int32_t seconds) { ShowStartTime(seconds); };
        hideEndTime = [this] { HideEndTime(); };
        showEndTime = [this](int32_t seconds) { ShowEndTime(seconds); };
    }
    if (everHasStartTime()) {
        cachedStartSecondsFromNow =
            CheckAndUpdateTime(startTime, cachedStartSecondsFromNow, hideStartTime, showStartTime);
    }
    cachedEndSecondsFromNow = CheckAndUpdateTime(endTime, cachedEndSecondsFromNow, hideEndTime, showEndTime);
}

bool CombinedStoreOfferBase::ShouldIgnoreThisPurchaseClick() {
    // Without an offer there is nothing to buy; the time of the last accepted click stays as it
    // was.
    if (offerId.empty()) {
        return true;
    }
    const DateTime now = GameClient::GetCurrentServerTime();
    if (lastPurchaseTime && (now - *lastPurchaseTime).TotalSeconds() < kRepeatedClickSeconds) {
        return true;
    }
    lastPurchaseTime = now;
    return false;
}

void CombinedStoreOfferBase::ShowEndTimeTextForComicOrVaultOffer(SimpleAnimator* timeAnimator, engine::Label* timeLabel,
                                                                 int32_t seconds) {
    constexpr int32_t kOneDay = 86400;
    if (timeAnimator) {
        // Exactly 86400 seconds left still shows the default look; 86399 is the first urgent
        // value.
        timeAnimator->GotoAndStopByLabel(seconds < kOneDay ? "urgent" : "default");
    }
    if (timeLabel) {
        timeLabel->SetText(LocalizationManager::LocalizeAndReplace("UI_CombinedStore_TimeLeft", "${TimeLeft}",
                                                                   KelmUtilities::TimeToString(seconds)));
    }
    if (timeAnimator) {
        timeAnimator->Object().SetActive(true);
    }
}

engine::Image* CombinedStoreOfferBase::PlaceDisplayObjectCentered(Transform* parent,
                                                                  const DynamicTextureSubstitutionSpec& spec) {
    // Null comes back for a null parent, so the caller has to check before using the image.
    return parent ? &spec.SpawnImageCenter(*parent, 1) : nullptr;
}

void CombinedStoreVaultRewardItem::Setup(const Arg& data) {
    // Data of another type is ignored, and the item keeps what it showed.
    if (data.Is<CombinedStoreVaultRewardData>()) {
        Setup(data.Get<CombinedStoreVaultRewardData>());
    }
}

// A character's comic prefers the config of that character's recruitment group. If the character
// is not found, the comic's own config is used, and without a comic or a config the item hides
// itself.
void CombinedStoreVaultRewardItem::Setup(const CombinedStoreVaultRewardData& data) {
    const std::optional<ComicBaseDataView> comic = ComicManager::GetComicBaseDataView(data.comicId);
    std::shared_ptr<ComicWidgetSmallConfig> config;
    if (comic) {
        if (comic->IsCharacterComic()) {
            if (const std::optional<CharacterBaseDataView> character =
                    CharacterManager::GetCharacterBaseDataView(comic->GetCharacterIdentifier())) {
                config = std::make_shared<ComicWidgetSmallConfig>(
                    character->GetConfig(character->GetCharacterRecruitmentGroup()));
            }
        }
        if (!config) {
            config = comic->GetWidgetSmallConfig();
        }
    }
    if (!comic || !config) {
        Object().SetActive(false);
        return;
    }
    // An earlier Setup may have hidden this item, so it has to be switched on again.
    Object().SetActive(true);
    config->earned = data.earned;
    ComicCoverWidget::Configuration cover(config);
    cover.shardFrame = "MediumNoProgress";
    cover.showAbilityNumber = false;
    cover.nameVisible = false;
    // A currency has no cover art of its own: its cover shows the currency's icon, whose count the name below carries.
    cover.displayCurrencyAsIcon = true;
    cover.countTextVisible = false;
    comicIdentifier = data.comicId;

    thisAnimator->GotoAndStopByLabel(data.earned ? "Collected" : "Available");

    const ComicBaseData* base = comic->GetBaseData();
    // The cast gives null for a comic that is not an item, so the item type is read only after
    // that check.
    const auto* item = dynamic_cast<const ComicBaseDataItem*>(base);
    const bool shard = item && item->GetItemType() == ItemComicType::Shard;
    const bool counted = dynamic_cast<const ComicBaseDataSimple*>(base) || (item && !shard);
    // A count of 1 needs no text. A non-shard item with a count of 5 shows 5 in the localized
    // format; otherwise the label is switched off, so no earlier count stays visible.
    if (config->count > 1 && counted) {
        vaultCoverName->Object().SetActive(true);
        vaultCoverName->SetText(LocalizationManager::LocalizeAndReplace("UI_CombinedStore_VaultRewardItemCountFormat",
                                                                        "${Count}", std::to_string(config->count)));
    } else {
        vaultCoverName->Object().SetActive(false);
    }
    comicBook->Configure(cover);
    const bool strokes = !ComicManager::IsSupportComic(data.comicId) && !shard;
    strokeFG->SetActive(strokes);
    strokeBG->SetActive(strokes);
}

// Relies on the identifier that Setup stored when it last filled the item.
void CombinedStoreVaultRewardItem::ComicSelected() {
    UIMovieHelpers::TryShowPreviewForPurchasableComic(comicIdentifier);
}

}  // namespace tsr
