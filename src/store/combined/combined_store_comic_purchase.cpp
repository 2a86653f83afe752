/*
 * Carries one purchase of a comic pack from the first balance check to the saved result. The
 * constructor picks the route: tokens buy at once, while currency goes through a top-up if needed
 * and a confirmation, both of which Tick polls in the game state. BuyPacks draws the comics,
 * OpenPack pays for and awards them, and Finish saves and then either completes or waits for the
 * cloud's answer. purchaseState leaves Waiting when the purchase ends, and the cloud callback
 * completes it only from Waiting, so a failure is not turned into a success.
 */
#include "store/combined/combined_store_comic_purchase.h"

#include <algorithm>
#include <limits>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/economy_records.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/comic_pack_records.h"
#include "content/records/confirmation_type.h"
#include "content/records/ui_names.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {

namespace {

using State = CombinedStorePurchaseState;

constexpr char kPurchasedFrom[] = "cover_pack";
constexpr char kSpentOn[] = "cover_pack";
constexpr char kStoreType[] = "ComicStore";
constexpr char kZeroTokensDefault[] = "UI_ComicStore_ZeroTokensDefault";
constexpr char kConfirmSubheading[] = "UI_ComicPackPurchase_Confirm_Subheading";
constexpr char kOnComicPulled[] = "SCRIPT_OnComicPulled";
constexpr int32_t kPullMethodComicPack = 0;

bool WaitsForCloudSave() {
    return GameSettingsManager::settings().ShouldWaitForSaveToShowComicDraw();
}

}  // namespace

CombinedStoreComicPurchase::CombinedStoreComicPurchase(UICombinedStore* /*store*/,
                                                       const CombinedStoreComicOffer* comicOffer, int index,
                                                       int tokensToUse) {
    // The offer stays unset on this path, so Pack and the price methods, which read it unchecked,
    // must not be called afterwards.
    if (!comicOffer || index < 0 || index >= static_cast<int>(comicOffer->packs.size())) {
        purchaseState = State::Failed;
        return;
    }
    // A copy, so the packs and prices used later are the ones seen here, whatever happens to the
    // store's own offer while popups are open.
    offer = *comicOffer;
    packIndex = index;
    offerId = offer->offerData.offerId;
    packId = Pack().packId;

    PlayerData& player = CurrentPlayer();
    const int64_t tokens = player.GetComicPackTokenCount(packId);
    if (tokens >= 1 && tokens >= tokensToUse) {
        // The purchase runs inside the constructor here, so the state may already be final when
        // the constructor returns.
        BuyPacks(tokensToUse);
        return;
    }
    if (offer->offerData.tokenOnlyOffer) {
        if (offer->offerData.showPacksWithZeroTokens) {
            ShowZeroTokenNotice();
        }
        purchaseState = State::Failed;
        return;
    }
    // One shortfall is handled at a time, Orix first. With a price of 500 and a balance of 320,
    // the popup is asked for the missing 180, and the purchase then waits for Tick.
    if (player.GetCurrency(CurrencyType::Orix) < OrixPrice()) {
        waitForCurrencyPurchase = true;
        UIMovieHelpers::ShowPurchaseCurrencyPack(
            {CurrencyType::Orix, OrixPrice() - player.GetCurrency(CurrencyType::Orix)}, kPurchasedFrom, nullptr);
    } else if (player.GetCurrency(CurrencyType::HeroPoints) < HeroPointsPrice()) {
        waitForCurrencyPurchase = true;
        UIMovieHelpers::ShowPurchaseCurrencyPack(
            {CurrencyType::HeroPoints, HeroPointsPrice() - player.GetCurrency(CurrencyType::HeroPoints)},
            kPurchasedFrom, nullptr);
    } else if (player.GetCurrency(CurrencyType::CommandPoints) < Pack().costCommandPoints) {
        // Command points get no top-up here: the notice is triggered and the purchase ends.
        UIManager::TriggerTransition(UITrigger::kNotEnoughCommandPoints);
        purchaseState = State::Failed;
    } else {
        OpenSpendConfirmation();
    }
}

