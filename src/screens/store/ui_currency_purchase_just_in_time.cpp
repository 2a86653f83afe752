/*
 * Carries the top-up popup from its opening to the answer its caller gets. Loading takes the
 * request out of the shared `GameStateData`, sets up the walls and leaves again if they offer
 * nothing; the purchase handlers note a success in `didPurchase`, and the release to the pool
 * reports it through the caller's callback. When the player closes it, the panel's closing clip
 * plays first and an event on that clip fires the transition. The popup is pooled and reused, so
 * its state is reset on each load and its clip events are attached again on each enable.
 */
#include "screens/store/ui_currency_purchase_just_in_time.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/ui/input/binding_handlers.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "screens/store/ui_currency_purchase.h"
#include "store/kelm_commerce.h"

namespace tsr {

TSR_TYPE(UICurrencyPurchaseJustInTime, Window) {
    TSR_FIELD(scrollerContentContainer);
    TSR_FIELD(storeWallTemplates);
    TSR_FIELD(storeWallItemTemplates);
    TSR_METHOD(OnPurchaseTransactionComplete);
    TSR_METHOD(OnInGameCurrencyPurchaseComplete);
}

TSR_TYPE(CurrencyPurchaseJustInTime, UICurrencyPurchaseJustInTime) {
    TSR_FIELDS(btnDone, txtHeadLabel, txtBodyLabel, wallAnchor);
    // These labels are also the names the clip events are attached to, through `kAnimIn` and
    // `kAnimOut`; if they differ, the closing clip and the transition after it no longer work.
    TSR_FIELD(purchasePanel).Clips("AnimIn AnimOut");
    TSR_FIELD(txtBody).Clips("HeroPoints Orix");
    TSR_METHOD(DoneClicked);
}

namespace {

constexpr char kNothingToBuyTitle[] = "UI_PurchasePanel_NothingToBuy_Title";
constexpr char kNothingToBuyBody[] = "UI_PurchasePanel_NothingToBuy_Body";
constexpr char kAnimIn[] = "AnimIn";
constexpr char kAnimOut[] = "AnimOut";
constexpr float kClipEventAt = 0.9f;

void PlayJustInTimeSound(UIAudioData::SpecialType sound) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(sound);
    }
}

}  // namespace

// --- Logic ---

void UICurrencyPurchaseJustInTime::OnLoad() {
    // The instance comes back from the pool with its last values. A `didPurchase` left true would
    // tell the next caller of a purchase that never took place.
    cachedAnalyticsPurchasedFrom = kNoPurchasedFromSet;
    didPurchase = false;
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.IAPErrorTitleKey.clear();
    state.IAPErrorBodyKey.clear();
    if (!state.currencyPurchaseJustInTimePurchasedFrom.empty()) {
        // Taking the source also empties the slot, so a later opening that sets none reports
        // `kNoPurchasedFromSet` and not this caller's name.
        cachedAnalyticsPurchasedFrom = std::exchange(state.currencyPurchaseJustInTimePurchasedFrom, {});
    }
    const auto& need = state.currencyPurchaseOneItemCurrencyNeeded;
    // Only the first currency of the need counts. An empty need gives `None`, for which the view
    // shows the Orix texts.
    View().SetIAPInfo(need.IsEmpty() ? CurrencyType::None : need.PairAt(0).key);
    callbacks = MakeStoreWallCallbacks();
    // Reads the member when it is called, so it returns the source of the current opening.
    callbacks.getAnalyticsPurchasedFrom = [this] { return cachedAnalyticsPurchasedFrom; };
    callbacks.onAllStoreWallsPopulated = [this] { View().OnAllStoreWallsPopulated(); };
    StoreWallManager* manager = StoreWallManager::Inst();
    if (manager) {
        manager->InitStorefrontUI(kStorefrontId, callbacks);
    }
    StoreFront::OnLoad();
    // The store's walls hold no pack that covers the need (none of that currency is sold, or none is on sale now): the
    // top-up would stand empty over the screen. It says so and goes, and its caller hears that nothing was bought.
    const auto offers = [](const Ref<StoreWallMC>& wall) { return wall && !wall->WallItems().empty(); };
    // A missing wall counts as one without items, and an empty list of walls also passes
    // `none_of`, so both lead to the message. Without a manager no walls were requested, and the
    // check is skipped.
    if (manager && std::ranges::none_of(storeWalls, offers)) {
        // The keys must be set before the failure is triggered, as its screen takes its texts from
        // them. The way out fires `kIAPBack` directly, without the panel's closing clip.
        state.IAPErrorTitleKey = kNothingToBuyTitle;
        state.IAPErrorBodyKey = kNothingToBuyBody;
        UIManager::TriggerTransition(UITrigger::kIAPFail);
        UIManager::TriggerTransition(UITrigger::kIAPBack);
    }
}

