#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/records/store_replies.h"
#include "content/records/ui_names.h"
#include "core/components/singleton_behaviour.h"
#include "engine/base/build.h"
#include "platform/engine_virtuals.h"
#include "store/transaction_result_callback.h"

namespace tsr {

class PlayerData;
class PlayerPurchaseData;
class PurchaseContext;
class StoreBundle;
class CommerceManager;
class MobileCommerceManager;

// Where a real-money purchase waits for the game server.
enum class EPurchaseState { None, PrePurchase, PreFinalize };

// Runs every real-money purchase around the player's save: the purchase is saved as pending before the store is asked,
// and a success is granted, saved, and only then finished with the store, so that nothing paid is lost or given twice.
class KelmCommerce : public SingletonBehaviour<KelmCommerce> {
public:
    static constexpr char kPurchasingCondition[] = "KelmCommercePurchasing";
    // Narrower than the purchasing condition, which holds until the grant is on the server: from the start of a
    // purchase until the store answers its payment, the screens are covered, so that nothing under them starts a
    // second purchase; and once a paid purchase's save has failed, its retries run with the screens free again.
    static constexpr const char* kPaymentInFlightCondition = UICondition::kKelmCommercePaymentInFlight;
    static constexpr const char* kSaveRetriedCondition = UICondition::kKelmCommerceSaveRetried;
    static constexpr char kHasIAPInfoCondition[] = "HasIAPInfo";
    static constexpr char kStoreFrontUnknown[] = "Unknown";
    static constexpr char kStoreFrontDLC[] = "DLC";
    static constexpr int kNotWaiting = 2147483647;

    // Whether the platform's store has described its products.
    bool HasReceivedItemInfo() const;
    // Whether a store result may be handled now.
    bool CanHandlePurchasedItems() const;

    // Starts a purchase, or refuses it through the callback.
    void PurchaseItemAndSaveGame(const std::string& itemId, std::shared_ptr<PurchaseContext> context,
                                 TransactionResultCallbackPtr callback);
    void OnItemPurchased(const std::string& itemId, EPurchaseResult result, const PurchaseReceiptData& receipt);
    // The game server has stored the save of that counter.
    // The save that the purchase waits for is on the server when the answer names the purchase's own id (the pending
    // record's from the tap, then its transaction), or, for a purchase with neither in the record, counts past it.
    void CloudSaveComplete(int savedSaveCounter, const std::vector<std::string>& savedPurchaseIds);
    void CloudSaveFailed(bool remoteLogin);
    void OnItemInfoRefreshed(ERefreshResult result);

    // Chooses the error texts of a failed purchase.
    static void SetIAPErrorScreenTokens(EPurchaseResult result);
    void GetStoreIAPBundlesForItemId(std::string_view itemId, std::vector<std::shared_ptr<StoreBundle>>& out) const;
    static std::string DeprecatedGetItemId(std::string_view bundleId);
    // The player came to own a store's downloadable item outside the game.
    void GrantDLCStoreBundleForItem(const std::string& itemId);
    static void ReportPurchase(std::string_view itemId, const PlayerPurchaseData& record);
    // Keeps the sales that apply to this player now.
    void OnReceiveCurrencySales(const std::vector<CurrencySale>& sales);
    const std::vector<CurrencySale>& GetCurrencySales() const { return currencySales; }

#if TSR_DEVELOPER
    // Developer switches: a purchase that stops as in a crash, and cloud saves around it that fail.
    void SetShouldInterruptNextPurchase(bool interrupt);
    void SetPretendPrePurchaseSaveFailed(bool remoteLogin);
    void SetPretendPreFinalizeSaveFailed(bool remoteLogin);
#endif

    EPurchaseState GetPurchaseState() const { return purchaseState; }
    const std::shared_ptr<PlayerPurchaseData>& GetCurrentPurchaseData() const { return currentPurchaseData; }
    // What the last purchase granted in this session, for the screen that sums it up; null before any.
    const std::shared_ptr<PurchaseContext>& GetLastGrantedPurchase() const { return lastGrantedPurchase; }

    // Which bundle to record when several sell one item. Nothing fills it.
    std::unordered_map<std::string, std::string> storeBundleFallbacks;
    // The back-end templates; the phone build makes its own back end when the scene has none.
    std::string steamCommerceTemplate;
    std::string mobileCommerceTemplate;

protected:
    void OnCreate() override;
    void Update() override;

private:
    void GrantOrdersOfAccount(PlayerData& player);
    void FinalizeOnCloudSaveComplete();
    void Refuse(const PurchaseContext& context, std::string_view reason, EPurchaseResult result,
                const TransactionResultCallbackPtr& callback);
    void EndWithSaveFailure();
    // The purchase's screens have their last word: nothing covers them, and nothing waits on a retried save.
    static void EndPurchasingConditions();
    void RetryCloudSave();
    // Ends the purchase in flight as failed, waiting for no more saves; the store's order stays unfinished.
    void DropPurchaseInFlight();
    // The save that the purchase waits for did not reach the server: it is tried again, or the purchase fails before
    // the store is asked.
    void RetryOrFailPurchaseSave();
    // The id that the answer to the save that the purchase waits for names; empty for none.
    std::string AwaitedSaveId() const;
    void ApplyPrePurchaseSwitch();
    void ApplyPreFinalizeSwitch();
    std::shared_ptr<PlayerPurchaseData> RecordUnmatchedSuccess(const std::string& itemId);

    EPurchaseState purchaseState = EPurchaseState::None;
    int cloudSaveCompleteMinCounter = 0;
    int cloudSaveAttempts = 0;
    std::string itemIDFinalizing;
    std::string transactionIDFinalizing;
    // The transaction being finished was granted before, perhaps before a restart: the store delivers its order again
    // until it is finished, and no purchase of this run is in flight for it.
    bool finalizingGrantedBefore = false;
    std::weak_ptr<PlayerData> purchaseRecord;  // The record that the purchase in flight is saved in.
    std::shared_ptr<PlayerPurchaseData> currentPurchaseData;
    std::shared_ptr<PurchaseContext> lastGrantedPurchase;
    TransactionResultCallbackPtr transactionResultCallback;
    EPurchaseResult resultFinalizing{};
    std::vector<CurrencySale> currencySales;
    bool interruptNextPurchase = false;
    bool pretendNextPrePurchaseSaveFailed = false;
    bool pretendNextPreFinalizeSaveFailed = false;
    bool pretendNextPrePurchaseSaveRemoteLogin = false;
    bool pretendNextPreFinalizeSaveRemoteLogin = false;
    bool enableUpdate = false;
};

}  // namespace tsr
