#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/board/health/health_change.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "comics/comic_progress_data.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/missions/map/ui_metagame_map.h"
#include "support/test_game.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {
namespace {

// As a tap on the map's pin of `missionId` and on the start button of its information.
bool StartFromItsPin(const std::string& missionId) {
    Window* map = TestUI::Find("UIMetagameMap");
    if (!map) {
        return false;
    }
    const std::vector<Mission*>& visible = Deref(MissionManager::GetInstance()).GetVisibleMissions();
    for (size_t pin = 0; pin < visible.size(); ++pin) {
        if (visible[pin]->GetIdentifier() == missionId) {
            CheckedCast<UIMetagameMap>(map).SelectedMission(static_cast<int>(pin));
            CheckedCast<UIMetagameMap>(map).TryStartMission();
            return true;
        }
    }
    return false;
}

// The shipped story, through a lost battle and its results back to the chapter map: the mission's pin opens the team
// selection for it again with the heroes as hurt as they came back, to heal with time or a health pack, and Fight
// fights it once more.
TEST(RoadAfterALoss, OffersTheMissionAgainWithTheHeroesHurtAndFightsItOnceFightIsPressed) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(game.RunUntilLoaded());
    game.SetCondition("GDPRCheckAccepted", true);
    MissionManager& missions = Deref(MissionManager::GetInstance());
    // The first battle, won, with its lesson over.
    missions.ForceCompleteMission("C1_FirstLight", true, false);
    FTUESettingsManager::ForceExitCurrentFTUESequence(false);

    // Two heroes of the player's own, won as comics.
    for (const auto& [id, character] : {std::pair<int64_t, const char*>{901, "Brannoch"}, {902, "Ilyra"}}) {
        const auto comic = std::make_shared<ComicProgressDataCharacter>();
        comic->SetInstanceID(id);
        comic->SetCharacterProgressData(PlayerData::CreateCharacterProgressData(character, 5, false, true));
        CurrentPlayer().AddComicProgressData(id, comic);
    }
    const PlayerData::Characters heroes = CurrentPlayer().GetAllCharacterProgressData();
    ASSERT_EQ(heroes.size(), 2u);
    GameStateData& state = Deref(GameStateData::GetInstance());
    CurrentPlayer().SetChapterName(Deref(missions.GetMission("C1_Cutpurse")).chapter.ToString());
    game.GoTo("GameScreens", "MetagameMap");

    // The Cutpurse from its pin, its opening lines skipped, and the team downed.
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.State("GameScreens") == "MetagameMap" && StartFromItsPin("C1_Cutpurse"); }, 20));
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.State("GameScreens") == "BattleTeamSelect" && TestUI::Shows("btnFight"); }, 20));
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (TestUI::Shows("btnFight") && game.State("GameScreens") == "BattleTeamSelect") {
                game.Click("btnFight");
            } else if (TestUI::Shows("btnSkip") && game.State("GameScreens") == "PreBattleDialogue") {
                game.Click("btnSkip");
            }
            BattleFlow* flow = BattleFlow::Current();
            return game.State("GameScreens") == "GameBoard" && flow && flow->GetGameBoard() && flow->IsQueueEmpty() &&
                   flow->AcceptingInput();
        },
        30))
        << game.State("GameScreens") << " " << game.State("Dialogs") << " " << game.State("Popups");
    GameModeGameBoard& rules = Deref(BattleFlow::Current()->GetGameBoard());
    for (Character* hero : std::vector(rules.ListRegularCharacters(kPlayerTeam))) {
        auto blow = std::make_shared<HealthChange>(HealthChangeType::Damage);
        blow->SetSourceCharacter(rules.ListRegularCharacters(kEnemyTeam).front());
        blow->SetTargetCharacter(hero);
        blow->SetInitialTargetCharacter(hero);
        blow->baseChangeAmount = 1000000;
        rules.DamageCharacter(blow, nullptr, nullptr);
    }
    ASSERT_TRUE(rules.CheckForAndHandleEndGame());
    EXPECT_EQ(state.gameBoardBattleResult, BattleResult::Lose);

    // The results, page by page, lead back to the map.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (TestUI::Shows("btnNext") && game.State("GameScreens") == "BattleEndSP") {
                game.Click("btnNext");
            }
            return game.State("GameScreens") == "MetagameMap";
        },
        60))
        << game.State("GameScreens");
    // The heroes came back hurt; the mission's pin offers it again.
    for (const std::shared_ptr<CharacterProgressData>& hero : heroes) {
        hero->SetHealth(1);
        ASSERT_FALSE(hero->IsAtMaxHealth());
    }
    ASSERT_TRUE(game.RunUntil([&] { return StartFromItsPin("C1_Cutpurse"); }, 20));
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.State("GameScreens") == "BattleTeamSelect" && TestUI::Shows("btnFight"); }, 20));
    EXPECT_EQ(state.gameBoardMission, "C1_Cutpurse");
    for (const std::shared_ptr<CharacterProgressData>& hero : heroes) {
        EXPECT_EQ(hero->GetHealth(), 1) << "the team selection heals nobody";
    }
    // Nothing starts by itself.
    game.RunFor(2);
    EXPECT_EQ(game.State("GameScreens"), "BattleTeamSelect");
    // The mission's opening lines come first, once more.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (game.State("GameScreens") == "BattleTeamSelect") {
                game.Click("btnFight");
            }
            return game.State("GameScreens") == "PreBattleDialogue";
        },
        10))
        << game.State("GameScreens");
    ASSERT_TRUE(game.RunUntilShown("btnSkip"));
    game.Click("btnSkip");
    EXPECT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "GameBoard"; }, 10));
    EXPECT_EQ(state.gameBoardMission, "C1_Cutpurse");
}