void UICurrencyPurchaseJustInTime::Update() {
    if (!IsTop()) {
        return;
    }
    StoreWallManager* manager = StoreWallManager::Inst();
    if (manager && manager->UpdateStorefrontUI(kStorefrontId, callbacks, true)) {
        UIManager::TriggerTransition(UITrigger::kJustInTimeCurrencyPurchaseLoading);
    }
}

void UICurrencyPurchaseJustInTime::OnPurchaseTransactionComplete(EPurchaseResult eResult) {
    switch (eResult) {
        case EPurchaseResult::ResultSuccess:
            // Stays true until the next load: after one success and then a cancelled try, the
            // caller still hears that something was bought.
            didPurchase = true;
            UICurrencyPurchase::PreparePurchaseSummary();
            UIManager::TriggerTransition(UITrigger::kIAPSuccess);
            break;
        case EPurchaseResult::ResultCanceled: UIManager::TriggerTransition(UITrigger::kIAPCancel); break;
        case EPurchaseResult::ResultSteamNotRunning: UIManager::TriggerTransition(UITrigger::kIAPFailNoSteam); break;
        case EPurchaseResult::ResultSteamOverlayDisabled:
            UIManager::TriggerTransition(UITrigger::kIAPFailNoSteamOverlay);
            break;
        default:
            // Sets the error texts before the trigger opens the screen that shows them.
            KelmCommerce::SetIAPErrorScreenTokens(eResult);
            UIManager::TriggerTransition(UITrigger::kIAPFail);
            break;
    }
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->SetAllCurrencyUpdateValues(true);
        // Lowered for every result, so a cancelled or failed purchase doesn't leave the state
        // waiting.
        state->currencyPurchaseOneItemWaitingForPurchaseResult = false;
    }
}

void UICurrencyPurchaseJustInTime::OnInGameCurrencyPurchaseComplete(bool bPurchaseSuccessful) {
    StoreFront::OnInGameCurrencyPurchaseComplete(bPurchaseSuccessful);
    if (bPurchaseSuccessful) {
        // Set apart from the thanks, which are skipped when the pack gave no currency; the
        // purchase counts all the same.
        didPurchase = true;
        UICurrencyPurchase::ThankForInGameCurrencyPurchase();
    }
}

void UICurrencyPurchaseJustInTime::OnReleasedToPool() {
    StoreFront::OnReleasedToPool();
    GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    // The need and the waiting flag are cleared before the caller is told. A top-up opened from
    // its answer writes a need of its own, which clearing afterwards would wipe out.
    state->currencyPurchaseOneItemCurrencyNeeded = {};
    state->currencyPurchaseOneItemWaitingForPurchaseResult = false;
    // The caller may open another top-up from its answer: it must find the slot empty.
    if (const std::shared_ptr<ConfirmationCallback> caller =
            std::exchange(state->mCurrencyPurchaseJustInTimeConfirmationDelegate, {})) {
        // The local pointer keeps the callback alive during the call, even if the caller puts a
        // new one in the slot.
        caller->OnConfirm(didPurchase);
    }
}

void UICurrencyPurchaseJustInTime::OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) {
    StoreFront::OnEnterState(previous, next, bIsInNextState);
    // `OnExitState` makes the same test, so a call with the flag set leaves the condition alone on
    // both sides.
    if (!bIsInNextState) {
        UIManager::SetCondition(inJustInTimeIAPFlow, true);
    }
}

