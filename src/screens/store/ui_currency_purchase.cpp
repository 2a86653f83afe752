/*
 * Runs the currency store page in two layers: the logic class gathers balances, bonus state and
 * wall callbacks, and the derived view, reached through `View()`, puts them on labels, clips and
 * the currency widget. Loading prepares the callbacks, runs the base load and then has
 * `StoreWallManager` set up the walls, which `Update` keeps polling while the page is on top.
 * Purchase results arrive in two completion handlers, which leave texts and awards in the shared
 * `GameStateData` before they trigger the screen that follows. A coroutine at the end lets the
 * automated play-tester press buttons here and steers it to the back button once its time is up.
 */
#include "screens/store/ui_currency_purchase.h"

#include "app/commands/fps_counter.h"
#include "app/game_app.h"
#include "app/ui/input/binding_handlers.h"
#include "app/widgets/currency_widget.h"
#include "assets/audio/audio_manager.h"
#include "comics/monetizer_bonus_config.h"
#include "content/localization/localization_manager.h"
#include "content/records/player_purchase_data.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "core/routines/mec_utility.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/text/format.h"
#include "engine/ui/graphics/label.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "store/kelm_commerce.h"

namespace tsr {

TSR_TYPE(UICurrencyPurchase, Window) {
    TSR_FIELD(scrollerContentContainer);
    TSR_FIELD(storeWallTemplates);
    TSR_FIELD(storeWallItemTemplates);
    TSR_METHOD(OnPurchaseTransactionComplete);
    TSR_METHOD(OnInGameCurrencyPurchaseComplete);
}

TSR_TYPE(CurrencyPurchase, UICurrencyPurchase) {
    TSR_FIELDS(currencyWidget, bonusRewardsBannerHeading, btnBack, btnMonetizerBonusHelp, currencyPurchaseTitleHeading);
    // The labels in both `Clips` lists are the strings that the constants below pass to
    // `GotoAndPlayByLabel`, so renaming a clip means changing both places.
    TSR_FIELD(bonusRewardsBanner).Clips("Active Inactive");
    TSR_FIELD(scrollerContainer).Clips("wide normal");
    TSR_METHOD(GoBack);
    TSR_METHOD(OnClickedMonetizerBonusHelp);
    TSR_METHOD(SwapToLandScape);
    TSR_METHOD(SwapToPortrait);
}

namespace {

constexpr char kTitleToken[] = "UI_CurrencyPurchase_Title";
constexpr char kSummaryTitleToken[] = "UI_CurrencyPurchase_SummaryTitle";
constexpr char kSummarySubtitleToken[] = "UI_CurrencyPurchase_SummarySubtitle";
constexpr char kBonusActiveToken[] = "UI_CurrencyPurchase_BonusRewardsActive";
constexpr char kBonusInactiveToken[] = "UI_CurrencyPurchase_BonusRewardsInactive";
constexpr char kBannerActive[] = "Active";
constexpr char kBannerInactive[] = "Inactive";
constexpr char kScrollerWide[] = "wide";
constexpr char kScrollerNormal[] = "normal";

// Waited twice for each press: before the buttons are gathered, and between selecting the chosen
// one and submitting it.
constexpr float kSelectPause = 0.33f;
constexpr float kBackWeight = 2;
// Counts passes that find no button to press, over the whole visit, since a successful press
// doesn't refill it. Ten such passes are tolerated and the eleventh ends the loop.
constexpr int kFailureBudget = 10;

void SetSummaryTexts(GameStateData& state) {
    // Both texts are stored already localized, so they keep the language that was in use at the
    // time of the purchase.
    state.youGotCurrencyPopupLocalizedTitle = LocalizationManager::Localize(kSummaryTitleToken);
    state.youGotCurrencyPopupLocalizedSubtitle = LocalizationManager::Localize(kSummarySubtitleToken);
}

// The trigger that tells the UI how a real-money purchase ended; a failure without its own chooses its texts first.
std::string_view ResultTrigger(EPurchaseResult result) {
    switch (result) {
        case EPurchaseResult::ResultSuccess: return UITrigger::kIAPSuccess;
        case EPurchaseResult::ResultCanceled: return UITrigger::kIAPCancel;
        case EPurchaseResult::ResultSteamNotRunning: return UITrigger::kIAPFailNoSteam;
        case EPurchaseResult::ResultSteamOverlayDisabled: return UITrigger::kIAPFailNoSteamOverlay;
        // Takes every result without a case of its own. The error texts are set before the trigger
        // is returned, so they are in place when the caller fires it.
        default: KelmCommerce::SetIAPErrorScreenTokens(result); return UITrigger::kIAPFail;
    }
}

void PlaySound(UIAudioData::SpecialType sound) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(sound);
    }
}

}  // namespace

