/*
 * Carries a real-money purchase through two awaited saves, with the store's payment between them.
 * PurchaseItemAndSaveGame puts a pending record in the player's save; once CloudSaveComplete finds
 * that save on the server it asks the store, whose answer comes to OnItemPurchased. A success is
 * granted there and saved again, and the second CloudSaveComplete lets FinalizeOnCloudSaveComplete
 * finish the order with the store. purchaseState and cloudSaveCompleteMinCounter say which save is
 * awaited, while currentPurchaseData and the finalizing ids keep a second purchase from starting
 * meanwhile. Update drops a purchase whose record was replaced by a load, and picks up orders that
 * are still owed. The rest looks up bundles, chooses error texts and keeps the list of currency
 * sales.
 */
#include "store/kelm_commerce.h"

#include <algorithm>
#include <stdexcept>

#include "app/settings/global_cache_manager.h"
#include "app/ui/ui_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/holders/store_holders.h"
#include "content/records/player_purchase_data.h"
#include "content/records/purchase_result.h"
#include "engine/base/log.h"
#include "engine/content/content.h"
#include "engine/json/json.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/scene/scene_object.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_events.h"
#include "store/commerce/commerce_manager.h"
#include "store/commerce/mobile_commerce_manager.h"
#include "store/early_user_records.h"
#include "store/store_bundle.h"
#include "store/store_bundle_manager.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

TSR_TYPE(KelmCommerce, Component) {
    TSR_FIELD(steamCommerceTemplate);
    TSR_FIELD(mobileCommerceTemplate);
}

TSR_ENUM(EPurchaseState, None, PrePurchase, PreFinalize);

namespace {

// The product and the time of the store's purchase that a receipt holds; empty when it holds neither.
std::string PurchaseOfReceipt(const PurchaseReceiptData& receipt) {
    // The receipt is JSON within JSON: the payload is an object whose "json" entry is a text that
    // must be parsed once more. An inner text with productId "gems_a" and purchaseTime 1500 gives
    // "gems_a@1500". A payload that does not parse, or an entry of another type, ends in the empty
    // string and not in an error.
    const std::optional<Json> payload = Json::TryParse(receipt.payload);
    const Json* inner = payload && payload->IsObject() ? payload->Find("json") : nullptr;
    const std::optional<Json> purchase = inner && inner->IsText() ? Json::TryParse(inner->AsText()) : std::nullopt;
    if (!purchase || !purchase->IsObject() || !(*purchase)["productId"].IsText() ||
        !(*purchase)["purchaseTime"].IsInteger()) {
        return {};
    }
    return fmt::format("{}@{}", (*purchase)["productId"].AsText(), (*purchase)["purchaseTime"].AsInt64());
}

// Null both when there is no player and while the player's record is not loaded yet, so that one
// check by the caller covers both.
PlayerData* LoadedPlayer() {
    PlayerData* player = CurrentPlayerOrNull();
    return player && player->IsLoaded() ? player : nullptr;
}

// A purchase is refused until the save can reach the server; the player is told that it waits for that, not that
// it failed.
bool WaitsForCloudSaving() {
    // Without a loaded player the answer is false, and the general failure text is chosen instead.
    const PlayerData* player = LoadedPlayer();
    return player && !player->IsFeatureUnlocked(KelmFeature::CloudSaving);
}

// A purchase may be started without a callback; its result is then told to nobody.
void Tell(const TransactionResultCallbackPtr& callback, EPurchaseResult result) {
    if (callback) {
        callback->OnComplete(result);
    }
}

}  // namespace

void KelmCommerce::OnCreate() {
    // Set before a back end is made below, so that the instance can already be found while the
    // back end starts.
    _inst = this;
    // Update does nothing until enableUpdate is set. A back end that is there already is used as
    // it is, and no second one is made.
    if (CommerceManager::Inst()) {
        enableUpdate = true;
        return;
    }
    if (mobileCommerceTemplate.empty()) {
        SceneObject::Create("MobileCommerceManager", &Object().GetTransform()).AddComponent<MobileCommerceManager>();
        enableUpdate = true;
        return;
    }
    // The template is instantiated asynchronously, so Update stays idle until it is done. If
    // nothing was made, enableUpdate stays false and no store results are picked up.
    Content::Instantiate(mobileCommerceTemplate, &Object().GetTransform())
        .OnCompleted({this, [this](const InstanceHandle& made) { enableUpdate = made.Result().Get() != nullptr; }});
}

