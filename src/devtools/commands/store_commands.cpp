/*
 * Lets a developer push bundles, pools, purchases, tokens and VIP mode into states that are slow
 * to reach in play, in builds where TSR_DEVELOPER is set. The rows at the top tie methods to a
 * category, a label and their arguments; the bodies further down fetch the player record or a
 * manager anew on every call and leave alone whatever is not there. Record changes are mostly
 * followed by Save or SaveAtOnce. There are three ways to a bundle or item: a direct grant to the
 * record, a purchase through a snapshot with a callback, and a success reported straight to the
 * commerce object. VIP commands and the purchase callback share one flag in GameStateData that
 * asks the map to refresh.
 */
#if TSR_DEVELOPER

// The store: bundles' visibility and timing, pools, grants without payment, purchases, tokens, VIP mode, and saves
// around the next purchase that fail on purpose.

#include <memory>
#include <string>

#include "app/commands/debug_command.h"
#include "app/ui/ui_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/records/comic_pack_records.h"
#include "content/records/commerce_records.h"
#include "content/records/daily_bundle_definition.h"
#include "content/records/player_purchase_data.h"
#include "content/records/purchase_result.h"
#include "content/records/vault_offer.h"
#include "core/values/ternary.h"
#include "devtools/commands/command_helpers.h"
#include "devtools/commands/game_commands.h"
#include "engine/scene/random.h"
#include "net/game_client.h"
#include "save/game_state_data.h"
#include "screens/rewards/ui_vip_purchase.h"
#include "store/commerce/commerce_manager.h"
#include "store/kelm_commerce.h"
#include "store/store_bundle.h"
#include "store/store_bundle_manager.h"
#include "store/vault_manager.h"

