#include <gtest/gtest.h>

#include <algorithm>

#include "app/common/kelm_constants.h"
#include "app/ui/dialogs/auth_connect.h"
#include "app/ui/ui_manager.h"
#include "comics/comic_manager.h"
#include "engine/crypto/digest.h"
#include "engine/scene/engine.h"
#include "engine/text/encoding.h"
#include "engine/text/strings.h"
#include "heroes/progress/remote_player_data.h"
#include "platform/platform_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/local_player_data.h"
#include "save/player_data_loader.h"
#include "screens/menus/dialogs/auth_choose_player_popup.h"
#include "screens/menus/dialogs/auth_connect_dialogs.h"
#include "screens/menus/options/options.h"
#include "support/test_game.h"

namespace tsr {
namespace {

int Occurrences(const std::string& triggers, std::string_view trigger) {
    int count = 0;
    for (const std::string& word : Split(triggers, ' ')) {
        count += word == trigger;
    }
    return count;
}

// The connecting window in a state of its own, which no decision of the flow leaves: the flow's triggers are heard.
class LinkFlow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        state.authConnectType = AuthConnectType::Google;
    }

    void Show() {
        game.GoTo("GameScreens", "FlowTest");
        game.RunFor(0.5f);
    }

    TestGame game{{.files = {{"flows/flow_test.yaml",
                              "machines: {GameScreens: {states: {FlowTest: {movies: UIAuthConnect,\n"
                              "  transitions: {triggers: Failure, target: FlowTest}}, Other: {}}}}\n"}}}};
    GameStateData& state = Deref(GameStateData::GetInstance());
};

TEST_F(LinkFlow, AFailureIsReportedOnceAndStaysWhateverComesAfter) {
    Show();
    game.TakeTriggers();
    state.authConnectStatus = AuthConnectStatus::Failure;
    game.RunFor(0.2f);
    state.authConnectStatus = AuthConnectStatus::Success;
    game.RunFor(3);
    const std::string triggers = game.TakeTriggers();
    EXPECT_EQ(Occurrences(triggers, "Failure"), 1) << triggers;
    EXPECT_EQ(Occurrences(triggers, "Success"), 0) << triggers;
}

TEST_F(LinkFlow, AShowingAfterAnEndedLinkStartsAfreshAndWaitsForItsOwnDecision) {
    Show();
    state.authConnectStatus = AuthConnectStatus::ConfirmLoad;
    game.RunFor(1.5f);
    EXPECT_EQ(Occurrences(game.TakeTriggers(), "ConfirmLoad"), 1);
    game.GoTo("GameScreens", "Other");
    // The pooled window comes back for another link: its decisions are its own, not the last one's.
    Show();
    state.authConnectStatus = AuthConnectStatus::ConfirmLoad;
    game.RunFor(1.5f);
    EXPECT_EQ(Occurrences(game.TakeTriggers(), "ConfirmLoad"), 1) << "a second offer asks again";
}

// The social network's link asks for a confirmation in its first frame. A cancel that comes before (the back key, at
// once) ends the flow in the failure dialog alone: no request for a confirmation follows, which nothing would take, and
// a second cancel reports nothing more; the dialog's button closes it.
TEST(SocialLink, ACancelBeforeTheFirstCheckEndsTheFlowInItsFailureAlone) {
    TestGame game;
    game.GoToMainMenu();
    Deref(GameStateData::GetInstance()).authConnectType = AuthConnectType::Facebook;
    // The back key, twice, in the first frame that the connecting window is up, before the window looks at the player.
    bool cancelled = false;
    const engine::FrameHook backKey(engine::Phase::Input, [&] {
        if (Window* window = TestUI::Find("UIAuthConnect"); window && !std::exchange(cancelled, true)) {
            CheckedCast<AuthConnect>(window).OnBindingDown(KelmConstants::InputBinding::kCancel);
            CheckedCast<AuthConnect>(window).OnBindingDown(KelmConstants::InputBinding::kCancel);
        }
    });
    game.Trigger("Connect");
    game.RunFor(2);
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(game.State("Dialogs"), "AuthConnectFailed");
    EXPECT_EQ(Occurrences(game.TakeTriggers(), "Failure"), 1) << "the second press finds the flow over";
    game.Click("UIAuthConnectFailed/button1");
    game.RunFor(1);
    EXPECT_EQ(game.State("Dialogs"), "Empty");
}

