/*
 * Drives two running games in French and scans the windows they open for English wording. The
 * first test feeds the server one shipped event, then walks its leaderboard from prizes to rules
 * to standings, each step starting from the screen the last one left open. The second joins a war
 * in a game already running, switches the language there and goes on to an attack's briefing. Both
 * wait for a state or window before reading it, because content and screens arrive over several
 * frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/localization/localization_manager.h"
#include "engine/files/files.h"
#include "engine/files/folders.h"
#include "engine/json/json.h"
#include "missions/events_manager.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "screens/alliance/war/ava_maps.h"
#include "screens/alliance/war/ava_segment_map_ui.h"
#include "support/layouts_and_languages.h"
#include "support/test_ui.h"
#include "support/untranslated_texts.h"
#include "support/war_game.h"

namespace tsr {
namespace {

// The shipped events, prizes and war read in French in a French game: the server's content names them by the
// language tables' tokens, and the screens write none of their own words in English.
// The shipped Tidefair alone: the test's game has no versus chapters.
std::string ShippedTidefair() {
    const std::filesystem::path file = Folders::ShippedData() / "server" / "events.json";
    const engine::Json events = engine::Json::Parse(*Files::ReadText(file), file.string());
    // Keeps element 0 alone, so the order in the shipped file matters: with another event first,
    // the wait for "tidefair-1" below would run out.
    return engine::Json::Object({{"leaderboards", engine::Json::Array({events.At("leaderboards").At(0)})}}).Dump();
}

TEST(FrenchTexts, TheEventsLeaderboardReadsFrenchOnItsPrizesRulesAndStandings) {
    TestGame game{{.files = {{"server/events.json", ShippedTidefair()}}, .load = false}};
    ASSERT_NO_FATAL_FAILURE(LaunchInLayoutAndLanguage(game, {WindowMode::Portrait, SystemLanguage::French}));
    game.GoToMainMenu();
    const std::string guid = "tidefair-1";
    ASSERT_TRUE(game.RunUntil(
        [&] {
            const std::shared_ptr<Leaderboard> tidefair =
                Deref(EventsManager::GetInstance()).GetLeaderboardInfo(guid, false);
            // A null pointer and an invalid record both count as not yet arrived.
            return tidefair && tidefair->IsValid();
        },
        10));
    // Set before the trigger, as the guid tells the screen which board to open.
    Deref(GameStateData::GetInstance()).leaderboardsMainLeaderboardGuid = guid;
    game.Trigger("Leaderboards");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::Find("UILeaderboardMain") != nullptr; }, 10));
    game.RunFor(1);
    EXPECT_EQ(TestUI::Text("leadeboardHeaderHeadingHeading"), "La Fête des marées");
    {
        SCOPED_TRACE("prizes");
        ExpectNoEnglishText("UILeaderboardMain");
    }
    game.Click("btnMgrRules");
    game.RunFor(1);
    ASSERT_TRUE(TestUI::Shows("detailsBodyTxt"));
    {
        // Rules open in the same window as the prizes, so the same root is scanned again.
        SCOPED_TRACE("rules");
        ExpectNoEnglishText("UILeaderboardMain");
    }
    game.Click(TestUI::Shows("btnMgrPlayerScores") ? "btnMgrPlayerScores" : "btnMgrPlayerScoresBoth");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::Find("UILeaderboardList") != nullptr; }, 10));
    game.RunFor(1);
    SCOPED_TRACE("standings");
    // These labels hold names of players and alliances, which are not translated.
    ExpectNoEnglishText("UILeaderboardList", {"playerName", "allianceName", "txtName", "txtAllianceName"});
}

TEST(FrenchTexts, TheWarsPrizesAndAnAttacksBriefingReadFrench) {
    WarGame war;
    ASSERT_NO_FATAL_FAILURE(war.Join());
    Deref(LocalizationManager::GetInstance()).SetLanguage(SystemLanguage::French);
    // Wait for the switch, so the war's window opens with the French table current.
    ASSERT_TRUE(war.game.RunUntil([] { return LocalizationManager::GetCurrentLanguage() == "French"; }, 10));
    ASSERT_NO_FATAL_FAILURE(war.AdvanceTo("OFFENSIVE/ENGAGEMENT"));
    ASSERT_NO_FATAL_FAILURE(war.OpenWindow());
    ASSERT_NO_FATAL_FAILURE(war.EnterFront(false));
    war.SelectObjective(0);
    WarGame::Panel().OnFightButtonPressed();
    war.game.RunFor(0.5f);
    ASSERT_EQ(WarGame::Maps().state(), AVAMaps::State::AttackInfo);
    ExpectNoEnglishText("pinInformationPopup");
}

}  // namespace
}  // namespace tsr
