/*
 * Fills one store bundle tile from an offer, keeps its timer text current and leads to the store
 * when clicked. Show copies the offer's id and dates into the tile, and the later steps work from
 * those copies alone. A timed event calls RefreshTimers from creation to destruction, and it picks
 * between time left, time until the start and no timer. Hide clears the id, which also turns a
 * click into a no-op. The text labels are shown and hidden through their parents.
 */
#include "screens/menus/main_menu/main_menu_bundle_offer_button.h"

#include <cmath>
#include <functional>
#include <optional>

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "net/game_client.h"
#include "save/game_state_data.h"
#include "store/combined/combined_store_offers.h"

namespace tsr {

TSR_TYPE(MainMenuBundleOfferButton, OssaBehaviour) {
    TSR_FIELDS(btnGoToStore, txtTitleOrName, txtSubtitle, image, txtTimer);
    // These two may be left unassigned in a layout, so each use tests them first.
    TSR_OPTIONAL_FIELDS(rarity, comingSoon);
    TSR_METHOD(OnGoToStoreClicked);
}

namespace {

constexpr char kOfferTimedRefresh[] = "SCRIPT_OnTimedRefresh";

// The minimum date stands for no date given, and the timer logic treats such a start or end as
// open.
bool IsDateSet(DateTime time) {
    return time != DateTime::MinValue();
}

// A label sits in a parent that shows and hides with it.
void ShowText(engine::Label* label, bool shown, std::function<std::string()> compose = {}) {
    if (!label) {
        return;
    }
    // The text is composed only when shown. A hidden label keeps its old text, so showing it again
    // needs a new composer.
    if (shown) {
        LocalizeText::Compose(*label, std::move(compose));
    }
    if (Transform* parent = label->GetTransform().Parent()) {
        parent->Object().SetActive(shown);
    }
}

std::string TimeLeftUntil(DateTime target, DateTime now) {
    // Rounds down to whole seconds, so 90.7 seconds left reads as 90.
    return KelmUtilities::TimeToString(static_cast<int64_t>(std::floor((target - now).TotalSeconds())));
}

}  // namespace

void MainMenuBundleOfferButton::OnCreate() {
    OssaBehaviour::OnCreate();
    EventDispatcher::Subscribe(kOfferTimedRefresh, {this, &MainMenuBundleOfferButton::RefreshTimers});
    if (btnGoToStore) {
        btnGoToStore->AddListener(Action(this, &MainMenuBundleOfferButton::OnGoToStoreClicked));
    }
}

void MainMenuBundleOfferButton::OnDestroy() {
    // Must name the same event and method as the subscription in OnCreate, or the dispatcher would
    // go on calling a destroyed tile.
    EventDispatcher::UnSubscribe(kOfferTimedRefresh, {this, &MainMenuBundleOfferButton::RefreshTimers});
    OssaBehaviour::OnDestroy();
}

void MainMenuBundleOfferButton::Show(const CombinedStoreBundleOfferData& offer) {
    currentOfferId = offer.offerId;
    const std::string title =
        offer.titleLocToken.empty() ? std::string() : LocalizationManager::Localize(offer.titleLocToken);
    // The composer captures a copy of the token, so it does not depend on the offer still existing
    // when it runs.
    ShowText(txtTitleOrName.Get(), !title.empty(), [token = offer.titleLocToken] {
        return LocalizationManager::LocalizeAndReplace("UI_CombinedStore_BundleTitleFormat", "${Text}",
                                                       LocalizationManager::Localize(token));
    });

    const std::optional<CharacterBaseDataView> hero =
        offer.featuredComicId.empty() ? std::nullopt
                                      : CharacterManager::GetCharacterBaseDataView(offer.featuredComicId);
    // A tile can be shown again for another offer, so the subtitle is hidden first and only the
    // hero branch below brings it back.
    ShowText(txtSubtitle.Get(), false);
    // The offer's own title wins. The hero's name and subtitle stand in only when the title is
    // empty, whether the token was missing or its text came out blank.
    if (title.empty() && hero) {
        ShowText(txtTitleOrName.Get(), true, [token = hero->GetNameLocToken(false)] {
            return LocalizationManager::LocalizeAndReplace("UI_CombinedStore_BundleCharacterNameFormat", "${Name}",
                                                           LocalizationManager::Localize(token));
        });
        ShowText(txtSubtitle.Get(), true, [token = hero->GetSubtitleLocToken(false)] {
            return LocalizationManager::LocalizeAndReplace("UI_CombinedStore_BundleCharacterSubnameFormat",
                                                           "${Subname}", LocalizationManager::Localize(token));
        });
    }

    // With neither a picture nor a hero the frame of the picture goes too, rather than stand empty.
    const bool pictured = !offer.iconFilePath.IsEmpty() || hero;
    if (Transform* frame = image ? image->GetTransform().Parent() : nullptr) {
        frame->Object().SetActive(pictured);
    }
    if (image && !pictured) {
        image->Object().SetActive(false);
    }
    // The offer's own icon takes precedence over the hero's portrait. The rarity goes with the
    // portrait only, so it is hidden here in case an earlier offer left it showing.
    if (!offer.iconFilePath.IsEmpty()) {
        if (rarity) {
            rarity->Object().SetActive(false);
        }
        AssetReferenceLoader::SetSprite(image.Get(), offer.iconFilePath.Get());
        image->Object().SetActive(true);
    } else if (hero) {
        if (rarity) {
            rarity->Object().SetActive(true);
            rarity->GotoAndStop(hero->GetRarityValue());
        }
        AssetReferenceLoader::SetSprite(image.Get(), hero->GetCharacterSelectPortraitFilePath(HString()));
        image->Object().SetActive(true);
    }

    startTime = offer.startTime;
    endTime = offer.endTime;
    if (comingSoon) {
        comingSoon->SetActive(!offer.currentlyAvailable);
    }
    // Shown before its timer is written, as a hidden tile writes none: the timer is there from the first frame.
    Object().SetActive(true);
    RefreshTimers();
}

void MainMenuBundleOfferButton::Hide() {
    // With the id gone, OnGoToStoreClicked returns early and CurrentOfferId is empty.
    currentOfferId.clear();
    Object().SetActive(false);
}

void MainMenuBundleOfferButton::RefreshTimers(EventArgs) {
    // The subscription outlives Hide, so the timed event still reaches hidden tiles, and they stop
    // here.
    if (!Object().ActiveSelf()) {
        return;
    }
    if (!IsDateSet(startTime) && !IsDateSet(endTime)) {
        ShowText(txtTimer.Get(), false);  // Not the timer of the offer shown before.
        return;
    }
    // An offer's start and end are the server's: read on the device's calendar, as the store reads them.
    const DateTime now = GameClient::GetServerTimeOnDeviceClock();
    // A missing start counts as already started, and a missing end as not ended. Both comparisons
    // are strict. For an offer from 10:00 to 12:00, 9:00 shows one hour until the start, 11:00
    // shows one hour left, 12:00 exactly shows zero left, and any later moment hides the timer.
    const bool started = !IsDateSet(startTime) || startTime < now;
    const bool ended = IsDateSet(endTime) && endTime < now;
    if (IsDateSet(endTime) && started && !ended) {
        // The composer reads the clock itself rather than capturing now, so the text is right for
        // the moment it is composed.
        ShowText(txtTimer.Get(), true, [end = endTime] {
            return LocalizationManager::LocalizeAndReplace(
                "UI_CombinedStore_BundleTimeLeft", "${Time}",
                TimeLeftUntil(end, GameClient::GetServerTimeOnDeviceClock()));
        });
    } else if (IsDateSet(startTime) && !started && !ended) {
        ShowText(txtTimer.Get(), true, [start = startTime] {
            return LocalizationManager::LocalizeAndReplace(
                "UI_CombinedStore_BundleTimeUntil", "${Time}",
                TimeLeftUntil(start, GameClient::GetServerTimeOnDeviceClock()));
        });
    } else {
        // Covers an offer that has ended and one that has started with no end date: neither has
        // anything to count down to.
        ShowText(txtTimer.Get(), false);
    }
}

void MainMenuBundleOfferButton::OnGoToStoreClicked() {
    if (currentOfferId.empty()) {
        return;
    }
    if (GameStateData* state = GameStateData::GetInstance()) {
        // Stored before the transition, so the id is already in place when the store opens.
        // Without a game state the store still opens, but no bundle is passed on.
        state->currentDailyBundleOfferId = currentOfferId;
    }
    UIManager::TriggerTransition("CombinedStore");
}

}  // namespace tsr