void KelmCommerce::Update() {
    if (!enableUpdate) {
        return;
    }
    // A load has replaced the record that the purchase in flight was saved in, as when the account's copy is taken:
    // none of that record's saves is awaited any more. A paid order is delivered again, to the record played now.
    if (PlayerData* player = LoadedPlayer(); player && purchaseRecord.lock().get() != player &&
                                             (purchaseState != EPurchaseState::None || !itemIDFinalizing.empty())) {
        // Written before the drop, which clears both the record and the item id that the message
        // names. A purchaseRecord that has expired locks to null and so counts as replaced too.
        Log::Warning("The purchase of {} waited for the saves of a record that a load has replaced.",
                     currentPurchaseData ? currentPurchaseData->GetStoreBundleId() : itemIDFinalizing);
        DropPurchaseInFlight();
    }
    CommerceManager* commerce = CommerceManager::Inst();
    // Set on each update, and before the early return below, so that the condition also turns
    // false when the back end is gone or lacks a product's description.
    UIManager::SetCondition(kHasIAPInfoCondition, commerce && commerce->HasAllItemInfo());
    const EngineVirtuals* hooks = EngineVirtuals::engineVirtuals;
    if (!commerce || !hooks || !hooks->canHandlePurchasedItems || !hooks->canHandlePurchasedItems()) {
        return;
    }
    // These orders come from the account and not from the store, but they obey the same rule as
    // store results: none is granted while another purchase waits for the save of its grant.
    if (PlayerData* player = LoadedPlayer(); player && !player->ordersOfAccount.empty() && CanHandlePurchasedItems()) {
        GrantOrdersOfAccount(*player);
    }
    // A success whose finishing is still owed, such as one for another item that came while a purchase ran.
    std::string itemId;
    EPurchaseResult result{};
    PurchaseReceiptData receipt;
    // One transaction at most is handed on per update. A success makes OnItemPurchased wait for a
    // save, and it turns further answers away until that save is stored.
    if (commerce->GetFirstFinalizingTransaction(itemId, result, receipt) && hooks->onItemPurchased) {
        hooks->onItemPurchased(itemId, result, receipt);
    }
}

bool KelmCommerce::HasReceivedItemInfo() const {
    const CommerceManager* commerce = CommerceManager::Inst();
    return commerce && commerce->HasAllItemInfo();
}

// PrePurchase does not make this false; PurchaseItemAndSaveGame tests currentPurchaseData for
// that. Both finalizing ids are looked at because a success without a receipt has an item id but
// an empty transaction id.
bool KelmCommerce::CanHandlePurchasedItems() const {
    PlayerData* player = LoadedPlayer();
    // A record whose saves the server refuses, as another device has gone on with the account, buys and grants
    // nothing more: the game takes the account's copy.
    return purchaseState != EPurchaseState::PreFinalize && itemIDFinalizing.empty() &&
           transactionIDFinalizing.empty() && player && player->CanSaveToCloud() && !player->savingStopped;
}

// Called before PurchaseItemAndSaveGame has changed any state or condition, so a refusal has
// nothing to undo: it is reported and the callback is answered.
void KelmCommerce::Refuse(const PurchaseContext& context, std::string_view reason, EPurchaseResult result,
                          const TransactionResultCallbackPtr& callback) {
    AnalyticsEvents::OnTransactionFailed(context.storeBundleID, reason);
    AnalyticsEvents::OnPurchaseFailed(context.uniqueID, context.storeBundleID, reason);
    Tell(callback, result);
}

void KelmCommerce::PurchaseItemAndSaveGame(const std::string& itemId, std::shared_ptr<PurchaseContext> context,
                                           TransactionResultCallbackPtr callback) {
    // The refusals below read the ids from the context, and the pending record is made from it, so
    // there has to be one.
    if (!context) {
        context = std::make_shared<PurchaseContext>();
    }
    PlayerData* player = LoadedPlayer();
    if (!player) {
        Refuse(*context, "SaveGameDisabled", EPurchaseResult::ResultProductUnavailable, callback);
        return;
    }
    if (FTUESettingsData::Current().IsNewFTUEEnabled() && player->savingDisabledByFTUE) {
        Refuse(*context, "SaveGameDisabledByFTUE", EPurchaseResult::ResultProductUnavailable, callback);
        return;
    }
    if (!player->IsSystemSavingEnabled()) {
        Refuse(*context, "SaveGameDisabled", EPurchaseResult::ResultProductUnavailable, callback);
        return;
    }
    // A payment that the store has left pending keeps its record in currentPurchaseData. This test
    // must stand before the next one, which would match the same record and answer with
    // GameSpecificError1, and so with another error text.
    if (currentPurchaseData && currentPurchaseData->GetResult() == EPurchaseResult::ResultPending) {
        Tell(callback, EPurchaseResult::GameSpecificError5);
        return;
    }
    // currentPurchaseData covers the time in which the store is being asked, when purchaseState is
    // None. The same result is given when the record cannot save to the cloud;
    // SetIAPErrorScreenTokens tells that case apart by WaitsForCloudSaving.
    if (currentPurchaseData || !CanHandlePurchasedItems()) {
        Refuse(*context, "OtherPurchaseInProgress", EPurchaseResult::GameSpecificError1, callback);
        return;
    }
    UIManager::SetCondition(kPurchasingCondition, true);
    UIManager::SetCondition(kPaymentInFlightCondition, true);
    // The record has to be in the player's data before the save below is asked for, as its id in
    // the server's answer is what lets the purchase go on to the store.
    currentPurchaseData = player->AddPendingPurchase(CommerceManager::GetCommercePlatformId(), itemId, *context);
    transactionResultCallback = std::move(callback);
    ApplyPrePurchaseSwitch();
    // State, record and counter are set before the save is requested, so that its answer finds
    // them whenever it comes.
    purchaseState = EPurchaseState::PrePurchase;
    purchaseRecord = player->weak_from_this();
    // The counter as it stands before the save: where no id is awaited, an answer must count past
    // it.
    cloudSaveCompleteMinCounter = player->GetSaveCounter();
    cloudSaveAttempts = 0;
    player->SaveToSaveGame(0, true);
}