namespace tsr {

using commands::Record;
using commands::Save;
using commands::SaveAtOnce;

// In these rows the Params stand in the order of the method's own arguments and carry the same
// names, so a change to a signature has to be made in its row as well. Choices names another
// GameCommands method that supplies the values to pick from.
TSR_COMMAND(GameCommands, ToggleStoreBundleForcedVisible,
            {DebugCategory::StoreBundles, "Toggle Store Bundle Forced Visible"},
            Param("bundleIdentifier").Choices<&GameCommands::GetStoreBundles>());
TSR_COMMAND(GameCommands, SetStoreBundleForcedVisibility,
            {DebugCategory::StoreBundles, "Set Store Bundle Forced Visibility"},
            Param("bundleIdentifier").Choices<&GameCommands::GetStoreBundles>(), Param("value"));
TSR_COMMAND(GameCommands, SetAllStoreBundlesForcedVisibility,
            {DebugCategory::StoreBundles, "Set All Store Bundles Forced Visibility"}, Param("value"));
TSR_COMMAND(GameCommands, ClearStoreBundleForcedVisibility,
            {DebugCategory::StoreBundles, "Clear Store Bundle Force Visibility"});
TSR_COMMAND(GameCommands, ResetPresentationBucketCooldowns,
            {DebugCategory::StoreBundles, "Reset Presentation Bucket Cooldowns"});
TSR_COMMAND(GameCommands, SetStoreBundleLastPurchased, {DebugCategory::StoreBundles, "Set Last Purchased"},
            Param("storeBundleId").Choices<&GameCommands::GetStoreBundles>(), Param("daysAgo"), Param("hoursAgo"));
TSR_COMMAND(GameCommands, SetStoreBundleLastSeen, {DebugCategory::StoreBundles, "Set Last Seen"},
            Param("storeBundleId").Choices<&GameCommands::GetStoreBundles>(), Param("daysAgo"), Param("hoursAgo"));
TSR_COMMAND(GameCommands, SetStoreBundleFirstSeen, {DebugCategory::StoreBundles, "Set First Seen"},
            Param("storeBundleId").Choices<&GameCommands::GetStoreBundles>(), Param("daysAgo"), Param("hoursAgo"));
TSR_COMMAND(GameCommands, SetStoreBundlePresentationEnabled, {DebugCategory::StoreBundles, "Set Presentation Enabled"},
            Param("storeBundleId").Choices<&GameCommands::GetStoreBundles>(), Param("presentationEnabled"),
            Param("daysAgo"), Param("hoursAgo"));
TSR_COMMAND(GameCommands, SetStoreBundleLastPresentationEnabled,
            {DebugCategory::StoreBundles, "Set Last Presentation Enabled"},
            Param("storeBundleId").Choices<&GameCommands::GetStoreBundles>(), Param("daysAgo"), Param("hoursAgo"));
TSR_COMMAND(GameCommands, ResetPlayerPurchaseData, {DebugCategory::Store, "Reset Player Purchase Data"});
TSR_COMMAND(GameCommands, ResetPlayerPurchaseDataForBundle,
            {DebugCategory::Store, "Reset Player Purchase Data For Bundle"},
            Param("storeBundleId").Choices<&GameCommands::GetStoreBundles>());
TSR_COMMAND(GameCommands, ResetDailyBundles, {DebugCategory::Store, "Reset Daily Bundles"});
TSR_COMMAND(GameCommands, ResetRandomSeeds, {DebugCategory::Store, "Reset Random Seeds"});
TSR_COMMAND(GameCommands, AddBundleOffer, {DebugCategory::Store, "Add Bundle Offer"},
            Param("id").Choices<&GameCommands::GetCharacterList>());

TSR_COMMAND(GameCommands, ClearAllStorePoolDrawData, {DebugCategory::Store, "Clear All Store Pool Draw Data"});
TSR_COMMAND(GameCommands, ClearDrawDataForStorePool, {DebugCategory::Store, "Clear Draw Data For Store Pool"},
            Param("poolId").Choices<&GameCommands::GetStorePools>());
TSR_COMMAND(GameCommands, SetLastPoolRefreshTime, {DebugCategory::Store, "Set Last pool Refresh Time"},
            Param("poolId").Choices<&GameCommands::GetStorePools>(), Param("hoursAgo"));
// The pool id has no list of choices here, unlike in the two pool commands above, so it reaches
// the record as entered.
TSR_COMMAND(GameCommands, SetStorePoolDrawComic, {DebugCategory::Store, "Set Store Pool Draw Comic "}, Param("poolId"),
            Param("bundleId").Choices<&GameCommands::GetStoreBundles>(),
            Param("comicId").Choices<&GameCommands::GetComics>());

TSR_COMMAND(GameCommands, GrantStoreBundle, {DebugCategory::StoreBundles, "Get store bundle"},
            Param("storeBundleId").Choices<&GameCommands::GetStoreBundles>());
TSR_COMMAND(GameCommands, GrantStoreBundleFreeEntry, {DebugCategory::StoreBundles, "Get store bundle free entry"},
            Param("storeBundleId"));
TSR_COMMAND(GameCommands, PurchaseStoreBundle, {DebugCategory::Player, "Purchase Store Bundle"},
            Param("storeBundleId").Choices<&GameCommands::GetStoreBundles>());
TSR_COMMAND(GameCommands, ResumePurchase, {DebugCategory::Store, "Resume Purchase"}, Param("itemId"));
TSR_COMMAND(GameCommands, SetHasIAPInfo, {DebugCategory::Store, "Set Has IAP Info"}, Param("hasIAPInfo"));
TSR_COMMAND(GameCommands, RefreshIAPProducts, {DebugCategory::Store, "Refresh IAP Products"});
TSR_COMMAND(GameCommands, GiveComicPackTokens, {DebugCategory::Store, "Give Comic Pack Tokens"}, Param("count"),
            Param("packIndex"), Param("expired"));
TSR_COMMAND(GameCommands, GiveVaultTokens, {DebugCategory::Store, "Give Vault Tokens"}, Param("count"),
            Param("packIndex"), Param("expired"));
TSR_COMMAND(GameCommands, ResetVault, {DebugCategory::Player, "Reset Vault"},
            Param("identifier").Choices<&GameCommands::GetPlayerVaults>());
TSR_COMMAND(GameCommands, ResetTimeSinceLastPurchase, {DebugCategory::Player, "Reset Time Since Last Purchase"});
TSR_COMMAND(GameCommands, SetDaysSinceLastPurchase, {DebugCategory::Player, "Set Days Since Last Purchase"},
            Param("days"));

// The interrupt and its cancel set one flag to true and to false. The four Pretend commands below
// have no cancel among these rows.
TSR_COMMAND(GameCommands, InterruptNextPurchase, {DebugCategory::Testing, "Interrupt Next Purchase"});
TSR_COMMAND(GameCommands, InterruptNextPurchaseCancel, {DebugCategory::Testing, "Interrupt Next Purchase Cancel"});
TSR_COMMAND(GameCommands, PretendNextPurchaseSaveFailed, {DebugCategory::Testing, "Pretend Next Purchase Save Failed"});
TSR_COMMAND(GameCommands, PretendNextFinalizeSaveFailed, {DebugCategory::Testing, "Pretend Next Finalize Save Failed"});
TSR_COMMAND(GameCommands, PretendNextPurchaseSaveHadRemoteLogin,
            {DebugCategory::Testing, "Pretend Next Purchase Save Had Remote Login"});
TSR_COMMAND(GameCommands, PretendNextFinalizeSaveHadRemoteLogin,
            {DebugCategory::Testing, "Pretend Next Finalize Save Had Remote Login"});

TSR_COMMAND(GameCommands, VipPopup, {DebugCategory::Vip, "Popup"});
TSR_COMMAND(GameCommands, VipPurchase, {DebugCategory::Vip, "Purchase"});
TSR_COMMAND(GameCommands, VipCompletePurchase, {DebugCategory::Vip, "Complete Purchase"});
TSR_COMMAND(GameCommands, VipReset, {DebugCategory::Vip, "Reset"});
TSR_COMMAND(GameCommands, VipClearUpsellInterval, {DebugCategory::Vip, "Clear Upsell Interval"});
TSR_COMMAND(GameCommands, VipGrantPendingStatus, {DebugCategory::Vip, "Grant Pending Status"});
TSR_COMMAND(GameCommands, VipExpireStreakBonus, {DebugCategory::Vip, "Expire Streak Bonus"});
TSR_COMMAND(GameCommands, VipExtendStreakBonus, {DebugCategory::Vip, "Extend Streak Bonus"}, Param("days"));
TSR_COMMAND(GameCommands, VipSetRewardsDay, {DebugCategory::Vip, "Set Rewards Day"}, Param("day"));

namespace {

// Both console paths, the grant and the purchase, give this storefront to their snapshot, so
// whatever reads the storefront sees one name for them.
constexpr char kCheatStorefront[] = "Cheat";

// A missing manager gives null just as a failed lookup does, so callers test one result. In the
// toggle below this means that the daily offers are tried in both cases.
std::shared_ptr<StoreBundle> FindBundle(const std::string& id) {
    const StoreBundleManager* bundles = StoreBundleManager::Inst().Get();
    return bundles ? bundles->GetStoreBundle(id) : nullptr;
}

// Answers no while there is no commerce manager, so callers that need a known item stop early
// instead of working on an id that cannot be checked.
bool StoreKnowsItem(const std::string& itemId) {
    const CommerceManager* commerce = CommerceManager::Inst().Get();
    return commerce && commerce->GetItemInfo(itemId);
}

// Raises a flag and does no refresh itself; the map picks it up later. Callers change and save the
// record first, so that the refresh finds the new state.
void RefreshMap() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->metagameMapForceRefresh = true;
    }
}

}  // namespace

