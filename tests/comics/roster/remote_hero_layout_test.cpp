#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/ui/window_manager.h"
#include "core/clips/simple_animator.h"
#include "engine/device/device.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/typography/text_layout.h"
#include "engine/ui/graphics/label.h"
#include "heroes/progress/remote_player_data.h"
#include "heroes/progress/views/remote_player_views.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/layouts_and_languages.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Another player's hero on the character screen, as their roster opens it, in both layouts and in English and
// French, for a player whose name and alliance's name are as long as the game lets them be, in the widest letter.
class RemoteHeroLayout : public testing::TestWithParam<std::tuple<WindowMode, SystemLanguage>> {
protected:
    void SetUp() override {
        ASSERT_EQ(WindowManager::Mode().Value(), std::get<0>(GetParam()));
        game.UseLanguage(std::get<1>(GetParam()));
        game.GoToMainMenu();
    }

    // What the roster leaves in the game state for a hero tapped on it.
    void OpenTheirHero(std::string_view allianceName) {
        RemotePlayerData& record = RemotePlayerDataGameStateDataView::Profile();
        record.guid = "guid-long";
        record.name = std::string(16, 'W');
        record.allianceName = std::string(allianceName);
        record.allianceGuid = allianceName.empty() ? "" : "alliance-long";
        GameStateData& state = *GameStateData::GetInstance();
        state.comicInfoCharacterIdentifier = "Brannoch";
        state.comicInfoCharacterEffectiveLevel = 12;
        state.characterInfoIsUnownedCharacter = true;
        state.remoteCharacterProgressData = PlayerData::CreateCharacterProgressData("Brannoch", 12, false, false);
        game.Trigger("CharacterInfo");
        game.RunFor(1.5f);
        ASSERT_EQ(TestUI::State("GameScreens"), "MainMenuCharacterInfo");
    }

    static std::string PanelState() {
        return Deref(Deref(SceneObject::Find("remotePlayerPanel")).GetComponent<SimpleAnimator>()).GetCurrentLabel();
    }

    static bool Cut(std::string_view path) {
        return Deref(Deref(SceneObject::Find(path)).GetComponent<engine::Label>()).Arranged().Overflows();
    }

    TestGame game{{.layout = std::get<0>(GetParam())}};
};

TEST_P(RemoteHeroLayout, ThePlayersStripStandsOverTheHeroCardAndShowsTheirNamesWhole) {
    ASSERT_NO_FATAL_FAILURE(OpenTheirHero(std::string(20, 'W')));
    ASSERT_TRUE(TestUI::Shows("remotePlayerPanel"));
    const Rect bar = TestUI::WorldRect("topBar");
    const Rect strip = TestUI::WorldRect("remotePlayerCard");
    const Rect card = TestUI::WorldRect("heroPane");
    // The layout runs y up: the strip lies under the bar and above the hero's card, and neither covers the other.
    EXPECT_LE(strip.Max().y, bar.Min().y + 0.5f) << "under the top bar";
    EXPECT_GE(strip.Min().y, card.Max().y - 0.5f) << "clear of the hero's card";
    EXPECT_FALSE(strip.Overlaps(card));
    const Rect screen = Deref(SceneObject::Find("UICharacterInfo")).GetTransform().WorldRect();
    for (const char* part : {"heroPane", "abilityContainerTop"}) {
        EXPECT_EQ(screen.Intersection(TestUI::WorldRect(part)), TestUI::WorldRect(part))
            << part << " leaves the screen";
    }
    for (const char* text : {"remotePlayerName", "remotePlayerAlliance"}) {
        SCOPED_TRACE(text);
        TestUI::ExpectTextAtItsSizeInside(text, "remotePlayerCard");
        EXPECT_FALSE(Cut(text)) << "cut off by an ellipsis";
    }
    EXPECT_NE(TestUI::Text("remotePlayerName").find(std::string(16, 'W')), std::string::npos);
    EXPECT_TRUE(TestUI::Shows("btnRemotePlayerPanelAllianceButton"));
    EXPECT_EQ(PanelState(), "PlayerAlliance");
}

// A player in no alliance shows no alliance button, and no empty box stands where it would be.
TEST_P(RemoteHeroLayout, APlayerInNoAllianceShowsNoAllianceButton) {
    ASSERT_NO_FATAL_FAILURE(OpenTheirHero(""));
    ASSERT_TRUE(TestUI::Shows("remotePlayerPanel"));
    EXPECT_FALSE(TestUI::Shows("btnRemotePlayerPanelAllianceButton"));
    EXPECT_FALSE(TestUI::WorldRect("remotePlayerCard").Overlaps(TestUI::WorldRect("heroPane")));
    EXPECT_EQ(PanelState(), "PlayerOnly");
}

// A hero on loan from an ally names the giver, whose name opens their roster, in the same strip (here a made-up
// player of the local server's, under the longest name).
TEST_P(RemoteHeroLayout, AHeroOnLoanNamesItsGiverInTheStripOverTheHeroCard) {
    GameStateData& state = *GameStateData::GetInstance();
    state.comicInfoCharacterIdentifier = "Brannoch";
    state.comicInfoCharacterEffectiveLevel = 12;
    state.characterInfoIsUnownedCharacter = true;
    state.comicInfoTeamUpPlayerDataGiverName = std::string(16, 'W');
    state.comicInfoTeamUpPlayerDataGiverGuid = "madeup-player-corvin";
    game.Trigger("CharacterInfo");
    game.RunFor(1.5f);
    ASSERT_EQ(TestUI::State("GameScreens"), "MainMenuCharacterInfo");
    ASSERT_TRUE(TestUI::Shows("teamUpHeaderPanel"));
    EXPECT_FALSE(TestUI::Shows("remotePlayerPanel"));
    ASSERT_TRUE(TestUI::Shows("btnTeamUpPlayerPanelPlayerInfo"));
    EXPECT_EQ(TestUI::Text("btnTeamUpPlayerPanelPlayerInfo"), std::string(16, 'W'));
    TestUI::ExpectTextAtItsSizeInside("btnTeamUpPlayerPanelPlayerInfo", "teamUpHeaderCard");
    EXPECT_FALSE(TestUI::WorldRect("teamUpHeaderCard").Overlaps(TestUI::WorldRect("heroPane")));
    game.TakeTriggers();
    game.Click("btnTeamUpPlayerPanelPlayerInfo");
    EXPECT_EQ(state.UIRemotePlayerDataPlayerGUID, "madeup-player-corvin");
    EXPECT_NE(game.TakeTriggers().find("RemotePlayerData"), std::string::npos);
    EXPECT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "RemoteComicManagement"; }, 5));
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLanguages, RemoteHeroLayout, AllLayoutsAndLanguages(), LayoutAndLanguageName);

}  // namespace
}  // namespace tsr
