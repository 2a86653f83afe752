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

// The crate is priced in Command Points, which only alliance wars earn: a player who holds too few of them is not
// offered it, and the offer comes once they hold enough. The Harvest Hamper, which a top-up makes payable, comes first.
TEST_F(InterstitialOfferTest, AnOfferPricedInCommandPointsThatThePlayerLacksIsNotPutBeforeThem) {
    PlayerData& player = CurrentPlayer();
    player.UnlockFeature(KelmFeature::InterstitialOffers);
    player.SetOldFTUEFinished(true);
    const auto setCommandPoints = [&](int64_t amount) {
        player.GrantCurrencies(
            {{CurrencyType::CommandPoints, amount - player.GetCurrency(CurrencyType::CommandPoints)}}, {});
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
    setCommandPoints(0);
    EXPECT_EQ(offered(), "HarvestHamper");
    ASSERT_TRUE(StoreBundle::SetForcedVisibility("HarvestHamper", Ternary::TernaryFalse));
    EXPECT_EQ(offered(), "") << "60 Command Points and none held";
    EXPECT_EQ(game.TakeTriggers(), "");
    setCommandPoints(59);
    EXPECT_EQ(offered(), "");
    setCommandPoints(60);
    EXPECT_EQ(offered(), "QuartermastersCrate");
    EXPECT_TRUE(UIInterstitialOffer::TryShowInterstitialOffer());
    EXPECT_EQ(game.TakeTriggers(), "Interstitial");
    StoreBundle::ResetAllForcedVisibility();
}

}  // namespace
}  // namespace tsr