CombinedStoreComicPurchase::~CombinedStoreComicPurchase() {
    // The cloud save callbacks act on this object, so they must be gone before it is.
    DropCloudSaveSubscriptions();
}

const CombinedStoreComicPackData& CombinedStoreComicPurchase::Pack() const {
    return offer->packs.at(packIndex);
}

// The discount flag switches Orix and hero points together; command points have a single price.
int64_t CombinedStoreComicPurchase::OrixPrice() const {
    return Pack().discounted ? Pack().discountCostOrix : Pack().costOrix;
}

int64_t CombinedStoreComicPurchase::HeroPointsPrice() const {
    return Pack().discounted ? Pack().discountCostHeroPoints : Pack().costHeroPoints;
}

SerializableDictionary<CurrencyType, int64_t> CombinedStoreComicPurchase::CurrencyCost() const {
    SerializableDictionary<CurrencyType, int64_t> cost;
    cost.Add(CurrencyType::HeroPoints, HeroPointsPrice());
    cost.Add(CurrencyType::Orix, OrixPrice());
    cost.Add(CurrencyType::CommandPoints, Pack().costCommandPoints);
    return cost;
}

std::string_view CombinedStoreComicPurchase::GetOfferNameLocToken() const {
    return offer ? std::string_view(offer->offerData.titleLocToken) : std::string_view();
}

// All three balances must cover their price, since a pack can cost several currencies together.
bool CombinedStoreComicPurchase::CanAffordPackWithCurrency() const {
    if (!offer) {
        return false;
    }
    const PlayerData& player = CurrentPlayer();
    return player.GetCurrency(CurrencyType::Orix) >= OrixPrice() &&
           player.GetCurrency(CurrencyType::HeroPoints) >= HeroPointsPrice() &&
           player.GetCurrency(CurrencyType::CommandPoints) >= Pack().costCommandPoints;
}

void CombinedStoreComicPurchase::ShowZeroTokenNotice() {
    const ComicPack* pack = ComicPackManager::GetComicPack(packId);
    // Without a valid pack record no notice is shown; the constructor fails the purchase either
    // way.
    if (!pack || !pack->IsValid()) {
        return;
    }
    GameStateData& state = *GameStateData::Inst();
    state.boxGachaLockedDescription = pack->lockedDescriptionLocToken.IsEmpty()
                                          ? std::string(kZeroTokensDefault)
                                          : pack->lockedDescriptionLocToken.ToString();
    state.boxGachaImagePath = pack->lockedDescriptionImage.Get();
    UIManager::TriggerTransition(UITrigger::kLockedWarning);
}

void CombinedStoreComicPurchase::OpenSpendConfirmation() {
    waitForConfirmation = true;
    SerializableDictionary<CurrencyType, int64_t> cost;
    cost.Add(CurrencyType::CommandPoints, Pack().costCommandPoints);
    cost.Add(CurrencyType::HeroPoints, HeroPointsPrice());
    cost.Add(CurrencyType::Orix, OrixPrice());
    const ComicPack* pack = ComicPackManager::GetComicPack(packId);
    // No popup has been shown yet, so the waiting flag is taken back; otherwise Tick would go on
    // looking for an answer to a question that was not asked.
    if (!pack || !pack->IsValid()) {
        waitForConfirmation = false;
        purchaseState = State::Failed;
        return;
    }
    std::string subheading = pack->overrideConfirmationSuheadingLocToken.IsEmpty()
                                 ? std::string(kConfirmSubheading)
                                 : pack->overrideConfirmationSuheadingLocToken.ToString();
    UIMovieHelpers::ShowConfirmationPopup(ConfirmationType::ComicPack, cost, std::move(subheading), "", nullptr,
                                          CurrencySaleEnd());
}

std::optional<DateTime> CombinedStoreComicPurchase::CurrencySaleEnd() const {
    return offer && !offer->offerData.expired ? PurchaseEnd(offer->offerData.expiresAt) : std::nullopt;
}