void KelmCommerce::CloudSaveComplete(int savedSaveCounter, const std::vector<std::string>& savedPurchaseIds) {
    // The id decides whenever there is one, and the counter is only compared when there is none.
    // With 7 kept as the minimum, an answer for save 7 is passed over as older, and one for save 8
    // goes on.
    if (const std::string awaited = AwaitedSaveId(); !awaited.empty()) {
        // Another save's answer, as of an older upload or of another purchase's, is not this purchase's: the save is
        // tried again, as after a failure.
        if (std::ranges::find(savedPurchaseIds, awaited) == savedPurchaseIds.end()) {
            Log::Warning("The server's answer holds another save than the one of purchase {}.", awaited);
            RetryOrFailPurchaseSave();
            return;
        }
    } else if (cloudSaveCompleteMinCounter >= savedSaveCounter && savedSaveCounter != PlayerData::kSaveCounterLimit) {
        // A counter at its limit counts no further: a save at the limit is the newest there is.
        return;
    }
    // kNotWaiting is the largest int, so no later counter is above it, and RetryOrFailPurchaseSave
    // takes it as the sign that no failure concerns a purchase.
    cloudSaveCompleteMinCounter = kNotWaiting;
    cloudSaveAttempts = 0;
    if (purchaseState == EPurchaseState::PreFinalize) {
        // Cleared before the call, since CanHandlePurchasedItems is false in PreFinalize and the
        // call leads to the store and to the purchase's callback.
        purchaseState = EPurchaseState::None;
        FinalizeOnCloudSaveComplete();
    } else if (purchaseState == EPurchaseState::PrePurchase) {
        // While the store is being asked the state is None, and currentPurchaseData alone marks
        // the purchase as running. Another save's answer in that time cannot ask the store a
        // second time.
        purchaseState = EPurchaseState::None;
        if (CommerceManager* commerce = CommerceManager::Inst()) {
            commerce->PurchaseItem(currentPurchaseData ? currentPurchaseData->GetItemId() : std::string());
        } else {
            // Without a back end the purchase ends as an ordinary failed store result, so that the
            // record, the callback and the UI conditions are settled in the one place that does
            // so.
            OnItemPurchased(currentPurchaseData ? currentPurchaseData->GetItemId() : std::string(),
                            EPurchaseResult::PlatformNotInitialized, {});
        }
    }
}

std::string KelmCommerce::AwaitedSaveId() const {
    if (purchaseState == EPurchaseState::PreFinalize) {
        // Empty for a success that came without a transaction id; CloudSaveComplete then goes by
        // the save counter.
        return transactionIDFinalizing;
    }
    const PlayerData* player = LoadedPlayer();
    if (purchaseState != EPurchaseState::PrePurchase || !currentPurchaseData || !currentPurchaseData->GetContext() ||
        !player) {
        return {};
    }
    // A record that the per-item limit keeps out of the save has no id there.
    const auto* items = player->playerPurchaseDataByPlatform.Lookup(CommerceManager::GetCommercePlatformId());
    const auto* records = items ? items->Lookup(currentPurchaseData->GetItemId()) : nullptr;
    // The pointers are compared, so only this very record counts and not another purchase of the
    // same item. If it is not in the list, the empty id makes the counter decide, as waiting for
    // an id that the save does not hold would never end.
    const bool held = records && std::ranges::find(*records, currentPurchaseData) != records->end();
    return held ? currentPurchaseData->GetContext()->uniqueID : std::string();
}

void KelmCommerce::CloudSaveFailed(bool remoteLogin) {
    Log::Error("CloudSaveFailed{}. minCounter={}", remoteLogin ? " (Remote Login)" : "", cloudSaveCompleteMinCounter);
    if (remoteLogin) {
        // The record that the grant was saved in is not the account's: the store's order stays unfinished, and is
        // granted again into the account's copy, which the game takes now, or found there already.
        DropPurchaseInFlight();
        return;
    }
    RetryOrFailPurchaseSave();
}

