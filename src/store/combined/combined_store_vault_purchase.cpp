/*
 * Buys a draw from a vault or resets its box, paid with a token or with game currency. The
 * constructor refuses what cannot be bought and otherwise leaves a wait flag set, for a top-up or
 * for a confirmation. Tick polls GameStateData for the answer and runs Draw or Reset, which check
 * the payment again because balances and the sale may have changed meanwhile. shownCost links the
 * two ends: what the confirmation displayed is what gets charged. A reset can also wait until the
 * server has the save, and OnPurchaseStateChanged starts the visuals after success.
 */
#include "store/combined/combined_store_vault_purchase.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/economy_records.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/confirmation_type.h"
#include "content/records/store_records.h"
#include "content/records/ui_names.h"
#include "content/records/vault_offer.h"
#include "engine/content/asset_reference.h"
#include "net/game_client.h"
#include "rewards/player_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "store/vault_manager.h"

namespace tsr {

namespace {

using State = CombinedStorePurchaseState;
using Cost = CombinedStoreVaultPurchase::Cost;

constexpr char kVaultPurchasedFrom[] = "box_gacha";
constexpr char kVaultSpentOn[] = "box_gacha";
constexpr char kVaultStoreType[] = "Vault";
constexpr char kNotEnoughCommandPoints[] = "UI_VaultPurchase_NotEnoughCommandPoints";
constexpr char kOnVaultComicPulled[] = "SCRIPT_OnComicPulled";
constexpr int32_t kPullMethodVault = 1;
// Put into cloudSaveCompleteMinCounter when no save is awaited any more; CloudSaveFailed then
// drops its subscriptions instead of saving again.
constexpr int32_t kNoCounter = std::numeric_limits<int32_t>::max();

bool WaitsForServerSave() {
    // The setting is read anew on each call, so it can change while a reset is waiting. That is
    // why both cloud save handlers ask for it again.
    return GameSettingsManager::settings().ShouldWaitForServerSaveToResetVault();
}

// The first cost of 1 or more in the order Orix, Command Points, Hero Points; none when all are 0.
std::optional<Currency> FirstCost(int64_t orix, int64_t commandPoints, int64_t heroPoints) {
    if (orix >= 1) {
        return Currency{CurrencyType::Orix, orix};
    }
    if (commandPoints >= 1) {
        return Currency{CurrencyType::CommandPoints, commandPoints};
    }
    if (heroPoints >= 1) {
        return Currency{CurrencyType::HeroPoints, heroPoints};
    }
    return std::nullopt;
}

// Every cost of 1 or more, in the order Orix, Command Points, Hero Points.
Cost EveryCost(int64_t orix, int64_t commandPoints, int64_t heroPoints) {
    Cost cost;
    for (const Currency& each :
         {Currency{CurrencyType::Orix, orix}, Currency{CurrencyType::CommandPoints, commandPoints},
          Currency{CurrencyType::HeroPoints, heroPoints}}) {
        // Leaving out zero amounts lets an empty Cost mean that there is no price, which Tick
        // relies on. Costs of 0 Orix, 50 Command Points and 200 Hero Points give two entries.
        if (each.amount >= 1) {
            cost.Add(each.currencyType, each.amount);
        }
    }
    return cost;
}

// Reads the undiscounted costs and keeps one of them: 0 Orix, 50 Command Points and 200 Hero
// Points give 50 Command Points.
std::optional<Currency> FirstFullCost(const VaultPrice& price) {
    return FirstCost(price.costOrix, price.costCommandPoints, price.costHeroPoints);
}

// Makes one SpendCurrency call per currency in the cost, all with the same parameters. The results
// are not looked at, so the caller must have made sure with CanAffordCurrencies that the whole
// cost is covered, as Draw and Reset do.
void Spend(const Cost& cost, std::string_view vaultId, const VaultPrice& price, bool dailyDeal, int totalDraws,
           int unclaimed, const ComicPackManager::RecruitmentGroupsByRarity& featured) {
    CurrencySpendParameters spend;
    spend.spentOn = kVaultSpentOn;
    spend.description = price.identifier.ToString();
    spend.featuredRecruitmentGroupsByRarity = featured;
    spend.dailyDeal = dailyDeal;
    spend.dailyDealIsSet = true;
    spend.totalDraws = totalDraws;
    spend.vaultUnclaimed = unclaimed;
    const VaultOffer* vault = VaultManager::GetInstance() ? VaultManager::GetInstance()->FindOffer(vaultId) : nullptr;
    // A vault that is no longer found leaves the pack name empty; the spending goes ahead
    // regardless.
    spend.eventExtras.packName = vault ? vault->title.ToString() : std::string();
    spend.eventExtras.packSize = totalDraws;
    spend.eventExtras.storeType = kVaultStoreType;
    for (const auto& [currency, amount] : cost) {
        CurrentPlayer().SpendCurrency(currency, amount, spend);
    }
}

int Unclaimed(const VaultInstance& instance) {
    // The size is cast before the subtraction to keep the arithmetic signed. A box of 50 comics
    // with 12 claimed has 38 left.
    return static_cast<int>(instance.comics.size()) - instance.claimedComics;
}

}  // namespace

CombinedStoreVaultPurchase::CombinedStoreVaultPurchase(const CombinedStoreVaultOffer* vaultOffer, int index) {
    // The index is checked before Pack() uses it. A purchase refused here has no offer, and Tick
    // returns at once for it.
    if (!vaultOffer || index < 0 || index >= static_cast<int>(vaultOffer->packs.size())) {
        purchaseState = State::Failed;
        return;
    }
    offer = *vaultOffer;
    packIndex = index;
    offerId = offer->offerData.offerId;
    // Pack() reads offer and packIndex, so both have to be set before this line.
    const VaultPrice* price = FindVaultPrice(offerId, Pack().priceId);
    if (!price) {
        purchaseState = State::Failed;
        return;
    }
    // A price that requires a token is refused in the same way as a locked pack when the pack
    // shows no token.
    if (Pack().locked || (price->requiresToken && !PackShowsTokens())) {
        ShowLockedWarning(price->lockedDescriptionLocToken.ToString(), *price);
        purchaseState = State::Failed;
        return;
    }
    isVaultReset = price->IsReset();
    // The list on screen can be a refresh behind the box, as right after a draw: a draw that the box no longer holds
    // enough for is refused before it asks for anything, and the store's next refresh takes its button away.
    VaultInstance box;
    // A box that is missing or empty passes, because Draw fills one before it draws. With 7 comics
    // unclaimed a pack of 10 draws is refused, while one of 7 goes through.
    if (!isVaultReset && CurrentPlayer().GetVaultInstance(offerId, box) && !box.comics.empty() &&
        price->drawCount > Unclaimed(box)) {
        purchaseState = State::Failed;
        return;
    }
    // A draw or reset shown with a token, and a reset of a fully collected vault, need no popup.
    // The answer is set to true here, and the next Tick handles it as if the player had confirmed.
    // shownCost stays unset on this path, so Draw and Reset cannot fall back to charging currency.
    if (PackShowsTokens() || (isVaultReset && offer->offerData.collected == static_cast<int>(offer->rewards.size()))) {
        waitForConfirmation = true;
        GameStateData::Inst()->confirmationPopupConfirmed = true;
        return;
    }
    // The costs are read from the price record here, while Tick reads the pack's own copies
    // through OrixCost and its siblings after a top-up. A change to how the discount is applied
    // has to be made in both.
    const bool discounted = Pack().discounted;
    const int64_t heroPoints = discounted ? price->firstPurchaseDiscountCostHeroPoints : price->costHeroPoints;
    const int64_t orix = discounted ? price->firstPurchaseDiscountCostOrix : price->costOrix;
    const int64_t commandPoints = discounted ? price->firstPurchaseDiscountCostCommandPoints : price->costCommandPoints;
    const PlayerData& player = CurrentPlayer();
    // One top-up is offered, for the first shortfall in the order Hero Points, Orix. A price of
    // 300 Hero Points with 120 held asks for 180. If Orix is short as well, Tick finds that after
    // the top-up and cancels.
    if (player.GetCurrency(CurrencyType::HeroPoints) < heroPoints) {
        waitForCurrencyPurchase = true;
        UIMovieHelpers::ShowPurchaseCurrencyPack(
            {CurrencyType::HeroPoints, heroPoints - player.GetCurrency(CurrencyType::HeroPoints)}, kVaultPurchasedFrom,
            nullptr);
    } else if (player.GetCurrency(CurrencyType::Orix) < orix) {
        waitForCurrencyPurchase = true;
        UIMovieHelpers::ShowPurchaseCurrencyPack({CurrencyType::Orix, orix - player.GetCurrency(CurrencyType::Orix)},
                                                 kVaultPurchasedFrom, nullptr);
    } else if (player.GetCurrency(CurrencyType::CommandPoints) >= commandPoints) {
        ShowConfirmation(EveryCost(orix, commandPoints, heroPoints), price->drawCount);
    } else {
        // Command Points have no top-up here, so a shortfall ends the purchase with a warning.
        ShowLockedWarning(kNotEnoughCommandPoints, *price);
        purchaseState = State::Failed;
    }
}

CombinedStoreVaultPurchase::~CombinedStoreVaultPurchase() {
    // The dispatcher was given a pointer to this object, so the subscriptions must not outlive it.
    DropCloudSaveSubscriptions();
}

// Returns a pointer into the vault manager's own record, or null when the vault or the price is
// not found. Tick looks it up again each time instead of keeping the pointer across frames.
const VaultPrice* CombinedStoreVaultPurchase::FindVaultPrice(std::string_view vaultId, std::string_view priceId) {
    const VaultManager* vaults = VaultManager::GetInstance();
    const VaultOffer* vault = vaults ? vaults->FindOffer(vaultId) : nullptr;
    if (!vault) {
        return nullptr;
    }
    for (const VaultPrice& price : vault->prices) {
        if (price.identifier.ToString() == priceId) {
            return &price;
        }
    }
    return nullptr;
}

const CombinedStoreVaultPackData& CombinedStoreVaultPurchase::Pack() const {
    // Needs a set offer and a valid packIndex. The constructor guarantees both for a purchase that
    // gets past its first check; at() throws on a bad index.
    return offer->packs.at(packIndex);
}

// This and the two cost methods below pick the discounted or the full amount by the same flag, so
// together they always describe one price.
int64_t CombinedStoreVaultPurchase::OrixCost() const {
    return Pack().discounted ? Pack().discountCostOrix : Pack().costOrix;
}

int64_t CombinedStoreVaultPurchase::CommandPointsCost() const {
    return Pack().discounted ? Pack().discountCostCommandPoints : Pack().costCommandPoints;
}

int64_t CombinedStoreVaultPurchase::HeroPointsCost() const {
    return Pack().discounted ? Pack().discountCostHeroPoints : Pack().costHeroPoints;
}

bool CombinedStoreVaultPurchase::PackShowsTokens() const {
    // The count dates from when the offer was built. Draw and Reset therefore ask the player for
    // the current count before they rely on a token.
    return Pack().haveTokensCount >= 1;
}

void CombinedStoreVaultPurchase::ShowLockedWarning(std::string_view descriptionToken, const VaultPrice& price) {
    // The description and the image are stored before the transition, so that the warning finds
    // them when it opens.
    GameStateData& state = *GameStateData::Inst();
    state.boxGachaLockedDescription = std::string(descriptionToken);
    state.boxGachaImagePath = price.lockedDescriptionImage.Get();
    UIManager::TriggerTransition(UITrigger::kLockedWarning);
}

std::optional<DateTime> CombinedStoreVaultPurchase::CurrencySaleEnd() const {
    // An offer already marked as expired gives no end, just as an unset expiresAt does, and
    // HasEnded is then false for it.
    return offer && !offer->offerData.expired ? PurchaseEnd(offer->offerData.expiresAt) : std::nullopt;
}

void CombinedStoreVaultPurchase::ShowConfirmation(const Cost& price, int drawCount) {
    waitForConfirmation = true;
    // Keeps the price as displayed. Draw and Reset charge this amount and refuse a currency
    // payment when it was never set.
    shownCost = price;
    UIMovieHelpers::ShowConfirmationPopup(ConfirmationType::BoxGachaToken, price, drawCount,
                                          offer ? offer->rewards.size() : 0, nullptr, CurrencySaleEnd());
}

void CombinedStoreVaultPurchase::Tick() {
    if (!offer) {
        return;
    }
    // The price can vanish while a popup is open, for instance when the vault is no longer found;
    // the purchase then fails before anything is spent.
    const VaultPrice* price = FindVaultPrice(offerId, Pack().priceId);
    if (!price) {
        purchaseState = State::Failed;
        return;
    }
    GameStateData& state = *GameStateData::Inst();
    if (waitForCurrencyPurchase && state.currencyPurchaseOneItemCurrencyNeeded.IsEmpty()) {
        waitForCurrencyPurchase = false;
        // Every cost of the price must be covered, not only the one that the top-up bought.
        const Cost cost = EveryCost(OrixCost(), CommandPointsCost(), HeroPointsCost());
        // With a price of 300 Hero Points and 50 Orix, a top-up that covers the Hero Points but
        // leaves 20 Orix ends as Cancelled. So does a price that has no cost at all.
        if (!cost.IsEmpty() && CurrentPlayer().CanAffordCurrencies(cost)) {
            ShowConfirmation(cost, Pack().drawCount);
        } else {
            purchaseState = State::Cancelled;
        }
        // Returning here leaves the answer of the popup just opened to a later Tick.
        return;
    }
    if (waitForConfirmation && state.confirmationPopupConfirmed) {
        waitForConfirmation = false;
        const bool confirmed = *state.confirmationPopupConfirmed;
        // The answer is copied first and then cleared, so that it is used once and cannot be taken
        // for the answer to a later confirmation.
        state.confirmationPopupConfirmed.reset();
        if (!confirmed) {
            purchaseState = State::Cancelled;
        } else if (isVaultReset) {
            Reset(*price);
        } else {
            Draw(*price);
        }
    }
}

// Checks everything before it takes anything: payment, box and draw come first, and a failure in
// any of them returns with the player's data as it was. Then follow the payment, the stored box,
// the awards and a single save.
void CombinedStoreVaultPurchase::Draw(const VaultPrice& price) {
    PlayerData& player = CurrentPlayer();
    const std::string priceId = price.identifier.ToString();
    // Read before the token is spent, since the count falls with it. A token also skips the checks
    // of the sale end and the balance below.
    const bool holdsToken = player.GetComicPackTokenCount(priceId) >= 1;
    // Nothing is drawn, stored or awarded unless the draw can be paid for in full, at the price shown, while the vault
    // still sells for currency.
    if (!holdsToken && (HasEnded(CurrencySaleEnd()) || !(shownCost && player.CanAffordCurrencies(*shownCost)))) {
        purchaseState = State::Failed;
        return;
    }
    VaultInstance instance;
    // The box is worked on as a local copy, and a newly filled one is not stored until
    // SetVaultInstance. A draw that fails in between leaves the player's box untouched.
    if (!player.GetVaultInstance(offerId, instance) || instance.comics.empty()) {
        const VaultManager* vaults = VaultManager::GetInstance();
        if (!vaults || !vaults->FillVaultInstance(offerId, vaults->FindOffer(offerId), instance)) {
            purchaseState = State::Failed;
            return;
        }
    }
    std::vector<std::string> drawn;
    if (!VaultManager::DrawComics(instance, price.drawCount, drawn)) {
        purchaseState = State::Failed;
        return;
    }
    const ComicPackManager::RecruitmentGroupsByRarity featured =
        ComicPackManager::FindFeaturedVaultRecruitmentGroupsByRarity(instance.vaultIdentifier);
    // A token is tried first, and currency is charged only when none was spent. The discount is
    // reported as used inside that branch, so a draw paid with a token does not use it up.
    const bool usedToken = player.SpendComicPackToken(priceId);
    if (!usedToken) {
        if (Pack().discounted) {
            player.OnPurchaseDiscountedComicPack(priceId);
        }
        Spend(*shownCost, offerId, price, Pack().discounted, instance.totalDraws, Unclaimed(instance), featured);
    }

    GameStateData& state = *GameStateData::Inst();
    state.activePendingRewardSummary =
        std::make_shared<PlayerReward>(offer->offerData.titleLocToken, drawn, std::vector<int>{}, std::vector<int>{});
    // The box of an expired vault is not written back, in line with Reset, which does not refill
    // one.
    if (!offer->offerData.expired) {
        player.SetVaultInstance(instance);
    }
    Cost awardCost;
    // The award is told the first full cost, whatever was really paid: a draw discounted from 300
    // to 150 Hero Points still passes 300, and so does one paid with a token.
    if (const std::optional<Currency> full = FirstFullCost(price)) {
        awardCost.Add(full->currencyType, full->amount);
    }
    if (ComicPackManager* manager = ComicPackManager::GetInstance()) {
        manager->AwardComicsWithFeaturedRecruitmentGroups(priceId, drawn, holdsToken, awardCost,
                                                          price.playerXPRewardTier, featured);
    }
    state.comicInfoComicFromComicPackIdentifier = priceId;
    UIManager::BroadcastEvent(kOnVaultComicPulled, {kPullMethodVault, !usedToken, offerId, price.drawCount});
    // Saved after the payment, the box and the awards have all been applied, so that one save
    // holds them together.
    player.SaveToSaveGame(0, false);
    purchaseState = State::Succeeded;
}

// Replaces the box with a fresh one. The fresh box is filled before any payment is taken, so a
// vault that cannot be filled costs the player nothing.
void CombinedStoreVaultPurchase::Reset(const VaultPrice& price) {
    PlayerData& player = CurrentPlayer();
    VaultInstance old;
    if (!player.GetVaultInstance(offerId, old)) {
        purchaseState = State::Failed;
        return;
    }
    // Decides whether the reset costs anything. With 50 of 50 comics claimed it is free and both
    // payment branches below are skipped; with 12 of 50 claimed it has to be paid.
    const bool hadUnclaimed = static_cast<int>(old.comics.size()) != old.claimedComics;
    const std::string priceId = price.identifier.ToString();
    // A reset shown as paid by a token is paid by that token; any other of a vault with comics left is paid at the
    // price shown, in full. One that showed no price while comics are left (the store's count was behind) is refused.
    const bool payWithToken = hadUnclaimed && PackShowsTokens() && player.GetComicPackTokenCount(priceId) >= 1;
    if (hadUnclaimed && !payWithToken &&
        (HasEnded(CurrencySaleEnd()) || !(shownCost && player.CanAffordCurrencies(*shownCost)))) {
        purchaseState = State::Failed;
        return;
    }
    if (!offer->offerData.expired) {
        const VaultManager* vaults = VaultManager::GetInstance();
        const VaultOffer* vault = vaults ? vaults->FindOffer(offerId) : nullptr;
        VaultInstance fresh;
        if (!vault || !vaults->FillVaultInstance(offerId, vault, fresh)) {
            purchaseState = State::Failed;
            return;
        }
        player.SetVaultInstance(fresh);
    }
    if (payWithToken) {
        player.SpendComicPackToken(priceId);
    } else if (hadUnclaimed) {
        // The numbers come from the old box, a copy made before the player's record received the
        // fresh one.
        Spend(*shownCost, offerId, price, false, old.totalDraws, Unclaimed(old), {});
    }
    player.SaveToSaveGame(0, false);
    // Read after the save was asked for. CloudSaveComplete compares the counter of each answer
    // with this value, so it must be set before the subscription starts.
    cloudSaveCompleteMinCounter = player.GetSaveCounter();
    // While the server's answer is awaited the purchase stays Waiting, and CloudSaveComplete is
    // what makes it succeed. Without the setting the reset succeeds at once.
    if (WaitsForServerSave()) {
        SubscribeToCloudSave();
        subscribedToCloudSave = true;
        UIManager::SetCondition(ksWaitingForServerSave, true);
        UIManager::TriggerTransition(UITrigger::kWaitForServerSave);
        return;
    }
    purchaseState = State::Succeeded;
}

void CombinedStoreVaultPurchase::OnPurchaseStateChanged(UICombinedStore& store) {
    if (purchaseState != State::Succeeded) {
        return;
    }
    if (isVaultReset) {
        ShowVaultReset(store, offerId);
        return;
    }
    ComicPackManager* manager = ComicPackManager::GetInstance();
    std::string comicId;
    if (manager) {
        // An awarded comic takes precedence; the one sent to the cache is asked for when no
        // awarded comic is queued.
        if (const std::shared_ptr<Comic> awarded = manager->PeekAwardedComic()) {
            comicId = awarded->GetIdentifier();
        } else {
            comicId = manager->PeekComicSentToCache();
        }
    }
    const ComicBaseData* comic = comicId.empty() ? nullptr : ComicManager::GetComicBaseData(comicId, true);
    // With no comic to show, the pull still plays, but without a cover and without the comic
    // rewards after it.
    if (!comic) {
        StartVaultPull(store, SpriteReference(), false);
        return;
    }
    const SpriteReference cover = comic->GetCoverFilePath();
    // The cover is taken from the peeked comic before the manager is asked to show the next one.
    // The manager cannot be null here, because comicId is filled only when there is one.
    manager->TryShowNextAwardedComic("", "", false);
    StartVaultPull(store, cover, true);
}

// The flag makes repeated calls harmless, so the handlers and the destructor can all call this
// without knowing who came first.
void CombinedStoreVaultPurchase::DropCloudSaveSubscriptions() {
    if (subscribedToCloudSave) {
        UnSubscribeToCloudSave();
        subscribedToCloudSave = false;
    }
}

void CombinedStoreVaultPurchase::CloudSaveComplete(EventArgs arguments) {
    if (!WaitsForServerSave()) {
        DropCloudSaveSubscriptions();
        return;
    }
    // The save that holds the new box counts past the record's counter when it was asked for: an answer to the upload
    // before it, still on its way, is not its answer. A counter at its limit counts no further.
    if (arguments.empty() || (arguments[0].Get<int>() <= cloudSaveCompleteMinCounter &&
                              arguments[0].Get<int>() != PlayerData::kSaveCounterLimit)) {
        // With a counter of 41 at the time of the reset, answers of 41 or less are passed over and
        // 42 is accepted. An answer at kSaveCounterLimit is accepted even when it equals the
        // stored value, since no higher one can come. The subscriptions stay in place for the next
        // answer.
        return;
    }
    DropCloudSaveSubscriptions();
    cloudSaveAttempts = 0;
    cloudSaveCompleteMinCounter = kNoCounter;
    // Undoes the condition that Reset had set, before the transition that leaves the waiting
    // screen.
    UIManager::SetCondition(ksWaitingForServerSave, false);
    UIManager::TriggerTransition(UITrigger::kServerSaveComplete);
    purchaseState = State::Succeeded;
}

void CombinedStoreVaultPurchase::CloudSaveFailed(EventArgs /*arguments*/) {
    if (!WaitsForServerSave() || cloudSaveCompleteMinCounter == kNoCounter) {
        DropCloudSaveSubscriptions();
        return;
    }
    ++cloudSaveAttempts;
    // The value passed to the save grows with each failure and is capped by the exponent: 1, 3, 7,
    // 15, 31, and then 31 again each time. The number of retries has no limit, and the stored
    // counter is left alone so that a later successful save can still complete the reset.
    const int exponent = std::min(5, cloudSaveAttempts);
    CurrentPlayer().SaveToSaveGame(static_cast<float>((1 << exponent) - 1), false);
}

}  // namespace tsr