// Accepts three kinds of id: a bundle of the table, a visibility group of the daily offers, or a
// single daily offer. Any other id leaves the forced values as they were.
void GameCommands::ToggleStoreBundleForcedVisible(std::string bundleIdentifier) {
    const std::shared_ptr<StoreBundle> bundle = FindBundle(bundleIdentifier);
    if (!bundle) {
        // A daily offer is no bundle of the table, but can be forced all the same.
        const DailyBundleConfig* daily = DailyBundleConfig::Inst().Get();
        // Serves only as the output of the lookup below. What counts is whether a definition was
        // found; its contents are not read.
        std::shared_ptr<DailyBundleDefinition> definition;
        // The group test comes first, so the definition lookup runs just for ids that are no
        // group. The id is refused when both fail or when there is no daily config.
        if (!daily || (!daily->HasVisibilityGroup(bundleIdentifier) &&
                       !daily->GetDailyBundleDefinitionConfigData(bundleIdentifier, definition))) {
            return;
        }
    } else if (bundle->IsIAP() && !StoreKnowsItem(bundle->GetItemID())) {
        // A bundle sold for real money is not toggled while the store has no information on its
        // item.
        return;
    }
    // Must be read before the clearing below, which wipes the answer. Afterwards every bundle
    // would look unforced and the toggle could never switch off.
    const bool forcedVisible = StoreBundle::GetForcedVisibility(bundleIdentifier) == Ternary::TernaryTrue;
    // A value that is set is refused until it is unset, so clear it first.
    (void)StoreBundle::SetForcedVisibility(bundleIdentifier, Ternary::Unset);
    // From forced true the clearing alone is the result, so the bundle falls back to its normal
    // rules. From unset or forced false it ends as forced true. Forced false is therefore never a
    // result of this toggle; use the Set command for it.
    if (!forcedVisible) {
        (void)StoreBundle::SetForcedVisibility(bundleIdentifier, Ternary::TernaryTrue);
    }
}