// --- Logic ---

void UICurrencyPurchase::OnLoad() {
    // The same callbacks serve the set-up below, the polling in `Update` and the rebuild after a
    // purchase, so they must be filled in before any of these runs. Those that capture `this` are
    // valid only as long as the window is.
    callbacks = MakeStoreWallCallbacks();
    callbacks.getAnalyticsPurchasedFrom = [] { return std::string(kAnalyticsPurchasedFrom); };
    callbacks.onAllStoreWallsPopulated = [this] { View().OnAllStoreWallsPopulated(); };
    callbacks.clearAllWalls = [this] { View().ClearAllWalls(); };
    StoreFront::OnLoad();
    UIManager::TriggerTransition(UITrigger::kUnloadComicCharacterInfo);
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (player && !player->HasSeenCurrencyPurchase()) {
        player->SetHasSeenCurrencyPurchase(true);
    }
    // Pushes the balances once at load, because `Update` does so only after someone raises the
    // refresh flag.
    if (player) {
        View().SetPlayerCurrency(player->GetCurrencyAmount(CurrencyType::Orix),
                                 player->GetCurrencyAmount(CurrencyType::HeroPoints),
                                 player->GetCurrencyAmount(CurrencyType::CommandPoints));
    }
    // False and false match the hidden banner that the view's `ResetView` leaves behind. If the
    // bonus is neither enabled nor active, the call below finds no change and the banner stays
    // hidden; otherwise it pushes the real state at once.
    cachedBonusRewardsFeatureEnabled = false;
    cachedBonusRewardsActive = false;
    UpdateMonetizerBonusRewardsBanner();
    if (StoreWallManager* manager = StoreWallManager::Inst()) {
        manager->InitStorefrontUI(kStorefrontId, callbacks);
    }
}

void UICurrencyPurchase::Update() {
    GameStateData* state = GameStateData::GetInstance();
    // Handled before the `IsTop` check, so the balances also change while another window covers
    // the page. The flag is a one-time request and is lowered after one pass.
    if (state && state->currencyPurchaseRefreshCurrency) {
        if (const PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
            View().SetPlayerCurrency(player->GetCurrencyAmount(CurrencyType::Orix),
                                     player->GetCurrencyAmount(CurrencyType::HeroPoints),
                                     player->GetCurrencyAmount(CurrencyType::CommandPoints));
        }
        state->currencyPurchaseRefreshCurrency = false;
    }
    if (!IsTop()) {
        return;
    }
    UpdateMonetizerBonusRewardsBanner();
    StoreWallManager* manager = StoreWallManager::Inst();
    // A true result means the page has to go through the loading transition.
    if (manager && manager->UpdateStorefrontUI(kStorefrontId, callbacks, true)) {
        UIManager::TriggerTransition(UITrigger::kCurrencyPurchaseLoading);
    }
}

// The success's notice lists what the pack gave, which the player has not seen yet: the bar only counts it in.
void UICurrencyPurchase::PreparePurchaseSummary() {
    const KelmCommerce* commerce = KelmCommerce::Inst().Get();
    GameStateData* state = GameStateData::GetInstance();
    // Without a granted purchase the popup's texts and awards stay as they were.
    if (!commerce || !state || !commerce->GetLastGrantedPurchase()) {
        return;
    }
    SetSummaryTexts(*state);
    state->youGotCurrencyPopupAwardedCurrencies = commerce->GetLastGrantedPurchase()->GrantedCurrencies();
}

void UICurrencyPurchase::ThankForInGameCurrencyPurchase() {
    GameStateData* state = GameStateData::GetInstance();
    // The awards are already in the shared state here, unlike in `PreparePurchaseSummary`, so only
    // the texts are added before the transition.
    if (!state || state->youGotCurrencyPopupAwardedCurrencies.IsEmpty()) {
        return;
    }
    SetSummaryTexts(*state);
    UIManager::TriggerTransition(kInGameCurrencyPurchaseSuccess);
}

void UICurrencyPurchase::OnInGameCurrencyPurchaseComplete(bool bPurchaseSuccessful) {
    // The base reacts to success and failure alike; the thanks come after it and only on success.
    StoreFront::OnInGameCurrencyPurchaseComplete(bPurchaseSuccessful);
    if (bPurchaseSuccessful) {
        ThankForInGameCurrencyPurchase();
    }
}