// A first link that failed offered to disconnect the method as its main button, with nothing linked. Now it offers
// only to go on, which disconnects nothing; a method that was linked may still be let go, beside the main Continue.
class LinkFailure : public testing::TestWithParam<bool> {};

TEST_P(LinkFailure, OffersToDisconnectOnlyAMethodThatWasLinkedAndGoingOnIsTheMainChoice) {
    const bool linked = GetParam();
    TestGame game;
    game.GoToMainMenu();
    LocalPlayerData& local = Deref(PlayerDataLoader::GetInstance()).GetLocalPlayerData();
    if (linked) {
        local.AllowAuthentication(AuthConnectType::Facebook);
    }
    Deref(GameStateData::GetInstance()).authConnectType = AuthConnectType::Facebook;
    game.GoTo("Dialogs", "AuthConnectFailed");
    game.RunFor(1);
    ASSERT_TRUE(TestUI::Shows("UIAuthConnectFailed")) << TestUI::State("Dialogs");
    EXPECT_EQ(TestUI::Shows("UIAuthConnectFailed/button2"), linked);
    const std::string main = linked ? "UIAuthConnectFailed/button2" : "UIAuthConnectFailed/button1";
    EXPECT_EQ(TestUI::Text(main), "Continue");
    if (linked) {
        EXPECT_EQ(TestUI::Text("UIAuthConnectFailed/button1"), "Disconnect");
        EXPECT_GT(TestUI::WorldRect("button2").Center().x, TestUI::WorldRect("button1").Center().x)
            << "the main choice sits on the right";
    }
    game.Click(main);
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("Dialogs"), "Empty");
    EXPECT_EQ(local.LookupAuthentication(AuthConnectType::Facebook), linked) << "going on disconnects nothing";
}

INSTANTIATE_TEST_SUITE_P(LinkedBefore, LinkFailure, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "Linked" : "NeverLinked";
});

// The social network's link always failed, "Try again later": the game's server refused every one. From the options
// it is linked, and the row says so.
TEST(SocialLink, FromTheOptionsIsLinkedAndShownLinked) {
    TestGame game;
    game.GoToMainMenu();
    game.Trigger("Options");
    ASSERT_TRUE(game.RunUntilShown("UIOptions/btnDismiss"));
    auto& options = CheckedCast<OptionsView>(TestUI::Find("UIOptions"));
    options.OnFacebookConnectClicked();
    ASSERT_TRUE(game.RunUntilShown("UIAuthConnectConfirmLogin/button1", 10)) << game.State("Dialogs");
    game.Click("UIAuthConnectConfirmLogin/button1");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("Dialogs") == "AuthConnectSuccess"; }, 30))
        << game.State("Dialogs");
    EXPECT_TRUE(
        Deref(PlayerDataLoader::GetInstance()).GetLocalPlayerData().LookupAuthentication(AuthConnectType::Facebook));
    ASSERT_TRUE(game.RunUntilShown("okButton", 5));
    game.Click("okButton");
    game.RunFor(1);
    EXPECT_TRUE(Deref(options.SelectedContent().facebookConnectSuccess).ActiveInHierarchy());
}

