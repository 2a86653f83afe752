/*
 * Shows the player's saved canister, sells it while it runs, and plays its opening once it is
 * bought and has run out. The logic class gathers texts, price and fill in RefreshData and hands
 * them to the view in one SetData call, which ends by checking the time left. That check, repeated
 * on a timed event, is what closes an unbought canister or opens a bought one. A purchase the
 * player cannot afford goes through a currency top-up, which Update watches until it can buy or
 * unlock the button. The pendingShowCanisterOpen flag in the game state asks for the opening and
 * is consumed by whichever of RefreshData and Update reads it first.
 */
#include "screens/menus/popups/orix_canister_popup.h"

#include <string>
#include <vector>

#include "app/common/kelm_utilities.h"
#include "app/game_app.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_content_records.h"
#include "content/records/item_info.h"
#include "content/records/purchase_result.h"
#include "content/records/purchaseable_items.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/ids/text_form.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "store/commerce/commerce_manager.h"
#include "store/kelm_commerce.h"
#include "store/store_bundle_manager.h"
#include "store/store_wall_manager.h"

namespace tsr {

TSR_TYPE(UIOrixCanisterPopup, Window) {}

TSR_TYPE(OrixCanisterPopup, UIOrixCanisterPopup) {
    TSR_FIELDS(heading, timeRemaining, capacity, capacityLabel, multiplier, activatedLabel, openAmountLabel,
               txtPurchaseButtonLabel, purchaseButtonCurrencyLabel, progressBar, OrixIcon, openOrixIcon,
               purchaseButtonLabel, btnDismiss, btnHelp, btnPurchase);
    // AddClipEvents listens for these two labels, and the entrance and the exit are played by
    // them.
    TSR_FIELD(top).Clips("AnimIn AnimOut");
    TSR_FIELD(popupContent).Clips("OpenCanister");
    TSR_METHOD(OnDoneClicked);
    TSR_METHOD(OnClickedHelp);
    TSR_METHOD(OnPurchaseClicked);
}

namespace {

constexpr char kTimedRefresh[] = "SCRIPT_OnTimedRefresh";
constexpr char kRealMoney[] = "RealMoney";
constexpr char kOpenedText[] = "UI_OrixCanisterPopup_Opened";

std::string Unavailable() {
    return LocalizationManager::Localize("UI_OrixCanisterPopup_Unavailable");
}

// The player's canister while it runs and is not bought yet.
const OrixCanisterBaseData* CanisterOnSale() {
    const OrixCanisterInfo& saved = CurrentPlayer().GetActiveOrixCanister();
    // The moment of expiry already counts as ended, which matches the view's OnTimedRefresh.
    if (saved.canisterID == "None" || saved.purchased || GameClient::GetCurrentServerTime() >= saved.expirationDate) {
        return nullptr;
    }
    if (const OrixCanisterBaseData* definition = ComicManager::FindOrixCanister(saved.canisterID)) {
        return definition;
    }
    const OrixCanisterBaseData* active = ComicManager::GetActiveOrixCanister();  // The developers' test canister.
    // The active canister counts only if it is the one the player has saved; otherwise the price
    // of a different canister would be shown.
    return active && active->identifier.ToString() == saved.canisterID ? active : nullptr;
}

}  // namespace

// --- The logic ---

void UIOrixCanisterPopup::OnEnable() {
    Window::OnEnable();
    // Names this popup as the receiver of purchase results for as long as it is enabled.
    IOrixCanisterPurchaseListener::current = this;
}

void UIOrixCanisterPopup::OnDisable() {
    // Another listener may have registered since; its registration must survive this popup's
    // disabling.
    if (IOrixCanisterPurchaseListener::current == this) {
        IOrixCanisterPurchaseListener::current = nullptr;
    }
    Window::OnDisable();
}

void UIOrixCanisterPopup::OnLoad() {
    Window::OnLoad();
    // A wait left over from an earlier showing would let Update buy without a click.
    waitingOnCurrencyPurchase = false;
    RefreshOffers();
    RefreshData();
}

void UIOrixCanisterPopup::RefreshOffers() {
    // Cleared first, so that with no store wall manager or no bundles there is no offer left from
    // before.
    OrixCanisterOfferSnapshot.reset();
    std::vector<StoreBundle::Snapshot> snapshots;
    if (StoreWallManager* walls = StoreWallManager::Inst().Get()) {
        walls->GatherSnapshotsForStorefront(ksStorefrontId, snapshots);
    }
    if (!snapshots.empty()) {
        // Only the storefront's first bundle is offered; further ones are ignored.
        OrixCanisterOfferSnapshot = snapshots.front();
    }
}

// Builds every text from the saved canister and passes the lot to SetData. That call also unlocks
// the purchase button and may close the popup or start the opening, so this is more than a redraw.
void UIOrixCanisterPopup::RefreshData() {
    const OrixCanisterInfo& saved = CurrentPlayer().GetActiveOrixCanister();
    const std::string contents = LocalizationManager::LocalizeAndReplace(
        "UI_OrixCanisterPopup_Contents", "%Contents", LocalizationManager::FormatNumber(saved.contents), "%Capacity",
        LocalizationManager::FormatNumber(saved.capacity));
    // The multiplier is shown as a percentage: 1.5 goes in as 150.
    const std::string multiplierText = LocalizationManager::LocalizeAndReplace(
        "UI_OrixCanisterPopup_Multiplier", "%Multiplier", TextForm(saved.multiplier * 100));
    const std::string collected = LocalizationManager::Localize("UI_OrixCanisterPopup_OrixCollected");
    GameStateData& state = *GameStateData::GetInstance();
    // Reads and clears the flag in one step, so a later refresh does not queue the same opening
    // again.
    const bool open = std::exchange(state.pendingShowCanisterOpen, false);
    // Bought, it says when it opens, until it has: then that it has paid out.
    const std::string activated =
        LocalizationManager::Localize(saved.opened || open ? kOpenedText : "UI_OrixCanisterPopup_Activated");
    const std::string earned = LocalizationManager::LocalizeAndReplace(
        "UI_OrixCanisterPopup_OpenEarned", "%Contents", LocalizationManager::FormatNumber(saved.contents));

    // These defaults stand unless a price is found below, so a missing canister, bundle, commerce
    // manager or item all end in the unavailable text.
    std::string currencyType = kRealMoney;
    std::string price = Unavailable();
    // The price is the running canister's own; one that has ended or not begun is not for sale.
    if (const OrixCanisterBaseData* canister = CanisterOnSale()) {
        if (canister->isIAP) {
            const StoreBundleManager* bundles = StoreBundleManager::Inst().Get();
            const std::shared_ptr<StoreBundle> bundle =
                bundles ? bundles->GetStoreBundle(canister->storeBundleID.ToString()) : nullptr;
            const CommerceManager* commerce = CommerceManager::Inst().Get();
            const std::shared_ptr<ItemInfo> item =
                bundle && commerce ? commerce->GetItemInfo(bundle->GetItemID()) : nullptr;
            if (item) {
                price = LocalizationManager::LocalizeAndReplace("UI_OrixCanisterPopup_Price", "%Cost",
                                                                item->productInfo.sPrice.ToString());
            }
        } else {
            currencyType = canister->currencyCostType.ToString();
            price = LocalizationManager::FormatNumber(canister->purchasePrice);
        }
    }
    // 250 of 1000 gives 0.25. A capacity of zero gives an empty bar instead of a division by zero.
    const float fill = saved.capacity > 0 ? static_cast<float>(saved.contents) / static_cast<float>(saved.capacity) : 0;
    View().SetData(contents, multiplierText, saved.expirationDate, saved.purchased, currencyType, price, collected,
                   fill, activated, earned, open);
}

// Checks again what the button showed, since the canister may have been bought or have ended since
// the last refresh.
void UIOrixCanisterPopup::OnPurchaseClicked() {
    if (CurrentPlayer().GetActiveOrixCanister().purchased) {
        return;
    }
    if (!CanisterOnSale()) {
        RefreshData();  // It has ended: the popup closes, and nothing is bought.
        return;
    }
    // Only offers in game currency are compared with the balance; real-money offers go straight to
    // DoIap.
    if (OrixCanisterOfferSnapshot && !OrixCanisterOfferSnapshot->IsIAP()) {
        const Currency price = OrixCanisterOfferSnapshot->GetCurrencyCost();
        const int64_t balance = CurrentPlayer().GetCurrency(price.currencyType);
        if (balance < price.amount) {
            // Asks just for the difference: a price of 100 with a balance of 60 requests 40. The
            // purchase is not made here but in Update, once the top-up is over.
            UIMovieHelpers::ShowPurchaseCurrencyPack({price.currencyType, price.amount - balance}, "orix_canister",
                                                     nullptr);
            waitingOnCurrencyPurchase = true;
            return;
        }
    }
    DoIap();
}

void UIOrixCanisterPopup::Update() {
    GameStateData* state = GameStateData::GetInstance();
    // An opening that comes while the popup is up plays here, and is not shown again once the popup has closed.
    if (state && std::exchange(state->pendingShowCanisterOpen, false)) {
        RefreshData();
        // RefreshData may have started the opening already, through OnTimedRefresh, when the
        // canister is bought and has run out; this keeps it from starting twice.
        if (!View().IsPlayingOpenAnimation()) {
            View().PlayOpenAnimation();
        }
    }
    // The top-up counts as over once the needed currency in the game state is empty.
    if (!waitingOnCurrencyPurchase || !state || !state->currencyPurchaseOneItemCurrencyNeeded.IsEmpty()) {
        return;
    }
    // Cleared before the outcome is decided, so each top-up leads to one attempt at most.
    waitingOnCurrencyPurchase = false;
    const Currency price = OrixCanisterOfferSnapshot ? OrixCanisterOfferSnapshot->GetCurrencyCost() : Currency();
    // The balance is read again because the player may have closed the store without buying, or
    // bought too little. In that case the button is unlocked for another try.
    if (OrixCanisterOfferSnapshot && CurrentPlayer().GetCurrency(price.currencyType) >= price.amount) {
        DoIap();
    } else {
        View().PurchaseEnded();
    }
}

void UIOrixCanisterPopup::DoIap() {
    if (OrixCanisterOfferSnapshot) {
        OrixCanisterOfferSnapshot->Purchase(std::make_shared<OnPurchaseOrixCanisterCompleteCallback>(), std::nullopt);
    }
}

void UIOrixCanisterPopup::PlayOpenAnimation() {
    View().PlayOpenAnimation();
}

// Success and cancellation both refresh, which shows the new state and unlocks the button through
// SetData. The Steam cases have screens of their own, and other results share a general one.
void UIOrixCanisterPopup::OnPurchaseOrixCanisterComplete(EPurchaseResult result) {
    switch (result) {
        case EPurchaseResult::ResultSuccess:
        case EPurchaseResult::ResultCanceled: RefreshData(); break;
        case EPurchaseResult::ResultSteamNotRunning: UIManager::TriggerTransition("IAP_Fail_NoSteam"); break;
        case EPurchaseResult::ResultSteamOverlayDisabled:
            UIManager::TriggerTransition("IAP_Fail_NoSteamOverlay");
            break;
        default:
            // The error texts are set before the transition to the screen that they are for.
            KelmCommerce::SetIAPErrorScreenTokens(result);
            UIManager::TriggerTransition("IAP_Fail");
            break;
    }
}

// --- The view ---

void OrixCanisterPopup::OnCreate() {
    UIOrixCanisterPopup::OnCreate();
    btnDismiss->AddListener(Action(this, &OrixCanisterPopup::OnDoneClicked));
    btnHelp->AddListener(Action(this, &OrixCanisterPopup::OnClickedHelp));
    btnPurchase->AddListener(Action(this, &OrixCanisterPopup::OnPurchaseClicked));
}

// Runs on every load, so each listener is removed before it is added; otherwise a reused popup
// would run its handlers several times for one animation.
void OrixCanisterPopup::AddClipEvents() {
    const SimpleAnimator::EventCallback in{this, &OrixCanisterPopup::AnimInComplete};
    const SimpleAnimator::EventCallback out{this, &OrixCanisterPopup::AnimOutComplete};
    top->RemoveEventListener("AnimIn", in);
    top->RemoveEventListener("AnimOut", out);
    top->AddAnimationEvent("AnimIn", in, 0.9f);
    top->AddAnimationEvent("AnimOut", out, 0.9f);
}

void OrixCanisterPopup::OnLoad() {
    // Must come before the base class loads: that call can reach DoneClicked for an ended
    // canister, which returns at once while closing is still set from the last showing.
    closing = false;
    AddClipEvents();
    heading->SetText(LocalizationManager::Localize("UI_OrixCanisterPopup_Header"));
    progressBar->GotoAndStop(0);
    openOrixIcon->GotoAndStop(0);
    // The entrance first: a canister that has ended by the time the data is set closes the popup at once, and its
    // exit must not be played over by the entrance.
    top->GotoAndPlayByLabel("AnimIn");
    UIOrixCanisterPopup::OnLoad();
    // Paired with the unsubscription in OnReleasedToPool, so a pooled popup does not go on
    // reacting to the timer.
    EventDispatcher::Subscribe(kTimedRefresh, {this, &OrixCanisterPopup::OnTimedRefreshEvent});
}

void OrixCanisterPopup::OnReleasedToPool() {
    EventDispatcher::UnSubscribe(kTimedRefresh, {this, &OrixCanisterPopup::OnTimedRefreshEvent});
    UIOrixCanisterPopup::OnReleasedToPool();
}

void OrixCanisterPopup::SetData(std::string_view contents, std::string_view multiplierText, DateTime expiration,
                                bool purchased, std::string_view currencyType, std::string_view priceText,
                                std::string_view collected, float fill, std::string_view activated,
                                std::string_view earned, bool queueOpen) {
    // Any fresh data ends the lock that PurchaseClicked set.
    purchaseInProgress = false;
    capacity->SetText(contents);
    capacityLabel->SetText(collected);
    multiplier->SetText(multiplierText);
    activatedLabel->SetText(activated);
    openAmountLabel->SetText(earned);
    popupContent->GotoAndStop(purchased ? 2 : 1);
    isPurchased = purchased;
    hasExpirationTime = true;
    expirationTime = expiration;
    OrixIcon->GotoAndStop(fill);
    openOrixIcon->GotoAndStop(fill);
    progressBar->GotoAndStop(fill);
    queueOpenAnimation = queueOpen;
    // A queued opening counts as playing from now on. With an expired canister, the OnTimedRefresh
    // at the end would otherwise start it during the entrance, and AnimInComplete would then start
    // it again.
    isPlayingOpenAnimation = queueOpen;
    // A currency outside these names leaves the button's label on the frame it had; a free
    // canister shares the real-money one.
    if (currencyType == "HeroPoints" || currencyType == "CommandPoints" || currencyType == "ORIX") {
        purchaseButtonLabel->GotoAndStopByLabel(currencyType);
    } else if (currencyType == kRealMoney || currencyType == "Free") {
        purchaseButtonLabel->GotoAndStopByLabel(kRealMoney);
    }
    txtPurchaseButtonLabel->SetText(priceText);
    purchaseButtonCurrencyLabel->SetText(priceText);
    // Has to come last, since it reads the expiry, the purchased flag and the playing flag set
    // above.
    OnTimedRefresh();
}

// While time is left it only rewrites the countdown. After that, a bought canister opens and an
// unbought one closes the popup, unless an opening is queued or playing.
void OrixCanisterPopup::OnTimedRefresh() {
    const DateTime now = GameClient::GetCurrentServerTime();
    if (expirationTime > now) {
        // Ticks are divided down to seconds: 90 seconds left are passed on as 90, not as a tick
        // count.
        timeRemaining->SetText(KelmUtilities::TimeToString((expirationTime - now).Ticks() / TimeSpan::kTicksPerSecond));
        return;
    }
    if (!isPlayingOpenAnimation) {
        if (isPurchased) {
            PlayOpenAnimation();
        } else {
            DoneClicked();
        }
    }
    timeRemaining->SetText("");
}

void OrixCanisterPopup::AnimInComplete() {
    // An opening asked for at load waits for the entrance to end, and the flag is cleared so that
    // it plays once.
    if (queueOpenAnimation) {
        queueOpenAnimation = false;
        PlayOpenAnimation();
    }
}

void OrixCanisterPopup::PlayOpenAnimation() {
    // Stays set until SetData or DoneClicked clears it, so the timed refresh does not restart the
    // opening on each tick.
    isPlayingOpenAnimation = true;
    // A canister bought and run out opens here as the popup stands: it no longer waits to open.
    activatedLabel->SetText(LocalizationManager::Localize(kOpenedText));
    StartSoundEvent("onOpen1");
    popupContent->GotoAndPlayByLabel("OpenCanister");
}

// The single way out for the cross, the back key and an expired canister. The closing flag keeps a
// second call from restarting the exit, and the next OnLoad clears it.
void OrixCanisterPopup::DoneClicked() {
    if (closing) {
        return;
    }
    closing = true;
    isPlayingOpenAnimation = false;
    top->GotoAndPlayByLabel("AnimOut");
}

void OrixCanisterPopup::OnBindingDown(std::string_view bindingName) {
    UIOrixCanisterPopup::OnBindingDown(bindingName);
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        DoneClicked();
    }
}

void OrixCanisterPopup::AnimOutComplete() {
    // The transition waits for the exit animation, which DoneClicked starts.
    UIManager::TriggerTransition("Done");
}

void OrixCanisterPopup::OnClickedHelp() {
    GameApp::OpenURL(GameSettingsManager::settings().orixCanisterHelpURL);
}

void OrixCanisterPopup::PurchaseClicked() {
    if (isPurchased || purchaseInProgress) {
        return;
    }
    // Set before the call, because the logic can refresh or end the purchase at once and clear it;
    // set afterwards, it would lock the button again.
    purchaseInProgress = true;
    UIOrixCanisterPopup::OnPurchaseClicked();
}

}  // namespace tsr
