/*
 * Runs the equip confirmation logic directly, without opening its window through the screens. Each
 * test writes the equip flow into the shared game state, opens the comparison, and reads the
 * outcome from the triggers, the player's data and the flow fields. Initialization has to succeed
 * before the layout is built or a support is equipped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "engine/base/checked.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/supports/support_equip_confirm_comparison.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Brannoch is a Warden: the hammer fits him, the lantern (for Wayfarers) does not.
class SupportEquipConfirm : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        // The player owns both supports, so a refusal of the lantern comes from its category and
        // not from ownership.
        ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("MasonsHammer"));
        ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("WayfarersLantern"));
        game.TakeTriggers();
    }
    void StartFromHero(std::string_view support) {
        state.supportEquipFlowType = SupportEquipFlowType::FromCharacterToSupport;
        state.supportEquipFlowCharacterComicInstanceId = hero->GetInstanceID();
        state.supportEquipFlowSupportId = support;
    }
    // Keeps the required order: the layout is built only when the flow data has been accepted. On
    // a refusal the window has already fired its close trigger, and the caller gets false.
    bool Open() {
        const bool opened = window.InitSupportsAndCharacters();
        if (opened) {
            window.InitLayout();
        }
        return opened;
    }

    TestGame game;
    GameStateData& state = *GameStateData::GetInstance();
    std::shared_ptr<ComicCharacter> hero;
    SupportEquipConfirmComparison window;
};

TEST_F(SupportEquipConfirm, AnInconsistentFlowClosesAtOnce) {
    EXPECT_FALSE(Open());  // No flow.
    EXPECT_EQ(game.TakeTriggers(), "SupportEquipConfirm_Close");

    state.supportEquipFlowType = SupportEquipFlowType::FromSupportToCharacter;
    state.supportEquipFlowSupportId = "MasonsHammer";
    EXPECT_FALSE(Open());  // No hero and no cooldown.
    EXPECT_EQ(game.TakeTriggers(), "SupportEquipConfirm_Close");

    StartFromHero("MasonsHammer");
    // An instance id of 0 is a set optional that names no hero, so it is refused just as a missing
    // one is.
    state.supportEquipFlowCharacterComicInstanceId = 0;
    EXPECT_FALSE(Open());
    EXPECT_EQ(game.TakeTriggers(), "SupportEquipConfirm_Close");
}

TEST_F(SupportEquipConfirm, AFittingFreeSupportIsEquippedAndTheFlowEnds) {
    StartFromHero("MasonsHammer");
    ASSERT_TRUE(Open());
    EXPECT_EQ(window.LayoutState(), "Equippable");
    ASSERT_TRUE(window.CanEquip());
    window.OnEquipClicked();
    EXPECT_EQ(game.TakeTriggers(), "SupportEquipConfirm_Equipped");
    EXPECT_EQ(CurrentPlayer().GetSupportIDEquippedToCharacter(hero->GetInstanceID()), "MasonsHammer");
    // Equipping clears the flow type, which is why the second attempt below has to start the flow
    // again.
    EXPECT_FALSE(state.supportEquipFlowType.has_value());
    // The hero's id and the effect flag are left in the game state for the comic info screen to
    // pick up.
    EXPECT_EQ(state.comicInfoComicInstanceID, hero->GetInstanceID());
    EXPECT_TRUE(state.playSupportEquipFXInComicInfo);

    // The same support offered again to the hero that carries it closes without a change.
    StartFromHero("MasonsHammer");
    EXPECT_FALSE(Open());
    EXPECT_EQ(game.TakeTriggers(), "SupportEquipConfirm_Close");
}

// A category lock does not make the flow inconsistent: the comparison still opens, and only
// equipping is refused.
TEST_F(SupportEquipConfirm, ASupportOfAnotherCategoryCannotBeEquipped) {
    StartFromHero("WayfarersLantern");
    ASSERT_TRUE(Open());
    EXPECT_EQ(window.LayoutState(), "LockedByCategory");
    EXPECT_FALSE(window.CanEquip());
    // The click is made although CanEquip is false, to show that the handler itself refuses: no
    // trigger is fired and the hero still carries nothing.
    window.OnEquipClicked();
    EXPECT_EQ(game.TakeTriggers(), "");
    EXPECT_EQ(CurrentPlayer().GetSupportIDEquippedToCharacter(hero->GetInstanceID()), "");
}

}  // namespace
}  // namespace tsr
