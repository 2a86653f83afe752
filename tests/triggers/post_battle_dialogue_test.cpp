#include <gtest/gtest.h>

#include <string>

#include "app/ui/ui_manager.h"
#include "battle/characters/character_manager.h"
#include "content/localization/localization_manager.h"
#include "missions/map_dialog.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/game_state_data.h"
#include "support/auto_battle.h"
#include "support/test_game.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/mission_dialogue_manager.h"

namespace tsr {
namespace {

// The shipped story: a won mission tells its after-battle lines on the screen between battles, and the story goes on
// to the next battle only once the last of them is closed.
struct PostBattleDialogue : testing::Test {
    PostBattleDialogue() {
        EXPECT_TRUE(game.RunUntilLoaded());
        // Consent given, so that nothing but the dialogue holds the next battle back.
        game.SetCondition("GDPRCheckAccepted", true);
    }

    GameStateData& State() { return Deref(GameStateData::GetInstance()); }

    // Wins the mission on the board that the story has opened, played with no screen, and leaves as the board would.
    void WinAndReturn(const char* missionId) {
        const AutoBattleOutcome outcome = PlayHintedSwaps(game, missionId);
        ASSERT_TRUE(outcome.ended && outcome.won) << missionId;
        // The screens play the tutorial's steps of the first battle to their end; with none here, it ends now.
        FTUESettingsManager::ForceExitCurrentFTUESequence(false);
        // As the board leaves after a win that has lines to tell.
        ASSERT_TRUE(State().dialogIsShowingPostBattleDialog);
        game.Trigger("PostBattleDialog");
    }

    // Taps through the lines shown between battles, a while after each appears, and gives each text.
    std::vector<std::string> ReadLines() {
        std::vector<std::string> lines;
        while (game.RunUntil([] { return TestUI::Shows("dialogueText"); }, 2) && lines.size() < 10) {
            // Longer than the screen waits by itself before the next battle.
            game.Step(180);
            if (game.State("GameScreens") != "MainMenu") {
                break;  // the next battle's own lines
            }
            lines.push_back(TestUI::Text("dialogueText"));
            game.Click("btnDone");
            EXPECT_TRUE(game.RunUntil(
                [&] { return !TestUI::Shows("dialogueText") || TestUI::Text("dialogueText") != lines.back(); }, 5));
        }
        return lines;
    }

    TestGame game{{.story = true}};
};

TEST_F(PostBattleDialogue, AWinTellsTheMissionsLinesBeforeTheStoryGoesOn) {
    WinAndReturn("C1_FirstLight");
    EXPECT_EQ(Mission::GetLastCompletedMission(), "C1_FirstLight");
    const std::vector<std::string> lines = ReadLines();
    ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "It popped! Did everyone see it pop? I'm writing that down.");
    EXPECT_FALSE(State().dialogIsShowingPostBattleDialog) << "the lines are told once for the win";
    EXPECT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "GameBoard"; }, 10));
    EXPECT_EQ(State().gameBoardMission, "C1_Cutpurse");
}

TEST_F(PostBattleDialogue, ALossOrAReturnWithoutAWinTellsNothing) {
    // The battle's end only asks for the dialogue on a win; a record of the win without that request shows none.
    Deref(MissionManager::GetInstance()).ForceCompleteMission("C1_FirstLight", true, false);
    State().gameBoardBattleResult = BattleResult::Lose;
    State().dialogIsShowingPostBattleDialog = true;
    game.GoTo("GameScreens", "MainMenu");
    EXPECT_TRUE(ReadLines().empty());
    EXPECT_FALSE(State().dialogIsShowingPostBattleDialog);
}

TEST_F(PostBattleDialogue, EveryStoryMissionHasAfterBattleLinesWithTextAndKnownSpeakers) {
    const MissionManager& missions = Deref(MissionManager::GetInstance());
    for (const char* id :
         {"C1_FirstLight", "C1_Cutpurse", "C1_CinderTrail", "C1_UnderTheBoughs", "C1_LastWatch", "C1_GreyThrone",
          "C2_DrownedSteps", "C2_GlassTide", "C2_LanternLocks", "C2_Undertow", "C2_FloodGate", "C2_VeilOfTides"}) {
        const Mission& mission = Deref(missions.GetMission(id));
        const MapDialog* dialogue =
            Deref(MissionDialogueManager::GetInstance()).GetDialogue(mission.postBattleDialogueIdentifier.ToString());
        ASSERT_NE(dialogue, nullptr) << id;
        EXPECT_TRUE(dialogue->NumLines() >= 1 && dialogue->NumLines() <= 3) << id;
        for (const MapDialog::DialogLine& line : dialogue->dialogLines) {
            EXPECT_TRUE(LocalizationManager::IsValidToken(HString(line.GetDialogLineToken()))) << id;
            EXPECT_TRUE(line.IsNarrative() || CharacterManager::IsCharacterIdentifierValid(line.GetCharacter())) << id;
        }
    }
}

}  // namespace
}  // namespace tsr
