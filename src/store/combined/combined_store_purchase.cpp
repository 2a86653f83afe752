/*
 * Runs one bundle purchase as a small state machine that is moved on by polling. Start checks the
 * offer and then fails it, opens a spend confirmation, asks for a currency top-up or hands the
 * bundle to the store; the wait flags record which answer is still due. Tick looks for that answer
 * in GameStateData, while a store transaction reports back through OnAsyncPurchaseCompleted. Both
 * ways of paying set waitToShowRewards, which the next Tick turns into ShowingRewards, and
 * DoneShowingRewards then ends the purchase. The end-time helpers at the top are shared with the
 * vault purchase.
 */
#include "store/combined/combined_store_purchase.h"

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/ui/you_got_currency_popup.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/economy_records.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/confirmation_type.h"
#include "content/records/purchase_result.h"
#include "content/records/ui_names.h"
#include "heroes/character_manager.h"
#include "net/game_client.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "store/kelm_commerce.h"
#include "store/transaction_result_callback.h"

namespace tsr {

namespace {

using State = CombinedStorePurchaseState;

constexpr char kCloudSaveComplete[] = "CloudSaveComplete";
constexpr char kCloudSaveFailed[] = "CloudSaveFailed";
constexpr char kCannotPayTitle[] = "UI_DailyBundlePurchase_CannotPay_Title";
constexpr char kCannotPayBody[] = "UI_DailyBundlePurchase_CannotPay_Body";

}  // namespace

// MinValue is the mark for an end that is not set. Passed on as it is, it would compare as long
// past and HasEnded would be true for an offer without an end.
std::optional<DateTime> PurchaseEnd(DateTime end) {
    return end == DateTime::MinValue() ? std::nullopt : std::optional(end);
}

bool HasEnded(const std::optional<DateTime>& end) {
    // The end itself already counts as ended: with an end of 12:00:00, 11:59:59 is still in time
    // and 12:00:00 is not. No end means that this is false at any time.
    return end && GameClient::GetServerTimeOnDeviceClock() >= *end;
}

// --- Base ---

bool CombinedStorePurchase::HasCompleted() const {
    // ShowingRewards is not a completed state, so a purchase that is paid for stays alive while
    // its rewards are on screen.
    return purchaseState == State::Succeeded || purchaseState == State::Cancelled || purchaseState == State::Failed;
}

// The handlers are virtual, so the events reach the overrides of the derived purchase.
// UnSubscribeToCloudSave has to name the same events with the same handlers; a pair changed in one
// place must be changed in the other.
void CombinedStorePurchase::SubscribeToCloudSave() {
    EventDispatcher::Subscribe(kCloudSaveComplete, {this, &CombinedStorePurchase::CloudSaveComplete});
    EventDispatcher::Subscribe(kCloudSaveFailed, {this, &CombinedStorePurchase::CloudSaveFailed});
}

void CombinedStorePurchase::UnSubscribeToCloudSave() {
    EventDispatcher::UnSubscribe(kCloudSaveComplete, {this, &CombinedStorePurchase::CloudSaveComplete});
    EventDispatcher::UnSubscribe(kCloudSaveFailed, {this, &CombinedStorePurchase::CloudSaveFailed});
}

// --- The bundle purchase ---

std::shared_ptr<CombinedStoreBundlePurchase> CombinedStoreBundlePurchase::Construct(
    const std::optional<CombinedStoreBundleOffer>& offer, const std::optional<StoreBundle::Snapshot>& snapshot,
    std::string_view source) {
    auto purchase = std::make_shared<CombinedStoreBundlePurchase>();
    purchase->snapshot = snapshot;
    // The caller gets an object in the Failed state here, not a null pointer. Its offer holds no
    // data, which Tick dereferences without a check, so HasCompleted has to be asked before the
    // first Tick.
    if (!offer || !offer->offerData) {
        purchase->purchaseState = State::Failed;
        return purchase;
    }
    purchase->offer = *offer;
    purchase->offerId = offer->offerData->offerId;
    // Start runs after make_shared and not from a constructor, because it can reach
    // BuyStoreBundle: weak_from_this gives an empty pointer until a shared_ptr owns the object.
    // The offer, its id and the snapshot must be set by then too.
    purchase->Start(source);
    return purchase;
}

// Leaves the purchase either Failed or still Waiting with one wait flag set, unless the store's
// answer came at once. A real-money bundle goes straight to the store; a game currency price
// passes through a confirmation first.
void CombinedStoreBundlePurchase::Start(std::string_view source) {
    const CombinedStoreBundleOfferData& data = *offer.offerData;
    PlayerData& player = CurrentPlayer();
    GameStateData& state = *GameStateData::GetInstance();
    // An empty definition id is what marks a store bundle, here and in PurchaseConfirmed. A store
    // bundle is checked through its snapshot, a daily one against the player's record of bought
    // bundles.
    if (data.dailyBundleDefinitionId.empty()) {
        if (!snapshot || snapshot->EvaluateCanPurchase() != StoreBundleCanPurchaseResult::CanPurchase) {
            purchaseState = State::Failed;
            return;
        }
        std::string title;
        std::string message;
        // When the player cannot take the items, title and message carry the reason. They are
        // moved into the game state before the transition, so that the text is in place when the
        // screen opens.
        if (!player.CanGetItems(snapshot->GetAllItems().currencies, snapshot->GetAllItems().comics, title, message)) {
            state.cannotPurchaseItemsLocalizedTitle = std::move(title);
            state.cannotPurchaseItemsLocalizedErrorMessage = std::move(message);
            UIManager::TriggerTransition(UITrigger::kCannotPurchaseItems);
            purchaseState = State::Failed;
            return;
        }
    } else if (player.IsBundlePurchased(data.dailyBundleDefinitionId, data.endTime)) {
        // This check and MarkBundlePurchased in PurchaseDailyBundle both pass the definition id
        // together with the end time. The two must keep using the same pair, or a bought bundle
        // would not be recognised.
        purchaseState = State::Failed;
        return;
    }
    if (snapshot && snapshot->IsIAP()) {
        // The attempt transition must come before BuyStoreBundle: the store may answer within that
        // call, and the transition for its result would otherwise be followed by the one for the
        // attempt.
        UIManager::TriggerTransition(UITrigger::kIAPAttempt);
        state.analyticsPurchasedFrom = std::string(source);
        BuyStoreBundle();
        return;
    }
    const int64_t balance = player.GetCurrency(data.priceCurrencyType);
    switch (data.priceCurrencyType) {
        case CurrencyType::CommandPoints:
            // Too few command points end the purchase at once. Hero points and Orix lead to a
            // top-up instead and keep the purchase waiting.
            if (balance < data.priceCurrencyAmount) {
                UIManager::TriggerTransition(UITrigger::kNotEnoughCommandPoints);
                purchaseState = State::Failed;
                return;
            }
            OpenSpendConfirmation();
            return;
        case CurrencyType::HeroPoints:
        case CurrencyType::Orix:
            // CanPayFor turns down a daily bundle priced in Orix, which then leaves the switch and
            // gets the same refusal as a currency that has no case here.
            if (!CanPayFor(data)) {
                break;
            }
            if (balance < data.priceCurrencyAmount) {
                waitForMoreCurrencyPurchase = true;
                // The next real-money purchase is the top-up's pack, not this bundle: it must not be taken for a
                // mismatch with the bundle on screen.
                player.SetCurrentActivePurchase("");
                // The top-up is asked for the shortfall, not the whole price: with a price of 500
                // and a balance of 320 it asks for 180. The state stays Waiting, and Tick takes
                // over when the top-up has ended.
                UIMovieHelpers::ShowPurchaseCurrencyPack({data.priceCurrencyType, data.priceCurrencyAmount - balance},
                                                         "box_gacha", nullptr);
                return;
            }
            OpenSpendConfirmation();
            return;
        default: break;
    }
    // The gathering leaves out what cannot be paid for; one that comes here all the same is refused with a word
    // to the player, where a tap on its price would do nothing.
    state.cannotPurchaseItemsLocalizedTitle = LocalizationManager::Localize(kCannotPayTitle);
    state.cannotPurchaseItemsLocalizedErrorMessage = LocalizationManager::Localize(kCannotPayBody);
    UIManager::TriggerTransition(UITrigger::kCannotPurchaseItems);
    purchaseState = State::Failed;
}

// A daily bundle is paid in hero points or command points (its definition has no other price). A store bundle spends
// through its snapshot, which takes any game currency; Orix is the one that a top-up also sells.
bool CombinedStoreBundlePurchase::CanPayFor(const CombinedStoreBundleOfferData& data) {
    // A real-money price settles the question before the currency type is looked at, so that type
    // does not matter for such an offer.
    if (data.hasRealMoneyPrice) {
        return true;
    }
    switch (data.priceCurrencyType) {
        case CurrencyType::HeroPoints:
        case CurrencyType::CommandPoints: return true;
        case CurrencyType::Orix: return data.dailyBundleDefinitionId.empty();
        default: return false;
    }
}

bool CombinedStoreBundlePurchase::PlayerCanPayFor(const CombinedStoreBundleOfferData& data) {
    if (!CanPayFor(data)) {
        return false;
    }
    if (data.hasRealMoneyPrice) {
        return true;
    }
    // Without a current player no game currency price can be paid, while a real-money one was
    // already accepted above. A balance equal to the price is enough.
    const PlayerData* player = CurrentPlayerOrNull();
    return player && player->GetCurrency(data.priceCurrencyType) >= data.priceCurrencyAmount;
}

std::string BundleHeroRewardsCacheNote(const std::vector<std::string>& rewardIds) {
    for (const std::string& id : rewardIds) {
        if (ComicManager::IsCharComic(id) && !ComicManager::IsSupportComic(id)) {
            const ComicBaseData* hero = ComicManager::GetComicBaseData(id, true);
            // The day count is put into the text first and the hero's name second. When no record
            // is found for the comic, its raw id stands in for the name.
            return LocalizationManager::Replace(LocalizeWithRewardsCacheDays("UI_RewardSummary_HeroInRewardsCache"),
                                                "${Name}", hero ? hero->GetLocalizedName(false) : id);
        }
    }
    return {};
}

// Opens the popup and returns without waiting. The player's answer arrives in
// confirmationPopupConfirmed, which Tick reads while waitForCurrencySpendConfirmation is set.
void CombinedStoreBundlePurchase::OpenSpendConfirmation() {
    const CombinedStoreBundleOfferData& data = *offer.offerData;
    waitForCurrencySpendConfirmation = true;
    SerializableDictionary<CurrencyType, int64_t> cost;
    cost.Add(data.priceCurrencyType, data.priceCurrencyAmount);
    std::string subheading = data.confirmationSubheaderLocToken;
    // The offer's own token wins. Without one the text depends on the featured comic: none, a
    // support, or anything else, tested in that order because IsSupport needs an id to look at.
    if (subheading.empty()) {
        subheading = data.featuredComicId.empty() ? "UI_DailyBundlePurchase_NoFeaturedComic_Confirm_Subheading"
                     : CharacterManager::IsSupport(data.featuredComicId)
                         ? "UI_DailyBundlePurchase_FeaturedSupport_Confirm_Subheading"
                         : "UI_DailyBundlePurchase_Confirm_Subheading";
    }
    // The popup's end comes from the snapshot when there is one and otherwise from the offer's end
    // time, where PurchaseEnd turns an unset time into no end.
    UIMovieHelpers::ShowConfirmationPopup(ConfirmationType::DailyBundlePurchase, cost,
                                          LocalizationManager::Localize("UI_DailyBundlePurchase_Confirm_Heading"),
                                          LocalizeWithRewardsCacheDays(subheading), nullptr,
                                          snapshot ? snapshot->GetSaleEnd() : PurchaseEnd(data.endTime));
}

void CombinedStoreBundlePurchase::DoneShowingRewards() {
    if (purchaseState == CombinedStorePurchaseState::ShowingRewards) {
        purchaseState = CombinedStorePurchaseState::Succeeded;
    }
}

// Takes at most one step per call. The flags are tested in a fixed order and each branch returns,
// so a confirmation opened after a top-up is not read before the next Tick.
void CombinedStoreBundlePurchase::Tick() {
    GameStateData& state = *GameStateData::GetInstance();
    const CombinedStoreBundleOfferData& data = *offer.offerData;
    if (waitForMoreCurrencyPurchase) {
        // The needed currency becoming empty says that the top-up is over, not that anything was
        // bought. That is why the balance is compared with the price again: 320 plus a pack of 180
        // covers 500 and goes on to the confirmation, while a closed top-up ends as Cancelled.
        if (!state.currencyPurchaseOneItemCurrencyNeeded.IsEmpty()) {
            return;
        }
        waitForMoreCurrencyPurchase = false;
        if (CurrentPlayer().GetCurrency(data.priceCurrencyType) >= data.priceCurrencyAmount) {
            OpenSpendConfirmation();
        } else {
            purchaseState = State::Cancelled;
        }
        return;
    }
    if (waitForCurrencySpendConfirmation) {
        if (!state.confirmationPopupConfirmed) {
            return;
        }
        waitForCurrencySpendConfirmation = false;
        // The answer has three states: unset while the popup is open, true, and false. The
        // dereference matters, since testing the optional itself would take a refusal for a yes.
        if (*state.confirmationPopupConfirmed) {
            PurchaseConfirmed();
        } else {
            purchaseState = State::Cancelled;
        }
        return;
    }
    if (waitForTransaction) {
        return;
    }
    if (waitToShowRewards) {
        // The store's success and the daily bundle's grant meet at this step, so the rewards are
        // announced in the same way for both.
        waitToShowRewards = false;
        purchaseState = State::ShowingRewards;
        return;
    }
    if (purchaseState != State::Waiting) {
        return;
    }
    if (!state.supportUnlockSupportIds.empty()) {
        UIManager::TriggerTransition(UITrigger::kSupportAcquire);
    } else if (GameSettingsManager::settings().GetCostumeUnlockNotificationEnabled() &&
               !state.UICostumeUnlockNotificationCostumeIds.empty()) {
        UIManager::TriggerTransition(UITrigger::kCostumeUnlock);
    } else if (!UIYouGotCurrencyPopup::TryTransitionToDuplicateCostume()) {
        purchaseState = State::Succeeded;
    }
}

void CombinedStoreBundlePurchase::PurchaseConfirmed() {
    if (offer.offerData->dailyBundleDefinitionId.empty()) {
        BuyStoreBundle();
    } else {
        PurchaseDailyBundle();
    }
}

void CombinedStoreBundlePurchase::BuyStoreBundle() {
    // Start has already refused a store bundle without a snapshot; this check keeps the
    // dereference below valid on its own.
    if (!snapshot) {
        purchaseState = State::Failed;
        return;
    }
    // Only the transaction's result ends the purchase; its answer may come at once.
    waitForTransaction = true;
    // The callback gets a weak pointer, so a pending transaction does not by itself keep a dropped
    // purchase alive. The flag has to be set before this call: an answer that comes at once clears
    // it, and setting it afterwards would leave Tick waiting for a result that had already
    // arrived.
    snapshot->Purchase(std::make_shared<TransactionCompleteCallback>(weak_from_this()), offerId);
}

// Pays for and grants the bundle within this one call, without a store transaction. The order is
// end time, payment, currencies, comics, purchased mark, save; a failure in the first two steps
// returns before anything is granted.
void CombinedStoreBundlePurchase::PurchaseDailyBundle() {
    const CombinedStoreBundleOfferData& data = *offer.offerData;
    const std::string& definitionId = data.dailyBundleDefinitionId;
    PlayerData& player = CurrentPlayer();
    const EarnedFromData origin(EarnedFrom::DailyBundle, definitionId);
    // A Confirm that came as the turn ended buys nothing of the next.
    if (HasEnded(PurchaseEnd(data.endTime))) {
        purchaseState = State::Failed;
        return;
    }

    // The payment comes first, so that nothing is granted when the balance no longer covers the price.
    if (data.priceCurrencyAmount > 0) {
        CurrencySpendParameters spend;
        spend.spentOn = "daily_bundle";
        spend.description = definitionId;
        // The table has to be complete before SpendCurrency receives it. Each non-featured comic
        // is entered once, whatever its amount.
        ComicPackManager::AddComicDataToRecruitmentGroupRarityTable(data.featuredComicId,
                                                                    spend.featuredRecruitmentGroupsByRarity);
        ComicPackManager::AddComicDataToRecruitmentGroupRarityTable(data.analyticsFeaturedCharacter,
                                                                    spend.featuredRecruitmentGroupsByRarity);
        for (const PurchaseableComic& comic : data.nonFeaturedComicRewards) {
            ComicPackManager::AddComicDataToRecruitmentGroupRarityTable(comic.comicId.ToString(),
                                                                        spend.featuredRecruitmentGroupsByRarity);
        }
        // The pack name and store type accompany a hero point spend only; for command points both
        // fields keep their defaults.
        if (data.priceCurrencyType == CurrencyType::HeroPoints) {
            spend.eventExtras.packName = definitionId;
            spend.eventExtras.storeType = "DailyBundle";
        }
        if (!player.SpendCurrency(data.priceCurrencyType, data.priceCurrencyAmount, spend)) {
            purchaseState = State::Failed;
            return;
        }
    }

    PlayerData::CurrencyAmounts rewards;
    for (const Currency& currency : data.currencyRewards) {
        // Entries of the same currency are added up before the grant: 100 and 50 of one currency
        // become a single 150.
        rewards.GetOrAdd(currency.currencyType) += currency.amount;
    }
    player.GrantCurrencies(rewards, {.earnedFrom = origin});

    AwardedComicEvent event;
    event.earnedFrom = origin;
    ComicManager& comics = *ComicManager::GetInstance();
    // Recruiting is off even when a slot is free. BundleHeroRewardsCacheNote tells the player that
    // the hero waits in the rewards cache, so changing this option would make that note wrong.
    const ComicClaimOptions options{
        .recruitCharacterIfSlotAvailable = false, .sellIfItemComic = true, .forceRecruitIfOwned = false};
    if (!data.featuredComicId.empty()) {
        comics.QueueOrClaimComicAndSetUIState(data.featuredComicId, options, event, true);
    }
    for (const PurchaseableComic& comic : data.nonFeaturedComicRewards) {
        // Each copy is claimed by a call of its own, so an amount of 3 makes three claims and an
        // amount of 0 makes none.
        for (int i = 0; i < comic.amount; ++i) {
            comics.QueueOrClaimComicAndSetUIState(comic.comicId.ToString(), options, event, true);
        }
    }
    // The mark is set before the save, so that the payment, the rewards and the record of the
    // purchase go into the same save.
    player.MarkBundlePurchased(definitionId, data.endTime);
    player.SaveToSaveGame(-1, false);
    waitToShowRewards = true;
}

void CombinedStoreBundlePurchase::OnPurchaseStateChanged(UICombinedStore& store) {
    if (purchaseState == State::ShowingRewards && offer.offerData) {
        ShowBundlePurchaseRewards(store, *offer.offerData);
    }
}

// The outcome of a bundle does not depend on the cloud save: both handlers end the subscriptions
// and leave purchaseState as it is.
void CombinedStoreBundlePurchase::CloudSaveComplete(EventArgs) {
    UnSubscribeToCloudSave();
}

void CombinedStoreBundlePurchase::CloudSaveFailed(EventArgs) {
    UnSubscribeToCloudSave();
}

// Turns the store's result into the next state. Success leaves purchaseState alone and only sets
// waitToShowRewards, so that Tick makes the change; the other results end the purchase here.
void CombinedStoreBundlePurchase::OnAsyncPurchaseCompleted(EPurchaseResult result) {
    waitForTransaction = false;
    // The bundle is no longer being paid for: a pack bought before its rewards have shown, in a currency store opened
    // over the store, is a purchase of its own and must not be checked against this bundle.
    if (PlayerData* player = CurrentPlayerOrNull(); player && player->GetCurrentActivePurchase() == offerId) {
        // Comparing with offerId first leaves an active purchase alone when it belongs to
        // something else.
        player->SetCurrentActivePurchase("");
    }
    // A game currency purchase made no kIAPAttempt transition in Start, so its result makes no
    // transition either and only changes the state.
    if (!offer.offerData || !offer.offerData->hasRealMoneyPrice) {
        if (result == EPurchaseResult::ResultSuccess) {
            waitToShowRewards = true;
        } else {
            purchaseState = result == EPurchaseResult::ResultCanceled ? State::Cancelled : State::Failed;
        }
        return;
    }
    switch (result) {
        case EPurchaseResult::ResultSuccess:
            UIManager::TriggerTransition(UITrigger::kIAPSuccess);
            waitToShowRewards = true;
            return;
        case EPurchaseResult::ResultCanceled:
            UIManager::TriggerTransition(UITrigger::kIAPCancel);
            purchaseState = State::Cancelled;
            return;
        case EPurchaseResult::ResultSteamNotRunning:
            UIManager::TriggerTransition(UITrigger::kIAPFailNoSteam);
            purchaseState = State::Failed;
            return;
        case EPurchaseResult::ResultSteamOverlayDisabled:
            UIManager::TriggerTransition(UITrigger::kIAPFailNoSteamOverlay);
            purchaseState = State::Failed;
            return;
        default:
            // The error texts are chosen from the result before the transition that brings up the
            // failure screen.
            KelmCommerce::SetIAPErrorScreenTokens(result);
            UIManager::TriggerTransition(UITrigger::kIAPFail);
            purchaseState = State::Failed;
            return;
    }
}

}  // namespace tsr
