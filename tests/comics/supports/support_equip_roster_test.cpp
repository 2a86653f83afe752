#include <gtest/gtest.h>

#include "engine/base/checked.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// A hero the player does not own, chosen on the roster that picks the hero of a support, opens the equip comparison,
// and the roster then says "SelectedComic" as every roster does: the screen takes it and stays under the comparison.
TEST(SupportEquipRoster, StaysUnderTheComparisonWhenAHeroThePlayerDoesNotOwnIsChosen) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("MasonsHammer"));
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.supportEquipFlowType = SupportEquipFlowType::FromSupportToCharacter;
    state.supportEquipFlowSupportId = "MasonsHammer";
    game.GoTo("GameScreens", "MainMenuSupportEquipRoster");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "MainMenuSupportEquipRoster"; }, 5));
    game.TakeTriggers();

    state.supportEquipFlowUnownedCharacterName = "Ilyra";
    game.Trigger("SupportEquipConfirmSelected");
    game.Trigger("SelectedComic");
    EXPECT_EQ(game.State("GameScreens"), "MainMenuSupportEquipRoster");
    EXPECT_EQ(game.State("Popups"), "SupportEquipConfirm");
}

}  // namespace
}  // namespace tsr
