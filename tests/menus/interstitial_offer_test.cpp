#include <gtest/gtest.h>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/kelm_feature.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/store/ui_interstitial_offer.h"
#include "store/combined/combined_store_offers.h"
#include "store/kelm_commerce.h"
#include "store/store_bundle.h"
#include "support/test_game.h"

namespace tsr {
namespace {

class InterstitialOfferTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.TakeTriggers();
    }
    TestGame game{{.story = true}};
};

TEST_F(InterstitialOfferTest, TheFlowFlagHoldsExactlyWhileTheMachineIsAwayFromEmpty) {
    EXPECT_EQ(TestUI::State("InterstitialIAP"), "Empty");
    EXPECT_FALSE(UIManager::GetCondition(UIInterstitialIAPEmpty::inUIInterstitialIAPFlow));
    // A top-up, which has a pack to offer once the store knows its products.
    CurrentPlayer().UnlockFeature(KelmFeature::CloudSaving);
    ASSERT_TRUE(game.RunUntil([] { return KelmCommerce::Inst()->HasReceivedItemInfo(); }, 10));
    UIMovieHelpers::ShowPurchaseCurrencyPack({CurrencyType::HeroPoints, 50}, "test_screen", nullptr);
    game.Settle();
    game.RunFor(0.5f);
    ASSERT_NE(TestUI::State("InterstitialIAP"), "Empty");
    EXPECT_TRUE(UIManager::GetCondition(UIInterstitialIAPEmpty::inUIInterstitialIAPFlow));
    EXPECT_FALSE(UIInterstitialOffer::TryShowInterstitialOffer()) << "not over another interstitial";
    EXPECT_EQ(game.TakeTriggers().find("Interstitial "), std::string::npos);
    game.Trigger("Back");
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::State("InterstitialIAP"), "Empty");
    EXPECT_FALSE(UIManager::GetCondition(UIInterstitialIAPEmpty::inUIInterstitialIAPFlow));
}

TEST_F(InterstitialOfferTest, NothingShowsWhileTheCooldownRunsOrForANewPlayer) {
    // The shipped cooldown keeps the offer to one showing in a session of play, on the menu or the chapter map.
    EXPECT_GE(GameSettingsManager::settings().iapOfferInterstitialCooldownTimeInSeconds, 4 * 3600);
    UIInterstitialOffer::sInterstitialOfferMinNextShowTime = INT64_MAX;
    EXPECT_FALSE(UIInterstitialOffer::TryShowInterstitialOffer());
    UIInterstitialOffer::sInterstitialOfferMinNextShowTime = 0;
    EXPECT_FALSE(UIInterstitialOffer::TryShowInterstitialOffer()) << "the feature is not unlocked yet";
    EXPECT_EQ(game.TakeTriggers(), "");
}

// The offer opens only on a price that the player holds already: the Harvest Hamper, 120 hero points, waits for a
// player who has 120, and the crate, priced in the Command Points that only alliance wars earn, for one who has 60.
// A top-up would sell the hero points, but an offer that asks for one first is not put before the player.
TEST_F(InterstitialOfferTest, OnlyAnOfferWhosePriceThePlayerHoldsIsPutBeforeThem) {
    PlayerData& player = CurrentPlayer();
    player.UnlockFeature(KelmFeature::InterstitialOffers);
    player.SetOldFTUEFinished(true);
    const auto hold = [&](CurrencyType type, int64_t amount) {
        player.GrantCurrencies({{type, amount - player.GetCurrency(type)}}, {});
    };
    const auto offered = [&]() -> std::string {
        UIInterstitialOffer::sInterstitialOfferMinNextShowTime = 0;
        std::optional<CombinedStoreBundleOffer> offer;
        std::optional<StoreBundle::Snapshot> snapshot;
        if (!UIInterstitialOffer::GatherOffer(offer, snapshot)) {
            EXPECT_FALSE(UIInterstitialOffer::TryShowInterstitialOffer());
            return "";
        }
        EXPECT_EQ(snapshot->GetID(), offer->offerData->offerId);
        return offer->offerData->offerId;
    };
    const struct {
        const char* why;
        int64_t heroPoints, commandPoints;
        const char* offer;
    } cases[] = {
        {"a new player's hero points, short of the hamper's price", 100, 0, ""},
        {"one short of each", 119, 59, ""},
        {"the hamper's price held", 120, 0, "HarvestHamper"},
        {"the crate's price held, the hamper's not", 100, 60, "QuartermastersCrate"},
        {"both held: the storefront's first", 500, 60, "HarvestHamper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        hold(CurrencyType::HeroPoints, c.heroPoints);
        hold(CurrencyType::CommandPoints, c.commandPoints);
        EXPECT_EQ(offered(), c.offer);
        EXPECT_EQ(game.TakeTriggers(), "");
    }
    hold(CurrencyType::HeroPoints, 120);
    EXPECT_TRUE(UIInterstitialOffer::TryShowInterstitialOffer());
    EXPECT_EQ(game.TakeTriggers(), "Interstitial");
}

}  // namespace
}  // namespace tsr