void KelmCommerce::RetryOrFailPurchaseSave() {
    // Saves are also made for other reasons than a purchase, and the failure of one that no
    // purchase waits for needs no retry here.
    if (cloudSaveCompleteMinCounter == kNotWaiting) {
        return;
    }
    const std::string bundleId = currentPurchaseData ? currentPurchaseData->GetStoreBundleId() : std::string();
    if (purchaseState == EPurchaseState::PreFinalize) {
        Log::Info("Retrying cloud save for finalization of {}.\n", bundleId);
        // The save is retried for as long as it takes, and the purchase stays unfinished all that while: what it
        // held back (the account-link prompt) may come now, and the menus ask for it again.
        if (!UIManager::GetCondition(kSaveRetriedCondition)) {
            // Set once per purchase, so that the map is refreshed at the first failed save and not
            // again at each retry. EndPurchasingConditions clears it for the next purchase.
            UIManager::SetCondition(kSaveRetriedCondition, true);
            if (GameStateData* state = GameStateData::GetInstance()) {
                state->metagameMapForceRefresh = true;
            }
        }
        RetryCloudSave();
    } else if (purchaseState == EPurchaseState::PrePurchase) {
        const int retries = GameSettingsManager::settings().GetNumSaveRetriesBeforeFailingOnIAP();
        Log::Warning("Cloud save failure {}/{} for purchase of {}.\n", cloudSaveAttempts, retries, bundleId);
        // cloudSaveAttempts holds the retries made so far, and RetryCloudSave raises it. With a
        // limit of 3, the failures that find 0, 1 and 2 are retried, and the fourth ends the
        // purchase. Giving up is possible here because the store has not been asked yet; after a
        // grant the branch above has no limit.
        if (cloudSaveAttempts < retries) {
            RetryCloudSave();
            return;
        }
        Log::Error("Failing purchase of {}.\n", bundleId);
        cloudSaveCompleteMinCounter = kNotWaiting;
        cloudSaveAttempts = 0;
        const std::string itemId = currentPurchaseData ? currentPurchaseData->GetItemId() : std::string();
        AnalyticsEvents::OnTransactionFailed(bundleId, "CloudSaveFailure");
        AnalyticsEvents::OnPurchaseFailed(itemId, bundleId, "CloudSaveFailure");
        if (currentPurchaseData) {
            currentPurchaseData->RecordFailedSave();
        }
        // Let go before the callback runs in EndWithSaveFailure, as PurchaseItemAndSaveGame
        // refuses any purchase while a record is held.
        currentPurchaseData = nullptr;
        EndWithSaveFailure();
    }
}

// Clears each field of this class by which CanHandlePurchasedItems holds back store results, and
// only then answers the callback. The store is not told anything, which is what leaves its order
// open to be delivered again.
void KelmCommerce::DropPurchaseInFlight() {
    cloudSaveAttempts = 0;
    currentPurchaseData = nullptr;
    purchaseState = EPurchaseState::None;
    cloudSaveCompleteMinCounter = kNotWaiting;
    itemIDFinalizing.clear();
    transactionIDFinalizing.clear();
    finalizingGrantedBefore = false;
    purchaseRecord.reset();
    EndWithSaveFailure();
}

void KelmCommerce::RetryCloudSave() {
    const int attempt = ++cloudSaveAttempts;
    // The wait roughly doubles with each try: 1, 3, 7, 15, then 31 for the fifth and all later
    // ones. The cap at 5 also keeps the shift within the range of an int, as the retries after a
    // grant have no limit.
    const int delay = (1 << std::min(attempt, 5)) - 1;
    if (PlayerData* player = LoadedPlayer()) {
        player->SaveToSaveGame(static_cast<float>(delay), true);
    }
}

void KelmCommerce::EndWithSaveFailure() {
    if (transactionResultCallback) {
        // Taken out of the member before it is called, so that a call that leads back here cannot
        // answer the same callback twice.
        const TransactionResultCallbackPtr held = std::exchange(transactionResultCallback, nullptr);
        held->OnComplete(EPurchaseResult::GameSpecificError2);
        transactionResultCallback = std::make_shared<TransactionResultCallback>();
    }
    UIManager::SetCondition(kPurchasingCondition, false);
    EndPurchasingConditions();
}

// Leaves kPurchasingCondition alone; the callers clear that one themselves just before.
void KelmCommerce::EndPurchasingConditions() {
    UIManager::SetCondition(kPaymentInFlightCondition, false);
    UIManager::SetCondition(kSaveRetriedCondition, false);
}

// Serves a new success for which the player has no pending record. If one bundle sells the item,
// that is the one; if several do, storeBundleFallbacks must name it. Otherwise the result is null,
// and OnItemPurchased has no context to grant from.
std::shared_ptr<PlayerPurchaseData> KelmCommerce::RecordUnmatchedSuccess(const std::string& itemId) {
    std::vector<std::shared_ptr<StoreBundle>> bundles;
    GetStoreIAPBundlesForItemId(itemId, bundles);
    std::shared_ptr<StoreBundle> chosen;
    if (bundles.size() == 1) {
        chosen = bundles.front();
    } else if (bundles.size() > 1) {
        if (const auto fallback = storeBundleFallbacks.find(itemId); fallback != storeBundleFallbacks.end()) {
            if (StoreBundleManager* manager = StoreBundleManager::Inst()) {
                chosen = manager->GetStoreBundle(fallback->second);
            }
        }
    }
    std::shared_ptr<PlayerPurchaseData> record;
    if (chosen) {
        // No tap is known for this success, so the storefront is recorded as unknown.
        const StoreBundle::Snapshot snapshot(chosen, kStoreFrontUnknown, "");
        record = CurrentPlayer().AddPendingPurchase(CommerceManager::GetCommercePlatformId(), itemId,
                                                    *snapshot.CapturePurchaseContext());
    }
    // Downloadable content can be obtained outside the game, so a success without a pending record
    // is expected for it and is not reported. Without a back end the type cannot be asked, and the
    // report is made.
    const CommerceManager* commerce = CommerceManager::Inst();
    if (!commerce || !commerce->IsItemOfType(itemId, ItemType::ItemTypeDLC)) {
        const std::shared_ptr<ItemInfo> item = commerce ? commerce->GetItemInfo(itemId) : nullptr;
        std::vector<std::string> ids;
        for (const std::shared_ptr<StoreBundle>& bundle : bundles) {
            ids.push_back(bundle->GetID());
        }
        Analytics::OnUnknownIAPWarning(itemId, CommerceManager::GetCommercePlatformId(),
                                       item ? item->productInfo.productID.ToString() : std::string(), ids,
                                       chosen ? chosen->GetID() : std::string());
    }
    return record;
}

