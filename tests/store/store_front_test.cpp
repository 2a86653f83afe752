/*
 * Tests the currency store both as an open screen and as loose views. The fixture opens the store
 * over the menu and keeps a pointer to it; some tests call the store's population and navigation
 * methods in turn and read back its cursors, target and scroll position. Others spawn walls and
 * items straight from templates and drive them without the screen. Labels and nodes are looked up
 * by name, hidden ones included.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_dispatcher.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"
#include "net/game_client.h"
#include "save/game_state_data.h"
#include "screens/store/store_wall_widgets.h"
#include "screens/store/ui_currency_purchase.h"
#include "store/kelm_commerce.h"
#include "support/engine/expect_log.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The currency store open over the menu: its walls are those of the shipped content.
class StoreFronts : public testing::Test {
protected:
    // The order matters: content loads, item info arrives, and then the trigger opens the store. A
    // missing window, or one of another type, leaves the pointer null, and the last assert stops
    // the test before its body can use it.
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        // The real-money packs show once the store has priced them.
        ASSERT_TRUE(game.RunUntil([] { return KelmCommerce::Inst()->HasReceivedItemInfo(); }, 10));
        game.Trigger("CurrencyWidgetBuy");
        game.RunFor(0.5f);
        store = dynamic_cast<CurrencyPurchase*>(TestUI::Find("UICurrencyPurchase"));
        ASSERT_TRUE(store);
    }

    StoreWallMC& Wall(std::size_t index) const { return Deref(store->StoreWalls().at(index).Get()); }
    // Found through the first wall's parent, so it needs a store that has at least one wall.
    Transform& Content() const { return Deref(Wall(0).GetTransform().Parent()); }

    // A view from the store's own templates, outside any screen.
    template <class T>
    static T& Spawn(std::string_view name) {
        return Deref(Templates::Instantiate(name).GetComponent<T>());
    }

    // Takes the first label with this name, inactive ones included, so text can be checked while
    // its node is hidden. A missing label records its own failure, as the empty string returned
    // could satisfy a check for empty text.
    static std::string Text(const SceneObject& root, std::string_view name) {
        for (const engine::Label* label : root.GetComponentsInChildren<engine::Label>(Inactive::Include)) {
            if (label->Object().Name() == name) {
                return std::string(label->Text());
            }
        }
        ADD_FAILURE() << "no label " << name;
        return {};
    }
    // Reads the node's own active flag, not that of its parents: a node switched on under a hidden
    // parent still counts as shown.
    static bool Shown(const SceneObject& root, std::string_view name) {
        for (const Transform* node : root.GetComponentsInChildren<Transform>(Inactive::Include)) {
            if (node->Object().Name() == name) {
                return node->Object().ActiveSelf();
            }
        }
        ADD_FAILURE() << "no node " << name;
        return false;
    }

    TestGame game;
    CurrencyPurchase* store = nullptr;
};

TEST_F(StoreFronts, AJumpBringsTheWallsTopToTheTopOfTheContent) {
    StoreWallMC& wall = Wall(0);
    Transform& rect = wall.GetTransform();
    Content().Object().GetComponent<engine::LayoutGroup>()->SetPadding({20, 0, 0, 0});
    rect.SetLocalPosition({0, -850, 0});
    // With the pivot in the middle, the wall's top is half its height above its position: -850 +
    // 100 = -750. Less the 20 of padding, the content has to move by 730.
    rect.SetSizeDelta({600, 200});
    rect.SetPivot({0.5f, 0.5f});
    store->JumpToWall("HeroPointPacks");
    EXPECT_EQ(Content().AnchoredPosition(), Vec2(0, 730));

    Content().SetAnchoredPosition({0, 5});
    store->JumpToWall("NoSuchWall");
    EXPECT_EQ(Content().AnchoredPosition(), Vec2(0, 5));
    store->JumpToWall("heropointpacks");
    EXPECT_EQ(Content().AnchoredPosition(), Vec2(0, 5)) << "names are compared exactly";
}

TEST_F(StoreFronts, ADeepLinkNamesTheWallToOpenOn) {
    Window::DeepLinkParams link;
    link.Add("ID", Arg(std::string("OrixPacks")));
    // With true, the link's ID is kept as the target and the call returns false, as nothing has
    // scrolled yet. The jump follows once the walls are populated, and uses up the target.
    EXPECT_FALSE(store->TryNavigateToDeepLink(link, true));
    EXPECT_EQ(store->TargetWallId(), "OrixPacks");
    const Vec2 before = Content().AnchoredPosition();

    store->OnAllStoreWallsPopulated();
    EXPECT_EQ(store->TargetWallId(), "OrixPacks") << "the jump waits a frame";
    game.Step(2);
    EXPECT_FALSE(store->TargetWallId());
    EXPECT_NE(Content().AnchoredPosition(), before);

    Content().SetAnchoredPosition(before);
    EXPECT_TRUE(store->TryNavigateToDeepLink(link, false));
    EXPECT_NE(Content().AnchoredPosition(), before) << "once open, it scrolls at once";

    // An ID that holds a number is refused in both modes, and no target is left behind.
    Window::DeepLinkParams notText;
    notText.Add("ID", Arg(7));
    Content().SetAnchoredPosition(before);
    EXPECT_FALSE(store->TryNavigateToDeepLink(notText, false));
    EXPECT_FALSE(store->TryNavigateToDeepLink(notText, true));
    EXPECT_FALSE(store->TargetWallId());
    EXPECT_EQ(Content().AnchoredPosition(), before);
}

TEST_F(StoreFronts, CallbacksForAnotherKindOfViewOrAnUnknownWallChangeNothing) {
    store->SetWallForUpdate("OrixPacks");
    ASSERT_EQ(store->WallToPopulate(), &Wall(1));
    store->SetWallForUpdate("NoSuchWall");
    EXPECT_EQ(store->WallToPopulate(), &Wall(1)) << "the cursor stays";
    store->OnFinishedWallUpdate();

    store->AddNewWall("BasicMultiColumnStoreWallMC", "Extra");
    store->AddNewWallItem("SingleComicWidgetMC", "Extra", "Comic");
    StoreWallItemMC* comic = store->WallItemToAppend();
    ASSERT_TRUE(dynamic_cast<SingleComicWidgetMC*>(comic));
    EXPECT_EQ(comic->Object().Name(), "Extra_Comic");
    // These calls suit a currency pack, but the item cursor is on a comic widget, so the price
    // must not reach its label.
    store->SetDisplay("Pack", {}, "$1", 5, 0, 0);
    store->SetSaleTimer(true, "1h");
    EXPECT_EQ(Text(comic->Object(), "purchaseButtonWidgetPurchaseButtonStatesPackPrice"), "");
    store->OnNewWallItemPopulated();
    store->OnNewWallPopulated();
    EXPECT_EQ(store->StoreWalls().back()->GetWallItem("Extra", "Comic"), comic);

    store->SetWallForUpdate("Extra");
    EXPECT_ANY_THROW(store->AddNewWallItem("NoSuchTemplate", "Extra", "Other"));
    EXPECT_FALSE(store->WallItemToAppend()) << "nothing was made";
    store->SetWallItemForUpdate("Extra", "Comic");
    EXPECT_EQ(store->WallItemToAppend(), comic);
    // Unlike the wall cursor, which stays put on an unknown name, the item cursor is cleared, so
    // calls meant for a missing item cannot land on the comic.
    store->SetWallItemForUpdate("Extra", "Nothing");
    EXPECT_FALSE(store->WallItemToAppend());
}

TEST_F(StoreFronts, OnlyAGameCurrencyPurchaseThatWentThroughRefreshesAndAnnouncesIt) {
    std::vector<std::string> announced;
    // An announcement without arguments is recorded as an empty string, so it still fails the
    // comparisons below instead of being lost.
    const EventDispatcher::Callback listen([&announced](EventArgs arguments) {
        announced.push_back(arguments.empty() ? std::string() : arguments[0].Get<std::string>());
    });
    EventDispatcher::Subscribe(kStorefrontItemPurchasedEvent, listen);
    GameStateData& state = *GameStateData::Inst();
    state.currencyPurchaseRefreshCurrency = false;
    store->OnInGameCurrencyPurchaseComplete(false);
    EXPECT_FALSE(state.currencyPurchaseRefreshCurrency);
    EXPECT_TRUE(announced.empty());

    store->OnInGameCurrencyPurchaseComplete(true);
    EXPECT_TRUE(state.currencyPurchaseRefreshCurrency);
    EXPECT_EQ(announced, std::vector<std::string>{"CurrencyStore"});
    // The callback writes to a local vector, so it has to be unsubscribed before the test returns.
    // The checks above are EXPECTs, which carry on after a failure, so this line is still reached.
    EventDispatcher::UnSubscribe(kStorefrontItemPurchasedEvent, listen);
}

TEST_F(StoreFronts, AMultiColumnWallStartsARowAtEachFullRow) {
    // Seven items are added each time: three columns give rows of 3, 3 and 1, one column gives
    // seven rows, and zero columns leave everything in a single row.
    for (const auto& [columns, rows] : {std::pair{3, 3}, {1, 7}, {0, 1}}) {
        SCOPED_TRACE(columns);
        auto& wall = Spawn<BasicMultiColumnStoreWallMC>("store/wall_multi_column");
        wall.SetWallData(columns, "Header", false, "", "", false);
        for (int i = 0; i < 7; ++i) {
            auto& item = Spawn<CurrencyStoreWallItemMC>("store/currency_pack");
            item.Init("Wall", "Pack" + std::to_string(i));
            item.Object().SetName(StoreWallItem::CombinedID("Wall", "Pack" + std::to_string(i)));
            wall.AddWallItem(item);
        }
        EXPECT_EQ(static_cast<int>(wall.RowWidths().size()), rows);
        EXPECT_TRUE(wall.GetWallItem("Wall", "Pack6"));
        EXPECT_FALSE(wall.GetWallItem("Wall", "Pack7"));
        wall.ClearWallItems();
        EXPECT_TRUE(wall.WallItems().empty());
        EXPECT_TRUE(wall.RowWidths().empty());
    }
}

TEST_F(StoreFronts, APackShowsItsOrixBeforeItsHeroPointsAndASaleItsNewAmount) {
    auto& pack = Spawn<CurrencyStoreWallItemMC>("store/currency_pack");
    pack.Init("Wall", "Pack");
    pack.SetDisplay("Both", {}, "$1.99", 500, 300, 0);
    EXPECT_EQ(Text(pack.Object(), "buttonStatesCurrencyAmount"), "500 Orix");
    EXPECT_FALSE(Shown(pack.Object(), "buttonStatesCommandPointsBanner"));
    pack.SetDisplay("Points", {}, "$1.99", 0, 300, 40);
    EXPECT_EQ(Text(pack.Object(), "buttonStatesCurrencyAmount"), "300 Hero Points");
    EXPECT_TRUE(Shown(pack.Object(), "buttonStatesCommandPointsBanner"));
    EXPECT_EQ(Text(pack.Object(), "buttonStatesCommandPointsBannerCommandPointsAmount"), "+40 Command Points");
    // With neither amount the label is not rewritten, so this step relies on the text set by the
    // call before.
    pack.SetDisplay("Neither", {}, "$1.99", 0, 0, 0);
    EXPECT_EQ(Text(pack.Object(), "buttonStatesCurrencyAmount"), "300 Hero Points") << "the amount stays";

    auto& sale = Spawn<CurrencyStoreWallItemSaleMC>("store/currency_pack_sale");
    sale.Init("Wall", "Sale");
    EXPECT_FALSE(Shown(sale.Object(), "buttonStatesSaleBanner"));
    for (const bool crossedOut : {true, false}) {
        SCOPED_TRACE(crossedOut);
        // The amounts add up as 550 + 140 = 690. The flag swaps which of two nodes is shown; the
        // old and new values can be read in both passes because Text also finds labels under
        // hidden nodes.
        sale.SetSaleDisplay(true, "25% more", "Details", crossedOut, true, 550, 140, 690);
        EXPECT_EQ(Shown(sale.Object(), "buttonStatesCrossedOutValue"), crossedOut);
        EXPECT_EQ(Shown(sale.Object(), "buttonStatesCurrencyAmount"), !crossedOut);
        EXPECT_EQ(Text(sale.Object(), "buttonStatesCrossedOutValueOldValue"), "550");
        EXPECT_EQ(Text(sale.Object(), "buttonStatesCrossedOutValueNewValue"), "690");
        EXPECT_EQ(Text(sale.Object(), "buttonStatesAddedValue"), "+140 free");
    }
}

TEST_F(StoreFronts, AnOrixMultiplierHidesItsOffersUntilItRunsOut) {
    auto& wall = Spawn<OrixMultiplierStoreWallMC>("store/wall_orix_multiplier");
    auto& offer = Spawn<OrixMultiplierWidgetMC>("store/orix_multiplier_offer");
    offer.Init("OrixMultiplier", "Double");
    offer.Object().SetName("OrixMultiplier_Double");
    wall.AddWallItem(offer);
    wall.SetOrixMultiplierData(true, 0.5f, "500 / 1000", "x2",
                               GameClient::GetCurrentServerTime() + TimeSpan::FromSeconds(10), {});
    EXPECT_TRUE(wall.IsReadoutActive());
    EXPECT_FALSE(offer.Object().ActiveSelf());

    game.RunFor(5);
    // Five of the ten seconds remain here, so the refresh changes nothing. Six more make 11, past
    // the end, and the next refresh brings the offers back.
    UIManager::BroadcastEvent("SCRIPT_OnTimedRefresh");
    EXPECT_TRUE(wall.IsReadoutActive());
    game.RunFor(6);
    UIManager::BroadcastEvent("SCRIPT_OnTimedRefresh");
    EXPECT_FALSE(wall.IsReadoutActive());
    EXPECT_TRUE(offer.Object().ActiveSelf());
}

TEST_F(StoreFronts, AnItemPressedWithNoStoreOpenDoesNothing) {
    game.Trigger("Back");
    game.RunFor(0.5f);
    ASSERT_FALSE(TestUI::Find("UICurrencyPurchase"));
    auto& pack = Spawn<CurrencyStoreWallItemMC>("store/currency_pack");
    pack.Init("HeroPointPacks", "HeroPoints100");
    // Empties the triggers gathered so far, so that the last check sees just what the press
    // causes.
    game.TakeTriggers();
    pack.OnClickedItem();
    game.Settle();
    EXPECT_EQ(game.TakeTriggers(), "");
}

}  // namespace
}  // namespace tsr
