#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "battle/characters/progress/character_progress_data.h"
#include "content/records/comic_progress_data.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/test_game.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {
namespace {

// The shipped story after a lost battle, whose results went back to the map: the road, opened by the mission's pin,
// heals the heroes and fights the same mission again once Fight is pressed.
TEST(RoadAfterALoss, HealsTheHeroesAndOffersTheMissionAgainOnceFightIsPressed) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(game.RunUntilLoaded());
    game.SetCondition("GDPRCheckAccepted", true);
    MissionManager& missions = Deref(MissionManager::GetInstance());
    // The first battle, won, with its lesson over.
    missions.ForceCompleteMission("C1_FirstLight", true, false);
    FTUESettingsManager::ForceExitCurrentFTUESequence(false);

    // Two heroes of the player's own, won as comics, come back hurt.
    for (const auto& [id, character] : {std::pair<int64_t, const char*>{901, "Brannoch"}, {902, "Ilyra"}}) {
        const auto comic = std::make_shared<ComicProgressDataCharacter>();
        comic->SetInstanceID(id);
        comic->SetCharacterProgressData(PlayerData::CreateCharacterProgressData(character, 5, false, true));
        CurrentPlayer().AddComicProgressData(id, comic);
    }
    const PlayerData::Characters heroes = CurrentPlayer().GetAllCharacterProgressData();
    ASSERT_EQ(heroes.size(), 2u);
    for (const std::shared_ptr<CharacterProgressData>& hero : heroes) {
        hero->SetHealth(1);
        ASSERT_FALSE(hero->IsAtMaxHealth());
    }
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.gameBoardBattleResult = BattleResult::Lose;
    state.gameBoardMission = "C1_Cutpurse";
    // As the mission's pin does.
    game.GoTo("GameScreens", "BattleTeamSelect");
    ASSERT_TRUE(game.RunUntilShown("btnFight"));
    EXPECT_EQ(TestUI::Text("missionName"), "The Cutpurse");
    for (const std::shared_ptr<CharacterProgressData>& hero : heroes) {
        EXPECT_TRUE(hero->IsAtMaxHealth()) << hero->GetHealth() << " of " << hero->GetMaxHealth();
    }
    // Nothing starts by itself.
    game.RunFor(2);
    EXPECT_EQ(game.State("GameScreens"), "BattleTeamSelect");
    game.Click("btnFight");
    // The mission's opening lines come first, once more.
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "PreBattleDialogue"; }, 10));
    ASSERT_TRUE(game.RunUntilShown("btnSkip"));
    game.Click("btnSkip");
    EXPECT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "GameBoard"; }, 10));
    EXPECT_EQ(state.gameBoardMission, "C1_Cutpurse");
}

}  // namespace
}  // namespace tsr
