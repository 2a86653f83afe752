#include <gtest/gtest.h>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "content/records/kelm_feature.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/store/ui_interstitial_offer.h"
#include "store/kelm_commerce.h"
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
    UIInterstitialOffer::sInterstitialOfferMinNextShowTime = INT64_MAX;
    EXPECT_FALSE(UIInterstitialOffer::TryShowInterstitialOffer());
    UIInterstitialOffer::sInterstitialOfferMinNextShowTime = 0;
    EXPECT_FALSE(UIInterstitialOffer::TryShowInterstitialOffer()) << "the feature is not unlocked yet";
    EXPECT_EQ(game.TakeTriggers(), "");
}

}  // namespace
}  // namespace tsr
