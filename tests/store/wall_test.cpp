/*
 * Checks how store walls choose, order and report their items, and what a tap on an item leads to.
 * The tests on Walls fill bundle and wall tables of their own; the bundles go to their manager in
 * SetUp, while the walls reach theirs only when a test calls StartWalls, after adding them. What a
 * screen would draw is seen through callbacks that append to a list, so the order of the calls is
 * tested along with their content. The tests on WallPurchase use the shipped content instead and
 * read the outcome of a tap from GameStateData and the player's balances.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/records/confirmation_type.h"
#include "engine/scene/scene_object.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "store/store_bundle.h"
#include "store/store_bundle_conditions.h"
#include "store/store_bundle_manager.h"
#include "store/store_holders.h"
#include "store/store_wall.h"
#include "store/store_wall_manager.h"
#include "support/test_game.h"

namespace tsr {
namespace {

class Walls : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        // Medium and Twin hold the same 600 Orix, so that a choice by amount meets a tie. Only the
        // first entry spells out the pair; the others take its type.
        for (const auto& [id, orix] : {std::pair{"Small", 200}, {"Medium", 600}, {"Large", 1000}, {"Twin", 600}}) {
            auto bundle = std::make_shared<StoreBundle>();
            bundle->items.AddCurrency({CurrencyType::Orix, orix});
            bundle->cost.currency = {CurrencyType::HeroPoints, 10};
            auto look = std::make_shared<StoreWallItemDisplayConfigCurrencyPackWidget>();
            // Wall() gives its items this same key as their displayConfigId, so the two strings
            // must change together.
            bundle->displayConfigs.Add(HString::Create("Pack"), look);
            bundles.storeBundleTable.Add(HString::Create(id), bundle);
        }
        StoreBundleManager::Inst()->SetData(&bundles);
    }

    // A wall of those bundles, in this order, with their location indexes.
    std::shared_ptr<StoreWall> Wall(const char* id, std::vector<std::pair<const char*, int>> items,
                                    StoreWallItemFilter filter = StoreWallItemFilter::None) {
        // The wall returned is the one stored in the table, not a copy: a test can go on changing
        // its items' conditions, even after StartWalls.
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

    // Call this once the walls and the storefront's list of wall ids are in place. Tests that only
    // call PrepItems on a wall do without it.
    StoreWallManager& StartWalls() {
        StoreWallManager& manager = *StoreWallManager::Inst();
        manager.SetData(&walls);
        return manager;
    }

    // Keeps the order of the items, so comparing the result checks the order as well as the
    // choice.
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
    // A need of 500 passes over Small (200) and takes Medium (600); Twin covers it equally well,
    // but the earlier of the two is kept. Nothing covers 5000, so the largest pack is offered
    // instead of none. The need of 600 shows that an exact match counts as covered.
    const struct {
        int64_t need;
        std::vector<std::string> chosen;
    } cases[] = {{500, {"Medium"}}, {5000, {"Large"}}, {100, {"Small"}}, {600, {"Medium"}}};
    for (const auto& c : cases) {
        // The need reaches PrepItems through the game state, not as an argument. Assigning the
        // whole map drops the need of the case before.
        GameStateData::Inst()->currencyPurchaseOneItemCurrencyNeeded = {{CurrencyType::Orix, c.need}};
        StoreWall::Items items;
        wall->PrepItems(context, items);
        EXPECT_EQ(Ids(items), c.chosen) << c.need;
    }
    // The packs grant only Orix, so the fallback to the largest pack, seen above with 5000, must
    // not apply to a currency that none of them contains.
    GameStateData::Inst()->currencyPurchaseOneItemCurrencyNeeded = {{CurrencyType::CommandPoints, 5}};
    StoreWall::Items none;
    wall->PrepItems(context, none);
    EXPECT_TRUE(none.empty()) << "no pack holds any";
}

TEST_F(Walls, ItemsAreShownByLocationAndOnlyFirstKeepsTheFirstInWallOrder) {
    StoreWall::Items items;
    // The items are added with locations 3, 1, 2, and must come out as 1, 2, 3.
    Wall("All", {{"Large", 3}, {"Small", 1}, {"Medium", 2}})->PrepItems(context, items);
    EXPECT_EQ(Ids(items), (std::vector<std::string>{"Small", "Medium", "Large"}));
    items.clear();
    // Large was added first but has the higher location. Getting Large shows that the filter picks
    // by wall order; picking after the sort by location would give Small.
    Wall("First", {{"Large", 3}, {"Small", 1}}, StoreWallItemFilter::OnlyFirst)->PrepItems(context, items);
    EXPECT_EQ(Ids(items), std::vector<std::string>{"Large"});
}

// Small is on both walls, and the storefront lists B before A. The offers must therefore name
// Small once, under B, although A was created first.
TEST_F(Walls, AStorefrontGathersEachOfferOnceUnderItsFirstWall) {
    Wall("A", {{"Small", 0}, {"Medium", 0}});
    const std::shared_ptr<StoreWall> b = Wall("B", {{"Small", 0}, {"Large", 0}});
    // Only the comparison is set, and the time is left at its default. The test relies on this
    // condition not holding when it is evaluated.
    auto never = std::make_shared<StoreBundleConditionWorldTime>();
    never->compareType = CompareType::LessThan;
    // The condition belongs to the item on wall B, not to the bundle, so it hides Large only
    // there. As B is the only wall with Large, no offer of it remains.
    b->GetStoreWallItemForBundle("Large")->conditions = {never};
    walls.wallIdsByStorefrontId.Add(HString::Create("Front"), {HString::Create("B"), HString::Create("A")});
    StoreWallManager& manager = StartWalls();

    std::vector<StoreBundle::Snapshot> offers;
    manager.GatherSnapshotsForStorefront("Front", offers);
    ASSERT_EQ(offers.size(), 2u) << "Large fails its wall's own condition";
    EXPECT_EQ(offers[0].GetID(), "Small");
    EXPECT_EQ(offers[0].GetWallId().ToString(), "B");
    EXPECT_EQ(offers[1].GetID(), "Medium");
    // Small has an item without conditions. Large has one whose condition fails, and Twin exists
    // as a bundle but has no wall item at all; both give the same answer.
    EXPECT_TRUE(manager.MeetsAnyWallConditions("Small"));
    EXPECT_FALSE(manager.MeetsAnyWallConditions("Large"));
    EXPECT_FALSE(manager.MeetsAnyWallConditions("Twin")) << "on no wall";

    // The callbacks write to one shared list, so that the order between walls, items and the final
    // call can be checked. They capture it by reference, which lets the test clear it between
    // steps.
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
    // A storefront that is not in the table still clears the old walls, but then stops: not even
    // the final "done" comes.
    manager.InitStorefrontUI("Nowhere", callbacks);
    EXPECT_EQ(calls, std::vector<std::string>{"clear"});
    calls.clear();
    // Unlike the gathered offers, the screen shows Small on both of its walls: dropping duplicates
    // belongs to GatherSnapshotsForStorefront, not to building the walls. Large stays hidden here
    // too.
    manager.InitStorefrontUI("Front", callbacks);
    EXPECT_EQ(calls, (std::vector<std::string>{"clear", "SimpleStoreWallMC B", "CurrencyStoreWallItemMCInstance Small",
                                               "SimpleStoreWallMC A", "CurrencyStoreWallItemMCInstance Small",
                                               "CurrencyStoreWallItemMCInstance Medium", "done"}));
    calls.clear();
    // A refresh that finds the same items must make no calls, not even "clear", and reports that
    // with false.
    EXPECT_FALSE(manager.UpdateStorefrontUI("Front", callbacks, true)) << "nothing changed";
    EXPECT_TRUE(calls.empty());
}

// The packs for real money are hidden until the device's store has sent their prices, which may come while the store
// is open: a wall that had nothing to show is built as soon as it has, and one that still has nothing shows no wall.
TEST_F(Walls, AWallEmptyAtOpeningIsBuiltOnceItsItemsShow) {
    Wall("Late", {{"Small", 0}, {"Medium", 1}});
    Wall("Ready", {{"Large", 0}});
    // Both items of Late share this one condition, which stands in for a price that has not come.
    auto waiting = std::make_shared<StoreBundleConditionWorldTime>();
    waiting->compareType = CompareType::LessThan;
    for (const char* bundle : {"Small", "Medium"}) {
        walls.walls.GetValue(HString::Create("Late"))->GetStoreWallItemForBundle(bundle)->conditions = {waiting};
    }
    walls.wallIdsByStorefrontId.Add(HString::Create("Front"), {HString::Create("Late"), HString::Create("Ready")});
    StoreWallManager& manager = StartWalls();

    std::vector<std::string> calls;
    StoreWallCallbacks callbacks;
    callbacks.addNewWall = [&](const std::string&, const std::string& wall) { calls.push_back("wall " + wall); };
    callbacks.addNewWallItem = [&](const std::string&, const std::string&, const std::string& bundle) {
        calls.push_back(bundle);
    };
    // The clearAllWalls callback is left unset in this test, so no "clear" appears in the expected
    // lists.
    callbacks.onNewWallPopulated = [&] { calls.push_back("populated"); };
    callbacks.onAllStoreWallsPopulated = [&] { calls.push_back("done"); };
    manager.InitStorefrontUI("Front", callbacks);
    // Late comes first in the storefront but gets no addNewWall call, because neither of its items
    // may be shown yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"wall Ready", "Large", "populated", "done"}));
    calls.clear();
    EXPECT_FALSE(manager.UpdateStorefrontUI("Front", callbacks, true)) << "still waiting";
    EXPECT_TRUE(calls.empty());

    // From here on both items may be shown, yet the screen changes only when an update is asked to
    // refresh.
    for (const char* bundle : {"Small", "Medium"}) {
        walls.walls.GetValue(HString::Create("Late"))->GetStoreWallItemForBundle(bundle)->conditions.clear();
    }
    EXPECT_FALSE(manager.UpdateStorefrontUI("Front", callbacks, false)) << "only a refresh chooses items";
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(manager.UpdateStorefrontUI("Front", callbacks, true));
    // Only the late wall is built. Ready, already on screen, is not announced again, while "done"
    // is sent a second time.
    EXPECT_EQ(calls, (std::vector<std::string>{"wall Late", "Small", "Medium", "populated", "done"}));
    calls.clear();
    EXPECT_FALSE(manager.UpdateStorefrontUI("Front", callbacks, true)) << "built once";
    EXPECT_TRUE(calls.empty());
}

// The arguments are the base and then the bonus: 100 on top of 400 is 25 percent. A base of 0
// gives 0 rather than a division by zero, and 100 on 800 is 12.5, which rounds to the even 12 and
// not to 13.
TEST(SalePacks, TheBannerShowsTheBonusShareOfTheBase) {
    EXPECT_EQ(StoreWallItemDisplayConfigCurrencyPackWidgetSale::SalePercent(400, 100), 25);
    EXPECT_EQ(StoreWallItemDisplayConfigCurrencyPackWidgetSale::SalePercent(0, 100), 0);
    EXPECT_EQ(StoreWallItemDisplayConfigCurrencyPackWidgetSale::SalePercent(800, 100), 12) << "12.5, half to even";
}

// The shipped Orix pouch costs 20 hero points: a tap asks for the price, or first tops up what is missing.
class WallPurchase : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        item = StoreWallManager::Inst()->GetWallItem("OrixPacks", "OrixPouch");
        ASSERT_TRUE(item);
        // The item is given its snapshot before any tap, together with the names of the screen and
        // the wall it is offered on.
        item->SnapshotBundle(StoreBundleManager::Inst()->GetStoreBundle("OrixPouch"), "CurrencyStore", "OrixPacks");
        callbacks.getMovieTypeName = [] { return std::string("CurrencyStore"); };
        callbacks.getAnalyticsPurchasedFrom = [] { return std::string("iap_walls"); };
    }

    // Grants the difference to the present balance, which is negative when the player has more:
    // going from 70 to 50 grants -20. The tests can so name exact balances whatever the player
    // starts with.
    static void SetHeroPoints(int64_t amount) {
        PlayerData& player = CurrentPlayer();
        player.GrantCurrencies({{CurrencyType::HeroPoints, amount - player.GetCurrency(CurrencyType::HeroPoints)}}, {});
    }
    static int64_t Balance(CurrencyType type) { return CurrentPlayer().GetCurrency(type); }
    // Clears the last popup and its delegate first, so that whatever a test finds afterwards was
    // set by this tap.
    void Tap() {
        state.confirmationPopupType.reset();
        state.confirmationPopupConfirmationDelegate.reset();
        item->OnClick(callbacks);
    }

    TestGame game;
    // Must stay declared after the game: members are initialised in the order of their
    // declaration, and this one already asks for the game state's instance.
    GameStateData& state = *GameStateData::Inst();
    // Points to an item that the wall manager handed out; the fixture doesn't own it.
    StoreWallItem* item = nullptr;
    StoreWallCallbacks callbacks;
};

TEST_F(WallPurchase, AnAffordablePackIsBoughtOnlyWhenTheConfirmationSaysYes) {
    SetHeroPoints(50);
    // The Orix balance is whatever the player starts with, so the test compares against it instead
    // of a fixed number.
    const int64_t orix = Balance(CurrencyType::Orix);
    Tap();
    ASSERT_EQ(state.confirmationPopupType, ConfirmationType::DailyBundlePurchase);
    EXPECT_EQ(state.confirmationPopupCost[CurrencyType::HeroPoints], 20);
    ASSERT_TRUE(state.confirmationPopupConfirmationDelegate);
    // Declining must leave both balances as they were, which also shows that the tap itself took
    // nothing.
    state.confirmationPopupConfirmationDelegate->OnConfirm(false);
    EXPECT_EQ(Balance(CurrencyType::HeroPoints), 50);
    EXPECT_EQ(Balance(CurrencyType::Orix), orix);

    // A second tap is needed to get a new popup and delegate. Agreeing then takes 20 from the 50
    // hero points and adds the pouch's 1000 Orix.
    Tap();
    state.confirmationPopupConfirmationDelegate->OnConfirm(true);
    EXPECT_EQ(Balance(CurrencyType::HeroPoints), 30);
    EXPECT_EQ(Balance(CurrencyType::Orix), orix + 1000);
    EXPECT_TRUE(state.completedShardShopPurchase);
}

TEST_F(WallPurchase, AShortPlayerIsOfferedTheMissingAmountAndAskedOnlyOnceItIsCovered) {
    // With 5 of the 20 points in hand, the tap asks for no confirmation. It records the missing 15
    // and leaves a delegate for the answer to the top-up.
    SetHeroPoints(5);
    Tap();
    EXPECT_FALSE(state.confirmationPopupType);
    EXPECT_EQ(state.currencyPurchaseOneItemCurrencyNeeded[CurrencyType::HeroPoints], 15);
    // Holding its own shared pointer keeps the delegate alive for all three answers, even if the
    // game state lets go of it.
    const std::shared_ptr<ConfirmationCallback> topUp = state.mCurrencyPurchaseJustInTimeConfirmationDelegate;
    ASSERT_TRUE(topUp);

    // The answer by itself adds no points; the test sets the balance to play the part of the
    // top-up. A yes at 5 points must not lead on to the confirmation, nor must a no at 25: it
    // takes both a yes and enough points.
    topUp->OnConfirm(true);
    EXPECT_FALSE(state.confirmationPopupType) << "bought, but still too little";
    SetHeroPoints(25);
    topUp->OnConfirm(false);
    EXPECT_FALSE(state.confirmationPopupType) << "nothing bought there";
    topUp->OnConfirm(true);
    EXPECT_EQ(state.confirmationPopupType, ConfirmationType::DailyBundlePurchase);
    EXPECT_EQ(Balance(CurrencyType::HeroPoints), 25) << "nothing spent before the answer";
}

TEST_F(WallPurchase, TheSubtitleCountsTheItemsOfTheFirstComic) {
    const StoreBundle::Snapshot shards(StoreBundleManager::Inst()->GetStoreBundle("QuillShardsForOrix"),
                                       "CombinedStore", "ShardShop");
    const std::string text =
        StoreWallItemPurchase::GetConfirmationPopupSubtitleLocalized("Store_Confirm_Comic", shards);
    // A "${" left in the text would be a placeholder that was never filled in.
    EXPECT_EQ(text.find("${"), std::string::npos) << text;
    EXPECT_NE(text.find("Buy 10 "), std::string::npos) << "one comic of ten shards: " << text;
}

// The multiplier wall is a multi-column wall that then says, after its items, whether a multiplier runs.
TEST(OrixMultiplierWall, SaysAfterItsItemsThatNoMultiplierRuns) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    StoreWallDisplayConfigOrixMultiplierMultiColumn wall;
    wall.numColumns = 2;
    wall.wallHelpURL = "help";
    // The two links differ, so that the test can tell which of them the wall passes on.
    wall.wallHelpURLPC = "desktop help";
    std::vector<std::string> calls;
    std::vector<std::string> helpLinks;
    StoreWallCallbacks callbacks;
    callbacks.addNewWall = [&](const std::string& viewClass, const std::string&) { calls.push_back(viewClass); };
    callbacks.setWallData = [&](int, const std::string&, bool, const std::string&, const std::string& help, bool) {
        calls.push_back("setWallData");
        helpLinks.push_back(help);
    };
    callbacks.allItemsAdded = [&](int, int, float, StoreWallDisplayConfig_BasicMultiColumn_RowLayout) {
        calls.push_back("allItemsAdded");
    };
    // With no multiplier running, the fill must be 0 and the capacity text empty. These checks run
    // only if the callback is called, which "inactive" in the list proves.
    callbacks.setOrixMultiplierData = [&](bool active, float fill, const std::string& capacity, const std::string&,
                                          DateTime, const DynamicTextureSubstitutionSpec&) {
        calls.push_back(active ? "active" : "inactive");
        EXPECT_EQ(fill, 0.0f);
        EXPECT_TRUE(capacity.empty());
    };
    callbacks.onNewWallPopulated = [&] { calls.push_back("populated"); };
    wall.InitWallItemsInUI(callbacks, "Multipliers", "CurrencyStore", {});
    EXPECT_EQ(calls, (std::vector<std::string>{"OrixMultiplierStoreWallMC", "setWallData", "setWallData",
                                               "allItemsAdded", "inactive", "populated"}));
    // Stops the test here if a call is missing, as the next line reads the second entry.
    ASSERT_EQ(helpLinks.size(), 2u);
    EXPECT_EQ(helpLinks[1], "help") << "the second set-up names the phone's link";
}

}  // namespace
}  // namespace tsr
