/*
 * Drives store purchases of comic packs and vault draws from constructor to final state, and
 * checks the player's balances, tokens and holdings at each stop. The constructor opens a
 * confirmation or a currency top-up through GameStateData and leaves the purchase Waiting, or
 * settles it at once; Tick then reads the answer or the closed top-up and decides. The tests play
 * the part of the dialogs by writing those GameStateData fields themselves, so an answer has to be
 * in place before the Tick that should see it. The player, the dialog fields, the clock and the
 * vault table are shared by the purchases of a test, and cases that run in a loop therefore put
 * back what they moved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/ui_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/holders/store_holders.h"
#include "content/records/store_records.h"
#include "content/records/vault_offer.h"
#include "core/events/event_dispatcher.h"
#include "engine/scene/clock.h"
#include "net/game_client.h"
#include "rewards/player_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "store/combined/combined_store_comic_purchase.h"
#include "store/combined/combined_store_offers.h"
#include "store/combined/combined_store_vault_purchase.h"
#include "store/vault_manager.h"
#include "support/test_game.h"
#include "support/test_ui.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {
namespace {

using State = CombinedStorePurchaseState;

int64_t BalanceOf(CurrencyType type) {
    return CurrentPlayer().GetCurrency(type);
}

// Grants the difference to the present balance, so it can lower as well as raise it: going from
// 600 to 100 grants -500.
void SetBalanceOf(CurrencyType type, int64_t amount) {
    CurrentPlayer().GrantCurrencies({{type, amount - BalanceOf(type)}}, {});
}

// Every comic the player holds, in the roster or in the rewards cache.
size_t ComicsHeld() {
    // Tests compare this sum before and after a purchase, so a drawn comic counts once whichever
    // of the two lists it lands in.
    return CurrentPlayer().GetAllComics().size() + CurrentPlayer().GetAllPendingRewards().size();
}

// The shipped "Standard" pack as the store lists it: 500 Orix for one comic, up to three tokens at once.
CombinedStoreComicOffer StandardOffer() {
    // Each call builds a fresh offer that a test can reprice. The purchase takes it by pointer, so
    // tests keep the result in a variable that lives as long as the purchase, never in a
    // temporary.
    CombinedStoreComicOffer offer;
    offer.offerData.offerId = "Standard";
    offer.offerData.titleLocToken = "Store_Standard_Title";
    CombinedStoreComicPackData pack;
    pack.packId = "Standard";
    pack.maxTokenOpenCount = 3;
    pack.numComics = 1;
    pack.costOrix = 500;
    offer.packs.push_back(pack);
    return offer;
}

// gtest builds a new fixture for each test, so each starts with its own loaded game. The tests
// tick their purchases by hand, which lets them check the state between two steps.
class OfferPurchase : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        Deref(FTUESettingsManager::GetInstance()).SkipFullFTUE();
        // Tokens left in the profile would break the exact counts, and a currency purchase fails
        // while tokens for its pack are held.
        CurrentPlayer().comicPackTokens.Clear();
        VaultManager::GetInstance()->RefreshAvailableOffers();
        game.Settle();
        // Drops the triggers fired while loading, so that a later TakeTriggers returns those of
        // the test alone.
        game.TakeTriggers();
    }

    // Plays the popup's buttons. The field has three states: unset while nobody has answered,
    // false for cancel, true for confirm. Testing it as a bool asks whether an answer is present,
    // not whether that answer is yes.
    static void Answer(bool confirmed) { GameStateData::Inst()->confirmationPopupConfirmed = confirmed; }
    // An empty map means that the top-up is closed. The next Tick then goes by the balances, so a
    // test sets those first.
    static void CloseTopUp() { GameStateData::Inst()->currencyPurchaseOneItemCurrencyNeeded.Clear(); }

    TestGame game;
};

// The last constructor argument is the number of tokens to spend. With tokens the purchase is
// finished inside the constructor, without any Tick: 3 of the 5 tokens go, 2 stay, and three
// rewards come out.
TEST_F(OfferPurchase, TokensOpenThatManyPacksAtOnceAndSpendNoCurrency) {
    CurrentPlayer().AddComicPackToken("Standard", 5);
    const int64_t orix = BalanceOf(CurrencyType::Orix);
    const size_t held = ComicsHeld();
    const CombinedStoreComicOffer offer = StandardOffer();

    CombinedStoreComicPurchase quickClaim(nullptr, &offer, 0, 3);
    EXPECT_EQ(quickClaim.GetPurchaseState(), State::Succeeded);
    EXPECT_EQ(quickClaim.GetRewardIds().size(), 3u);
    EXPECT_EQ(CurrentPlayer().GetComicPackTokenCount("Standard"), 2);
    EXPECT_EQ(BalanceOf(CurrencyType::Orix), orix);
    EXPECT_EQ(ComicsHeld(), held + 3);
    EXPECT_FALSE(GameStateData::Inst()->confirmationPopupConfirmed) << "no confirmation";
    EXPECT_EQ(GameStateData::Inst()->comicInfoComicFromComicPackIdentifier, "Standard");

    // Two tokens are still held, but the purchase asks to use 0. It is refused rather than turned
    // into a purchase for currency, and nothing changes.
    CombinedStoreComicPurchase stale(nullptr, &offer, 0, 0);
    EXPECT_EQ(stale.GetPurchaseState(), State::Failed) << "tokens held, none asked for";
    EXPECT_EQ(CurrentPlayer().GetComicPackTokenCount("Standard"), 2);
    EXPECT_EQ(ComicsHeld(), held + 3);
}

TEST_F(OfferPurchase, APackForCurrencyIsConfirmedThenPaidAndAwardedOnce) {
    SetBalanceOf(CurrencyType::Orix, 800);
    const size_t held = ComicsHeld();
    const int bought = CurrentPlayer().GetComicPackPurchaseCount();
    const CombinedStoreComicOffer offer = StandardOffer();
    // Cancelling comes first because it must leave the 800 Orix whole for the second pass, which
    // then ends at 800 - 500 = 300.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        CombinedStoreComicPurchase purchase(nullptr, &offer, 0, 0);
        EXPECT_EQ(GameStateData::Inst()->confirmationPopupCost[CurrencyType::Orix], 500);
        purchase.Tick();
        EXPECT_EQ(purchase.GetPurchaseState(), State::Waiting) << "no answer yet";
        Answer(confirm);
        purchase.Tick();
        EXPECT_EQ(purchase.GetPurchaseState(), confirm ? State::Succeeded : State::Cancelled);
        // The Tick that acts on an answer also clears it. A leftover answer would decide the next
        // purchase before its popup had been seen.
        EXPECT_FALSE(GameStateData::Inst()->confirmationPopupConfirmed) << "the answer is taken";
        EXPECT_EQ(BalanceOf(CurrencyType::Orix), confirm ? 300 : 800);
        EXPECT_EQ(ComicsHeld(), held + (confirm ? 1 : 0));
        EXPECT_EQ(CurrentPlayer().GetComicPackPurchaseCount(), bought + (confirm ? 1 : 0));
        EXPECT_EQ(purchase.GetRewardIds().size(), confirm ? 1u : 0u);
    }
}

// The balance can fall while the confirmation is open (another screen spends, a cloud copy is taken): the pack is then
// neither drawn nor awarded.
// A pack offer of a window sells for currency until its end: its confirmation closes there, and a pack confirmed
// after it takes and gives nothing.
TEST_F(OfferPurchase, APackConfirmedPastItsOffersEndTakesAndGivesNothing) {
    const DateTime device = Clock::UtcNow();
    // The offer ends 120 seconds after the start of each case, so 60 falls inside the window, 125
    // lies 5 seconds past it, and 30 days is far beyond.
    const struct {
        const char* why;
        int confirmedAfterSeconds;
        bool sold;
    } cases[] = {{"before the end", 60, true}, {"5 s past the end", 125, false}, {"a month past", 30 * 86400, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case moves the clock forward, so the next one has to start again from the same
        // moment.
        Clock::SetUtcNow(device);
        SetBalanceOf(CurrencyType::Orix, 800);
        const size_t held = ComicsHeld();
        CombinedStoreComicOffer offer = StandardOffer();
        // The end is reckoned from the server's time as expressed on the device clock, the clock
        // that the test then moves.
        offer.offerData.expiresAt = GameClient::GetServerTimeOnDeviceClock().AddSeconds(120);
        CombinedStoreComicPurchase purchase(nullptr, &offer, 0, 0);
        EXPECT_EQ(GameStateData::Inst()->confirmationPopupEndsAt, offer.offerData.expiresAt);
        // Time passes between the opening of the confirmation and the answer, so the end has to be
        // checked again at the Tick and not just in the constructor.
        Clock::SetUtcNow(device.AddSeconds(c.confirmedAfterSeconds));
        Answer(true);
        purchase.Tick();
        EXPECT_EQ(purchase.GetPurchaseState() == State::Failed, !c.sold);
        EXPECT_EQ(BalanceOf(CurrencyType::Orix), c.sold ? 300 : 800);
        EXPECT_EQ(ComicsHeld(), c.sold ? held + 1 : held);
        // Makes sure that no answer is left over for the purchase of the next case.
        GameStateData::Inst()->confirmationPopupConfirmed.reset();
    }
    // The clock is global, so the time that the cases moved is put back.
    Clock::SetUtcNow(device);
}

TEST_F(OfferPurchase, AConfirmedPackThatCanNoLongerBePaidGrantsNothing) {
    SetBalanceOf(CurrencyType::Orix, 600);
    const size_t held = ComicsHeld();
    const CombinedStoreComicOffer offer = StandardOffer();
    CombinedStoreComicPurchase purchase(nullptr, &offer, 0, 0);
    // The 600 Orix covered the price of 500 when the purchase was built, so the confirmation
    // opened. Dropping to 100 before the answer shows that the balance is checked again when
    // paying, and that the comic is awarded only once the payment has gone through.
    SetBalanceOf(CurrencyType::Orix, 100);
    Answer(true);
    purchase.Tick();
    EXPECT_EQ(purchase.GetPurchaseState(), State::Failed);
    EXPECT_EQ(BalanceOf(CurrencyType::Orix), 100);
    EXPECT_EQ(ComicsHeld(), held);
    EXPECT_TRUE(purchase.GetRewardIds().empty());
}

// A pack with two costs, 500 Orix and 30 Hero Points, both short. The top-up asks for the missing
// part alone, 500 - 200 = 300 Orix. Once it closes, the purchase looks at all its costs again and
// either goes on to the confirmation or is cancelled.
TEST_F(OfferPurchase, ShortCurrencyOpensTheTopUpForWhatIsMissingAndItsEndDecides) {
    CombinedStoreComicOffer offer = StandardOffer();
    offer.packs[0].costHeroPoints = 30;
    for (const bool enough : {false, true}) {
        SCOPED_TRACE(enough);
        SetBalanceOf(CurrencyType::Orix, 200);
        SetBalanceOf(CurrencyType::HeroPoints, 10);
        CombinedStoreComicPurchase purchase(nullptr, &offer, 0, 0);
        EXPECT_EQ(GameStateData::Inst()->currencyPurchaseOneItemCurrencyNeeded[CurrencyType::Orix], 300)
            << "Orix is asked for first";
        purchase.Tick();
        EXPECT_EQ(purchase.GetPurchaseState(), State::Waiting) << "the top-up is open";
        // The Orix asked for has arrived in both passes. In the first, Hero Points stay at 10 of
        // 30, so one covered cost is not enough.
        SetBalanceOf(CurrencyType::Orix, 500);
        if (enough) {
            SetBalanceOf(CurrencyType::HeroPoints, 30);
        }
        CloseTopUp();
        purchase.Tick();
        if (!enough) {
            EXPECT_EQ(purchase.GetPurchaseState(), State::Cancelled) << "Hero Points are still short";
            continue;
        }
        // A successful top-up doesn't buy the pack by itself: the purchase is still waiting, now
        // for the player's confirmation.
        EXPECT_EQ(purchase.GetPurchaseState(), State::Waiting);
        Answer(true);
        purchase.Tick();
        EXPECT_EQ(purchase.GetPurchaseState(), State::Succeeded);
        EXPECT_EQ(BalanceOf(CurrencyType::Orix), 0);
        EXPECT_EQ(BalanceOf(CurrencyType::HeroPoints), 0);
    }
}

// 250 Orix covers the discounted 200 but not the full 500, so charging the full price would open
// the top-up instead of the confirmation. What remains is 250 - 200 = 50.
TEST_F(OfferPurchase, ADiscountedPackCostsItsDiscountAndIsRecorded) {
    CombinedStoreComicOffer offer = StandardOffer();
    offer.packs[0].discounted = true;
    offer.packs[0].discountCostOrix = 200;
    SetBalanceOf(CurrencyType::Orix, 250);
    CombinedStoreComicPurchase purchase(nullptr, &offer, 0, 0);
    EXPECT_EQ(GameStateData::Inst()->confirmationPopupCost[CurrencyType::Orix], 200);
    Answer(true);
    purchase.Tick();
    EXPECT_EQ(purchase.GetPurchaseState(), State::Succeeded);
    EXPECT_EQ(BalanceOf(CurrencyType::Orix), 50);
}

// Refusals that are settled in the constructor, before any dialog asks for an answer. Each case
// fails without a Tick.
TEST_F(OfferPurchase, ARefusedComicPurchaseFailsWithItsNotice) {
    CombinedStoreComicOffer tokenOnly = StandardOffer();
    tokenOnly.offerData.tokenOnlyOffer = true;
    tokenOnly.offerData.showPacksWithZeroTokens = true;
    CombinedStoreComicOffer commandPoints = StandardOffer();
    commandPoints.packs[0].costOrix = 0;
    commandPoints.packs[0].costCommandPoints = 50;
    SetBalanceOf(CurrencyType::CommandPoints, 10);
    // The Command Points case has to stay last, because the checks after the loop read the notice
    // that it leaves open. "No such pack" asks for index 1 of an offer whose single pack has index
    // 0.
    const struct {
        const char* why;
        const CombinedStoreComicOffer* offer;
        int packIndex;
        const char* triggers;
    } cases[] = {
        {"no offer", nullptr, 0, ""},
        {"no such pack", &tokenOnly, 1, ""},
        {"a token-only offer without tokens", &tokenOnly, 0, "LockedWarning"},
        {"too few Command Points", &commandPoints, 0, "NotEnoughCommandPoints"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CombinedStoreComicPurchase purchase(nullptr, c.offer, c.packIndex, 0);
        EXPECT_EQ(purchase.GetPurchaseState(), State::Failed);
        game.Settle();
        EXPECT_EQ(game.TakeTriggers(), c.triggers);
        if (std::string_view(c.triggers) == "LockedWarning") {
            EXPECT_EQ(GameStateData::Inst()->boxGachaLockedDescription, "UI_ComicStore_ZeroTokensDefault");
        }
    }
    // The notice of the Command Points that are short stands in the dialogs, and its button closes it.
    EXPECT_EQ(game.State("Dialogs"), "NotEnoughCommandPoints");
    EXPECT_EQ(game.Text("UINotEnoughCommandPoints/title"), "Not enough Command Points");
    game.Click("UINotEnoughCommandPoints/okButton");
    game.Settle();
    EXPECT_NE(game.State("Dialogs"), "NotEnoughCommandPoints");
}

// The draw is made in the constructor, but the purchase completes only when a cloud save numbered
// above the counter noted at that time is reported. With a counter of 7, reports for 6 and 7 leave
// it waiting and 8 completes it.
TEST_F(OfferPurchase, ThePackWaitsForTheCloudCopyOfItsDrawWhenTheSettingsAskAndRetriesAFailedOne) {
    GameSettingsManager::settings().shouldWaitForSaveToShowComicDraw = true;
    CurrentPlayer().AddComicPackToken("Standard", 1);
    const CombinedStoreComicOffer offer = StandardOffer();
    auto purchase = std::make_unique<CombinedStoreComicPurchase>(nullptr, &offer, 0, 1);
    ASSERT_EQ(purchase->GetPurchaseState(), State::Waiting);
    const int counter = purchase->cloudSaveCompleteMinCounter;
    EXPECT_EQ(counter, CurrentPlayer().GetSaveCounter());

    // A failed save doesn't fail the purchase: each one raises the count of attempts, and the
    // purchase is still waiting afterwards.
    EventDispatcher::Invoke("CloudSaveFailed");
    EventDispatcher::Invoke("CloudSaveFailed");
    EXPECT_EQ(purchase->cloudSaveAttempts, 2);
    EventDispatcher::Invoke("CloudSaveComplete", {counter - 1});
    EXPECT_EQ(purchase->GetPurchaseState(), State::Waiting) << "an older save";
    EventDispatcher::Invoke("CloudSaveComplete", {counter});
    EXPECT_EQ(purchase->GetPurchaseState(), State::Waiting) << "the save before the one that holds the draw";
    EventDispatcher::Invoke("CloudSaveComplete", {counter + 1});
    EXPECT_EQ(purchase->GetPurchaseState(), State::Succeeded);

    // A purchase that the closing store drops hears no more.
    CurrentPlayer().AddComicPackToken("Standard", 1);
    purchase = std::make_unique<CombinedStoreComicPurchase>(nullptr, &offer, 0, 1);
    // Destroys the purchase while it still waits for its save. Nothing is expected of the events
    // that follow except that they don't reach the destroyed object, which they would if it stayed
    // registered for them.
    purchase.reset();
    EventDispatcher::Invoke("CloudSaveFailed");
    EventDispatcher::Invoke("CloudSaveComplete", {counter + 10});
}

// --- Vaults ---

CombinedStoreVaultPackData VaultPack(const char* priceId, int drawCount, int heroPoints) {
    CombinedStoreVaultPackData pack;
    pack.priceId = priceId;
    pack.drawCount = drawCount;
    pack.costHeroPoints = heroPoints;
    return pack;
}

// The shipped Ember Vault, with `collected` of its 12 comics drawn.
CombinedStoreVaultOffer EmberVault(int collected = 0) {
    CombinedStoreVaultOffer offer;
    offer.offerData.offerId = "EmberVault";
    offer.offerData.titleLocToken = "Store_EmberVault_Title";
    // This is only what the screen shows. The player's real box is stored apart, so a test can
    // make the two disagree on purpose.
    offer.offerData.collected = collected;
    // Tests pick a price by its index: 0 draws one comic for 30 Hero Points, 1 draws three for 80,
    // and 2 draws none but refills the box for 50.
    offer.packs = {VaultPack("EmberVault_One", 1, 30), VaultPack("EmberVault_Three", 3, 80),
                   VaultPack("EmberVault_Refill", 0, 50)};
    for (int i = 0; i < 12; ++i) {
        offer.rewards.emplace_back("Orix100", false, i);
    }
    return offer;
}

// Returns -1 when the player has no box for the vault, which differs from 0, a stored box with
// nothing drawn, as after a reset.
int Claimed(std::string_view vault) {
    VaultInstance box;
    return CurrentPlayer().GetVaultInstance(vault, box) ? box.claimedComics : -1;
}

// Draws the whole Ember Vault, three at a time, each draw paid and confirmed.
void EmptyEmberVault() {
    // Four rounds of three empty the 12 comics. The balance is set anew each round so that it
    // covers the 80 whatever the last draw left, and the offer's collected count follows the box.
    // Callers should read the balance afterwards rather than rely on an earlier one.
    for (int collected = 0; collected < 12; collected += 3) {
        SetBalanceOf(CurrencyType::HeroPoints, 200);
        const CombinedStoreVaultOffer shown = EmberVault(collected);
        CombinedStoreVaultPurchase draw(&shown, 1);
        GameStateData::Inst()->confirmationPopupConfirmed = true;
        draw.Tick();
        ASSERT_EQ(draw.GetPurchaseState(), State::Succeeded);
    }
    ASSERT_EQ(Claimed("EmberVault"), 12);
}

// The shipped vaults with one price of the Ember Vault changed, for the rest of the test's process. Once a test.
void ChangeEmberPrice(int index, const std::function<void(VaultPrice&)>& change) {
    // The manager is handed a pointer to this holder, so it must outlive the call.
    static VaultDataHolder holder;
    VaultManager& vaults = *VaultManager::GetInstance();
    holder.vaultOfferPrices = vaults.vaultOfferPrices();
    for (const auto& [id, shipped] : vaults.GetVaultOfferTable()) {
        // Copies each record, so the change below touches the copy and not the shipped vault. The
        // tests give the offer they build the same cost, which keeps the price shown and the price
        // in the manager's table in agreement.
        auto copy = std::make_shared<VaultOffer>();
        copy->CopyFrom(*shipped);
        holder.data.Add(id, copy);
    }
    change(holder.data[HString::Create("EmberVault")]->prices.at(index));
    vaults.SetHolder(&holder);
}

TEST_F(OfferPurchase, AVaultDrawIsConfirmedPaidAndStoredOnce) {
    SetBalanceOf(CurrencyType::HeroPoints, 100);
    const CombinedStoreVaultOffer offer = EmberVault();
    // Cancelling first leaves the 100 Hero Points for the confirmed pass, which pays 80 and keeps
    // 20.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        CombinedStoreVaultPurchase purchase(&offer, 1);
        EXPECT_EQ(GameStateData::Inst()->confirmationPopupCost[CurrencyType::HeroPoints], 80);
        purchase.Tick();
        EXPECT_EQ(purchase.GetPurchaseState(), State::Waiting);
        Answer(confirm);
        purchase.Tick();
        EXPECT_EQ(purchase.GetPurchaseState(), confirm ? State::Succeeded : State::Cancelled);
        EXPECT_EQ(BalanceOf(CurrencyType::HeroPoints), confirm ? 20 : 100);
        // A cancelled draw doesn't even create the player's box, hence -1 and not 0.
        EXPECT_EQ(Claimed("EmberVault"), confirm ? 3 : -1);
    }
    ASSERT_TRUE(GameStateData::Inst()->activePendingRewardSummary);
    EXPECT_EQ(GameStateData::Inst()->activePendingRewardSummary->rewardIDs.size(), 3u);
}

// The list on screen can be a refresh behind the box, as right after a draw: the draw that it still shows is refused at
// once when the box no longer holds as many, and asks for nothing, spends nothing and draws nothing.
TEST_F(OfferPurchase, AVaultDrawThatTheBoxCanNoLongerMakeIsRefusedBeforeItAsks) {
    EmptyEmberVault();
    const int64_t heroPoints = BalanceOf(CurrencyType::HeroPoints);
    GameStateData::Inst()->confirmationPopupConfirmed.reset();
    // The screen shows 9 of 12 drawn, so three seem to be left and both the single and the triple
    // draw look possible, while the box is in fact empty.
    const CombinedStoreVaultOffer stale = EmberVault(9);
    for (const int pack : {0, 1}) {
        SCOPED_TRACE(pack);
        CombinedStoreVaultPurchase purchase(&stale, pack);
        EXPECT_EQ(purchase.GetPurchaseState(), State::Failed);
        // A late confirmation must not revive a purchase that has already failed.
        Answer(true);
        purchase.Tick();
        EXPECT_EQ(purchase.GetPurchaseState(), State::Failed);
        EXPECT_EQ(Claimed("EmberVault"), 12);
        EXPECT_EQ(BalanceOf(CurrencyType::HeroPoints), heroPoints);
        GameStateData::Inst()->confirmationPopupConfirmed.reset();
    }
}

// The offer's haveTokensCount says what the screen promises and the player's token is what gets
// spent, so both are set. Neither purchase is given an answer: a token needs no confirmation.
TEST_F(OfferPurchase, AVaultDrawOrResetShownAsPaidByATokenSpendsTheTokenAndNoCurrency) {
    SetBalanceOf(CurrencyType::HeroPoints, 100);
    CurrentPlayer().AddComicPackToken("EmberVault_One", 1);
    CombinedStoreVaultOffer offer = EmberVault();
    offer.packs[0].haveTokensCount = 1;
    CombinedStoreVaultPurchase draw(&offer, 0);
    draw.Tick();
    EXPECT_EQ(draw.GetPurchaseState(), State::Succeeded) << "no confirmation";
    EXPECT_EQ(CurrentPlayer().GetComicPackTokenCount("EmberVault_One"), 0);
    EXPECT_EQ(BalanceOf(CurrencyType::HeroPoints), 100);
    EXPECT_EQ(Claimed("EmberVault"), 1);

    // A reset price that costs something, paid with its token while comics remain.
    ChangeEmberPrice(2, [](VaultPrice& refill) { refill.costHeroPoints = 60; });
    CurrentPlayer().AddComicPackToken("EmberVault_Refill", 1);
    // The draw above took one comic, so the offer shows one collected. The box is partly drawn and
    // its refill would otherwise cost 60.
    offer = EmberVault(1);
    offer.packs[2].haveTokensCount = 1;
    offer.packs[2].costHeroPoints = 60;
    CombinedStoreVaultPurchase reset(&offer, 2);
    reset.Tick();
    EXPECT_EQ(reset.GetPurchaseState(), State::Succeeded);
    EXPECT_EQ(CurrentPlayer().GetComicPackTokenCount("EmberVault_Refill"), 0);
    EXPECT_EQ(BalanceOf(CurrencyType::HeroPoints), 100) << "the token paid";
    EXPECT_EQ(Claimed("EmberVault"), 0) << "a full box again";
}

// The refill has a price of 60, but that applies only while comics remain. With all 12 drawn the
// reset completes without an answer and takes nothing.
TEST_F(OfferPurchase, AnEmptiedVaultResetsFreeAndAPartlyDrawnOneForItsPrice) {
    ChangeEmberPrice(2, [](VaultPrice& refill) { refill.costHeroPoints = 60; });
    SetBalanceOf(CurrencyType::HeroPoints, 200);
    CombinedStoreVaultOffer offer = EmberVault();
    offer.packs[2].costHeroPoints = 60;
    EmptyEmberVault();
    // Read after the draws, since EmptyEmberVault sets the balance itself.
    const int64_t left = BalanceOf(CurrencyType::HeroPoints);
    offer.offerData.collected = 12;
    CombinedStoreVaultPurchase freeReset(&offer, 2);
    freeReset.Tick();
    EXPECT_EQ(freeReset.GetPurchaseState(), State::Succeeded) << "no confirmation";
    EXPECT_EQ(BalanceOf(CurrencyType::HeroPoints), left);
    EXPECT_EQ(Claimed("EmberVault"), 0);

    // The box is full again, so one comic is drawn for 30 to make the next reset a paid one.
    offer.offerData.collected = 0;
    CombinedStoreVaultPurchase draw(&offer, 0);
    Answer(true);
    draw.Tick();
    offer.offerData.collected = 1;
    CombinedStoreVaultPurchase paidReset(&offer, 2);
    EXPECT_EQ(GameStateData::Inst()->confirmationPopupCost[CurrencyType::HeroPoints], 60);
    Answer(true);
    paidReset.Tick();
    EXPECT_EQ(paidReset.GetPurchaseState(), State::Succeeded);
    // 30 for the draw and 60 for the refill. The free reset adds nothing to the sum.
    EXPECT_EQ(BalanceOf(CurrencyType::HeroPoints), left - 30 - 60);
    EXPECT_EQ(Claimed("EmberVault"), 0);
}

// A vault of a window sells for currency until its end: its confirmation closes there, and a draw or a paid refill
// confirmed after it, 2 minutes or a month on, takes and gives nothing. A token still opens it.
TEST_F(OfferPurchase, AVaultConfirmedPastItsEndTakesAndGivesNothing) {
    ChangeEmberPrice(2, [](VaultPrice& refill) { refill.costHeroPoints = 60; });
    // Kept so that each case can start from it and the global clock can be put back at the end.
    const DateTime device = Clock::UtcNow();
    const struct {
        const char* why;
        int pack;
        int confirmedAfterSeconds;
        bool sold;
    } cases[] = {
        {"a draw before the end", 0, 60, true},
        {"a draw 2 minutes past the end", 0, 240, false},
        {"a draw a month past the end", 0, 30 * 86400, false},
        {"a refill 2 minutes past the end", 2, 240, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Clock::SetUtcNow(device);
        // Forgets the box of the case before, so that a refused draw can be told by the -1 of a
        // box that was never stored.
        CurrentPlayer().EraseVaultInstance("EmberVault");
        CombinedStoreVaultOffer offer = EmberVault(c.pack == 2 ? 1 : 0);
        offer.packs[2].costHeroPoints = 60;
        offer.offerData.expiresAt = GameClient::GetServerTimeOnDeviceClock().AddSeconds(120);
        // The refill case needs a box with a comic already drawn, since an emptied one would be
        // reset for free. It is filled from the vault's own record and stored directly, without
        // paying for a draw.
        if (c.pack == 2) {
            VaultInstance box;
            ASSERT_TRUE(VaultManager::GetInstance()->FillVaultInstance(
                "EmberVault", VaultManager::GetInstance()->FindOffer("EmberVault"), box));
            box.claimedComics = 1;
            CurrentPlayer().SetVaultInstance(box);
        }
        SetBalanceOf(CurrencyType::HeroPoints, 100);
        CombinedStoreVaultPurchase purchase(&offer, c.pack);
        EXPECT_EQ(GameStateData::Inst()->confirmationPopupEndsAt, offer.offerData.expiresAt);
        Clock::SetUtcNow(device.AddSeconds(c.confirmedAfterSeconds));
        Answer(true);
        purchase.Tick();
        EXPECT_EQ(purchase.GetPurchaseState(), c.sold ? State::Succeeded : State::Failed);
        EXPECT_EQ(BalanceOf(CurrencyType::HeroPoints), c.sold ? 70 : 100);
        // A sale leaves one comic drawn. A refused refill leaves its box at 1, where a refill that
        // went through would show 0, and a refused draw leaves no box at all.
        EXPECT_EQ(Claimed("EmberVault"), c.sold ? 1 : c.pack == 2 ? 1 : -1);
        GameStateData::Inst()->confirmationPopupConfirmed.reset();
    }
    Clock::SetUtcNow(device);
}

// A vault priced in two currencies: a top-up of one of them is not enough, and a draw confirmed when the balance has
// fallen meanwhile takes and gives nothing.
TEST_F(OfferPurchase, AVaultIsBoughtOnlyWhenEveryOneOfItsCostsIsCovered) {
    ChangeEmberPrice(0, [](VaultPrice& one) { one.costOrix = 400; });
    CombinedStoreVaultOffer offer = EmberVault();
    offer.packs[0].costOrix = 400;

    SetBalanceOf(CurrencyType::HeroPoints, 10);
    SetBalanceOf(CurrencyType::Orix, 0);
    // Both costs are short, 10 of 30 Hero Points and 0 of 400 Orix, and the top-up asks for the
    // missing 20 Hero Points.
    CombinedStoreVaultPurchase topUp(&offer, 0);
    EXPECT_EQ(GameStateData::Inst()->currencyPurchaseOneItemCurrencyNeeded[CurrencyType::HeroPoints], 20);
    SetBalanceOf(CurrencyType::HeroPoints, 30);
    CloseTopUp();
    topUp.Tick();
    EXPECT_EQ(topUp.GetPurchaseState(), State::Cancelled) << "Orix is still short";

    SetBalanceOf(CurrencyType::Orix, 400);
    CombinedStoreVaultPurchase fallen(&offer, 0);
    ASSERT_EQ(fallen.GetPurchaseState(), State::Waiting);
    // The 30 Hero Points could still be paid, but Orix no longer can. Neither may be taken, so the
    // costs have to be checked together before the first is charged.
    SetBalanceOf(CurrencyType::Orix, 100);
    Answer(true);
    fallen.Tick();
    EXPECT_EQ(fallen.GetPurchaseState(), State::Failed);
    EXPECT_EQ(BalanceOf(CurrencyType::HeroPoints), 30);
    EXPECT_EQ(BalanceOf(CurrencyType::Orix), 100);
    EXPECT_EQ(Claimed("EmberVault"), -1);

    SetBalanceOf(CurrencyType::Orix, 400);
    CombinedStoreVaultPurchase both(&offer, 0);
    EXPECT_EQ(GameStateData::Inst()->confirmationPopupCost,
              (CombinedStoreVaultPurchase::Cost{{CurrencyType::Orix, 400}, {CurrencyType::HeroPoints, 30}}));
    Answer(true);
    both.Tick();
    EXPECT_EQ(both.GetPurchaseState(), State::Succeeded);
    EXPECT_EQ(BalanceOf(CurrencyType::HeroPoints), 0);
    EXPECT_EQ(BalanceOf(CurrencyType::Orix), 0);
}

// A reset of a vault with comics left, priced in two currencies, shows both and takes both, or nothing when short.
TEST_F(OfferPurchase, AVaultResetChargesEveryCostItShowed) {
    ChangeEmberPrice(2, [](VaultPrice& refill) {
        refill.costOrix = 250;
        refill.costHeroPoints = 60;
    });
    // Exactly the price of the single draw that leaves the box partly drawn.
    SetBalanceOf(CurrencyType::HeroPoints, 30);
    CombinedStoreVaultOffer offer = EmberVault();
    CombinedStoreVaultPurchase draw(&offer, 0);
    Answer(true);
    draw.Tick();
    ASSERT_EQ(Claimed("EmberVault"), 1);
    offer = EmberVault(1);
    offer.packs[2].costOrix = 250;
    offer.packs[2].costHeroPoints = 60;

    // 249 is one Orix short of the 250 and 300 leaves 50. The failing pass runs first and must
    // leave the box at one drawn comic, which the paid pass then needs.
    for (const int64_t orix : {249, 300}) {
        SCOPED_TRACE(orix);
        SetBalanceOf(CurrencyType::Orix, 400);
        SetBalanceOf(CurrencyType::HeroPoints, 100);
        CombinedStoreVaultPurchase reset(&offer, 2);
        EXPECT_EQ(GameStateData::Inst()->confirmationPopupCost,
                  (CombinedStoreVaultPurchase::Cost{{CurrencyType::Orix, 250}, {CurrencyType::HeroPoints, 60}}));
        // Set after the confirmation has opened with enough of both currencies, so it is the check
        // at payment that refuses the 249.
        SetBalanceOf(CurrencyType::Orix, orix);
        Answer(true);
        reset.Tick();
        const bool paid = orix >= 250;
        EXPECT_EQ(reset.GetPurchaseState(), paid ? State::Succeeded : State::Failed);
        EXPECT_EQ(BalanceOf(CurrencyType::Orix), paid ? orix - 250 : orix);
        EXPECT_EQ(BalanceOf(CurrencyType::HeroPoints), paid ? 40 : 100);
        EXPECT_EQ(Claimed("EmberVault"), paid ? 0 : 1);
    }
}

TEST_F(OfferPurchase, ALockedOrTokenlessVaultPriceShowsItsWarning) {
    CombinedStoreVaultOffer offer = EmberVault();
    offer.packs[0].locked = true;
    CombinedStoreVaultPurchase locked(&offer, 0);
    EXPECT_EQ(locked.GetPurchaseState(), State::Failed);
    game.Settle();
    EXPECT_EQ(game.TakeTriggers(), "LockedWarning");

    // Command Points become the only cost, 50 against a balance of 10. Short Orix or Hero Points
    // would open the top-up, but short Command Points fail the purchase at once with a warning.
    offer = EmberVault();
    offer.packs[0].costHeroPoints = 0;
    offer.packs[0].costCommandPoints = 50;
    ChangeEmberPrice(0, [](VaultPrice& one) {
        one.costHeroPoints = 0;
        one.costCommandPoints = 50;
    });
    SetBalanceOf(CurrencyType::CommandPoints, 10);
    CombinedStoreVaultPurchase shortOfCommandPoints(&offer, 0);
    EXPECT_EQ(shortOfCommandPoints.GetPurchaseState(), State::Failed);
    EXPECT_EQ(GameStateData::Inst()->boxGachaLockedDescription, "UI_VaultPurchase_NotEnoughCommandPoints");
}

// With this setting a confirmed reset stays in Waiting, with its waiting condition raised, until a
// save newer than the one noted is reported complete.
TEST_F(OfferPurchase, AResetWaitsForItsServerSaveWhenTheSettingsAsk) {
    GameSettingsManager::settings().shouldWaitForServerSaveToResetVault = true;
    const CombinedStoreVaultOffer drawOffer = EmberVault();
    // One draw, and the refill of the box that it leaves.
    SetBalanceOf(CurrencyType::HeroPoints, 30 + 50);
    CombinedStoreVaultPurchase draw(&drawOffer, 0);
    Answer(true);
    draw.Tick();
    ASSERT_EQ(Claimed("EmberVault"), 1);
    game.Settle();
    game.TakeTriggers();

    CombinedStoreVaultOffer offer = EmberVault(1);
    CombinedStoreVaultPurchase reset(&offer, 2);
    game.Settle();
    // Drops the triggers of the draw and of the opened confirmation, so that the last check sees
    // only what the wait itself fires.
    game.TakeTriggers();
    Answer(true);
    reset.Tick();
    EXPECT_EQ(reset.GetPurchaseState(), State::Waiting);
    EXPECT_TRUE(UIManager::GetCondition(CombinedStoreVaultPurchase::ksWaitingForServerSave));
    // As with packs, the noted counter is the last save without the change: reports for that
    // number or a lower one don't count, and the reset needs a higher one.
    EventDispatcher::Invoke("CloudSaveComplete", {reset.cloudSaveCompleteMinCounter - 1});
    EXPECT_EQ(reset.GetPurchaseState(), State::Waiting) << "an older save";
    EventDispatcher::Invoke("CloudSaveComplete", {reset.cloudSaveCompleteMinCounter});
    EXPECT_EQ(reset.GetPurchaseState(), State::Waiting) << "the save before the one that holds the new box";
    // The game server stores the save that holds the new box.
    ASSERT_TRUE(game.RunUntil([&] { return reset.HasCompleted(); }, 20));
    // The loop above runs the game without ticking the purchase, so it is the report of the
    // finished save that completes the reset.
    EXPECT_EQ(reset.GetPurchaseState(), State::Succeeded);
    EXPECT_FALSE(UIManager::GetCondition(CombinedStoreVaultPurchase::ksWaitingForServerSave));
    EXPECT_EQ(game.TakeTriggers(), "WaitForServerSave ServerSaveComplete");
}

}  // namespace
}  // namespace tsr
