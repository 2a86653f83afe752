/*
 * Runs UICombinedStore::GatherBundleOfferData against a loaded game and checks the order of the
 * offers, the snapshots that go with them and the maximum. The offers and snapshots come back
 * through output arguments and are matched by offer id. A further test needs no game: it fills a
 * CombinedStoreBundleOfferData by hand and checks the lists that its reward summary writes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/store/ui_combined_store.h"
#include "store/combined/combined_store_offers.h"
#include "support/test_game.h"

namespace tsr {
namespace {

using Offers = std::vector<std::optional<CombinedStoreBundleOffer>>;
using Snapshots = OrderedMap<std::string, std::optional<StoreBundle::Snapshot>>;

class CombinedStoreGather : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.RunUntilLoaded()); }

    TestGame game;
};

TEST_F(CombinedStoreGather, TheCombinedStoreListsDailyBundlesBeforeStoreBundlesWithTheirSnapshotsUpToTheMaximum) {
    Offers offers;
    Snapshots snapshots;
    UICombinedStore::GatherBundleOfferData("CombinedStore", offers, snapshots, std::numeric_limits<int>::max());
    ASSERT_FALSE(offers.empty());
    size_t daily = 0;
    // Daily bundles come without a snapshot, so the first offer id found in the snapshots marks
    // where the store bundles begin. With no daily bundle the index stays 0.
    while (daily < offers.size() && !snapshots.Contains(offers[daily]->offerData->offerId)) {
        ++daily;
    }
    ASSERT_LT(daily, offers.size()) << "store bundles follow any daily bundle";
    for (size_t i = daily; i < offers.size(); ++i) {
        const std::string& id = offers[i]->offerData->offerId;
        ASSERT_TRUE(snapshots.Contains(id)) << id;
        EXPECT_EQ(snapshots[id]->GetID(), id);
    }

    // The maximum stops the gathering, among the daily bundles too.
    Offers first;
    Snapshots none;
    UICombinedStore::GatherBundleOfferData("CombinedStore", first, none, 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->offerData->offerId, offers[0]->offerData->offerId);
    // The single offer brings a snapshot only if it is a store bundle, which is the case when no
    // daily bundle precedes it.
    EXPECT_EQ(none.Count(), daily == 0 ? 1 : 0);
}

TEST_F(CombinedStoreGather, AnotherStorefrontListsItsStoreBundlesOnly) {
    Offers offers;
    Snapshots snapshots;
    UICombinedStore::GatherBundleOfferData("InterstitialOffer", offers, snapshots, std::numeric_limits<int>::max());
    for (const std::optional<CombinedStoreBundleOffer>& offer : offers) {
        EXPECT_TRUE(snapshots.Contains(offer->offerData->offerId)) << offer->offerData->offerId;
        EXPECT_FALSE(offer->offerData->hasRealMoneyPrice && offer->offerData->customPriceString.empty());
    }
}

TEST(CombinedStoreBundleOfferData, TheRewardSummaryLeadsWithTheFeaturedComicAndCountsOnlyRepeatedComics) {
    CombinedStoreBundleOfferData data;
    data.titleLocToken = "UI_Bundle_Title";
    data.featuredComicId = "Quill";
    // The second HeroPoints entry neither adds to the 50 nor replaces it, and the Orix entry of 0
    // leaves its slot at 0.
    data.currencyRewards = {{CurrencyType::HeroPoints, 50}, {CurrencyType::Orix, 0}, {CurrencyType::HeroPoints, 9}};
    data.nonFeaturedComicRewards = {PurchaseableComic("Orix100", 1), PurchaseableComic("Quill", 2)};
    std::string title;
    std::vector<std::string> ids;
    std::vector<int> amounts, currencies;
    data.ExtractRewardSummaryData(title, ids, amounts, currencies);
    EXPECT_EQ(title, "UI_Bundle_Title");
    EXPECT_EQ(ids, (std::vector<std::string>{"Quill", "Orix100", "Quill"}));
    // A single Orix100 shows 0 and the two Quill show 2; the featured comic in front also gets 0.
    EXPECT_EQ(amounts, (std::vector<int>{0, 0, 2}));
    EXPECT_EQ(currencies, (std::vector<int>{0, 0, 50, 0, 0, 0, 0, 0, 0}));

    // The output vectors still hold the first summary, so the call must replace their contents.
    // With no comic repeated and no currency, both number lists come back empty rather than filled
    // with zeros.
    data.featuredComicId.clear();
    data.currencyRewards.clear();
    data.nonFeaturedComicRewards = {PurchaseableComic("Orix100", 1)};
    data.ExtractRewardSummaryData(title, ids, amounts, currencies);
    EXPECT_EQ(ids, (std::vector<std::string>{"Orix100"}));
    EXPECT_TRUE(amounts.empty());
    EXPECT_TRUE(currencies.empty());
}

}  // namespace
}  // namespace tsr