void KelmCommerce::OnItemPurchased(const std::string& itemId, EPurchaseResult result,
                                   const PurchaseReceiptData& receipt) {
    const std::string transactionId = receipt.transactionID;
    // While one transaction waits for its save, other answers are left alone here. A success among
    // them stays unfinished with the store, and Update asks for it again later.
    if (!transactionIDFinalizing.empty()) {
        return;
    }
    // An answer for another item must not end or complete the purchase in flight.
    if (currentPurchaseData && currentPurchaseData->GetItemId() != itemId) {
        return;
    }
    PlayerData* player = LoadedPlayer();
    if (!player) {
        return;
    }
    // A transaction id that has been granted before, perhaps before a restart, grants nothing again, unless it was
    // for another purchase.
    const bool hasReceipt = !transactionId.empty();
    // The order of the tests matters: RecordPurchaseSuccess both notes the id and says whether it
    // is new, so it may only run for a success that has an id. Run for a failed result, it would
    // mark as granted something that never was.
    const bool newSuccess = result == EPurchaseResult::ResultSuccess && hasReceipt &&
                            player->RecordPurchaseSuccess(transactionId, PurchaseOfReceipt(receipt));
    UIManager::SetCondition(kPurchasingCondition, true);
    const std::string platformId = CommerceManager::GetCommercePlatformId();
    std::shared_ptr<PlayerPurchaseData> record = player->FindPendingPurchase(platformId, itemId, result);
    if (record && !player->currentActivePurchaseBundleId.empty() &&
        player->currentActivePurchaseBundleId != record->GetStoreBundleId()) {
        Log::Error(
            "[BundleErrorException] The bundle we have associate with the store offering if different from what "
            "the UI is showing. UI: {}, Store Bundle: {}",
            player->currentActivePurchaseBundleId, record->GetStoreBundleId());
    }
    // Only for a new success: an order that the store delivers again would otherwise leave one
    // more pending record each time.
    if (!record && newSuccess) {
        record = RecordUnmatchedSuccess(itemId);
    }
    const bool failure = result != EPurchaseResult::ResultSuccess && result != EPurchaseResult::ResultPending;
    // A subscription's record ends as any other's: a VIP month granted is a success, and no longer pending.
    if ((failure || newSuccess) && record) {
        record->SetResult(result);
    }
    // An answer may come with no purchase started in this run, as after a restart. The record
    // found is taken as the current one, so that the steps up to FinalizeOnCloudSaveComplete treat
    // it like any other.
    if (!currentPurchaseData && record) {
        currentPurchaseData = record;
    }
    if (failure) {
        const std::string bundleId = record ? record->GetStoreBundleId() : std::string(kStoreFrontUnknown);
        AnalyticsEvents::OnTransactionFailed(bundleId, EnumName(result));
        AnalyticsEvents::OnPurchaseFailed(itemId, bundleId, EnumName(result));
    } else if (result == EPurchaseResult::ResultPending) {
        if (currentPurchaseData) {
            // This mark is what PurchaseItemAndSaveGame looks for when it answers the next attempt
            // with GameSpecificError5.
            currentPurchaseData->SetResult(EPurchaseResult::ResultPending);
            Analytics::OnPurchasePending(itemId, *currentPurchaseData->GetContext(), transactionId,
                                         EPurchaseResult::ResultPending, !player->GetEverSpentMoney());
        }
    }
    bool granted = false;
    std::string storefrontId;
    if (result == EPurchaseResult::ResultSuccess && newSuccess && record && record->GetContext()) {
        const PurchaseContext& context = *record->GetContext();
        // Read before ReportPurchase, which marks the player as having spent money; read after it,
        // this would never be true.
        const bool firstPurchase = !player->GetEverSpentMoney();
        player->GrantPurchase(context, true);
        // As granted, for the server to keep for the account.
        auto order = std::make_shared<PlayerPurchaseData>(*record);
        order->timeStamp = GameClient::GetCurrentServerTime();
        player->grantedOrders.Overwrite(transactionId, std::move(order));
        lastGrantedPurchase = record->GetContext();
        storefrontId = record->GetStoreFrontId();
        ReportPurchase(itemId, *record);
        AnalyticsEvents::OnPurchase(receipt, context, firstPurchase);
        AnalyticsEvents::OnTransaction(context);
        AnalyticsEvents::TrackValidatedPurchase(context.storeBundleID, context.fPrice, context.currencyCode);
        granted = true;
    }
    // Stands after the grant and before its save is asked for, the point at which a stop leaves a
    // purchase granted in memory but not yet stored by this method.
    if constexpr (kDeveloperBuild) {
        if (interruptNextPurchase) {
            throw std::runtime_error("CRASH Test: Purchase has been interrupted.");
        }
    }
    if (result != EPurchaseResult::ResultSuccess) {
        // A pending payment keeps its record, as its final answer is still to come; a failed one
        // lets go, so that the next purchase can start.
        if (result != EPurchaseResult::ResultPending && currentPurchaseData &&
            currentPurchaseData->GetItemId() == itemId) {
            currentPurchaseData = nullptr;
        }
        if (const TransactionResultCallbackPtr held = std::exchange(transactionResultCallback, nullptr)) {
            held->OnComplete(result);
        }
        UIManager::SetCondition(kPurchasingCondition, false);
        EndPurchasingConditions();
        return;
    }
    // The payment has answered: what is left is the save that records the grant.
    UIManager::SetCondition(kPaymentInFlightCondition, false);
    // A success that was granted before takes this way too: its id in the record does not show
    // that the server has it, and the store's order may only be finished once it does.
    purchaseState = EPurchaseState::PreFinalize;
    purchaseRecord = player->weak_from_this();
    itemIDFinalizing = itemId;
    cloudSaveCompleteMinCounter = player->GetSaveCounter();
    cloudSaveAttempts = 0;
    transactionIDFinalizing = transactionId;
    // Lets FinalizeOnCloudSaveComplete expect that there may be no current record. A success
    // without a transaction id does not count as granted before.
    finalizingGrantedBefore = hasReceipt && !newSuccess;
    resultFinalizing = EPurchaseResult::ResultSuccess;
    if (granted) {
        // Sent only when something was granted now, so a repeated delivery of an old order does
        // not show as a new purchase.
        UIManager::BroadcastEvent("SCRIPT_OnStorefrontItemPurchased", {storefrontId});
    }
    // Must come before the save, since the switch makes the next save fail.
    ApplyPreFinalizeSwitch();
    player->SaveToSaveGame(0, true);
}

