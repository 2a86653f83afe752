#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/ui/machines/state_machine_configuration.h"
#include "app/ui/machines/ui_flows.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/records/kelm_feature.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

bool Shows(const StateMachineState& state, std::string_view window) {
    return std::ranges::count(state.movies, window) > 0;
}

const StateMachineTransition* TransitionOn(const StateMachineState& state, std::string_view trigger) {
    for (const StateMachineTransition& transition : state.transitions) {
        if (std::ranges::count(transition.triggers, trigger) > 0) {
            return &transition;
        }
    }
    return nullptr;
}

// The support cover of a hero's own screen fires "SupportManagement" wherever that screen opens on one of the
// player's heroes (another player's heroes come with that player's roster below): every such state opens the support
// list on it, and the list's way back leads to the same hero. A support on its cooldown opens the equip comparison over
// the screen itself, whose equip the screen takes and stays.
TEST(CharacterScreenSupports, EveryScreenOfTheHeroOpensTheSupportListAndComesBackToIt) {
    TestGame game{{.load = false}};
    const StateMachineConfiguration* screens = nullptr;
    for (const StateMachineConfiguration& machine : UIFlows::Get().machines) {
        if (machine.name == "GameScreens") {
            screens = &machine;
        }
    }
    ASSERT_TRUE(screens);
    int checked = 0;
    for (const auto& [identifier, state] : screens->states) {
        if (state.movies.empty() || state.movies.front() != "UICharacterInfo" || Shows(state, "UIRemotePlayerData")) {
            continue;
        }
        SCOPED_TRACE(identifier);
        ++checked;
        const StateMachineTransition* open = TransitionOn(state, "SupportManagement");
        ASSERT_TRUE(open) << "the support cover's trigger goes untaken";
        const StateMachineState* list = screens->GetState(open->target);
        ASSERT_TRUE(list);
        EXPECT_TRUE(Shows(*list, "UISupportManagment"));
        const StateMachineTransition* back = TransitionOn(*list, "SupportManagementDone");
        ASSERT_TRUE(back);
        EXPECT_EQ(back->target, identifier);
        const StateMachineTransition* equipped = TransitionOn(state, "SupportEquipConfirm_Equipped");
        ASSERT_TRUE(equipped) << "an equip made over the screen goes untaken";
        EXPECT_EQ(equipped->target, identifier);
    }
    EXPECT_GE(checked, 9);
}

// From the upgrades' roster, as a player reaches it from the map: the list opens over the hero and Back returns there.
TEST(CharacterScreenSupports, TheUpgradesRostersHeroOpensItsSupportsAndGetsThemBack) {
    TestGame game;
    game.GoToMainMenu();
    CurrentPlayer().UnlockFeature(KelmFeature::Supports);
    ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("MasonsHammer"));
    const auto hero =
        std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
    ASSERT_TRUE(hero);
    GameStateData::GetInstance()->comicInfoComicInstanceID = hero->GetInstanceID();
    game.GoTo("GameScreens", "UpgradeManagementCharacterInfo");
    ASSERT_TRUE(game.RunUntilShown("btnHubSupportUnequippedCover", 5));
    game.RunFor(1);
    game.Click("btnHubSupportUnequippedCover");
    ASSERT_TRUE(game.RunUntil(
        [] { return TestUI::State("GameScreens") == "UpgradeManagementCharacterInfoSupportManagement"; }, 5))
        << TestUI::State("GameScreens");
    ASSERT_TRUE(game.RunUntilShown("UISupportManagment/btnBack", 5));
    game.Click("UISupportManagment/btnBack");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "UpgradeManagementCharacterInfo"; }, 5))
        << TestUI::State("GameScreens");
    EXPECT_TRUE(game.RunUntilShown("btnHubSupportUnequippedCover", 5));
}

}  // namespace
}  // namespace tsr