// Passes the value on without the toggle's checks on the id and without clearing first. To replace
// a value that is already set, send Unset before the new one, as the toggle does. The setter's
// answer is dropped, so a refusal is not reported.
void GameCommands::SetStoreBundleForcedVisibility(std::string bundleIdentifier, Ternary value) {
    (void)StoreBundle::SetForcedVisibility(bundleIdentifier, value);
}

void GameCommands::SetAllStoreBundlesForcedVisibility(Ternary value) {
    StoreBundle::SetForcedVisibilityForAll(value);
}

void GameCommands::ClearStoreBundleForcedVisibility() {
    StoreBundle::ResetAllForcedVisibility();
}

void GameCommands::ResetPresentationBucketCooldowns() {
    if (PlayerData* record = Record()) {
        record->ResetStoreBundlePresentationBucketCooldowns();
    }
}

// This and the time commands below follow one pattern: the record turns the days and hours into
// its own stamp, and the save comes after it so that the stamp is part of what is saved.
void GameCommands::SetStoreBundleLastPurchased(std::string storeBundleId, int daysAgo, int hoursAgo) {
    if (PlayerData* record = Record()) {
        record->SetStoreBundleLastPurchased(storeBundleId, daysAgo, hoursAgo);
        SaveAtOnce(*record);
    }
}

void GameCommands::SetStoreBundleLastSeen(std::string storeBundleId, int daysAgo, int hoursAgo) {
    if (PlayerData* record = Record()) {
        record->SetStoreBundleLastSeen(storeBundleId, daysAgo, hoursAgo);
        SaveAtOnce(*record);
    }
}

void GameCommands::SetStoreBundleFirstSeen(std::string storeBundleId, int daysAgo, int hoursAgo) {
    if (PlayerData* record = Record()) {
        record->SetStoreBundleFirstSeen(storeBundleId, daysAgo, hoursAgo);
        SaveAtOnce(*record);
    }
}

// Passes the flag together with the time, while the next command passes a time alone and leaves
// the choice of flag out.
void GameCommands::SetStoreBundlePresentationEnabled(std::string storeBundleId, bool presentationEnabled, int daysAgo,
                                                     int hoursAgo) {
    if (PlayerData* record = Record()) {
        record->SetStoreBundlePresentationEnabled(storeBundleId, presentationEnabled, daysAgo, hoursAgo);
        SaveAtOnce(*record);
    }
}

void GameCommands::SetStoreBundleLastPresentationEnabled(std::string storeBundleId, int daysAgo, int hoursAgo) {
    if (PlayerData* record = Record()) {
        record->SetStoreBundleLastPresentationEnabled(storeBundleId, daysAgo, hoursAgo);
        SaveAtOnce(*record);
    }
}

// Covers the purchase data of all bundles at once; the command below does the same for a single
// id.
void GameCommands::ResetPlayerPurchaseData() {
    if (PlayerData* record = Record()) {
        record->ResetStoreBundleData();
        SaveAtOnce(*record);
    }
}

void GameCommands::ResetPlayerPurchaseDataForBundle(std::string storeBundleId) {
    if (PlayerData* record = Record()) {
        record->ResetStoreBundleDataForId(storeBundleId);
        SaveAtOnce(*record);
    }
}

void GameCommands::ResetDailyBundles() {
    if (PlayerData* record = Record()) {
        record->ResetPurchasedBundles();
        SaveAtOnce(*record);
    }
}

// Asks for no save itself, unlike the resets around it.
void GameCommands::ResetRandomSeeds() {
    if (PlayerData* record = Record()) {
        record->ResetRandomSeeds();
    }
}

// The id is picked from the character list, not from the bundles, since the offer is made for a
// character.
void GameCommands::AddBundleOffer(std::string id) {
    if (StoreBundleManager* bundles = StoreBundleManager::Inst().Get()) {
        bundles->CheatAddBundleOffer(id);
    }
    // Sent after the offer is added, so that listeners who fetch the offers again find the new
    // one. It goes out even when there is no bundle manager.
    UIManager::BroadcastEvent("ResendAllBundleOffersToScript", {Arg(id)});
}