void UICurrencyPurchase::UpdateMonetizerBonusRewardsBanner() {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // Showing the banner takes the player's flag and the config together, while `active` depends
    // on the player alone. With the config off and the bonus active, the view is told false and
    // true: the banner hides, though its active clip and heading are still set.
    const bool enabled = player && player->MonetizerBonusOffersEnabled() &&
                         MonetizerBonusConfig::ShouldShowCurrencyPurchaseBonusRewardsBanner();
    const bool active = player && player->MonetizerBonusActive();
    // Called on every `Update` on top, so an unchanged state must stop here, or the banner's clip
    // would restart each time. The help URL isn't compared; it travels with the next change of
    // state.
    if (enabled == cachedBonusRewardsFeatureEnabled && active == cachedBonusRewardsActive) {
        return;
    }
    cachedBonusRewardsFeatureEnabled = enabled;
    cachedBonusRewardsActive = active;
    View().SetMonetizerBonusRewardsBannerState(enabled, active,
                                               MonetizerBonusConfig::GetCurrencyPurchaseBonusRewardsHelpURL());
}

void UICurrencyPurchase::OnPurchaseTransactionComplete(EPurchaseResult eResult) {
    // The walls are set up again whatever the result, a cancelled purchase included.
    if (StoreWallManager* manager = StoreWallManager::Inst()) {
        manager->InitStorefrontUI(kStorefrontId, callbacks);
    }
    if (eResult == EPurchaseResult::ResultSuccess) {
        // Must come before the trigger below, so that the success screen finds its texts and
        // awards ready.
        PreparePurchaseSummary();
    }
    UIManager::TriggerTransition(ResultTrigger(eResult));
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->SetAllCurrencyUpdateValues(true);
    }
}

void UICurrencyPurchase::OnDestroy() {
    StoreFront::OnDestroy();
    if (GameStateData* state = GameStateData::GetInstance()) {
        // The flag lives in the shared state, which isn't tied to this window, so it would stay
        // set if it weren't lowered here.
        state->completedShardShopPurchase = false;
    }
}

// --- View ---

void CurrencyPurchase::OnCreate() {
    UICurrencyPurchase::OnCreate();
    btnMonetizerBonusHelp->AddListener({this, &CurrencyPurchase::OnClickedMonetizerBonusHelp});
    ResetView();
}

void CurrencyPurchase::OnLoad() {
    // Has to run before the base load, which pushes the balances and the banner into this view.
    // Resetting afterwards would hide a banner that the logic has already cached as shown, and it
    // would stay hidden until the state changed.
    ResetView();
    if (TSRButton* buy = currencyWidget->BuyButton()) {
        // Goes with the disabled button in `ResetView`: the widget's own buy button is given the
        // disabled type and no sound on this page.
        buy->SetAudioType(UIAudioData::ButtonType::Disabled, UIAudioData::ResourceType::None);
    }
    UICurrencyPurchase::OnLoad();
}

void CurrencyPurchase::ResetView() {
    bonusRewardsHelpURL.clear();
    currencyPurchaseTitleHeading->SetText(LocalizationManager::Localize(kTitleToken));
    currencyWidget->SetButtonEnabled(false);
    SceneObjects::Show(bonusRewardsBanner.Get(), false);
}

void CurrencyPurchase::OnBindingDown(std::string_view bindingName) {
    UICurrencyPurchase::OnBindingDown(bindingName);
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        PlaySound(UIAudioData::SpecialType::Back);
        GoBack();
    }
}

void CurrencyPurchase::GoBack() {
    UIManager::TriggerTransition(UITrigger::kBack);
}

void CurrencyPurchase::OnClickedMonetizerBonusHelp() {
    // The address is the one that came with the last banner state; `ResetView` empties it until
    // then.
    GameApp::OpenURL(bonusRewardsHelpURL);
}

void CurrencyPurchase::SetPlayerCurrency(int64_t orix, int64_t heroPoints, int64_t commandPoints) {
    currencyWidget->SetOrix(orix);
    currencyWidget->SetHeroPoints(heroPoints);
    currencyWidget->SetCommandPoints(commandPoints);
}

void CurrencyPurchase::SetMonetizerBonusRewardsBannerState(bool featureEnabled, bool active,
                                                           const std::string& helpURL) {
    // Only the visibility depends on `featureEnabled`; the address, clip and heading are updated
    // for a hidden banner too.
    SceneObjects::Show(bonusRewardsBanner.Get(), featureEnabled);
    bonusRewardsHelpURL = helpURL;
    bonusRewardsBanner->GotoAndPlayByLabel(active ? kBannerActive : kBannerInactive);
    bonusRewardsBannerHeading->SetText(LocalizationManager::Localize(active ? kBonusActiveToken : kBonusInactiveToken));
}