// An order that the account was paid for, on another device or on this one in a copy that the account did not keep,
// is granted into the record played, once: by its transaction id, as the store's own orders are. One older than the
// record remembers its grants is not, nor one of before the furthest that the record has forgotten, which a clock set
// forward and back again leaves behind the days kept.
void KelmCommerce::GrantOrdersOfAccount(PlayerData& player) {
    // The later of the two bounds counts. If they are day 10 and day 12, orders stamped day 12 or
    // earlier are skipped, because completedIAPTable may no longer hold their ids and could not
    // show that they were granted.
    const DateTime forgotten =
        std::max(PlayerData::CompletedIAPsPrunedUpTo(GameSettingsManager::settings().GetDaysToKeepCompletedIAPs()),
                 player.completedIAPsPrunedTo);
    bool granted = false;
    // The list is emptied before the loop, so each order is looked at once, and one that is
    // skipped does not come back on the next update.
    for (const AccountOrder& order : std::exchange(player.ordersOfAccount, {})) {
        const std::shared_ptr<PlayerPurchaseData>& purchase = order.purchase;
        if (order.transactionId.empty() || !purchase || !purchase->GetContext() || purchase->timeStamp <= forgotten ||
            player.completedIAPTable.ContainsKey(order.transactionId)) {
            continue;
        }
        Log::Info("The order {} of {}, paid for on another copy of the account, is granted.", order.transactionId,
                  purchase->GetStoreBundleId());
        player.RecordPurchaseSuccess(order.transactionId, "");
        player.GrantPurchase(*purchase->GetContext(), true);
        // Kept with the time stamp that it came with, unlike a fresh grant in OnItemPurchased,
        // which is stamped with the server's time.
        player.grantedOrders.Overwrite(order.transactionId, purchase);
        ReportPurchase(purchase->GetItemId(), *purchase);
        granted = true;
    }
    if (granted) {
        // One save serves all the orders. No purchase state is set for it, so a failure of this
        // save is not retried by this class, and the store is not asked to finish anything.
        player.SaveToSaveGame(0, true);
    }
}

void KelmCommerce::FinalizeOnCloudSaveComplete() {
    // The grant is on the server now, and only from here on may the store close the order. This
    // must come before the ids are cleared below.
    if (CommerceManager* commerce = CommerceManager::Inst()) {
        commerce->OnItemPurchaseFinalized(itemIDFinalizing, transactionIDFinalizing);
    }
    if (!currentPurchaseData) {
        // For an order granted earlier, a missing record is normal and is not logged.
        if (!finalizingGrantedBefore) {
            Log::Error("FinalizeOnCloudSaveComplete: No recorded in-flight purchase. This is unexpected.");
        }
    } else if (currentPurchaseData->GetItemId() == itemIDFinalizing) {
        currentPurchaseData = nullptr;
    } else {
        Log::Error(
            "FinalizeOnCloudSaveComplete: In-flight purchase does for {} not match finalized purchase for {}. "
            "This is unexpected.",
            currentPurchaseData->GetItemId(), itemIDFinalizing);
    }
    // Cleared before the callback is answered, as CanHandlePurchasedItems stays false while either
    // id is set.
    itemIDFinalizing.clear();
    transactionIDFinalizing.clear();
    finalizingGrantedBefore = false;
    if (transactionResultCallback) {
        const TransactionResultCallbackPtr held = std::exchange(transactionResultCallback, nullptr);
        held->OnComplete(resultFinalizing);
        transactionResultCallback = std::make_shared<TransactionResultCallback>();
    }
    UIManager::SetCondition(kPurchasingCondition, false);
    EndPurchasingConditions();
}

