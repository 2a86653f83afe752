/*
 * Drives CombinedStoreBundlePurchase through a running TestGame and checks its state, the player's
 * balances and the dialogs it opens. Construct checks the offer and then fails, asks for a top-up,
 * asks for a confirmation or starts a real-money transaction; later Tick calls move the purchase
 * on. The popups' answers pass through the shared GameStateData, so the tests write there what a
 * player's tap would set. A confirmed purchase in game currency takes two ticks: the first spends
 * and grants, the second reaches ShowingRewards, and DoneShowingRewards then completes it. Answers
 * and top-up amounts outlive a single purchase, which is why several tests clear them between
 * purchases.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "comics/comic_manager.h"
#include "content/records/kelm_feature.h"
#include "content/records/purchase_result.h"
#include "content/server_time.h"
#include "engine/scene/clock.h"
#include "net/game_client.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/store/ui_combined_store.h"
#include "store/combined/combined_store_offers.h"
#include "store/combined/combined_store_purchase.h"
#include "store/commerce/local_billing_service.h"
#include "store/kelm_commerce.h"
#include "store/store_bundle.h"
#include "store/store_bundle_manager.h"
#include "support/engine/expect_log.h"
#include "support/test_game.h"

namespace tsr {
namespace {

using State = CombinedStorePurchaseState;

// A daily bundle of 300 Orix and two Quill comics for 40 Hero Points, ending at a fixed date.
CombinedStoreBundleOffer DailyOffer(CurrencyType price = CurrencyType::HeroPoints, int64_t amount = 40) {
    // The offer holds its data by shared pointer and each call makes new data, so a test can
    // change an offer's fields before Construct without touching another test's offer.
    auto data = std::make_shared<CombinedStoreBundleOfferData>();
    data->offerId = "Dawn";
    data->dailyBundleDefinitionId = "DawnBundle_Novice";
    data->priceCurrencyType = price;
    data->priceCurrencyAmount = amount;
    data->endTime = DateTime(2027, 1, 5);
    data->currencyRewards = {{CurrencyType::Orix, 300}};
    // Two comics that the first test counts as 100 Orix apiece, on top of the 300 Orix paid
    // directly.
    data->nonFeaturedComicRewards = {PurchaseableComic("Orix100", 2)};
    return {data, {}};
}

// Sets the balance by granting the difference, which may be negative: going from 50 to 30 grants
// -20.
void SetHeroPoints(int64_t amount) {
    PlayerData& player = CurrentPlayer();
    player.GrantCurrencies({{CurrencyType::HeroPoints, amount - player.GetCurrency(CurrencyType::HeroPoints)}}, {});
}

class CombinedPurchase : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a game
    // that has not loaded.
    void SetUp() override { ASSERT_TRUE(game.RunUntilLoaded()); }

    // Writes the popup's answer straight into the shared state without clicking anything. The
    // purchase acts on it at its next Tick, so a test has to tick before it checks the outcome.
    void Answer(bool confirmed) { GameStateData::Inst()->confirmationPopupConfirmed = confirmed; }

    // GoogleTest builds a new fixture for each test, so each one loads its own game.
    TestGame game;
};

TEST_F(CombinedPurchase, ADailyBundleAsksForThePriceThenGrantsSpendsAndIsBoughtOnce) {
    SetHeroPoints(50);
    // Balances are compared with a reading taken first, because the loaded player may already own
    // some Orix.
    const int64_t orix = CurrentPlayer().GetCurrency(CurrencyType::Orix);
    auto purchase = CombinedStoreBundlePurchase::Construct(DailyOffer(), std::nullopt, "daily_bundle");
    EXPECT_EQ(purchase->GetPurchaseState(), State::Waiting);
    // Construct itself fills in the popup's cost, before any Tick.
    EXPECT_EQ(GameStateData::Inst()->confirmationPopupCost[CurrencyType::HeroPoints], 40);
    purchase->Tick();
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), 50) << "nothing before the answer";

    Answer(true);
    // Spending, granting and marking as bought all happen in this one tick: 50 - 40 leaves 10 Hero
    // Points.
    purchase->Tick();
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), 10);
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix + 300 + 2 * 100) << "the comics sold for Orix";
    // The purchase is recorded under the daily bundle's definition id together with its end time,
    // not under the offer id "Dawn".
    EXPECT_TRUE(CurrentPlayer().IsBundlePurchased("DawnBundle_Novice", DateTime(2027, 1, 5)));
    purchase->Tick();
    EXPECT_EQ(purchase->GetPurchaseState(), State::ShowingRewards);
    purchase->DoneShowingRewards();
    EXPECT_TRUE(purchase->HasCompleted());

    // Only 10 Hero Points are left here, and a short balance alone would open the top-up and give
    // Waiting. Failed therefore shows that the earlier purchase is what stops this one.
    EXPECT_EQ(CombinedStoreBundlePurchase::Construct(DailyOffer(), std::nullopt, "daily_bundle")->GetPurchaseState(),
              State::Failed)
        << "bought already for that end time";
}

// A bundle recruits no hero: its confirmation says that the hero waits in the rewards cache, for how long and how to
// keep it, and the hero is there, with that expiry, once it is bought.
TEST_F(CombinedPurchase, ABundlesHeroIsSaidToWaitInTheRewardsCacheAndWaitsThere) {
    SetHeroPoints(50);
    CombinedStoreBundleOffer offer = DailyOffer();
    // Has to be set before Construct, which writes the popup's text about the hero.
    offer.offerData->featuredComicId = "Quill";
    auto purchase = CombinedStoreBundlePurchase::Construct(offer, std::nullopt, "daily_bundle");
    EXPECT_EQ(GameStateData::Inst()->confirmationPopupStringSubstitution2,
              "Its hero waits in your rewards cache for 14 days: recruit, train or bank it there to keep it.");
    // Counted after Construct and before the answer, so the extra reward can come only from the
    // confirmed tick.
    const int waiting = CurrentPlayer().GetAllPendingRewardsCount();
    Answer(true);
    purchase->Tick();
    // Fatal on failure, because the next line takes the last element and needs a list that is not
    // empty.
    ASSERT_EQ(CurrentPlayer().GetAllPendingRewardsCount(), waiting + 1);
    const PendingReward& quill = *CurrentPlayer().GetAllPendingRewards().back();
    EXPECT_EQ(quill.GetComicID(), "Quill");
    EXPECT_TRUE(quill.canExpire);
    // An exact comparison: it needs the server time read here to equal the one used in Tick, and
    // no game frame is run in between.
    EXPECT_EQ(quill.expirationTime, server_time::Now().AddDays(14));
}

// The balance can fall while the confirmation is open: the bundle is then neither granted nor marked bought.
TEST_F(CombinedPurchase, AConfirmedDailyBundleThatCanNoLongerBePaidGrantsNothing) {
    SetHeroPoints(50);
    const int64_t orix = CurrentPlayer().GetCurrency(CurrencyType::Orix);
    auto purchase = CombinedStoreBundlePurchase::Construct(DailyOffer(), std::nullopt, "daily_bundle");
    // Construct saw 50 and opened the confirmation; now 30 is less than the price of 40. The test
    // passes only if the balance is checked again when the answer is handled.
    SetHeroPoints(30);
    Answer(true);
    purchase->Tick();
    // Falling short at this point fails the purchase outright, whereas falling short in Construct
    // opens the top-up.
    EXPECT_EQ(purchase->GetPurchaseState(), State::Failed);
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), 30);
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix);
    EXPECT_FALSE(CurrentPlayer().IsBundlePurchased("DawnBundle_Novice", DateTime(2027, 1, 5)));
}

// The daily shop's purchase confirms the turn it was offered in: its confirmation closes at the turn's end, and a
// Confirm answered after it, a second or a month on, neither spends nor grants nor marks the bundle bought.
TEST_F(CombinedPurchase, ADailyBundleConfirmedPastItsTurnsEndGrantsNothing) {
    const DateTime device = engine::Clock::UtcNow();
    // The offer ends in server time but the test can set only the device clock, so it keeps the
    // gap between the two to convert one into the other.
    const TimeSpan offset = GameClient::GetServerTimeOnDeviceClock() - device;
    // In seconds: one second past the end, then 30 days past it.
    for (const int pastTheEnd : {1, 30 * 86400}) {
        SCOPED_TRACE(pastTheEnd);
        // The previous pass left the clock beyond its offer's end, so each pass starts again from
        // the same moment.
        engine::Clock::SetUtcNow(device);
        // Enough to pay the 40, so lack of funds cannot be the reason for the failure below.
        SetHeroPoints(50);
        const int64_t orix = CurrentPlayer().GetCurrency(CurrencyType::Orix);
        CombinedStoreBundleOffer offer = DailyOffer();
        offer.offerData->endTime = GameClient::GetServerTimeOnDeviceClock().AddSeconds(60);
        auto purchase = CombinedStoreBundlePurchase::Construct(offer, std::nullopt, "daily_bundle");
        EXPECT_EQ(GameStateData::Inst()->confirmationPopupEndsAt, offer.offerData->endTime);
        // Turns a server time back into a device time. With the server 5 seconds ahead, the offer
        // ends at device + 65; for a pass of 1 second the device is set to device + 61, which the
        // server clock reads as device + 66, one second too late.
        engine::Clock::SetUtcNow(offer.offerData->endTime.AddSeconds(pastTheEnd) - offset);
        Answer(true);
        purchase->Tick();
        EXPECT_EQ(purchase->GetPurchaseState(), State::Failed);
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), 50);
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix);
        EXPECT_FALSE(CurrentPlayer().IsBundlePurchased("DawnBundle_Novice", offer.offerData->endTime));
    }
    // The clock is static and would carry the shifted time into later tests. The loop uses only
    // non-fatal checks, so a failed one still reaches this line.
    engine::Clock::SetUtcNow(device);
}

// A prize popup may close over the store while a purchase still waits for its top-up or its confirmation: that ends
// nothing, and the answer still decides.
TEST_F(CombinedPurchase, OnlyAPurchaseShowingItsRewardsEndsWhenTheyHaveShown) {
    // 15 is below the price of 40, so Construct opens the top-up instead of the confirmation.
    SetHeroPoints(15);
    auto topUp = CombinedStoreBundlePurchase::Construct(DailyOffer(), std::nullopt, "daily_bundle");
    topUp->DoneShowingRewards();
    EXPECT_EQ(topUp->GetPurchaseState(), State::Waiting) << "waiting for the top-up";
    // The needed amount lives in shared state, so it is emptied before the second purchase is
    // built.
    GameStateData::Inst()->currencyPurchaseOneItemCurrencyNeeded.Clear();

    // Enough for the price, so this purchase goes straight to its confirmation.
    SetHeroPoints(50);
    auto purchase = CombinedStoreBundlePurchase::Construct(DailyOffer(), std::nullopt, "daily_bundle");
    purchase->DoneShowingRewards();
    EXPECT_EQ(purchase->GetPurchaseState(), State::Waiting) << "waiting for the confirmation";
    Answer(false);
    purchase->Tick();
    // A declined confirmation ends as Cancelled, which is kept apart from Failed.
    EXPECT_EQ(purchase->GetPurchaseState(), State::Cancelled);
    purchase->DoneShowingRewards();
    EXPECT_EQ(purchase->GetPurchaseState(), State::Cancelled) << "an ended purchase stays as it ended";
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), 50);
    EXPECT_FALSE(CurrentPlayer().IsBundlePurchased("DawnBundle_Novice", DateTime(2027, 1, 5)));
}

TEST_F(CombinedPurchase, TooFewHeroPointsOpenTheTopUpForWhatIsMissing) {
    // One balance still short of 40 after the top-up and one that covers it, to take both ways out
    // of the top-up.
    for (const int64_t afterTopUp : {int64_t{25}, int64_t{45}}) {
        SetHeroPoints(15);
        auto purchase = CombinedStoreBundlePurchase::Construct(DailyOffer(), std::nullopt, "daily_bundle");
        GameStateData& state = *GameStateData::Inst();
        // The top-up asks for the shortfall, not the whole price: 40 - 15 = 25.
        EXPECT_EQ(state.currencyPurchaseOneItemCurrencyNeeded[CurrencyType::HeroPoints], 25);
        // While the needed amount is still set, a tick changes nothing.
        purchase->Tick();
        EXPECT_EQ(purchase->GetPurchaseState(), State::Waiting) << "the top-up is open";

        SetHeroPoints(afterTopUp);
        // An emptied amount is how the purchase learns that the top-up has closed; its next tick
        // then looks at the new balance.
        state.currencyPurchaseOneItemCurrencyNeeded.Clear();
        // Drops any earlier answer, so that a purchase moving on to its confirmation has to wait
        // for a new one.
        state.confirmationPopupConfirmed.reset();
        purchase->Tick();
        // With 25 the price is still out of reach and the purchase is cancelled without asking.
        // With 45 it goes on to the confirmation, so it is still Waiting and needs an answer.
        if (afterTopUp < 40) {
            EXPECT_EQ(purchase->GetPurchaseState(), State::Cancelled);
        } else {
            EXPECT_EQ(purchase->GetPurchaseState(), State::Waiting);
            Answer(false);
            purchase->Tick();
            EXPECT_EQ(purchase->GetPurchaseState(), State::Cancelled);
            EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), afterTopUp) << "declined: nothing spent";
        }
    }
}

TEST_F(CombinedPurchase, AnOfferItCannotPayForFailsAtOnce) {
    // With no offer at all, Construct still returns a purchase object, already Failed, so callers
    // can read its state without a null check.
    EXPECT_EQ(CombinedStoreBundlePurchase::Construct(std::nullopt, std::nullopt, "daily_bundle")->GetPurchaseState(),
              State::Failed);
    // An Orix price given without a store snapshot fails. The Orix offers tested further down are
    // passed with their snapshots and wait for an answer.
    EXPECT_EQ(CombinedStoreBundlePurchase::Construct(DailyOffer(CurrencyType::Orix, 10), std::nullopt, "daily_bundle")
                  ->GetPurchaseState(),
              State::Failed);
    // Empties the balance by granting its negative. Unlike Hero Points, missing Command Points
    // open no top-up and the purchase fails inside Construct.
    CurrentPlayer().GrantCurrencies(
        {{CurrencyType::CommandPoints, -CurrentPlayer().GetCurrency(CurrencyType::CommandPoints)}}, {});
    EXPECT_EQ(
        CombinedStoreBundlePurchase::Construct(DailyOffer(CurrencyType::CommandPoints, 5), std::nullopt, "daily_bundle")
            ->GetPurchaseState(),
        State::Failed);
}

// A bundle for Command Points is sold by the store and by the interstitial offer over the menu: wherever it is bought,
// too few points open the notice above, and its button closes it.
TEST_F(CombinedPurchase, TooFewCommandPointsSayWhereverTheBundleIsBought) {
    // Leaves exactly 10 Command Points against a price of 60, whatever the player started with.
    CurrentPlayer().GrantCurrencies(
        {{CurrencyType::CommandPoints, 10 - CurrentPlayer().GetCurrency(CurrencyType::CommandPoints)}}, {});
    for (const char* place : {"MainMenu", "CombinedStore"}) {
        SCOPED_TRACE(place);
        game.GoTo("GameScreens", place);
        game.RunFor(0.5f);
        // Discards the triggers fired on the way to the screen, so the later check sees only what
        // the purchase caused.
        game.TakeTriggers();
        auto purchase = CombinedStoreBundlePurchase::Construct(DailyOffer(CurrencyType::CommandPoints, 60),
                                                               std::nullopt, "interstitial");
        EXPECT_EQ(purchase->GetPurchaseState(), State::Failed);
        // The state is Failed as soon as Construct returns, but the notice needs the game to run
        // before it shows.
        game.Settle();
        EXPECT_EQ(game.TakeTriggers(), "NotEnoughCommandPoints");
        ASSERT_EQ(game.State("Dialogs"), "NotEnoughCommandPoints");
        // The notice belongs to the separate Dialogs state, so the screen beneath it must not have
        // changed.
        EXPECT_EQ(game.State("GameScreens"), place);
        game.RunFor(0.5f);
        game.Click("UINotEnoughCommandPoints/okButton");
        game.RunFor(0.5f);
        EXPECT_EQ(game.State("Dialogs"), "Empty");
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::CommandPoints), 10);
    }
}

// The shard shop's offers are priced in Orix: each is bought at its price, first through the top-up when Orix are
// short.
TEST_F(CombinedPurchase, TheStoresOrixOffersAreBoughtAtThePriceOnTheirButtons) {
    using Offers = std::vector<std::optional<CombinedStoreBundleOffer>>;
    Offers offers;
    OrderedMap<std::string, std::optional<StoreBundle::Snapshot>> snapshots;
    // Fills both containers from the store's own gathering code, so the prices checked below are
    // the ones the store offers, not values made up by the test.
    UICombinedStore::GatherBundleOfferData("CombinedStore", offers, snapshots, std::numeric_limits<int>::max());
    // Returns a copy that shares the offer's data, or an empty optional for an id that was not
    // gathered, which the ASSERT_TRUE in the loop reports.
    const auto offerOf = [&](std::string_view id) -> std::optional<CombinedStoreBundleOffer> {
        for (const std::optional<CombinedStoreBundleOffer>& offer : offers) {
            if (offer->offerData->offerId == id) {
                return offer;
            }
        }
        return std::nullopt;
    };
    const auto setOrix = [](int64_t amount) {
        CurrentPlayer().GrantCurrencies(
            {{CurrencyType::Orix, amount - CurrentPlayer().GetCurrency(CurrencyType::Orix)}}, {});
    };
    // The prices lie on either side of the 600 Orix each case starts with: 450 can be paid at
    // once, 800 needs the top-up first.
    const struct {
        const char* id;
        int64_t price;
    } cases[] = {{"TokenOfTheDay", 450}, {"QuillShardsForOrix", 800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::optional<CombinedStoreBundleOffer> offer = offerOf(c.id);
        ASSERT_TRUE(offer) << "offered";
        ASSERT_EQ(offer->offerData->priceCurrencyType, CurrencyType::Orix);
        ASSERT_EQ(offer->offerData->priceCurrencyAmount, c.price);
        GameStateData& state = *GameStateData::Inst();
        setOrix(600);
        // The snapshot is looked up by the same id as the offer, so the two describe the same
        // bundle.
        auto purchase = CombinedStoreBundlePurchase::Construct(offer, snapshots[c.id], "daily_bundle");
        ASSERT_EQ(purchase->GetPurchaseState(), State::Waiting);
        if (c.price > 600) {
            // For the 800 Orix offer the top-up asks for 200.
            EXPECT_EQ(state.currencyPurchaseOneItemCurrencyNeeded[CurrencyType::Orix], c.price - 600);
            setOrix(c.price + 5);
            state.currencyPurchaseOneItemCurrencyNeeded.Clear();
            // With the top-up closed and 805 Orix in hand, this tick opens the confirmation whose
            // cost is checked next.
            purchase->Tick();
        }
        EXPECT_EQ(state.confirmationPopupCost[CurrencyType::Orix], c.price);
        Answer(true);
        // Read after any top-up, so the difference is the price alone: 600 falls to 150, or 805 to
        // 5.
        const int64_t before = CurrentPlayer().GetCurrency(CurrencyType::Orix);
        purchase->Tick();
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), before - c.price);
        purchase->Tick();
        EXPECT_EQ(purchase->GetPurchaseState(), State::ShowingRewards);
        // The answer is kept in GameStateData and not in the purchase, so it is cleared for the
        // next case to start unanswered.
        state.confirmationPopupConfirmed.reset();
    }
}

// The shard shop sells each of its offers once in each window of its timer: the store says that one is left, a
// purchase takes it, and the offer then shows as bought and is not sold again.
TEST_F(CombinedPurchase, TheShardShopsOffersSayWhatIsLeftAndAreNotSoldPastIt) {
    using Offers = std::vector<std::optional<CombinedStoreBundleOffer>>;
    // Gathers afresh on each call. Offers already gathered are not relied on to change after a
    // purchase, so the test calls this again to see the new count.
    const auto gather = [] {
        Offers offers;
        OrderedMap<std::string, std::optional<StoreBundle::Snapshot>> snapshots;
        UICombinedStore::GatherBundleOfferData("CombinedStore", offers, snapshots, std::numeric_limits<int>::max());
        return std::pair(offers, snapshots);
    };
    const auto offerOf = [](const Offers& offers, std::string_view id) -> std::optional<CombinedStoreBundleOffer> {
        for (const std::optional<CombinedStoreBundleOffer>& offer : offers) {
            if (offer->offerData->offerId == id) {
                return offer;
            }
        }
        return std::nullopt;
    };
    // Covers both offers, 450 and 800 Orix by the test above, with at least 3750 to spare. A
    // failure on the second attempt therefore cannot come from a lack of Orix.
    CurrentPlayer().GrantCurrencies({{CurrencyType::Orix, 5000}}, {});
    GameStateData& state = *GameStateData::Inst();
    for (const char* id : {"TokenOfTheDay", "QuillShardsForOrix"}) {
        SCOPED_TRACE(id);
        auto [offers, snapshots] = gather();
        std::optional<CombinedStoreBundleOffer> offer = offerOf(offers, id);
        ASSERT_TRUE(offer);
        EXPECT_EQ(offer->offerData->remaining, 1);
        EXPECT_FALSE(offer->offerData->purchased);
        auto purchase = CombinedStoreBundlePurchase::Construct(offer, snapshots[id], "daily_bundle");
        ASSERT_EQ(purchase->GetPurchaseState(), State::Waiting);
        Answer(true);
        purchase->Tick();
        // The first tick handles the answer and the second moves on to ShowingRewards.
        purchase->Tick();
        ASSERT_EQ(purchase->GetPurchaseState(), State::ShowingRewards);
        // Without this, the confirmation from the first purchase would still be set when the
        // second attempt is made.
        state.confirmationPopupConfirmed.reset();

        // Replaces both the offers and the snapshots, so the second attempt uses what the store
        // shows after the sale.
        std::tie(offers, snapshots) = gather();
        offer = offerOf(offers, id);
        ASSERT_TRUE(offer) << "still shown, as bought";
        EXPECT_TRUE(offer->offerData->purchased);
        EXPECT_EQ(offer->offerData->remaining, 0);
        const int64_t orix = CurrentPlayer().GetCurrency(CurrencyType::Orix);
        purchase = CombinedStoreBundlePurchase::Construct(offer, snapshots[id], "daily_bundle");
        // Refused in Construct, before any confirmation, so the balance below must be unchanged.
        EXPECT_EQ(purchase->GetPurchaseState(), State::Failed);
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix);
    }
}

// Nothing that the store shows is priced in another game currency, but an offer that is fails with a word to the
// player where a tap did nothing.
TEST_F(CombinedPurchase, ABundlePricedInAnotherCurrencySaysThatItCannotBeBought) {
    game.GoTo("GameScreens", "CombinedStore");
    game.RunFor(0.5f);
    // Empties the record of triggers, so that CannotPurchaseItems must be the only one fired by
    // the purchase.
    game.TakeTriggers();
    const int64_t orix = CurrentPlayer().GetCurrency(CurrencyType::Orix);
    auto purchase = CombinedStoreBundlePurchase::Construct(DailyOffer(CurrencyType::SupportPoints, 10), std::nullopt,
                                                           "daily_bundle");
    EXPECT_EQ(purchase->GetPurchaseState(), State::Failed);
    game.Settle();
    EXPECT_EQ(game.TakeTriggers(), "CannotPurchaseItems");
    // Stops the test if the notice is not open, since the texts and the button below belong to it.
    ASSERT_EQ(game.State("Dialogs"), "CannotPurchaseItems");
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::Text("UICannotPurchaseItems/title"), "Bundle not on sale");
    EXPECT_EQ(TestUI::Text("UICannotPurchaseItems/body"),
              "This bundle cannot be paid for in that currency. Nothing was spent.");
    game.Click("UICannotPurchaseItems/okButton");
    game.RunFor(0.5f);
    EXPECT_EQ(game.State("Dialogs"), "Empty");
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix);
    EXPECT_FALSE(CurrentPlayer().IsBundlePurchased("DawnBundle_Novice", DateTime(2027, 1, 5)));
}

// The shipped real-money bundle, bought through the device's store: the result comes back to the purchase itself.
TEST_F(CombinedPurchase, ARealMoneyBundleHearsItsTransactionEnd) {
    CurrentPlayer().UnlockFeature(KelmFeature::CloudSaving);
    // Item information arrives while the game runs, so the test waits for it before it starts a
    // purchase.
    ASSERT_TRUE(game.RunUntil([] { return KelmCommerce::Inst()->HasReceivedItemInfo(); }, 10));
    const StoreBundle::Snapshot satchel(StoreBundleManager::Inst()->GetStoreBundle("WayfarerSatchel"), "CombinedStore",
                                        "Offers");
    auto data = std::make_shared<CombinedStoreBundleOfferData>();
    data->offerId = "WayfarerSatchel";
    // Sends the purchase to the device's store instead of the confirmation popup: no price in game
    // currency is set and no answer is given in this test.
    data->hasRealMoneyPrice = true;
    const int64_t heroPoints = CurrentPlayer().GetCurrency(CurrencyType::HeroPoints);
    // Bought in the store, which stays while the purchase runs.
    game.Trigger("CombinedStore");
    game.RunFor(0.5f);

    // The refused transaction logs an error, which is declared here as expected.
    ExpectError refused("Purchase failed");
    // Set before Construct, which starts the transaction. The second purchase goes through without
    // this being reset.
    LocalBillingService::Get().failNextPurchase = BillingFailureReason::UserCancelled;
    auto cancelled =
        CombinedStoreBundlePurchase::Construct(CombinedStoreBundleOffer{data, {}}, satchel, "interstitial");
    // The condition only watches and does not tick the purchase, so the cancellation has to reach
    // it from the transaction while the game runs.
    ASSERT_TRUE(game.RunUntil([&] { return cancelled->HasCompleted(); }, 60));
    EXPECT_EQ(cancelled->GetPurchaseState(), State::Cancelled);

    auto bought = CombinedStoreBundlePurchase::Construct(CombinedStoreBundleOffer{data, {}}, satchel, "interstitial");
    // Ticked all along, the purchase waits for its transaction's result.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // Checked before ticking, so the loop stops as soon as the result is in, with the
            // state still Waiting. HasCompleted also ends the wait early if the purchase fails,
            // and the state check below then reports it.
            if (bought->waitToShowRewards || bought->HasCompleted()) {
                return true;
            }
            bought->Tick();
            return false;
        },
        60));
    EXPECT_EQ(bought->GetPurchaseState(), State::Waiting);
    // The result only raised waitToShowRewards; it takes one more tick to turn that into
    // ShowingRewards.
    bought->Tick();
    EXPECT_EQ(bought->GetPurchaseState(), State::ShowingRewards);
    // The balance was read before both transactions, so 150 more means that the cancelled one
    // granted nothing and the other granted once.
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), heroPoints + 150);
}

}  // namespace
}  // namespace tsr