void CombinedStoreComicPurchase::Tick() {
    GameStateData& state = *GameStateData::Inst();
    if (waitForCurrencyPurchase) {
        // An emptied field ends the wait but does not tell whether enough was bought, so the
        // balances are checked again before the confirmation opens.
        if (!state.currencyPurchaseOneItemCurrencyNeeded.IsEmpty()) {
            return;
        }
        waitForCurrencyPurchase = false;
        if (CanAffordPackWithCurrency()) {
            OpenSpendConfirmation();
        } else {
            purchaseState = State::Cancelled;
        }
        return;
    }
    if (waitForConfirmation) {
        if (!state.confirmationPopupConfirmed) {
            return;
        }
        waitForConfirmation = false;
        const bool confirmed = *state.confirmationPopupConfirmed;
        if (confirmed) {
            BuyPacks(1);
        } else {
            purchaseState = State::Cancelled;
        }
        // Cleared once used, so that this answer is not taken for the answer to a later
        // confirmation.
        state.confirmationPopupConfirmed.reset();
    }
}

void CombinedStoreComicPurchase::BuyPacks(int count) {
    waitForCurrencyPurchase = false;
    waitForConfirmation = false;
    const ComicPack* pack = ComicPackManager::GetComicPack(packId);
    if (!pack || !pack->IsValid() || count <= 0) {
        purchaseState = State::Failed;
        return;
    }
    // Balances can change while the confirmation is open: what tokens do not cover must be payable now, before anything
    // is drawn.
    const PlayerData& player = CurrentPlayer();
    // Tokens count first: 3 packs with 2 tokens leave 1 to pay for in currency, and enough tokens
    // give 0, which skips both checks below.
    const int64_t paidWithCurrency = std::max<int64_t>(0, count - player.GetComicPackTokenCount(packId));
    // A pack whose sale for currency has ended while its confirmation was open is not sold.
    if (paidWithCurrency > 0 && HasEnded(CurrencySaleEnd())) {
        purchaseState = State::Failed;
        return;
    }
    if (paidWithCurrency > 0) {
        SerializableDictionary<CurrencyType, int64_t> total;
        for (const auto& [type, amount] : CurrencyCost()) {
            // Covers the paid packs together: at 250 hero points each, 2 packs need 500.
            total.Add(type, amount * paidWithCurrency);
        }
        if (!player.CanAffordCurrencies(total)) {
            purchaseState = State::Failed;
            return;
        }
    }

    std::vector<BoughtComicPack> bought(count);
    // All packs are drawn before OpenPack takes payment for the first, so a draw without comic
    // data ends the purchase with no token or price taken.
    for (BoughtComicPack& one : bought) {
        for (const HString& set : pack->comicSets) {
            std::string drawn = ComicPackManager::DrawAwardFromComicSet(set.ToString(), true);
            if (!ComicManager::GetComicBaseData(drawn, true)) {
                purchaseState = State::Failed;
                UIManager::TriggerTransition(UITrigger::kGenericError);
                return;
            }
            one.comicDrawIdentifiers.push_back(std::move(drawn));
        }
        CurrentPlayer().ApplyPackBonus(*pack, one);
    }
    for (BoughtComicPack& one : bought) {
        // Packs opened before the failure stay paid for and awarded. Finish still runs so that
        // they are saved, and it leaves the Failed state as it is.
        if (!OpenPack(*pack, one)) {
            purchaseState = State::Failed;
            break;
        }
    }
    Finish();
}