// Enters a grant in the player's spending. OnItemPurchased and GrantOrdersOfAccount call it before
// they ask for their save, so that the spending is stored along with the grant. The item id is not
// used.
void KelmCommerce::ReportPurchase(std::string_view, const PlayerPurchaseData& record) {
    PlayerData* player = LoadedPlayer();
    if (!KelmCommerce::InstExists() || !player || !record.GetContext()) {
        return;
    }
    if (!player->GetEverSpentMoney()) {
        player->MarkEverSpentMoney();
    }
    ++player->currencyPurchaseCount;
    player->SpentRealMoney(record.GetContext()->fUSDPrice, *record.GetContext());
}

void KelmCommerce::OnItemInfoRefreshed(ERefreshResult result) {
    // Holds until Update next runs past its first check and sets the condition anew from
    // HasAllItemInfo. The event below is sent after a failed refresh too, so listeners must not
    // take it for a success.
    UIManager::SetCondition(kHasIAPInfoCondition, result == ERefreshResult::RefreshSuccess);
    UIManager::BroadcastEvent("OnStoreBundlesRefreshed");
}

void KelmCommerce::GetStoreIAPBundlesForItemId(std::string_view itemId,
                                               std::vector<std::shared_ptr<StoreBundle>>& out) const {
    // Cleared first, so the caller gets an empty list, and not its old contents, when there is no
    // manager or no bundle sells the item. The order is that of the manager's table.
    out.clear();
    const StoreBundleManager* manager = StoreBundleManager::Inst();
    if (!manager) {
        return;
    }
    for (const auto& [id, bundle] : manager->GetStoreBundleTable()) {
        if (bundle && bundle->IsIAP() && bundle->GetItemID() == itemId) {
            out.push_back(bundle);
        }
    }
}

std::string KelmCommerce::DeprecatedGetItemId(std::string_view bundleId) {
    const StoreBundleManager* manager = StoreBundleManager::Inst();
    const std::shared_ptr<StoreBundle> bundle = manager ? manager->GetStoreBundle(bundleId) : nullptr;
    // Empty both for an unknown bundle and when there is no bundle manager.
    return bundle ? bundle->GetItemID() : std::string();
}

void KelmCommerce::GrantDLCStoreBundleForItem(const std::string& itemId) {
    std::vector<std::shared_ptr<StoreBundle>> bundles;
    GetStoreIAPBundlesForItemId(itemId, bundles);
    if (bundles.empty() || !bundles.front()) {
        Log::Error("Unable to Grant DLC. No StoreBundle found for DLC Item {}.", itemId);
        return;
    }
    // When several bundles sell the item, only the first in the table's order is granted.
    const StoreBundle::Snapshot snapshot(bundles.front(), kStoreFrontDLC, "");
    // A passing record that carries the context to ReportPurchase. It is not added to the player's
    // pending purchases and has no transaction id, so nothing here keeps a second call from
    // granting again.
    const PlayerPurchaseData record(snapshot.CapturePurchaseContext(), itemId, GameClient::GetCurrentServerTime());
    CurrentPlayer().GrantPurchase(*record.GetContext(), true);
    ReportPurchase(itemId, record);
}

void KelmCommerce::SetIAPErrorScreenTokens(EPurchaseResult result) {
    GameStateData* state = GameStateData::Inst();
    if (!state) {
        return;
    }
    // Stored for every result, also for those that choose no text below.
    state->IAPErrorLastPurchaseResult = result;
    const auto set = [state](const char* title, const char* body) {
        state->IAPErrorTitleKey = title;
        state->IAPErrorBodyKey = body;
    };
    using enum EPurchaseResult;
    switch (result) {
        // These results choose no error text; the title and body keys stay as they were.
        case ResultSuccess:
        case ResultCanceled:
        case ResultSteamNotRunning:
        case ResultSteamOverlayDisabled:
        case ResultDuplicate: return;
        case ResultNetworkError: set("IAPError_NetworkError_Title", "IAPError_NetworkError_Body"); return;
        case ResultNotSignedInOnline:
            set("IAPError_NotSignedInOnline_Title", "IAPError_NotSignedInOnline_Body");
            return;
        case ResultCantMakePayments: set("IAPError_CantMakePayments_Title", "IAPError_CantMakePayments_Body"); return;
        case ResultProductUnavailable:
            set("IAPError_ProductUnavailable_Title", "IAPError_ProductUnavailable_Body");
            return;
        case ResultItemNotOwned: set("IAPError_ItemNotOwned_Title", "IAPError_ItemNotOwned_Body"); return;
        case ResultPending: set("IAPError_PurchasePending_Title", "IAPError_PurchasePending_Body"); return;
        case ResultClientInvalid: set("IAPError_ClientInvalid_Title", "IAPError_ClientInvalid_Body"); return;
        case ResultPaymentInvalid: set("IAPError_PaymentInvalid_Title", "IAPError_PaymentInvalid_Body"); return;
        // The answer of PurchaseItemAndSaveGame while an earlier payment is still pending with the
        // store.
        case GameSpecificError5:
            set("IAPError_CantPurchase_Pending_Title", "IAPError_CantPurchase_Pending_Body");
            return;
        case GameSpecificError1:
            // This result also stands for another purchase in progress, so the record is asked
            // which case it is.
            if (WaitsForCloudSaving()) {
                set("IAPError_AwaitsCloudSaving_Title", "IAPError_AwaitsCloudSaving_Body");
                return;
            }
            set("IAPError_Failure_Title", "IAPError_Failure_Body");
            return;
        // A purchase that ended because its save failed, GameSpecificError2, gets its general text
        // here.
        default: set("IAPError_Failure_Title", "IAPError_Failure_Body"); return;
    }
}

