#include <gtest/gtest.h>

#include "alliance/alliance.h"
#include "core/controls/tsr_button.h"
#include "engine/host/script.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_manager.h"
#include "heroes/progress/views/remote_player_views.h"
#include "net/game_client.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/comics/roster/character_portrait_filter.h"
#include "screens/comics/roster/character_portrait_search.h"
#include "screens/comics/roster/character_portrait_sorter.h"
#include "screens/comics/roster/ui_remote_player_data.h"
#include "support/test_backend.h"
#include "support/test_roster.h"
#include "support/test_ui.h"

namespace tsr {

namespace {

// Another player's roster, opened from an empty screen, with no server: the answers are written as the client writes
// them and the window's events are sent by hand.
const std::pair<std::string, std::string> kRemoteRosterFlow{"flows/roster.yaml", R"(
windows:
  UIRemotePlayerData: roster/remote_player_data
machines:
  GameScreens:
    states:
      Empty:
        transitions: {triggers: RemoteComicManagement, target: RemoteComicManagement}
      RemoteComicManagement:
        movies: UIRemotePlayerData
        transitions:
          - {triggers: [RemotePlayerDataDone, RemotePlayerDataFailed], target: Empty}
          - {triggers: [RemotePlayerDataLoading, RemotePlayerDataLoadingComplete], target: RemoteComicManagement}
)"};

class RemotePlayerDataTest : public testing::Test {
protected:
    RemotePlayerDataTest() {
        CharacterPortraitSearch::ResetSavedState();
        CharacterPortraitFilterSaveState::ResetSavedState();
        CharacterPortraitSorterSaveState::ResetSavedState();
        ui.Spawn<GameStateData>();
        ui.Spawn<PlayerDataLoader>().selectedPlayerData = player;
        CharacterManager& characters = ui.Spawn<CharacterManager>();
        characters.StartLoading();
        EXPECT_TRUE(ui.RunUntil([&] { return characters.IsLoaded(); }, 5));
        player->isLoaded = true;
        GameStateData& state = *GameStateData::GetInstance();
        state.UIRemotePlayerDataPlayerGUID = "guid-asked";
        state.UIRemotePlayerDataPlayerName = "Asked";
        ui.Trigger("RemoteComicManagement");
    }
    ~RemotePlayerDataTest() override { CharacterPortraitSearch::ResetSavedState(); }

    UIRemotePlayerData& Window() { return CheckedCast<UIRemotePlayerData>(TestUI::Find("UIRemotePlayerData")); }

    // What the client stores before it tells the window: two heroes of the catalogue and one that it lacks.
    static void Answer(std::string_view guid) {
        RemotePlayerData record;
        record.guid = std::string(guid);
        record.name = "<b>Someone</b>";
        for (const std::string& id : {TestRoster::Identifier(3), TestRoster::Identifier(4), std::string("nobody")}) {
            RemoteRosterData entry;
            entry.characterIdentifier = id;
            // Levels apart, so that the server's order needs no comic catalogue to break a tie.
            entry.instanceId = static_cast<int64_t>(record.roster.size()) + 1;
            entry.effectiveLevel = static_cast<int>(entry.instanceId) + 1;
            record.roster.push_back(entry);
        }
        record.PostLoad();
        RemotePlayerDataGameStateDataView::Profile() = record;
    }

