/*
 * Decides when a store bundle may interrupt the player, shows it and carries its purchase through.
 * TryShowInterstitialOffer checks the flow's state, the cooldown and the player's progress before
 * it fires the transition, and OnLoad then picks the offer afresh and starts the cooldown.
 * Purchase leads to StartPurchase, after which Update steps the purchase until it is cancelled,
 * which frees the buy button, or ends otherwise, which closes the window. Closing plays the out
 * clip, whose event fires the transition back. The time of the next showing is static, so it
 * outlives each window.
 */
#include "screens/store/ui_interstitial_offer.h"

#include <limits>
#include <string>
#include <utility>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/kelm_feature.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "rewards/player_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/store/ui_combined_store.h"
#include "screens/store/ui_combined_store_bundle_offer.h"
#include "store/combined/combined_store_purchase.h"

namespace tsr {

TSR_TYPE(UIInterstitialOffer, Window) {}

TSR_TYPE(InterstitialOffer, UIInterstitialOffer) {
    TSR_FIELDS(mcOffer, btnDone);
    TSR_FIELD(panel).Clips("AnimIn AnimOut");
    TSR_METHOD(DoneClicked);
}

TSR_TYPE(UIInterstitialIAPEmpty, Window) {}

// At 0 the cooldown counts as over, so only the other conditions can hold back the first offer.
int64_t UIInterstitialOffer::sInterstitialOfferMinNextShowTime = 0;

namespace {

constexpr char kInterstitialPurchasedFrom[] = "interstitial";

int64_t NowUnixSeconds() {
    return Clock::UtcNow().ToUnixSeconds();
}

// What the prize popup shows of a bought offer.
std::shared_ptr<PlayerReward> RewardSummary(const CombinedStoreBundleOfferData& data) {
    // Entry i of ids belongs to entry i of counts, so the two must grow together.
    std::vector<std::string> ids;
    std::vector<int> counts;
    for (const PurchaseableComic& comic : data.nonFeaturedComicRewards) {
        ids.push_back(comic.comicId.ToString());
        counts.push_back(comic.amount);
    }
    if (!data.featuredComicId.empty()) {
        ids.push_back(data.featuredComicId);
        counts.push_back(1);
    }
    // Slots are indexed by the CurrencyType value, up to and including SeasonPassXP. Rewards of
    // one type add up, so 50 and 25 leave 75 in their slot. A type past the end is left out, as it
    // would be written outside the vector.
    std::vector<int> currencies(static_cast<size_t>(CurrencyType::SeasonPassXP) + 1, 0);
    for (const Currency& currency : data.currencyRewards) {
        const auto index = static_cast<size_t>(currency.currencyType);
        if (index < currencies.size()) {
            currencies[index] += static_cast<int>(currency.amount);
        }
    }
    auto summary =
        std::make_shared<PlayerReward>(data.titleLocToken, std::move(ids), std::move(counts), std::move(currencies));
    // The local ids were moved into the summary, so the note has to read them from there.
    summary->description = BundleHeroRewardsCacheNote(summary->rewardIDs);
    return summary;
}

}  // namespace

// --- The logic ---

bool UIInterstitialOffer::GatherOffer(std::optional<CombinedStoreBundleOffer>& offer,
                                      std::optional<StoreBundle::Snapshot>& snapshot) {
    std::vector<std::optional<CombinedStoreBundleOffer>> offers;
    OrderedMap<std::string, std::optional<StoreBundle::Snapshot>> snapshots;
    UICombinedStore::GatherBundleOfferData(ksStorefrontId, offers, snapshots, std::numeric_limits<int>::max());
    // The first offer whose price the player holds already, or that is sold for real money, so that the offer never
    // opens on a price that the player would first have to top up.
    for (const std::optional<CombinedStoreBundleOffer>& candidate : offers) {
        if (!candidate || !candidate->offerData ||
            !CombinedStoreBundlePurchase::PlayerCanPayFor(*candidate->offerData)) {
            continue;
        }
        const std::optional<StoreBundle::Snapshot>* found = snapshots.Find(candidate->offerData->offerId);
        // A payable offer without a snapshot is passed over for the next one, because
        // StartPurchase needs both.
        if (!found || !*found) {
            continue;
        }
        // The results are written only on success; when the answer is false the caller's values
        // are untouched.
        offer = candidate;
        snapshot = *found;
        return true;
    }
    return false;
}

bool UIInterstitialOffer::TryShowInterstitialOffer() {
    // The time limit itself already passes: after a showing at 1000 with a cooldown of 300, a try
    // at 1299 is refused and one at 1300 goes on.
    if (UIManager::GetStateMachineCurrentStateId("InterstitialIAP") != "Empty" ||
        NowUnixSeconds() < sInterstitialOfferMinNextShowTime) {
        return false;
    }
    const PlayerData* player = CurrentPlayerOrNull();
    if (!player || !player->IsFeatureUnlocked(KelmFeature::InterstitialOffers) || !player->IsOldFTUEFinished()) {
        return false;
    }
    // Gathered only to learn whether there is an offer, since without one the window would open
    // just to leave again. The result is dropped, and OnLoad gathers anew.
    std::optional<CombinedStoreBundleOffer> offer;
    std::optional<StoreBundle::Snapshot> snapshot;
    if (!GatherOffer(offer, snapshot)) {
        return false;
    }
    UIManager::TriggerTransition("Interstitial");
    return true;
}

void UIInterstitialOffer::OnCreate() {
    Window::OnCreate();
    GameStateData& state = *GameStateData::GetInstance();
    // The error keys live in the shared game state, so they are emptied here to keep an earlier
    // error from carrying over into this window.
    state.IAPErrorTitleKey.clear();
    state.IAPErrorBodyKey.clear();
}

void UIInterstitialOffer::OnLoad() {
    Window::OnLoad();
    // Clears what an earlier showing left behind. A closing flag that stayed true would make
    // Update and StartPurchase return at once.
    closing = false;
    activePurchase.reset();
    offer.reset();
    bundleSnapshot.reset();
    std::optional<CombinedStoreBundleOffer> found;
    std::optional<StoreBundle::Snapshot> snapshot;
    // The offer seen by TryShowInterstitialOffer may no longer be available. The window then
    // leaves without starting the cooldown, so the next try is not held back by a showing that
    // never happened.
    if (!GatherOffer(found, snapshot)) {
        UIManager::TriggerTransition(kTriggerBack);
        return;
    }
    offer = std::move(found);
    bundleSnapshot = std::move(snapshot);
    if (offer->offerData) {
        CurrentPlayer().ReportStoreBundleShown(offer->offerData->offerId);
    }
    View().ShowOffer(offer->offerData, offer->backgroundImages);
    StartCooldown();
}

void UIInterstitialOffer::StartCooldown() {
    sInterstitialOfferMinNextShowTime =
        NowUnixSeconds() + GameSettingsManager::settings().iapOfferInterstitialCooldownTimeInSeconds;
}

void UIInterstitialOffer::StartPurchase() {
    // One purchase runs at a time: a further press while one is active, or while the window
    // closes, does nothing.
    if (closing || activePurchase) {
        return;
    }
    if (!offer || !bundleSnapshot) {
        StartClose();
        return;
    }
    activePurchase = CombinedStoreBundlePurchase::Construct(offer, bundleSnapshot, kInterstitialPurchasedFrom);
}

// Drops the offer and its purchase, then has the view play its out clip. With closing set, Update
// and StartPurchase stay idle while the clip runs, and AnimOutComplete fires the transition that
// ends the window.
void UIInterstitialOffer::StartClose() {
    offer.reset();
    bundleSnapshot.reset();
    activePurchase.reset();
    View().StartClose();
    closing = true;
}

void UIInterstitialOffer::Update() {
    // While another window is on top the purchase is not stepped; it waits and goes on once this
    // one is on top again.
    if (!IsTop() || closing) {
        return;
    }
    if (!bundleSnapshot || bundleSnapshot->NeedsRefresh()) {
        StartClose();
    }
    // The check above may just have closed the offer and dropped the purchase, so closing is
    // tested a second time.
    if (closing || !activePurchase || !UIManager::IsWindowActiveForPurchases(this)) {
        return;
    }
    // The purchase may end this window, so keep it alive through its step.
    const std::shared_ptr<CombinedStoreBundlePurchase> purchase = activePurchase;
    if (!purchase->HasCompleted()) {
        purchase->Tick();
    }
    // Read after the step, so a purchase that completes in this Tick is dealt with in the same
    // update.
    const CombinedStorePurchaseState state = purchase->GetPurchaseState();
    if (purchase->HasCompleted()) {
        // A cancelled purchase leaves the offer open for another try. Any other final state closes
        // the window, and only a success asks for the map refresh.
        if (state == CombinedStorePurchaseState::Cancelled) {
            View().PurchaseCancelled();
            activePurchase.reset();
        } else {
            if (state == CombinedStorePurchaseState::Succeeded) {
                GameStateData::GetInstance()->metagameMapForceRefresh = true;
            }
            StartClose();
        }
    } else if (state == CombinedStorePurchaseState::ShowingRewards && offer && offer->offerData) {
        // The summary is stored before the transition so that it is in place when the popup opens.
        // The purchase is told at once that its rewards were shown, without waiting for the popup
        // to close.
        GameStateData::GetInstance()->activePendingRewardSummary = RewardSummary(*offer->offerData);
        UIManager::TriggerTransition("PrizeNotification");
        purchase->DoneShowingRewards();
    }
}

void UIInterstitialOffer::OnDisable() {
    const GameStateData* state = GameStateData::GetInstance();
    // Support unlocks still waiting in the game state get their own screen as this window goes.
    if (state && !state->supportUnlockSupportIds.empty()) {
        UIManager::TriggerTransition("SupportAcquire");
    }
    Window::OnDisable();
}

// --- The view ---

void InterstitialOffer::OnCreate() {
    UIInterstitialOffer::OnCreate();
    btnDone->AddListener(Action(this, &InterstitialOffer::DoneClicked));
}

void InterstitialOffer::AddClipEvents() {
    const SimpleAnimator::EventCallback out{this, &InterstitialOffer::AnimOutComplete};
    // This runs on each load, so the earlier listener is removed first; two of them would fire the
    // closing transition twice.
    panel->RemoveEventListener("AnimOut", out);
    panel->AddAnimationEvent("AnimOut", out, 0.9f);
}

void InterstitialOffer::OnLoad() {
    // The event goes in before the offer is shown, so that "AnimOut" can end the window from the
    // first moment it may be played.
    AddClipEvents();
    UIInterstitialOffer::OnLoad();
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(UIAudioData::SpecialType::Open);
    }
    panel->GotoAndPlayByLabel("AnimIn");
}