void UICurrencyPurchaseJustInTime::OnExitState(UIState* previous, UIState* next, bool bIsInNextState) {
    StoreFront::OnExitState(previous, next, bIsInNextState);
    if (!bIsInNextState) {
        UIManager::SetCondition(inJustInTimeIAPFlow, false);
    }
}

// --- View ---

void CurrencyPurchaseJustInTime::OnCreate() {
    UICurrencyPurchaseJustInTime::OnCreate();
    btnDone->AddListener({this, &CurrencyPurchaseJustInTime::DoneClicked});
}

// Each time it opens: the panel forgets its callbacks when the pooled popup closes.
void CurrencyPurchaseJustInTime::OnEnable() {
    UICurrencyPurchaseJustInTime::OnEnable();
    const SimpleAnimator::EventCallback in{this, &CurrencyPurchaseJustInTime::AnimInComplete};
    const SimpleAnimator::EventCallback out{this, &CurrencyPurchaseJustInTime::AnimOutComplete};
    // Removed before being added, so that enabling twice can't leave two listeners on a clip; a
    // doubled closing event would fire the transition twice.
    purchasePanel->RemoveEventListener(kAnimIn, in);
    purchasePanel->RemoveEventListener(kAnimOut, out);
    purchasePanel->AddAnimationEvent(kAnimIn, in, kClipEventAt);
    purchasePanel->AddAnimationEvent(kAnimOut, out, kClipEventAt);
}

void CurrencyPurchaseJustInTime::OnLoad() {
    UICurrencyPurchaseJustInTime::OnLoad();
    closeTrigger = UITrigger::kIAPBack;
    // `StartClose` raises this flag and nothing else lowers it. Left set, it would make a reopened
    // popup ignore both the done button and cancel.
    isAnimatingOut = false;
    PlayJustInTimeSound(UIAudioData::SpecialType::Open);
}

void CurrencyPurchaseJustInTime::OnBindingDown(std::string_view bindingName) {
    UICurrencyPurchaseJustInTime::OnBindingDown(bindingName);
    // `DoneClicked` makes the same check, but here it also keeps the back sound from playing again
    // during the closing clip.
    if (bindingName == KelmConstants::InputBinding::kCancel && !isAnimatingOut) {
        PlayJustInTimeSound(UIAudioData::SpecialType::Back);
        DoneClicked();
    }
}

void CurrencyPurchaseJustInTime::SetIAPInfo(CurrencyType currencyType) {
    // Every currency other than hero points, `None` included, gets the Orix heading, text and
    // frame.
    const bool heroPoints = currencyType == CurrencyType::HeroPoints;
    txtHeadLabel->SetText(LocalizationManager::Localize(heroPoints ? ksHeadingHeroPoints : ksHeadingOrix));
    txtBodyLabel->SetText(LocalizationManager::Localize(heroPoints ? ksSubHeadingHeroPoints : ksSubHeadingOrix));
    txtBody->GotoAndPlayByLabel(heroPoints ? ksHeroPointsFrame : ksOrixFrame);
}

void CurrencyPurchaseJustInTime::OnAllStoreWallsPopulated() {
    // With no wall, several walls or no anchor, nothing is moved.
    if (storeWalls.size() == 1 && storeWalls.front() && wallAnchor) {
        storeWalls.front()->GetTransform().SetParent(wallAnchor.Get(), Keep::World);
    }
}

void CurrencyPurchaseJustInTime::DoneClicked() {
    if (!isAnimatingOut) {
        StartClose(UITrigger::kBack);
    }
}

void CurrencyPurchaseJustInTime::StartClose(std::string_view trigger) {
    // Stored before the clip starts, because `AnimOutComplete` reads it when the clip's event
    // comes.
    closeTrigger = trigger;
    isAnimatingOut = true;
    purchasePanel->GotoAndPlayByLabel(kAnimOut);
}

void CurrencyPurchaseJustInTime::AnimOutComplete() {
    UIManager::TriggerTransition(closeTrigger);
}

}  // namespace tsr