void GameCommands::ClearAllStorePoolDrawData() {
    if (PlayerData* record = Record()) {
        record->ClearAllPoolDrawData();
        Save(*record);
    }
}

void GameCommands::ClearDrawDataForStorePool(std::string poolId) {
    if (PlayerData* record = Record()) {
        record->ClearDrawDataForPool(poolId);
        Save(*record);
    }
}

// The argument counts back from server time, not device time: 5 stores a moment five hours ago, 0
// stores now, and a negative number stores a moment still to come.
void GameCommands::SetLastPoolRefreshTime(std::string poolId, int hoursAgo) {
    if (PlayerData* record = Record()) {
        record->SetLastPoolRefresh(poolId, GameClient::GetCurrentServerTime().AddHours(-hoursAgo));
        Save(*record);
    }
}

void GameCommands::SetStorePoolDrawComic(std::string poolId, std::string bundleId, std::string comicId) {
    if (PlayerData* record = Record()) {
        record->SetStorePoolDrawComic(poolId, bundleId, comicId);
        Save(*record);
    }
}

// Gives the bundle's contents without the payment flow. It builds the same kind of purchase record
// that a sale would leave, from a snapshot of the bundle, and hands its context to the player
// record. Without a player record or a bundle nothing is granted.
void GameCommands::GrantStoreBundle(std::string storeBundleId) {
    PlayerData* record = Record();
    std::shared_ptr<StoreBundle> bundle = FindBundle(storeBundleId);
    if (!record || !bundle) {
        return;
    }
    // The bundle pointer is moved into the snapshot and is empty from here on. Code added below
    // must read from the snapshot or look the bundle up again.
    const StoreBundle::Snapshot snapshot(std::move(bundle), kCheatStorefront, "");
    // The item id comes from a fresh lookup by bundle id because the local pointer has been given
    // away. The purchase is stamped with server time.
    const PlayerPurchaseData purchase(snapshot.CapturePurchaseContext(), DeprecatedGetItemId(storeBundleId),
                                      GameClient::GetCurrentServerTime());
    record->GrantPurchase(*purchase.GetContext(), true);
}

// Differs from the command above just in its row, which offers no list of ids. The work is shared,
// so a change to the grant reaches both.
void GameCommands::GrantStoreBundleFreeEntry(std::string storeBundleId) {
    GrantStoreBundle(std::move(storeBundleId));
}

namespace {

// No screen of the console's purchase hears its end, so the menu below refreshes as on coming back to it: an
// account-link prompt that the purchase held back comes then.
class RefreshMenuWhenPurchased : public TransactionResultCallback {
public:
    // The result is ignored on purpose: a purchase that failed or was cancelled ends the wait as
    // well, and the menu has to refresh then too.
    void OnComplete(EPurchaseResult /*result*/) override {
        if (GameStateData* state = GameStateData::GetInstance()) {
            state->metagameMapForceRefresh = true;
        }
    }
};

}  // namespace

// Goes through the real purchase flow, unlike GrantStoreBundle. An id without a bundle starts
// nothing.
void GameCommands::PurchaseStoreBundle(std::string storeBundleId) {
    if (std::shared_ptr<StoreBundle> bundle = FindBundle(storeBundleId)) {
        // The snapshot is a temporary and ends with this statement, while the purchase may finish
        // later. The callback is shared, so it lives for as long as the purchase holds on to it.
        StoreBundle::Snapshot(std::move(bundle), kCheatStorefront, "")
            .Purchase(std::make_shared<RefreshMenuWhenPurchased>(), std::nullopt);
    }
}

// Plays the part of a store that reports a finished purchase: it calls the success handler
// directly with a receipt made up here. Items the store does not know are refused, since the
// handler is given nothing but the id to go by.
void GameCommands::ResumePurchase(std::string itemId) {
    KelmCommerce* commerce = KelmCommerce::Inst().Get();
    if (!commerce || !StoreKnowsItem(itemId)) {
        return;
    }
    PurchaseReceiptData receipt;
    // Only the transaction id is filled in; the other receipt fields keep their defaults. It is a
    // random number written as decimal text, so a draw of 4711 becomes "4711", and repeating the
    // command for one item will hardly repeat the id.
    receipt.transactionID = std::to_string(engine::Random::Rules().Range(0, 2147483647));
    commerce->OnItemPurchased(itemId, EPurchaseResult::ResultSuccess, receipt);
}