void InterstitialOffer::OnBindingDown(std::string_view bindingName) {
    UIInterstitialOffer::OnBindingDown(bindingName);
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        StartClose();
    }
}

void InterstitialOffer::ShowOffer(const std::shared_ptr<CombinedStoreBundleOfferData>& offerData,
                                  const std::vector<DynamicTextureSubstitutionSpec>& backgroundImages) {
    CombinedStoreBundleOfferView view;
    view.offer.offerData = offerData;
    view.offer.backgroundImages = backgroundImages;
    mcOffer->Setup(view);
}

void InterstitialOffer::Purchase() {
    // Disabled before the purchase starts, so that the button takes no second press;
    // PurchaseCancelled enables it again.
    mcOffer->SetBuyButtonDisabled(true);
    StartPurchase();
}

void InterstitialOffer::PurchaseCancelled() {
    mcOffer->SetBuyButtonDisabled(false);
}

// The base method of the same name calls this through View(), while the done button and the cancel
// binding call it directly. Neither is virtual, so the static type of the object decides which of
// the two runs.
void InterstitialOffer::StartClose() {
    panel->GotoAndPlayByLabel("AnimOut");
}

void InterstitialOffer::DoneClicked() {
    StartClose();
}

void InterstitialOffer::AnimOutComplete() {
    UIManager::TriggerTransition(kTriggerBack);
}

// --- The flow's flag ---

void UIInterstitialIAPEmpty::OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnEnterState(previous, next, bIsInNextState);
    // Entering the empty state ends the flow and leaving it begins one. With bIsInNextState set,
    // neither handler touches the condition, so it does not flip when the window stays on across
    // the change.
    if (!bIsInNextState) {
        UIManager::SetCondition(inUIInterstitialIAPFlow, false);
    }
}

void UIInterstitialIAPEmpty::OnExitState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnExitState(previous, next, bIsInNextState);
    if (!bIsInNextState) {
        UIManager::SetCondition(inUIInterstitialIAPFlow, true);
    }
}

}  // namespace tsr