void CurrencyPurchase::OnAllStoreWallsPopulated() {
    // Without a target wall there is nothing to jump to, and the scroller stays where it is.
    if (!targetWallId) {
        return;
    }
    // The jump waits one frame, and the window may be gone by then, so the callback holds a `Ref`
    // and checks it before use.
    const Ref<CurrencyPurchase> self = this;
    MecUtility::DoActionAfterCertainAmountOfFrames(this, 1, [self] {
        if (CurrencyPurchase* window = self.Get()) {
            window->JumpToTargetWallAndClear();
        }
    });
}

void CurrencyPurchase::ClearAllWalls() {
    UICurrencyPurchase::ClearAllWalls();
    // The base clears its walls first; this then removes whatever is still under the container.
    if (scrollerContentContainer) {
        SceneObjects::DestroyChildren(*scrollerContentContainer);
    }
}

void CurrencyPurchase::SwapToLandScape() {
    scrollerContainer->GotoAndPlayByLabel(kScrollerWide);
}

void CurrencyPurchase::SwapToPortrait() {
    scrollerContainer->GotoAndPlayByLabel(kScrollerNormal);
}

// --- The play-tester's side ---

const AutoGameTestRecordData& CurrencyPurchase::AutoGameTestRecordingData() const {
    // Requires `OnPreAutoGameTest` to have run, since the record doesn't exist before it. The same
    // holds for `OnPostAutoGameTest`.
    return Deref(_recordData.get());
}

void CurrencyPurchase::OnPreAutoGameTest(const AutoGameTestInitData*) {
    _recordData = std::make_unique<AutoGameTestRecordData_Empty>();
}

const AutoGameTestRecordData& CurrencyPurchase::OnPostAutoGameTest() {
    return Deref(_recordData.get());
}

const IAutoGameTestController::Weights& CurrencyPurchase::GetMenuWeightingDictionary() {
    if (!_cachedWeightingItems) {
        // The map is created before the back button is looked up, so without one the result is an
        // empty map, which is kept as well.
        _cachedWeightingItems.emplace();
        if (const TSRButton* back = GetBackButton(*this)) {
            _cachedWeightingItems->try_emplace(back, kBackWeight);
        }
    }
    return *_cachedWeightingItems;
}

Routine CurrencyPurchase::AutoGameTestLoop() {
    co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_ACTIONS);
    // Counted from the end of the first wait: if that ends at 100 s, the back button takes over
    // after 105 s.
    const float deadline = engine::Clock::RealTime() + TIME_BEFORE_EXIT;
    int budget = kFailureBudget;
    // The window can be destroyed during any wait, so the loop tests this reference again before
    // it touches members.
    const Ref<CurrencyPurchase> self = this;
    while (self && Object().ActiveInHierarchy()) {
        // Passes under the loading screen cost none of the failure budget, but the deadline keeps
        // running.
        if (IsShowingLoadingScreen()) {
            co_await NextFrame();
            continue;
        }
        co_await WaitSeconds(kSelectPause);
        if (!self) {
            co_return;
        }
        // Gathered anew on each pass, because the wall buttons change when the walls are rebuilt.
        std::vector<TSRButton*> actions = GetSortedPossibleActionsForSceneObject(
            &Object(), nullptr, nullptr, GetMenuWeightingDictionary(), DEFAULT_MIN_PRIORITY_RANDOMIZE,
            DEFAULT_MAX_PRIORITY_RANDOMIZE, nullptr);
        Ref<TSRButton> best = AutoGameTestManager::GetFirstValidSelectableFromList(actions);
        const float now = engine::Clock::RealTime();
        // Past the deadline the back button replaces whatever was chosen; if there is none, the
        // choice stands. The loop isn't ended here: it goes on until the page is no longer active.
        if (now > deadline) {
            TSRButton* back = GetBackButton(*this);
            FPSCounter::AddOnScreenLog(
                std::string("Force backing out of this menu as we have hung around for longer than our max ") +
                    engine::Format("'{0}' > '{1}'. Back Button exists: '{2}'", deadline - now, TIME_BEFORE_EXIT,
                                   back != nullptr),
                5);
            if (back) {
                best = back;
            }
        }
        if (best) {
            best->Select();
            co_await WaitSeconds(kSelectPause);
            // The button may vanish during the pause after its selection, so its reference is
            // checked again before the submit.
            if (best) {
                best->OnSubmit();
            }
            co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_ACTIONS);
            co_await NextFrame();
            continue;
        }
        // Reached only when no button was found: gives up when the budget is spent, or at once
        // when another window is on top.
        if (budget < 1 || !IsTop()) {
            co_return;
        }
        --budget;
        co_await NextFrame();
    }
}

}  // namespace tsr