// The choose-player popup kept from an earlier showing.
TEST(ChoosePlayer, AReusedPopupAsksBothStepsBeforeItReplacesTheSave) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.authConnectType = AuthConnectType::Google;
    const auto offer = [&] {
        state.authRemotePlayerData = RemotePlayerData{.name = "Bo"};
        game.Trigger("ConfirmLoad");
        game.RunFor(0.5f);
    };
    offer();
    game.Click("btnConfirm");
    game.RunFor(0.5f);
    EXPECT_TRUE(CheckedCast<UIAuthConnectConfirmLoad>(TestUI::Find("UIAuthConnectConfirmLoad")).IsInReplaceState());
    game.Click("btnCancel");
    game.RunFor(0.5f);
    EXPECT_EQ(game.State("Dialogs"), "Empty");
    game.TakeTriggers();

    offer();
    EXPECT_EQ(TestUI::Text("UIAuthConnectConfirmLoad/desc"),
              "This save is on the server. Do you want to play with it instead of the save on this device?");
    game.Click("btnConfirm");
    game.RunFor(0.5f);
    EXPECT_EQ(game.State("Dialogs"), "AuthConnectConfirmLoad") << "one confirm only shows the save to be replaced";
    EXPECT_EQ(Occurrences(game.TakeTriggers(), "Load"), 0);
}

// Each step shows the covers of the save that it speaks of: the server's to take, then the device's to lose.
TEST(ChoosePlayer, TheReplaceStepShowsTheDevicesHeroesAndNotTheServers) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    ComicManager& comics = Deref(ComicManager::GetInstance());
    ASSERT_TRUE(comics.MakeNewComic("Brannoch", false));
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.authConnectType = AuthConnectType::Google;
    RemotePlayerData remote{.name = "Bo"};
    int64_t instance = 0;
    for (const char* hero : {"Haldric", "Kessa", "Oswin", "Rowan"}) {
        remote.roster.push_back({.characterIdentifier = hero, .effectiveLevel = 12, .instanceId = ++instance});
    }
    state.authRemotePlayerData = remote;
    game.Trigger("ConfirmLoad");
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::Text("UIAuthConnectConfirmLoad/comicWidgets0/coverName"), "<b>Haldric</b>");
    EXPECT_TRUE(TestUI::Shows("UIAuthConnectConfirmLoad/plusNMore"));

    game.Click("btnConfirm");
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::Text("UIAuthConnectConfirmLoad/comicWidgets0/coverName"), "<b>Brannoch</b>");
    EXPECT_FALSE(TestUI::Shows("UIAuthConnectConfirmLoad/comicWidgets1")) << "the device has one hero";
    EXPECT_FALSE(TestUI::Shows("UIAuthConnectConfirmLoad/plusNMore"));
    game.Click("btnCancel");
    game.RunFor(0.5f);
}

// The chooser names the kind of account whose link found the save.
TEST(ChoosePlayer, TheTitleNamesTheLinkedAccountsKind) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    GameStateData& state = Deref(GameStateData::GetInstance());
    const struct {
        AuthConnectType type;
        const char* title;
    } cases[] = {{AuthConnectType::Google, "This games service account has a save"},
                 {AuthConnectType::Email, "This e-mail address has a save"},
                 {AuthConnectType::Facebook, "This Facebook account has a save"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        state.authConnectType = c.type;
        state.authRemotePlayerData = RemotePlayerData{.name = "Bo"};
        game.Trigger("ConfirmLoad");
        game.RunFor(0.5f);
        EXPECT_EQ(TestUI::Text("UIAuthConnectConfirmLoad/title"), c.title);
        game.Click("btnCancel");
        game.RunFor(0.5f);
        ASSERT_EQ(game.State("Dialogs"), "Empty");
    }
}

TEST(DeletionLink, KeepsItsFormatWithTheSaltFromTheSettings) {
    const std::string salt = "0123456789abcdef0123";
    const struct {
        const char* why;
        std::string name, device, u, d;
    } cases[] = {
        {"a name and a device id of 30 characters", "Zoë & Co", std::string(30, 'a'), "Zoë & Co", std::string(30, 'a')},
        {"no name, and a device id of 31", "", "0123456789012345678901234abcdef", "None", "4abcdef"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string h = ToUpperAscii(ToHex(Md5(AsBytes(c.u + "guid-1" + c.d + salt))));
        EXPECT_EQ(UIOptions::DeleteAccountLink("http://127.0.0.1:1/account/delete", c.name, "guid-1", c.device, salt),
                  "http://127.0.0.1:1/account/delete?u=" + PercentEncode(c.u) + "&g=guid-1&d=" + c.d + "&h=" + h);
    }
}

}  // namespace
}  // namespace tsr
