/*
 * Exercises the equip banner as a bare component, with no window around it. The flags passed to
 * SetSupportEquippableState decide its label, and a touch then turns that state into a trigger
 * and, for a free support, into equip flow fields in the shared game state. The tests read both.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_object.h"
#include "save/game_state_data.h"
#include "screens/comics/supports/support_cover_widget.h"
#include "support/test_game.h"

namespace tsr {
namespace {

class SupportEquipBanner : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        // Drops the triggers fired while loading, which would otherwise show up in the first
        // expectation.
        game.TakeTriggers();
    }
    TestGame game;
    GameStateData& state = *GameStateData::GetInstance();
    SupportEquippedWidget& banner = SceneObject::Create("banner").AddComponent<SupportEquippedWidget>();
};

TEST_F(SupportEquipBanner, TheFirstMatchingReasonNamesTheLook) {
    struct Case {
        bool unowned, categoryLocked, timerLocked, equippedHere;
        int64_t hero;
        std::string label;
    };
    // The rows go down the order of precedence: not owned and category locked together, not owned,
    // category locked, timer locked, carried by this hero, carried by some hero. Hero 7 is set in
    // the first six rows, so it shows only once the five flags are false.
    const Case cases[] = {
        {true, true, true, true, 7, "CategoryLockedNotEarned"},
        {true, false, true, true, 7, "NotEarned"},
        {false, true, true, true, 7, "CategoryLocked"},
        {false, false, true, true, 7, "TimerLocked"},
        {false, false, false, true, 7, "EquippedToThisCharacter"},
        {false, false, false, false, 7, "EquippedToAnyCharacter"},
        {false, false, false, false, 0, "NotEquipped"},
    };
    for (const Case& c : cases) {
        banner.SetSupportEquippableState(c.unowned, c.categoryLocked, c.timerLocked, c.equippedHere, "MasonsHammer",
                                         c.hero, false, true, true);
        EXPECT_EQ(banner.EquipBannerLabel(), c.label);
    }
}

TEST_F(SupportEquipBanner, ATouchStartsTheFlowFromTheSupportUnlessOneIsUnderWay) {
    banner.SetSupportEquippableState(false, false, false, false, "MasonsHammer", 0, false, true, true);
    banner.OnClicked();
    EXPECT_EQ(game.TakeTriggers(), "SupportEquipFromSupportToCharacter");
    EXPECT_EQ(state.supportEquipFlowType, SupportEquipFlowType::FromSupportToCharacter);
    EXPECT_EQ(state.supportEquipFlowSupportId, "MasonsHammer");
    EXPECT_FALSE(state.supportEquipFlowCharacterComicInstanceId.has_value());

    banner.OnClicked();  // The flow is under way.
    EXPECT_EQ(game.TakeTriggers(), "");

    // With the flow type still set, the next touch would be ignored like the one before.
    state.supportEquipFlowType.reset();
    banner.SetSupportEquippableState(true, false, false, false, "MasonsHammer", 0, false, true, true);
    banner.OnClicked();
    EXPECT_EQ(game.TakeTriggers(), "SupportNotOwned");

    // A timer lock does not block the touch: it leads to the confirm window instead of starting
    // the flow.
    banner.SetSupportEquippableState(false, false, true, false, "MasonsHammer", 0, false, true, true);
    banner.OnClicked();
    EXPECT_EQ(game.TakeTriggers(), "SupportEquipConfirmSelected");
}

}  // namespace
}  // namespace tsr