// Changes what the screens believe, not what the store holds: the product information itself is
// neither loaded nor dropped.
void GameCommands::SetHasIAPInfo(bool hasIAPInfo) {
    UIManager::SetCondition(KelmCommerce::kHasIAPInfoCondition, hasIAPInfo);
}

void GameCommands::RefreshIAPProducts() {
    if (CommerceManager* commerce = CommerceManager::Inst().Get()) {
        commerce->Refresh();
    }
}

// Walks the loaded offers and adds tokens for the pack at the same position in each one that
// qualifies. A count of 0 or a negative index ends the command; a negative count is passed on to
// the record.
void GameCommands::GiveComicPackTokens(int count, int packIndex, bool expired) {
    PlayerData* record = Record();
    if (!record || count == 0 || packIndex < 0) {
        return;
    }
    for (const std::shared_ptr<ComicPackOffer>& offer : ComicPackManager::GetLoadedOffersList()) {
        // With `expired` set, the visibility of an offer no longer matters. The index is held
        // against both the reported number of packs and the length of packIDs, as the latter is
        // what gets indexed below. For packIndex 1, an offer with three packs gives tokens for its
        // second pack and an offer with one pack is skipped.
        if (offer && (expired || offer->visible > 0) && offer->GetNumPacks() > packIndex &&
            packIndex < static_cast<int>(offer->packIDs.size())) {
            // Runs once per matching offer, so two offers that list the same pack id at this
            // position add the count twice.
            record->AddComicPackToken(offer->packIDs[static_cast<size_t>(packIndex)].ToString(), count);
        }
    }
}

// Vault tokens are kept in the same store of the record as comic pack tokens, under the identifier
// of a price instead of a pack. Here packIndex selects the price: with 0, each qualifying offer
// adds tokens for its first price.
void GameCommands::GiveVaultTokens(int count, int packIndex, bool expired) {
    PlayerData* record = Record();
    const VaultManager* vaults = VaultManager::GetInstance();
    if (!record || !vaults || count == 0 || packIndex < 0) {
        return;
    }
    for (const auto& [id, offer] : vaults->GetVaultOfferTable()) {
        // Like the comic packs: the available offers, or every one with `expired`.
        if (offer && (expired || vaults->IsOfferVisible(id.ToString())) &&
            static_cast<int>(offer->prices.size()) > packIndex) {
            record->AddComicPackToken(offer->prices[static_cast<size_t>(packIndex)].identifier.ToString(), count);
        }
    }
}

// Resetting means erasing the player's instance of this vault; no new one is made here.
void GameCommands::ResetVault(std::string identifier) {
    if (PlayerData* record = Record()) {
        record->EraseVaultInstance(identifier);
    }
}

void GameCommands::ResetTimeSinceLastPurchase() {
    if (PlayerData* record = Record()) {
        record->CheatResetTimeSinceLastPurchase();
    }
}

void GameCommands::SetDaysSinceLastPurchase(int days) {
    if (PlayerData* record = Record()) {
        record->CheatSetDaysSinceLastPurchase(days);
        // A purchase some days ago implies that the player has spent money. Without this mark the
        // record would hold a last purchase for a player who never bought anything.
        record->MarkEverSpentMoney();
    }
}

// An unknown bundle gives an empty string, so the caller cannot tell it from a bundle whose item
// id is empty. GrantStoreBundle checks the bundle beforehand for that reason.
std::string GameCommands::DeprecatedGetItemId(const std::string& storeBundleId) const {
    const std::shared_ptr<StoreBundle> bundle = FindBundle(storeBundleId);
    return bundle ? bundle->GetItemID() : std::string();
}

void GameCommands::InterruptNextPurchase() {
    if (KelmCommerce* commerce = KelmCommerce::Inst().Get()) {
        commerce->SetShouldInterruptNextPurchase(true);
    }
}

void GameCommands::InterruptNextPurchaseCancel() {
    if (KelmCommerce* commerce = KelmCommerce::Inst().Get()) {
        commerce->SetShouldInterruptNextPurchase(false);
    }
}