    TestRoster roster;
    TestUI ui{{kRemoteRosterFlow}};
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
};

TEST_F(RemotePlayerDataTest, ShowsTheRequestedPlayerWithTheHeroesThatTheCatalogueKnows) {
    ASSERT_EQ(TestUI::State("GameScreens"), "RemoteComicManagement");
    EXPECT_TRUE(Window().waitingOnServerRequest);
    // While the record is on its way a wheel turns, and the panel, which has no name yet, waits for it.
    EXPECT_TRUE(TestUI::Shows("UIRemotePlayerData/loadingWheel"));
    EXPECT_FALSE(TestUI::Shows("UIRemotePlayerData/remotePlayerInfoText"));
    ui.TakeTriggers();
    Answer("guid-asked");
    Window().GetRemotePlayerDataSucceeded();
    ui.Settle();
    EXPECT_EQ(ui.TakeTriggers(), "RemotePlayerDataLoadingComplete");
    EXPECT_FALSE(TestUI::Shows("UIRemotePlayerData/loadingWheel"));
    // The count header and the two known heroes; the header reads two of two.
    // The name stands as the player wrote it: its brackets are text, not markup.
    constexpr std::string_view kShown = "\u2068<b>Someone</b>\u2069's roster";
    const std::vector<SceneObject*> panel = engine::Script::VisibleNodes("UIRemotePlayerData/remotePlayerInfoText");
    ASSERT_EQ(panel.size(), 1u);
    Label& label = Deref(panel.front()->GetComponent<Label>());
    EXPECT_EQ(label.Text(), kShown);
    // Each mark of direction is three bytes and one character.
    EXPECT_EQ(label.CharacterCount(), static_cast<int>(kShown.size()) - 4) << "the tags were taken as markup";
    EXPECT_EQ(Window().EntryCount(), 3);
    EXPECT_EQ(Window().currentComicCount, 2);
    EXPECT_EQ(Window().maxComicSlots, 2);
    EXPECT_FALSE(Window().waitingOnServerRequest);
    // They stand in the server's order, which no menu or search would change: none is offered.
    for (const char* control : {"filterMenu", "sortMenu", "txtSearchInputTxt", "btnSearch"}) {
        EXPECT_FALSE(TestUI::Shows(control)) << control;
    }
}

TEST_F(RemotePlayerDataTest, AnAnswerAboutAnotherPlayerIsAFailureAndShowsNobody) {
    ui.TakeTriggers();
    Answer("guid-other");
    Window().GetRemotePlayerDataSucceeded();
    EXPECT_EQ(Window().EntryCount(), 0);
    EXPECT_EQ(ui.TakeTriggers(), "RemotePlayerDataLoadingComplete RemotePlayerDataFailed");
}

TEST_F(RemotePlayerDataTest, AnAnswerAfterBackIsDropped) {
    UIRemotePlayerData& window = Window();
    ui.TakeTriggers();
    // The answer comes in the same frame, before the back has taken the window away.
    window.BackClicked();
    EXPECT_FALSE(window.waitingOnServerRequest);
    EXPECT_FALSE(window.waitingToSendServerRequest);
    Answer("guid-asked");
    window.GetRemotePlayerDataSucceeded();
    EXPECT_EQ(window.EntryCount(), 0);
    EXPECT_EQ(ui.TakeTriggers(), "RemotePlayerDataLoadingComplete RemotePlayerDataDone");
    ui.Settle();
    EXPECT_EQ(TestUI::State("GameScreens"), "Empty");
}

// An admin of the player's alliance sees the admin panel, whose kick and promote work only on a player whose role is
// below the admin's; nobody else sees it.
TEST_F(RemotePlayerDataTest, TheAdminPanelShowsForAnAdminOfTheirAllianceAndActsOnlyBelowThem) {
    const TestBackend server(ui);
    GameClient& client = ui.Spawn<GameClient>();
    client.currentPlayerAlliance = std::make_shared<Alliance>();
    Answer("guid-asked");
    RemotePlayerDataGameStateDataView::Profile().allianceName = "Lanterns";
    RemotePlayerDataGameStateDataView::Profile().allianceGuid = "alliance-1";
    Window().GetRemotePlayerDataSucceeded();
    ui.Settle();
    const struct {
        const char* why;
        AllianceRole viewer;
        const char* viewersAlliance;
        AllianceRole viewed;
        bool shown;
        bool pressable;
    } cases[] = {
        {"an admin over a member", AllianceRole::Admin, "alliance-1", AllianceRole::Member, true, true},
        {"an admin over an applicant", AllianceRole::Admin, "alliance-1", AllianceRole::Applicant, true, true},
        {"an admin over another admin", AllianceRole::Admin, "alliance-1", AllianceRole::Admin, true, false},
        {"a member", AllianceRole::Member, "alliance-1", AllianceRole::Applicant, false, false},
        {"an admin of another alliance", AllianceRole::Admin, "alliance-2", AllianceRole::Member, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        client.currentPlayerAlliance->guid = c.viewersAlliance;
        client.currentAllianceRole = c.viewer;
        RemotePlayerDataGameStateDataView::SetAllianceRole(c.viewed);
        Window().OnAllianceRoleChanged(static_cast<int>(c.viewer));
        ASSERT_EQ(TestUI::Shows("allianceAdminPanel"), c.shown);
        for (const char* button : {"btnAdminKick", "btnAdminPromote"}) {
            if (c.shown) {
                const Transform& node = Deref(Window().GetTransform().FindDescendant(button));
                EXPECT_EQ(Deref(node.Object().GetComponent<TSRButton>()).Interactable(), c.pressable) << button;
            }
        }
        ui.TakeTriggers();
        Window().OnAdminKick();
        Window().OnAdminPromote();
        EXPECT_EQ(ui.TakeTriggers(), c.pressable ? "AdminConfrimKick AdminConfrimPromote" : "");
    }
}

// The admin panel's buttons are the roster's own: a tap asks for the confirmation.
TEST_F(RemotePlayerDataTest, AnAdminsTapOnKickAsksForTheConfirmation) {
    const TestBackend server(ui);
    GameClient& client = ui.Spawn<GameClient>();
    client.currentPlayerAlliance = std::make_shared<Alliance>();
    client.currentPlayerAlliance->guid = "alliance-1";
    client.currentAllianceRole = AllianceRole::Admin;
    Answer("guid-asked");
    RemotePlayerDataGameStateDataView::Profile().allianceName = "Lanterns";
    RemotePlayerDataGameStateDataView::Profile().allianceGuid = "alliance-1";
    RemotePlayerDataGameStateDataView::SetAllianceRole(AllianceRole::Member);
    Window().GetRemotePlayerDataSucceeded();
    ui.Settle();
    ui.RunFor(0.5f);
    ASSERT_TRUE(TestUI::Shows("allianceAdminPanel"));
    ui.TakeTriggers();
    ui.Click("btnAdminKick");
    EXPECT_EQ(ui.TakeTriggers(), "AdminConfrimKick");
}

// Without the counts and the balances, the roster's top bar keeps one line in portrait, and the player's panel follows
// it at once instead of under an empty second line.
TEST_F(RemotePlayerDataTest, ThePortraitTopBarKeepsOneLine) {
    Answer("guid-asked");
    Window().GetRemotePlayerDataSucceeded();
    ui.Settle();
    ui.RunFor(0.5f);
    const Rect bar = TestUI::WorldRect("topBar");
    EXPECT_LE(bar.Size().y, 150.5f);
    EXPECT_NEAR(TestUI::WorldRect("remotePlayerPanel").Max().y, bar.Min().y - 20, 4) << "a gap under the top bar";
}

}  // namespace

}  // namespace tsr
