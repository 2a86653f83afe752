/*
 * Checks the shipped store's content and one purchase against a loaded game. The first test walks
 * from bundles to walls, vaults, the combined store's order and the daily bundles, and looks up
 * the ids it meets in the manager that holds them, so a broken link is reported with its id. The
 * second buys a currency pack in one process, then starts the game again on the same data folder
 * in another; the expected balance crosses between them in a text file. Both tests need a
 * successful load before they touch a manager.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/global_cache_manager.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/holders/store_holders.h"
#include "content/localization/localization_manager.h"
#include "content/records/combined_store_settings.h"
#include "content/records/daily_bundle_definition.h"
#include "content/records/daily_bundle_visibility_params.h"
#include "content/records/item_info.h"
#include "content/records/kelm_feature.h"
#include "content/records/player_purchase_data.h"
#include "content/records/purchase_result.h"
#include "content/records/store_records.h"
#include "content/records/vault_offer.h"
#include "engine/content/content.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "store/commerce/commerce_manager.h"
#include "store/commerce/local_billing_service.h"
#include "store/kelm_commerce.h"
#include "store/store_bundle.h"
#include "store/store_bundle_manager.h"
#include "store/store_pool.h"
#include "store/store_timers.h"
#include "store/store_wall.h"
#include "store/store_wall_manager.h"
#include "store/vault_manager.h"
#include "support/engine/fresh_process.h"
#include "support/test_game.h"

namespace tsr {
namespace {

bool IsComic(HString id) {
    return ComicManager::GetComicBaseData(id.ToString(), true) != nullptr;
}

// Every name that the store's content gives resolves in the shipped game: bundles, items, comics, walls, timers, texts.
TEST(StoreContent, EveryReferenceOfTheShippedStoreResolves) {
    TestGame game;
    // The managers' instances are dereferenced below without a check, so a failed load has to end
    // the test here.
    ASSERT_TRUE(game.RunUntilLoaded());
    const StoreBundleManager& bundles = *StoreBundleManager::Inst();
    const CommerceManager& commerce = *CommerceManager::Inst();
    // The flags are collected first and then only expected, so one run names every table that did
    // not load instead of stopping at the first.
    const std::pair<const char*, bool> gates[] = {{"bundles", bundles.IsLoaded()},
                                                  {"walls", StoreWallManager::Inst()->IsLoaded()},
                                                  {"vaults", VaultManager::GetInstance()->IsLoaded()},
                                                  {"pools", StorePoolManager::Inst()->IsLoaded()},
                                                  {"daily bundles", DailyBundleConfig::Inst()->IsLoaded()}};
    for (const auto& [what, loaded] : gates) {
        EXPECT_TRUE(loaded) << what << " gate the loading stage";
    }
    // With an empty table the loop below would pass without having checked anything.
    ASSERT_FALSE(bundles.GetStoreBundleTable().IsEmpty());

    for (const auto& [id, bundle] : bundles.GetStoreBundleTable()) {
        SCOPED_TRACE(id.ToString());
        // A bundle is paid for in one of two ways: with real money, where commerce must know its
        // item id, or with a game currency, where the amount must be above zero.
        if (bundle->IsIAP()) {
            EXPECT_TRUE(commerce.GetItemInfo(bundle->cost.itemID.ToString())) << "sold by the device's store";
        } else {
            EXPECT_GT(bundle->cost.currency.amount, 0);
        }
        for (const PurchaseableComic& comic : bundle->items.comics) {
            EXPECT_TRUE(IsComic(comic.comicId)) << comic.comicId.ToString();
        }
        for (const std::shared_ptr<StorePoolDrawData>& draw : bundle->poolDrawData) {
            const StorePool* pool = StorePoolManager::Inst()->GetStorePool(draw->storePoolID.ToString());
            // The pool is dereferenced in the next two lines, so a missing one stops the test,
            // while a missing timer or an empty set is only recorded.
            ASSERT_TRUE(pool) << draw->storePoolID.ToString();
            EXPECT_TRUE(StoreTimerManager::Inst()->GetStoreTimer(pool->GetStoreTimerID()));
            EXPECT_FALSE(pool->GetPoolSet().empty());
        }
        // The override is optional: an empty id means that the bundle replaces no other, and there
        // is nothing to look up.
        if (!bundle->GetStoreBundleIdToOverride().empty()) {
            EXPECT_TRUE(bundles.GetStoreBundle(bundle->GetStoreBundleIdToOverride()));
        }
        // The featured comic is added to the contents: listing it among the items too would give it twice.
        if (!bundle->featuredComicId.IsEmpty()) {
            // The search compares the comicId of each listed item with the featured one, and
            // reaching the end means that it is not listed.
            EXPECT_EQ(std::ranges::find(bundle->items.comics, bundle->featuredComicId, &PurchaseableComic::comicId),
                      bundle->items.comics.end())
                << bundle->featuredComicId.ToString() << " is featured and listed";
        }
        EXPECT_TRUE(LocalizationManager::IsValidToken(bundle->bundleTitle)) << bundle->bundleTitle.ToString();
        std::vector<AssetDefinition> pictures;
        bundle->GetContent(pictures, HString::Create("Store"));
        for (const AssetDefinition& picture : pictures) {
            const std::string path = picture.asset.path.ToString();
            // An entry with an empty path names no file and passes; any other path must exist in
            // the content.
            EXPECT_TRUE(path.empty() || engine::Content::Contains(path)) << path;
        }
    }

    const StoreWallManager& walls = *StoreWallManager::Inst();
    for (const char* storefront : {"CurrencyStore", "CurrencyPurchaseJustInTime", "CombinedStore"}) {
        // A new list for each storefront keeps the walls of the one before out of this check.
        std::vector<HString> wallIds;
        ASSERT_TRUE(walls.GetWallIdsForStorefront(storefront, wallIds)) << storefront;
        for (const HString& wallId : wallIds) {
            const StoreWall* wall = walls.GetWall(wallId.ToString());
            ASSERT_TRUE(wall) << wallId.ToString();
            for (const auto& [bundleId, item] : wall->GetAllItems()) {
                const std::shared_ptr<StoreBundle> bundle = bundles.GetStoreBundle(bundleId.ToString());
                ASSERT_TRUE(bundle) << wallId.ToString() << " sells " << bundleId.ToString();
                // The wall's item names a display config that the bundle must hold, so the link
                // can break by a change on either side.
                EXPECT_TRUE(bundle->GetDisplayConfig(item->GetDisplayConfigId())) << bundleId.ToString();
            }
        }
    }

    const VaultManager& vaults = *VaultManager::GetInstance();
    ASSERT_FALSE(vaults.GetVaultOfferTable().IsEmpty());
    for (const auto& [id, offer] : vaults.GetVaultOfferTable()) {
        // The box is new for each offer, so the count below is of this offer's comics alone: an
        // offer with a BoxSize of 50 must fill exactly 50.
        VaultInstance box;
        EXPECT_TRUE(vaults.FillVaultInstance(id.ToString(), offer.get(), box)) << id.ToString();
        EXPECT_EQ(static_cast<int>(box.comics.size()), offer->BoxSize());
        for (const VaultPrice& price : offer->prices) {
            EXPECT_TRUE(vaults.HasOfferPrice(price.identifier.ToString())) << price.identifier.ToString();
            // An emptied box refills for nothing anyway; a reset price of nothing would refill a partly drawn one too.
            if (price.IsReset()) {
                // One currency is enough to make a reset cost something: 0 hero points, 0 Orix and
                // 300 command points add up to 300 and pass, while three zeros fail.
                EXPECT_GT(price.costHeroPoints + price.costOrix + price.costCommandPoints, 0)
                    << price.identifier.ToString() << " refills a partly drawn box for nothing";
            }
        }
    }

    const CombinedStoreSettings& order = *GlobalCacheManager::Data().combinedStoreSettings;
    EXPECT_TRUE(ComicPackManager::GetComicPackOffer(order.FallbackTargetComicOfferId));
    for (const std::string& offerId : order.OrderedStandardComicOfferIds) {
        EXPECT_TRUE(ComicPackManager::GetComicPackOffer(offerId)) << offerId;
    }
    for (const std::string& offerId : order.OrderedVaultOfferIds) {
        EXPECT_TRUE(vaults.FindOffer(offerId)) << offerId;
    }

    const DailyBundleConfigHolder& daily = *DailyBundleConfig::Inst()->Data();
    for (const auto& [group, entries] : daily.dailyBundleVisibilityGroups) {
        for (const auto& entry : entries) {
            // Declared inside the loop so that a failed lookup cannot leave the definition of the
            // entry before in its place.
            std::shared_ptr<DailyBundleDefinition> definition;
            ASSERT_TRUE(
                DailyBundleConfig::Inst()->GetDailyBundleDefinitionConfigData(entry->bundleId.ToString(), definition))
                << entry->bundleId.ToString();
            EXPECT_TRUE(IsComic(definition->featuredComic));
        }
    }
}

// A currency pack of the shipped store, bought through the device's store: granted once, saved, and kept at the next
// launch, with the order confirmed and nothing redelivered.
TEST(StoreContent, ACurrencyPackBoughtThroughTheLocalStoreGrantsOnceAndIsSaved) {
    TempFolder folder;
    // The file lies beside the game's data folder, not in it, so the game's own files stay apart
    // from the test's note.
    const auto balanceFile = folder.Path() / "balance.txt";
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path() / "data"});
        ASSERT_TRUE(game.RunUntilLoaded());
        CurrentPlayer().UnlockFeature(KelmFeature::CloudSaving);
        // The products' details can arrive after the load has ended, and the pack's price and
        // purchase below rely on them.
        ASSERT_TRUE(game.RunUntil([] { return KelmCommerce::Inst()->HasReceivedItemInfo(); }, 10));
        // Taken before the purchase, so the check does not depend on what a new player starts
        // with: 250 must become 350.
        const int64_t before = CurrentPlayer().GetCurrency(CurrencyType::HeroPoints);
        const StoreBundle::Snapshot pack(StoreBundleManager::Inst()->GetStoreBundle("HeroPoints100"), "CurrencyStore",
                                         "HeroPointPacks");
        ASSERT_TRUE(pack.IsIAP());
        EXPECT_EQ(pack.GetPriceString(), "$0.99");
        EXPECT_EQ(StoreBundle::Snapshot(StoreBundleManager::Inst()->GetStoreBundle("HeroPoints1200"), "CurrencyStore",
                                        "HeroPointPacks")
                      .GetPriceString(),
                  "$9.99")
            << "the local store's prices are the content's";

        // The callback keeps a reference to this list, so the list is declared before it and
        // outlives the purchase.
        std::vector<EPurchaseResult> results;
        class Record : public TransactionResultCallback {
        public:
            explicit Record(std::vector<EPurchaseResult>& results) : results(results) {}
            // Each answer is appended, not overwritten, so a second one heard by then would make
            // the list differ from the single success expected below.
            void OnComplete(EPurchaseResult result) override { results.push_back(result); }
            std::vector<EPurchaseResult>& results;
        };
        pack.Purchase(std::make_shared<Record>(results), std::nullopt);
        ASSERT_TRUE(game.RunUntil([&] { return !results.empty(); }, 60));
        EXPECT_EQ(results, std::vector{EPurchaseResult::ResultSuccess});
        // The result can be heard before the order is confirmed; these steps let the rest of the
        // purchase run before the order and balance are checked.
        game.Step(5);
        EXPECT_EQ(LocalBillingService::Get().purchasesCharged, 1);
        EXPECT_TRUE(LocalBillingService::Get().UnconfirmedOrders().empty());
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), before + 100);
        // The temporary stream closes at the end of this statement, so the number is on disk
        // before the process ends.
        std::ofstream(balanceFile) << before + 100;
    });
    InFreshProcess([&] {
        int64_t bought = 0;
        // If the first process never wrote the file, bought stays 0.
        std::ifstream(balanceFile) >> bought;
        TestGame game({.dataFolder = folder.Path() / "data"});
        ASSERT_TRUE(game.RunUntilLoaded());
        // Time for an order left unconfirmed to be delivered again, which would show as another
        // 100 hero points.
        game.RunFor(5);
        EXPECT_EQ(LocalBillingService::Get().purchasesCharged, 0) << "nothing was bought again";
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), bought);
        // The count comes from the save, so it must have been stored with the balance and not
        // raised by this launch.
        EXPECT_EQ(CurrentPlayer().currencyPurchaseCount, 1);
    });
}

}  // namespace
}  // namespace tsr
