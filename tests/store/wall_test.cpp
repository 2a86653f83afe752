#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/holders/store_holders.h"
#include "engine/scene/scene_object.h"
#include "save/game_state_data.h"
#include "store/store_bundle.h"
#include "store/store_bundle_conditions.h"
#include "store/store_bundle_manager.h"
#include "store/store_wall.h"
#include "store/store_wall_manager.h"
#include "support/test_game.h"

namespace tsr {
namespace {

class Walls : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        for (const auto& [id, orix] : {std::pair{"Small", 200}, {"Medium", 600}, {"Large", 1000}, {"Twin", 600}}) {
            auto bundle = std::make_shared<StoreBundle>();
            bundle->items.AddCurrency({CurrencyType::Orix, orix});
            bundle->cost.currency = {CurrencyType::HeroPoints, 10};
            auto look = std::make_shared<StoreWallItemDisplayConfigCurrencyPackWidget>();
            bundle->displayConfigs.Add(HString::Create("Pack"), look);
            bundles.storeBundleTable.Add(HString::Create(id), bundle);
        }
        StoreBundleManager::Inst()->SetData(&bundles);
    }

    // A wall of those bundles, in this order, with their location indexes.
    std::shared_ptr<StoreWall> Wall(const char* id, std::vector<std::pair<const char*, int>> items,
                                    StoreWallItemFilter filter = StoreWallItemFilter::None) {
        auto wall = std::make_shared<StoreWall>();
        wall->displayConfig = std::make_shared<StoreWallDisplayConfigSimple>();
        wall->itemFilter = filter;
        for (const auto& [bundle, location] : items) {
            auto item = std::make_shared<StoreWallItemNoBehaviour>();
            item->displayConfigId = HString::Create("Pack");
            item->locationIndex = location;
            item->SetStoreBundleId(HString::Create(bundle));
            wall->AddStoreWallItem(item, id);
        }
        walls.walls.Add(HString::Create(id), wall);
        return wall;
    }

    StoreWallManager& StartWalls() {
        StoreWallManager& manager = *StoreWallManager::Inst();
        manager.SetData(&walls);
        return manager;
    }

    static std::vector<std::string> Ids(const StoreWall::Items& items) {
        std::vector<std::string> ids;
        for (const auto& item : items) {
            ids.push_back(item->GetStoreBundleId());
        }
        return ids;
    }

    TestGame game;
    StoreBundlesHolder bundles;
    StoreWallsData walls;
    StoreBundleVisibilityContext context;
};

TEST_F(Walls, TheJustInTimeWallOffersTheSmallestPackThatCoversTheNeed) {
    const std::shared_ptr<StoreWall> wall = Wall("Top-up", {{"Small", 0}, {"Medium", 1}, {"Twin", 2}, {"Large", 3}},
                                                 StoreWallItemFilter::Special_CurrencyJustInTime_Need);
    const struct {
        int64_t need;
        std::vector<std::string> chosen;
    } cases[] = {{500, {"Medium"}}, {5000, {"Large"}}, {100, {"Small"}}, {600, {"Medium"}}};
    for (const auto& c : cases) {
        GameStateData::Inst()->currencyPurchaseOneItemCurrencyNeeded = {{CurrencyType::Orix, c.need}};
        StoreWall::Items items;
        wall->PrepItems(context, items);
        EXPECT_EQ(Ids(items), c.chosen) << c.need;
    }
    GameStateData::Inst()->currencyPurchaseOneItemCurrencyNeeded = {{CurrencyType::CommandPoints, 5}};
    StoreWall::Items none;
    wall->PrepItems(context, none);
    EXPECT_TRUE(none.empty()) << "no pack holds any";
}

TEST_F(Walls, ItemsAreShownByLocationAndOnlyFirstKeepsTheFirstInWallOrder) {
    StoreWall::Items items;
    Wall("All", {{"Large", 3}, {"Small", 1}, {"Medium", 2}})->PrepItems(context, items);
    EXPECT_EQ(Ids(items), (std::vector<std::string>{"Small", "Medium", "Large"}));
    items.clear();
    Wall("First", {{"Large", 3}, {"Small", 1}}, StoreWallItemFilter::OnlyFirst)->PrepItems(context, items);
    EXPECT_EQ(Ids(items), std::vector<std::string>{"Large"});
}

TEST_F(Walls, AStorefrontGathersEachOfferOnceUnderItsFirstWall) {
    Wall("A", {{"Small", 0}, {"Medium", 0}});
    const std::shared_ptr<StoreWall> b = Wall("B", {{"Small", 0}, {"Large", 0}});
    auto never = std::make_shared<StoreBundleConditionWorldTime>();
    never->compareType = CompareType::LessThan;
    b->GetStoreWallItemForBundle("Large")->conditions = {never};
    walls.wallIdsByStorefrontId.Add(HString::Create("Front"), {HString::Create("B"), HString::Create("A")});
    StoreWallManager& manager = StartWalls();

    std::vector<StoreBundle::Snapshot> offers;
    manager.GatherSnapshotsForStorefront("Front", offers);
    ASSERT_EQ(offers.size(), 2u) << "Large fails its wall's own condition";
    EXPECT_EQ(offers[0].GetID(), "Small");
    EXPECT_EQ(offers[0].GetWallId().ToString(), "B");
    EXPECT_EQ(offers[1].GetID(), "Medium");
    EXPECT_TRUE(manager.MeetsAnyWallConditions("Small"));
    EXPECT_FALSE(manager.MeetsAnyWallConditions("Large"));
    EXPECT_FALSE(manager.MeetsAnyWallConditions("Twin")) << "on no wall";

    std::vector<std::string> calls;
    StoreWallCallbacks callbacks;
    callbacks.clearAllWalls = [&] { calls.push_back("clear"); };
    callbacks.addNewWall = [&](const std::string& kind, const std::string& wall) {
        calls.push_back(kind + " " + wall);
    };
    callbacks.addNewWallItem = [&](const std::string& kind, const std::string&, const std::string& bundle) {
        calls.push_back(kind + " " + bundle);
    };
    callbacks.onAllStoreWallsPopulated = [&] { calls.push_back("done"); };
    manager.InitStorefrontUI("Nowhere", callbacks);
    EXPECT_EQ(calls, std::vector<std::string>{"clear"});
    calls.clear();
    manager.InitStorefrontUI("Front", callbacks);
    EXPECT_EQ(calls, (std::vector<std::string>{"clear", "SimpleStoreWallMC B", "CurrencyStoreWallItemMCInstance Small",
                                               "SimpleStoreWallMC A", "CurrencyStoreWallItemMCInstance Small",
                                               "CurrencyStoreWallItemMCInstance Medium", "done"}));
    calls.clear();
    EXPECT_FALSE(manager.UpdateStorefrontUI("Front", callbacks, true)) << "nothing changed";
    EXPECT_TRUE(calls.empty());
}

TEST(SalePacks, TheBannerShowsTheBonusShareOfTheBase) {
    EXPECT_EQ(StoreWallItemDisplayConfigCurrencyPackWidgetSale::SalePercent(400, 100), 25);
    EXPECT_EQ(StoreWallItemDisplayConfigCurrencyPackWidgetSale::SalePercent(0, 100), 0);
    EXPECT_EQ(StoreWallItemDisplayConfigCurrencyPackWidgetSale::SalePercent(800, 100), 12) << "12.5, half to even";
}

}  // namespace
}  // namespace tsr