// A comic revealed on the map through the comic's screen leaves the marks of a reveal, which only the results clear:
// the results of the next battle, won, are still the battle's, with its XP and its title, not a card alone.
TEST(RoadAfterALoss, TheResultsAfterAComicRevealedOnTheMapAreTheBattles) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(game.RunUntilLoaded());
    game.SetCondition("GDPRCheckAccepted", true);
    MissionManager& missions = Deref(MissionManager::GetInstance());
    missions.ForceCompleteMission("C1_FirstLight", true, false);
    FTUESettingsManager::ForceExitCurrentFTUESequence(false);
    for (const auto& [id, character] : {std::pair<int64_t, const char*>{901, "Brannoch"}, {902, "Ilyra"}}) {
        const auto comic = std::make_shared<ComicProgressDataCharacter>();
        comic->SetInstanceID(id);
        comic->SetCharacterProgressData(PlayerData::CreateCharacterProgressData(character, 5, false, true));
        CurrentPlayer().AddComicProgressData(id, comic);
    }
    GameStateData& state = Deref(GameStateData::GetInstance());
    CurrentPlayer().SetChapterName(Deref(missions.GetMission("C1_Cutpurse")).chapter.ToString());
    game.GoTo("GameScreens", "MetagameMap");
    // What the map's reveal of an awarded comic leaves behind it.
    state.battleEndSPComicRarityValue = 3;
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.State("GameScreens") == "MetagameMap" && StartFromItsPin("C1_Cutpurse"); }, 20));
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (TestUI::Shows("btnFight") && game.State("GameScreens") == "BattleTeamSelect") {
                game.Click("btnFight");
            } else if (TestUI::Shows("btnSkip") && game.State("GameScreens") == "PreBattleDialogue") {
                game.Click("btnSkip");
            }
            BattleFlow* flow = BattleFlow::Current();
            return game.State("GameScreens") == "GameBoard" && flow && flow->GetGameBoard() && flow->IsQueueEmpty() &&
                   flow->AcceptingInput();
        },
        30))
        << game.State("GameScreens");
    GameModeGameBoard& rules = Deref(BattleFlow::Current()->GetGameBoard());
    for (Character* foe : std::vector(rules.ListRegularCharacters(kEnemyTeam))) {
        auto blow = std::make_shared<HealthChange>(HealthChangeType::Damage);
        blow->SetSourceCharacter(rules.ListRegularCharacters(kPlayerTeam).front());
        blow->SetTargetCharacter(foe);
        blow->SetInitialTargetCharacter(foe);
        blow->baseChangeAmount = 1000000;
        rules.DamageCharacter(blow, nullptr, nullptr);
    }
    ASSERT_TRUE(rules.CheckForAndHandleEndGame());
    // The Cutpurse's closing lines, skipped, lead to the results.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (TestUI::Shows("btnSkip") && game.State("GameScreens") == "PostBattleDialogue") {
                game.Click("btnSkip");
            }
            return game.State("GameScreens") == "BattleEndSP" && TestUI::Shows("UIBattleEndSP/title");
        },
        30))
        << game.State("GameScreens");
    game.RunFor(1);
    EXPECT_EQ(TestUI::Text("UIBattleEndSP/title"), "Battle results");
    EXPECT_TRUE(TestUI::Shows("playerXP"));
}

}  // namespace
}  // namespace tsr