bool CombinedStoreComicPurchase::OpenPack(const ComicPack& pack, BoughtComicPack& bought) {
    PlayerData& player = CurrentPlayer();
    ComicPackManager::RecruitmentGroupsByRarity featured =
        ComicPackManager::FindFeaturedPackRecruitmentGroupsByRarity(packId);
    // A token is tried first, and currency is charged only when none could be spent. With a token
    // the cost stays empty, and the award below receives it that way.
    const bool usedToken = player.SpendComicPackToken(packId);
    SerializableDictionary<CurrencyType, int64_t> cost;
    if (!usedToken) {
        cost = CurrencyCost();
        CurrencySpendParameters spend;
        spend.spentOn = kSpentOn;
        spend.description = packId;
        spend.featuredRecruitmentGroupsByRarity = featured;
        spend.dailyDeal = Pack().discounted;
        spend.dailyDealIsSet = true;
        const ComicPackOffer* packOffer = ComicPackManager::GetComicPackOffer(offerId);
        spend.eventExtras.packName = packOffer ? packOffer->titleKey.ToString() : std::string();
        spend.eventExtras.packSize = static_cast<int>(pack.comicSets.size());
        spend.eventExtras.storeType = kStoreType;
        // Returns before the purchase count, the award and the reward list are touched, so a pack
        // that could not be paid for changes none of them.
        if (!player.SpendCurrencies(cost, spend)) {
            return false;
        }
        if (Pack().discounted) {
            player.OnPurchaseDiscountedComicPack(packId);
        }
        player.SetComicPackPurchaseCount(player.GetComicPackPurchaseCount() + 1);
    }
    if (ComicPackManager* manager = ComicPackManager::GetInstance()) {
        manager->AwardBoughtComicPack(offerId, pack, usedToken, cost, featured, bought);
    }
    rewardIds.insert(rewardIds.end(), bought.comicDrawIdentifiers.begin(), bought.comicDrawIdentifiers.end());
    UIManager::BroadcastEvent(kOnComicPulled,
                              {kPullMethodComicPack, !usedToken, packId, static_cast<int32_t>(pack.comicSets.size())});
    return true;
}

void CombinedStoreComicPurchase::Finish() {
    // Subscribed before the save is asked for, so that an early answer finds a listener. The flag
    // keeps the subscription from being made twice.
    if (!subscribedToCloudSave) {
        SubscribeToCloudSave();
        subscribedToCloudSave = true;
    }
    PlayerData& player = CurrentPlayer();
    player.SaveToSaveGame(-1, false);
    if (purchaseState != State::Waiting) {
        return;
    }
    if (player.IsOldFTUEFinished() && WaitsForCloudSave()) {
        // The purchase stays Waiting from here. With a counter of 7, CloudSaveComplete accepts an
        // answer of 8 or more.
        cloudSaveCompleteMinCounter = player.GetSaveCounter();
        return;
    }
    Complete();
}

void CombinedStoreComicPurchase::Complete() {
    // Set before the state, so that code which sees Succeeded finds the pack id in place.
    GameStateData::Inst()->comicInfoComicFromComicPackIdentifier = packId;
    purchaseState = State::Succeeded;
}

void CombinedStoreComicPurchase::DropCloudSaveSubscriptions() {
    if (subscribedToCloudSave) {
        UnSubscribeToCloudSave();
        subscribedToCloudSave = false;
    }
}

void CombinedStoreComicPurchase::CloudSaveComplete(EventArgs arguments) {
    if (!WaitsForCloudSave()) {
        DropCloudSaveSubscriptions();
        return;
    }
    // The save that holds the draw counts past the record's counter when it was asked for: an answer to the upload
    // before it, still on its way, is not its answer. A counter at its limit counts no further.
    if (!arguments.empty() && (arguments[0].Get<int>() > cloudSaveCompleteMinCounter ||
                               arguments[0].Get<int>() == PlayerData::kSaveCounterLimit)) {
        DropCloudSaveSubscriptions();
        // A purchase that has already ended only loses its subscriptions here.
        if (purchaseState == State::Waiting) {
            Complete();
        }
    }
}

void CombinedStoreComicPurchase::CloudSaveFailed(EventArgs /*arguments*/) {
    if (!WaitsForCloudSave() || cloudSaveCompleteMinCounter == std::numeric_limits<int32_t>::max()) {
        DropCloudSaveSubscriptions();
        return;
    }
    ++cloudSaveAttempts;
    // The value passed on grows with the failures: attempts 1 to 4 give 1, 3, 7 and 15, and from
    // the fifth on it stays at 31. The cap limits the value, not the number of attempts.
    const int exponent = std::min(5, cloudSaveAttempts);
    CurrentPlayer().SaveToSaveGame(static_cast<float>((1 << exponent) - 1), false);
}

}  // namespace tsr
