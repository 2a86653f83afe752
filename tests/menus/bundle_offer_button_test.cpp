#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/common/kelm_utilities.h"
#include "core/events/event_dispatcher.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "net/game_client.h"
#include "save/game_state_data.h"
#include "screens/menus/main_menu/main_menu_bundle_offer_button.h"
#include "store/combined/combined_store_offers.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

class BundleOfferButton : public testing::Test {
protected:
    MainMenuBundleOfferButton& Button() {
        ui.GoTo("GameScreens", "MenuTest");
        SceneObject& root = Templates::Instantiate("menus/bundle_offer_button", &ui.Root());
        root.SetActive(false);
        return Deref(root.GetComponent<MainMenuBundleOfferButton>());
    }

    // The menu's place, where the store's trigger is taken.
    TestUI ui{{{"flows/menu_test.yaml",
                "machines: {GameScreens: {states: {MenuTest: {transitions: {triggers: CombinedStore, target: "
                "MenuTest}}}}}\n"}}};
    GameStateData& state = ui.Spawn<GameStateData>();
    const DateTime now = GameClient::GetCurrentServerTime();
};

// The timer counts down to the end of a running offer, or to the start of one to come, and is gone once the offer
// has ended; an offer without times shows none. A tile that was hidden has its timer from its first frame, and the
// next timed refresh counts it on.
TEST_F(BundleOfferButton, TheTimerCountsToTheNextChangeOfTheOffer) {
    const struct {
        const char* why;
        std::optional<int> startsIn, endsIn;  // In hours.
        const char* timer;                    // Null: none shown.
        bool toStart;
    } cases[] = {
        {"only an end", {}, 5, "Ends in ", false}, {"running", -1, 5, "Ends in ", false},
        {"to come", 2, 5, "Starts in ", true},     {"ended", -5, -1, nullptr, false},
        {"no times", {}, {}, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        MainMenuBundleOfferButton& button = Button();
        CombinedStoreBundleOfferData offer;
        offer.offerId = "Dawn";
        offer.titleLocToken = "Store_DawnBundle_Title";
        offer.currentlyAvailable = true;
        offer.startTime = c.startsIn ? now.AddHours(*c.startsIn) : DateTime();
        offer.endTime = c.endsIn ? now.AddHours(*c.endsIn) : DateTime();
        const DateTime target = c.toStart ? offer.startTime : offer.endTime;
        const auto expectTimer = [&](const char* when) {
            SCOPED_TRACE(when);
            const DateTime at = GameClient::GetCurrentServerTime();
            EXPECT_EQ(TestUI::Shows("timerParent"), c.timer != nullptr);
            if (c.timer) {
                EXPECT_EQ(TestUI::Text("txtTimer"), c.timer + KelmUtilities::TimeToString(static_cast<int64_t>(
                                                                  std::floor((target - at).TotalSeconds()))));
            }
        };
        button.Show(offer);
        ui.Step();
        expectTimer("the first frame");
        EXPECT_EQ(TestUI::Text("txtTitleOrName"), "Dawn Bundle");
        EXPECT_FALSE(TestUI::Shows("comingSoon"));
        EventDispatcher::Invoke("SCRIPT_OnTimedRefresh");
        ui.Step();
        expectTimer("a timed refresh");
        Destroy(&button.Object());
        ui.Step();
    }
}

// An offer with neither a picture nor a featured hero leaves out the picture's frame, rather than show it empty.
TEST_F(BundleOfferButton, AnOfferWithNothingToPictureShowsNoEmptyFrame) {
    MainMenuBundleOfferButton& button = Button();
    CombinedStoreBundleOfferData offer;
    offer.offerId = "Crate";
    offer.titleLocToken = "Store_DawnBundle_Title";
    offer.currentlyAvailable = true;
    button.Show(offer);
    ui.Step();
    EXPECT_TRUE(TestUI::Shows("txtTitleOrName"));
    EXPECT_FALSE(TestUI::Shows("art"));
}

// A press opens the store on the offer shown, and a hidden tile names no offer to open.
TEST_F(BundleOfferButton, APressOpensTheStoreOnTheOffer) {
    MainMenuBundleOfferButton& button = Button();
    CombinedStoreBundleOfferData offer;
    offer.offerId = "Dawn";
    offer.currentlyAvailable = false;
    button.Show(offer);
    ui.Step();
    EXPECT_TRUE(TestUI::Shows("comingSoon"));
    EXPECT_FALSE(TestUI::Shows("titleParent")) << "neither a title nor a hero";
    ui.TakeTriggers();
    ui.Click("btnGoToStore");
    EXPECT_EQ(ui.TakeTriggers(), "CombinedStore");
    EXPECT_EQ(state.currentDailyBundleOfferId, "Dawn");

    button.Hide();
    state.currentDailyBundleOfferId.clear();
    button.OnGoToStoreClicked();
    ui.Settle();
    EXPECT_EQ(ui.TakeTriggers(), "");
    EXPECT_EQ(state.currentDailyBundleOfferId, "");
}

}  // namespace
}  // namespace tsr