void GameCommands::PretendNextPurchaseSaveFailed() {
    if (KelmCommerce* commerce = KelmCommerce::Inst().Get()) {
        // The argument does not switch the pretence on or off. It picks the kind of failure: false
        // for a plain failed save, true for one that met a remote login, as in the command of that
        // name below.
        commerce->SetPretendPrePurchaseSaveFailed(false);
    }
}

void GameCommands::PretendNextFinalizeSaveFailed() {
    if (KelmCommerce* commerce = KelmCommerce::Inst().Get()) {
        // The same choice for the later save, the one before the purchase is finalized; the two
        // saves have separate setters, so each can be made to fail alone.
        commerce->SetPretendPreFinalizeSaveFailed(false);
    }
}

void GameCommands::PretendNextPurchaseSaveHadRemoteLogin() {
    if (KelmCommerce* commerce = KelmCommerce::Inst().Get()) {
        commerce->SetPretendPrePurchaseSaveFailed(true);
    }
}

void GameCommands::PretendNextFinalizeSaveHadRemoteLogin() {
    if (KelmCommerce* commerce = KelmCommerce::Inst().Get()) {
        commerce->SetPretendPreFinalizeSaveFailed(true);
    }
}

// Only starts a screen transition by name; the player record is not touched.
void GameCommands::VipPopup() {
    UIManager::TriggerTransition("VipPopup");
}

void GameCommands::VipPurchase() {
    UIManager::TriggerTransition("VipPurchase");
}

// Works on the purchase window itself, so UIVipPurchase has to be in the scene already; otherwise
// nothing happens and nothing is saved.
void GameCommands::VipCompletePurchase() {
    UIVipPurchase* window = FindInScene<UIVipPurchase>();
    PlayerData* record = Record();
    if (window) {
        window->CheatCompletePurchase();
        // The window can complete without a player record; the record is needed just for the save,
        // which comes last to include what the purchase changed.
        if (record) {
            Save(*record);
        }
    }
}

void GameCommands::VipReset() {
    if (PlayerData* record = Record()) {
        record->CheatResetVipMode();
        Save(*record);
        RefreshMap();
    }
}

void GameCommands::VipClearUpsellInterval() {
    if (PlayerData* record = Record()) {
        record->CheatResetVipUpsellInterval();
        Save(*record);
    }
}

void GameCommands::VipGrantPendingStatus() {
    if (PlayerData* record = Record()) {
        record->GrantPendingVIP();
        Save(*record);
    }
}

// The Unix epoch lies before any server time, so the comparison in VipSetRewardsDay finds the
// bonus expired.
void GameCommands::VipExpireStreakBonus() {
    if (PlayerData* record = Record()) {
        record->SetVIPStreakRewardExpirationTime(DateTime::UnixEpoch());
        Save(*record);
    }
}

// Counts from now, not from the present expiration, and replaces it. With ten days left, an
// argument of 3 leaves three days, not thirteen.
void GameCommands::VipExtendStreakBonus(int days) {
    if (PlayerData* record = Record()) {
        record->SetVIPStreakRewardExpirationTime(GameClient::GetCurrentServerTime().AddDays(days));
        Save(*record);
    }
}

// Moves a running VIP mode to the given day, or begins the mode first when the player is not VIP.
// For a player without VIP, day 5 begins the mode and then sets day 5, while day 0 resets, begins
// and sets no day.
void GameCommands::VipSetRewardsDay(int day) {
    PlayerData* record = Record();
    if (!record) {
        return;
    }
    if (record->IsVip()) {
        record->CheatSetVipModeDay(day);
    } else {
        // Worked out before the reset below, so that the reset has no say in it. Either a purchase
        // started while the offer ran or an expiration not yet passed is enough; the very moment
        // of expiration still counts.
        const bool awardStreakReward = record->GetInitiatedVIPPurchaseWhileStreakRewardOfferActive() ||
                                       GameClient::GetCurrentServerTime() <= record->GetVIPStreakRewardExpirationTime();
        // Day 0 is a mode begun anew from the list's first reward: it begins once, so that its first rewards are
        // queued once and none stays queued behind the day's reward.
        if (day == 0) {
            record->CheatResetVipMode();
        }
        record->BeginVipMode(awardStreakReward);
        if (day != 0) {
            record->CheatSetVipModeDay(day);
        }
    }
    Save(*record);
    // Comes after the save on both paths, whether the mode was already running or has just begun.
    RefreshMap();
}

}  // namespace tsr

#endif