void KelmCommerce::OnReceiveCurrencySales(const std::vector<CurrencySale>& sales) {
    // The list is built anew on each call: the sales received come first, then the early-user ones
    // for bundles that have no sale yet, so a received sale wins over an early one.
    currencySales.clear();
    std::vector<std::string> bundleIds;
    const DateTime now = GameClient::GetCurrentServerTime();
    PlayerData* player = LoadedPlayer();
    for (const CurrencySale& sale : sales) {
        // Without a loaded player the range of days cannot be tested, and the sale is kept.
        if (player && !player->PlayerDaysRangeAppliesToPlayer(sale.playerDaysMin, sale.playerDaysMax)) {
            continue;
        }
        // The end itself is outside the sale: at exactly endTime it is over.
        if (now >= sale.endTime) {
            continue;
        }
        currencySales.push_back(sale);
        bundleIds.push_back(sale.storeBundleID);
    }
    const EarlyUserSales* early = EarlyUserSaleConfig::config();
    if (!player || !early) {
        return;
    }
    const DateTime created = player->AnalyticsGetCreatedTime();
    // A default time means that the creation time is not known, and no end can be counted from it.
    if (created == DateTime()) {
        return;
    }
    for (const std::shared_ptr<EarlyUserSale>& sale : early->sales) {
        if (!sale || std::ranges::find(bundleIds, sale->GetBundleId()) != bundleIds.end()) {
            continue;
        }
        // Counted from the player's creation: created at 10:00 with saleHours of 24, the sale runs
        // until 10:00 the next day and is left out from that moment on.
        const DateTime end = created.AddHours(sale->saleHours);
        if (now < end) {
            currencySales.push_back({sale->GetBundleId(), sale->currencyAwardIncrease, end, created, 0, 0});
            // Noted so that a second early sale for the same bundle is skipped as well.
            bundleIds.push_back(sale->GetBundleId());
        }
    }
}

// Each switch works once: the exchange clears it as it is read, even when there is no client to
// pass it to. If both are set, the plain failure is used first and the remote login waits for the
// next purchase. In other builds the body is empty.
void KelmCommerce::ApplyPrePurchaseSwitch() {
#if TSR_DEVELOPER
    GameClient* client = GameClient::GetInstance();
    if (std::exchange(pretendNextPrePurchaseSaveFailed, false)) {
        if (client) {
            client->CheatFailNextSave(false);
        }
    } else if (std::exchange(pretendNextPrePurchaseSaveRemoteLogin, false)) {
        if (client) {
            client->CheatFailNextSave(true);
        }
    }
#endif
}

// The same for the save after the grant, with switches of its own, so that the two saves of one
// purchase can be made to fail separately.
void KelmCommerce::ApplyPreFinalizeSwitch() {
#if TSR_DEVELOPER
    GameClient* client = GameClient::GetInstance();
    if (std::exchange(pretendNextPreFinalizeSaveFailed, false)) {
        if (client) {
            client->CheatFailNextSave(false);
        }
    } else if (std::exchange(pretendNextPreFinalizeSaveRemoteLogin, false)) {
        if (client) {
            client->CheatFailNextSave(true);
        }
    }
#endif
}

#if TSR_DEVELOPER
void KelmCommerce::SetShouldInterruptNextPurchase(bool interrupt) {
    // Not cleared by OnItemPurchased, unlike the save switches: it stays on until it is set to
    // false.
    interruptNextPurchase = interrupt;
}

void KelmCommerce::SetPretendPrePurchaseSaveFailed(bool remoteLogin) {
    (remoteLogin ? pretendNextPrePurchaseSaveRemoteLogin : pretendNextPrePurchaseSaveFailed) = true;
}

void KelmCommerce::SetPretendPreFinalizeSaveFailed(bool remoteLogin) {
    (remoteLogin ? pretendNextPreFinalizeSaveRemoteLogin : pretendNextPreFinalizeSaveFailed) = true;
}
#endif

}  // namespace tsr
