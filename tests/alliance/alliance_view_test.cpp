#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "alliance/chat/chat.h"
#include "alliance/chat/chat_message.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/currency_type.h"
#include "content/records/kelm_feature.h"
#include "content/records/ui_names.h"
#include "core/values/window_mode.h"
#include "engine/device/device.h"
#include "engine/host/script.h"
#include "engine/json/json.h"
#include "engine/net/http.h"
#include "engine/text/encoding.h"
#include "engine/text/utf16.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"
#include "localserver/local_server.h"
#include "missions/events_manager.h"
#include "net/another_player.h"
#include "net/game_client.h"
#include "net/replies/activity_result.h"
#include "net/replies/team_up_records.h"
#include "net/war/war_results.h"
#include "platform/platform_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/alliance/alliance_list_items.h"
#include "screens/alliance/alliance_view.h"
#include "screens/comics/teamups/team_up_donate_popup.h"
#include "services/local/local_analytics_service.h"
#include "support/engine/expect_log.h"
#include "support/layouts_and_languages.h"
#include "support/test_game.h"
#include "support/told_refusal.h"

namespace tsr {
namespace {

class AllianceViewTest : public testing::Test {
protected:
    explicit AllianceViewTest(const TestGameOptions& options = {}) : game(options) {}

    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        // The consent question would otherwise come over the screen while the test taps it.
        game.AcceptConsent();
        CurrentPlayer().playerName = "Wren";
        CurrentPlayer().currencies.Insert(CurrencyType::Orix, 1000, true);
        game.TakeTriggers();
    }

    static GameClient& Client() { return Deref(GameClient::GetInstance()); }
    static int64_t Orix() { return CurrentPlayer().GetCurrency(CurrencyType::Orix); }
    static AllianceView* Screen() { return dynamic_cast<AllianceView*>(TestUI::Find("UIAllianceView")); }

    AllianceView& OpenScreen() {
        game.Trigger("AllianceView");
        game.RunFor(0.5f);
        return Deref(Screen());
    }
    void CloseScreen() {
        game.Trigger("Back");
        game.RunFor(0.5f);
    }
    // Founds an alliance through the screen's own create step, and waits for the server.
    AllianceView& Found(std::string_view name) {
        AllianceView& screen = OpenScreen();
        screen.TryCreateAlliance(name, false);
        EXPECT_TRUE(game.RunUntil([] { return Client().IsPlayerInAlliance(); }, 10));
        game.RunFor(0.5f);
        return screen;
    }

    TestGame game;
};

TEST_F(AllianceViewTest, OpeningAndClosingTwiceLeavesTheSameSceneBehind) {
    OpenScreen();
    CloseScreen();
    const int after = TestUI::LiveObjects();
    OpenScreen();
    ASSERT_NE(Screen(), nullptr);
    CloseScreen();
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(TestUI::LiveObjects(), after);
}

// The label under `root` named `name`.
const engine::Label& LabelOf(const Component& root, std::string_view name) {
    const Transform* node = root.GetTransform().FindDescendant(name);
    return Deref(Deref(node).Object().GetComponent<engine::Label>());
}

TEST_F(AllianceViewTest, PeerWrittenTextShowsLiterallyAndNeverAsMarkup) {
    AllianceView& screen = OpenScreen();
    const std::string hostile = "<b>Bold</b> <link=\"https://x.example\">tap</link> &lt;i&gt;";
    screen.OnSearchForAllianceCallback({{hostile, "g1", 3, 10, ClientUtil::AllianceType::Public}});
    const auto shown = std::find_if(screen.SearchResults().begin(), screen.SearchResults().end(),
                                    [](const Ref<AllianceSearchResult>& row) { return row->isValid(); });
    ASSERT_NE(shown, screen.SearchResults().end());
    const engine::Label& alliance = LabelOf(**shown, "nameTxt");
    EXPECT_EQ(alliance.Text(), hostile);
    EXPECT_FALSE(alliance.Style().richText);

    static_cast<UIAllianceView&>(screen).AddChatEntry(
        hostile, "p2", hostile, true, GameClient::GetCurrentServerTime().ToUnixSeconds(), false, false, 0);
    ASSERT_FALSE(screen.ChatEntries().empty());
    for (const char* part : {"nameTxt", "messageTxt"}) {
        SCOPED_TRACE(part);
        const engine::Label& label = LabelOf(*screen.ChatEntries()[0], part);
        EXPECT_EQ(label.Text(), hostile);
        EXPECT_FALSE(label.Style().richText);
    }
}

// What the player sends comes back from the chat service as typed, entities and markup included: receivers read
// entities back, so the sender writes out each of its own ampersands.
TEST_F(AllianceViewTest, ASentMessageComesBackAsTyped) {
    AllianceView& screen = Found("Salt Keepers");
    const std::string typed = "Fish &amp; chips & <b>more</b> &lt;3 &#65; &";
    static_cast<UIAllianceView&>(screen).SubmitChat(typed);
    const auto entry = [&screen]() -> const ChatEntry* {
        for (const Ref<ChatEntry>& shown : screen.ChatEntries()) {
            if (shown && shown->isValid()) {
                return shown.Get();
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(game.RunUntil([&] { return entry() != nullptr; }, 10));
    EXPECT_EQ(LabelOf(*entry(), "messageTxt").Text(), typed);
}

// A message that cannot go out comes back to the field as typed, with why, also when the screen closed before the
// service answered; a text longer than a message, as two given back at once may be, is not sent, and nothing is cut.
TEST_F(AllianceViewTest, AMessageThatCannotGoOutComesBackToTheFieldAsTypedWithWhy) {
    Found("Salt Keepers");
    game.Click("tabChat");
    game.RunFor(0.5f);
    const auto field = [] {
        return &Deref(Deref(Script::VisibleNodes("chatInput").back()).GetComponent<engine::TextInput>());
    };
    const std::string typed = "Fish & chips <3 at the pier, all of you!";
    const std::string unreachable = "Not sent: the chat could not be reached. Send it again in a moment.";
    game.Server().AddFault({.path = "/chat/publish/", .times = 2, .status = 503});
    ExpectError failed("code: 503");
    field()->Activate();
    Deref(Screen()).OnChatSelected();
    field()->Insert(typed);
    Deref(Screen()).SubmitChatClicked();
    EXPECT_EQ(field()->Text(), "");
    ASSERT_TRUE(game.RunUntil([&] { return field()->Text() == typed; }, 10));
    EXPECT_EQ(game.Text("chatNotSent"), unreachable);

    Deref(Screen()).SubmitChatClicked();
    CloseScreen();
    game.RunFor(1);
    OpenScreen();
    EXPECT_EQ(field()->Text(), typed) << "given back once the screen opens again";
    EXPECT_EQ(game.Text("chatNotSent"), unreachable);

    const size_t sent = game.Server().Requests("/chat/publish/").size();
    field()->SetText(typed + std::string(200, '!'));
    Deref(Screen()).SubmitChatClicked();
    game.RunFor(0.5f);
    EXPECT_EQ(field()->Text(), typed + std::string(200, '!'));
    EXPECT_EQ(game.Text("chatNotSent"), "Not sent: a message holds at most 200 characters.");
    EXPECT_EQ(game.Server().Requests("/chat/publish/").size(), sent);
}

TEST_F(AllianceViewTest, NamesAndSearchesAreCutToTheirLimitInUtf16UnitsAtACharacterBoundary) {
    // The shipped limit is 20 units: ten faces of two units each, never half of the eleventh.
    const std::string faces = [] {
        std::string text;
        for (int i = 0; i < 15; ++i) {
            text += "\U0001F600";
        }
        return text;
    }();
    AllianceView& screen = OpenScreen();
    screen.SearchForAlliance("  " + faces + "  ", true, true);
    EXPECT_EQ(screen.SearchText().size(), 40u);
    EXPECT_EQ(engine::Utf16Length(screen.SearchText()), 20);

    screen.TryCreateAlliance("e\u0301" + faces, false);
    EXPECT_EQ(engine::Utf16Length(screen.CreateText()), 20) << "an accent, then nine faces and no half";
    // A family of three joined faces is one picture: it goes whole, and the space before it with it.
    screen.TryCreateAlliance("Les Lanternes \U0001F468\u200D\U0001F469\u200D\U0001F467", false);
    EXPECT_EQ(screen.CreateText(), "Les Lanternes");
}

// The search and create fields take the accented letters of French and say, as they are typed, which character a
// name cannot hold, until one that it can is typed.
TEST_F(AllianceViewTest, TheSearchAndCreateFieldsSayWhichCharacterANameCannotHold) {
    struct Case {
        const char* opener;  // Clicked first, when the field is not on show from the start.
        const char* input;
        const char* refused;
    };
    OpenScreen();
    for (const Case& c : {Case{nullptr, "searchInput", "searchCharacterRefused"},
                          Case{"btnCreate", "createInput", "createCharacterRefused"}}) {
        SCOPED_TRACE(c.input);
        if (c.opener) {
            game.Click(c.opener);
            game.RunFor(0.5f);
        }
        const std::vector<engine::TextInput*> fields =
            Deref(Screen()).Object().GetComponentsInChildren<engine::TextInput>();
        const auto found = std::ranges::find(fields, std::string_view(c.input),
                                             [](engine::TextInput* f) { return f->Object().Name(); });
        ASSERT_NE(found, fields.end());
        engine::TextInput& field = **found;
        field.Activate();
        field.Insert("Fête<");
        game.RunFor(0.1f);
        EXPECT_EQ(field.Text(), "Fête");
        ASSERT_TRUE(TestUI::Shows(c.refused));
        const std::string rule =
            ". An alliance's name may hold letters of any language, digits, emoji, spaces and "
            "'\u00A0\u2019\u00A0-\u2060\u00A0_\u00A0.";
        EXPECT_EQ(TestUI::Text(c.refused), "Characters refused: \u201C\u2068<\u2069\u201D" + rule);
        // The next letter taken leaves the refusal said, and the next refused adds to it.
        field.Insert("s'&");
        game.RunFor(0.1f);
        EXPECT_EQ(field.Text(), "Fêtes'");
        EXPECT_EQ(TestUI::Text(c.refused),
                  "Characters refused: \u201C\u2068<\u2069\u201D, \u201C\u2068&\u2069\u201D" + rule);
        // What does not fit is said after what was refused, until the next change; an empty field says nothing.
        field.Insert(" de Lanternes");
        game.RunFor(0.1f);
        EXPECT_EQ(field.Text(), "Fêtes' de Lanternes");
        field.Insert("\U0001F1EB\U0001F1F7");
        game.RunFor(0.1f);
        EXPECT_EQ(field.Text(), "Fêtes' de Lanternes");
        EXPECT_EQ(TestUI::Text(c.refused), "Characters refused: \u201C\u2068<\u2069\u201D, \u201C\u2068&\u2069\u201D" +
                                               rule + " The name is full: what did not fit was left out.");
        field.SetText("");
        game.RunFor(0.1f);
        EXPECT_FALSE(TestUI::Shows(c.refused));
        field.Deactivate();
    }
}

TEST_F(AllianceViewTest, FoundingSpendsTheOrixAndARefusedNameGivesItBack) {
    AllianceView& screen = OpenScreen();
    screen.TryCreateAlliance("No", false);  // Shorter than the shipped minimum of 3: nothing is sent.
    EXPECT_EQ(Orix(), 1000);
    screen.TryCreateAlliance("Bad*Name!", false);
    EXPECT_EQ(Orix(), 990) << "spent as it is sent";
    ASSERT_TRUE(game.RunUntil([&screen] { return !screen.IsShowingLoadingOverlay(); }, 10));
    EXPECT_EQ(Orix(), 1000) << "the server's name filter refused it";
    EXPECT_FALSE(Client().IsPlayerInAlliance());
}

TEST_F(AllianceViewTest, AnUpgradeAsksTheServerAndARefusalRefundsAndLowersTheOverlay) {
    AllianceView& screen = Found("Lantern Keepers");
    ASSERT_EQ(Client().GetCurrentAlliance().maxSize, 10);
    // The shipped table: 10 for nothing, then 15 for 2500 Orix, then 20 for 200 hero points.
    ASSERT_EQ(screen.NextUpgrade().maxAllianceSize, 15);
    // Its price reads grouped, as prices do elsewhere.
    for (const char* name : {"upgradeCostLabel", "upgradeButtonCostLabel"}) {
        EXPECT_EQ(LabelOf(screen, name).Text(), "2,500") << name;
    }
    CurrentPlayer().currencies.Insert(CurrencyType::Orix, 3000, true);
    screen.UpgradeAlliance();
    EXPECT_EQ(Orix(), 500);
    EXPECT_TRUE(screen.IsShowingLoadingOverlay());
    ASSERT_TRUE(game.RunUntil([&screen] { return !screen.IsShowingLoadingOverlay(); }, 10));
    EXPECT_EQ(Client().GetCurrentAlliance().maxSize, 15);
    EXPECT_EQ(game.Server().Requests("/upgrade/").size(), 1u);
    EXPECT_EQ(Orix(), 500);

    // The next level costs hero points; the server refuses it.
    ASSERT_EQ(screen.NextUpgrade().maxAllianceSize, 20);
    CurrentPlayer().currencies.Insert(CurrencyType::HeroPoints, 300, true);
    game.Server().AddFault({.path = "/upgrade/", .body = R"({"result_type": "FailedPermissionDenied"})"});
    screen.UpgradeAlliance();
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), 100);
    ASSERT_TRUE(game.RunUntil([&screen] { return !screen.IsShowingLoadingOverlay(); }, 10));
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), 300) << "given back";
    EXPECT_EQ(Client().GetCurrentAlliance().maxSize, 15);
    EXPECT_EQ(TestUI::State("Dialogs"), "AllianceViewError");
}

// A second change of type waits out the rate limit behind the first; the player leaves the alliance meanwhile, and the
// change, which has no alliance left to change, is never sent.
TEST_F(AllianceViewTest, AChangeOfTypeHeldByTheRateLimitIsDroppedWhenThePlayerLeaves) {
    // The screen sends its changes only while it is on top: the consent popup of a new player goes first.
    game.AcceptConsent();
    AllianceView& screen = Found("Salt Lanterns");
    screen.TryToggleAllianceType();
    ASSERT_TRUE(game.RunUntil([&screen] { return !screen.IsShowingLoadingOverlay(); }, 10));
    ASSERT_EQ(game.Server().Requests("/type/").size(), 1u);
    screen.TryToggleAlliancePurchaseType();
    screen.TryToggleAllianceType();
    screen.ConfirmLeave();
    ASSERT_TRUE(game.RunUntil([] { return !Client().IsPlayerInAlliance(); }, 10));
    game.RunFor(7);  // past the shipped limit of 5 s
    EXPECT_EQ(game.Server().Requests("/type/").size(), 1u);
    EXPECT_TRUE(game.Server().Requests("/purchase_type/").empty());
    EXPECT_TRUE(game.Server().Requests("/alliance//").empty());
    EXPECT_FALSE(screen.IsShowingLoadingOverlay());
    EXPECT_NE(TestUI::State("Dialogs"), "AllianceViewError");
}

// Leaving the alliance starts a refresh of the events, and the overlay waits for it. The player goes back, and the
// refresh ends in that same frame, before the machines have taken the player's "Back": the screen that is being left
// lowers its overlay without telling the machines, which by then stand elsewhere.
TEST_F(AllianceViewTest, TheOverlayHeldForARefreshEndsQuietlyOnceThePlayerGoesBack) {
    AllianceView& screen = Found("Drift Keepers");
    game.Server().AddFault({.path = "activity/refresh", .delay = std::chrono::seconds(30)});
    screen.ConfirmLeave();
    ASSERT_TRUE(game.RunUntil([] { return !Client().IsPlayerInAlliance(); }, 10));
    game.RunFor(0.2f);
    EventsManager& events = Deref(EventsManager::GetInstance());
    ASSERT_TRUE(events.RefreshIsInProgress());
    ASSERT_TRUE(screen.IsShowingLoadingOverlay());
    game.TakeTriggers();

    screen.OnBackClicked();
    events.OnRefreshComplete(true);
    EXPECT_FALSE(screen.IsShowingLoadingOverlay());
    game.RunFor(1);
    game.Server().ClearFaults();
    EXPECT_EQ(TestUI::State("GameScreens"), "MainMenu");
    EXPECT_EQ(game.TakeTriggers(), "Back");
}

// A row of an alliance that ended since it was found (its last member left it) offers nothing that fails without a
// word: a look at it says that it cannot be found and drops it, and a join says so and asks the search again, which
// lists it no more.
TEST_F(AllianceViewTest, ARowOfAnAllianceThatEndedSaysSoAndGoes) {
    CurrentPlayer().UnlockFeature(KelmFeature::Alliance);
    AllianceView& screen = OpenScreen();
    screen.SearchForAlliance("Lanterns", true, true);
    ASSERT_TRUE(game.RunUntilShown("noResultsMessage", 10));
    const ClientUtil::MinimalAlliance gone{.name = "Lanterns", .guid = "ended-alliance", .size = 1, .maxSize = 10};
    for (const bool join : {false, true}) {
        SCOPED_TRACE(join ? "join" : "look");
        screen.OnSearchForAllianceCallback({gone});
        game.RunFor(0.2f);
        ASSERT_TRUE(TestUI::Shows("searchList/btnJoin"));
        game.Click(join ? "searchList/btnJoin" : "searchList/nameTxt");
        ASSERT_TRUE(game.RunUntilShown("UIAllianceViewError/okButton", 10));
        EXPECT_EQ(TestUI::Text("UIAllianceViewError/body"), "That alliance could not be found.");
        game.Click("UIAllianceViewError/okButton");
        EXPECT_TRUE(game.RunUntil([] { return !TestUI::Shows("searchList/nameTxt"); }, 10));
        EXPECT_FALSE(Client().IsPlayerInAlliance());
    }
    EXPECT_TRUE(TestUI::Shows("noResultsMessage")) << "the search asked again finds nothing";
    CloseScreen();
}

// The details of another player's alliance, left open while its last member leaves it: a Join then says that it cannot
// be found, and the details of the gone alliance go with the word.
TEST_F(AllianceViewTest, AJoinOfShownDetailsOfAnAllianceThatEndedSaysSoAndTheyGo) {
    CurrentPlayer().UnlockFeature(KelmFeature::Alliance);
    const std::string founder = "test-founder-oriel";
    AsAnotherPlayer(founder, "POST", "/v3/register/", "name=Oriel");
    const std::string guid =
        AsAnotherPlayer(founder, "POST", "/v3/alliance/create/", "alliance_name=Lanterns&alliance_type=Public")
            .value_or(Json())["alliance_guid"]
            .Text();
    ASSERT_FALSE(guid.empty());
    AllianceView& screen = OpenScreen();
    screen.TryViewAlliance(guid);
    ASSERT_TRUE(game.RunUntil([&] { return screen.CurrentlyDisplayedAllianceGuid() == guid; }, 10));
    EXPECT_EQ(screen.currentDetailAllianceName, "Lanterns");
    AsAnotherPlayer(founder, "POST", "/v3/alliance/" + guid + "/leave/");
    screen.OnJoinDetailsClicked();
    ASSERT_TRUE(game.RunUntilShown("UIAllianceViewError/okButton", 10));
    EXPECT_EQ(TestUI::Text("UIAllianceViewError/body"), "That alliance could not be found.");
    game.Click("UIAllianceViewError/okButton");
    game.RunFor(0.5f);
    EXPECT_EQ(screen.CurrentlyDisplayedAllianceGuid(), "");
    EXPECT_EQ(screen.currentDetailAllianceName, "");
    EXPECT_FALSE(Client().IsPlayerInAlliance());
    CloseScreen();
}

TEST_F(AllianceViewTest, RepliesAboutAnotherAllianceOrAfterClosingAreDropped) {
    AllianceView& screen = Found("Quiet Harbour");
    const std::string own = Client().GetCurrentAllianceGuid().value_or("");
    Alliance other;
    other.guid = "someone-else";
    other.name = "Elsewhere";
    screen.OnViewAllianceCallback(other);
    EXPECT_EQ(screen.CurrentlyDisplayedAllianceGuid(), own);
    EXPECT_EQ(screen.currentDetailAllianceName, "Quiet Harbour");

    screen.OnUpgradeAllianceCallback(false, own, 0, true);
    EXPECT_EQ(Orix(), 990) << "no upgrade was asked for: nothing is given back";

    // The fetch answers after the window has gone, and reaches nobody.
    game.Server().AddFault({.path = "/info/", .delay = std::chrono::milliseconds(200), .body = "{}"});
    screen.TryViewAlliance("someone-else");
    CloseScreen();
    EXPECT_EQ(Screen(), nullptr);
    game.RunFor(1);
}

TEST_F(AllianceViewTest, ChatKeepsTheOwnChannelsNewestFiftySkipsUnknownKeysAndDropsOtherChannels) {
    AllianceView& screen = Found("Tide Wardens");
    const std::string channel = Chat::ConvertAllianceGuidToChannelID(Client().GetCurrentAllianceGuid().value_or(""));
    const auto message = [](std::string text, bool token = false) {
        ChatMessage made;
        made.message = std::move(text);
        made.playerName = "Ash";
        made.playerGuid = "p2";
        made.locToken = token;
        made.timestamp = std::to_string(GameClient::GetCurrentServerTime().ToUnixSeconds());
        return made;
    };
    std::vector<ChatMessage> history;  // Newest first.
    for (int i = 60; i >= 1; --i) {
        history.push_back(message("line " + std::to_string(i)));
    }
    history.push_back(message("UI_NoSuchKeyAnywhere", true));
    screen.OnGetMessageHistory(channel, history);
    ASSERT_EQ(screen.ChatEntries().size(), 50u);
    EXPECT_EQ(screen.ChatEntries().front()->text, "line 60");
    EXPECT_EQ(screen.ChatEntries().back()->text, "line 11");

    screen.OnReceivedMessage("someone-else's channel", message("intruder"));
    screen.OnGetMessageHistory("someone-else's channel", {message("intruder")});
    EXPECT_EQ(screen.ChatEntries().front()->text, "line 60");
    EXPECT_EQ(screen.ChatEntries().size(), 50u);
}

// Each message's age is written again as the clock moves: past the hour, in whole hours.
TEST_F(AllianceViewTest, TheChatsAgesFollowTheClock) {
    AllianceView& screen = Found("Tide Wardens");
    const std::string channel = Chat::ConvertAllianceGuidToChannelID(Client().GetCurrentAllianceGuid().value_or(""));
    ChatMessage message;
    message.message = "early";
    message.playerName = "Ash";
    message.playerGuid = "p2";
    message.timestamp = std::to_string(GameClient::GetCurrentServerTime().ToUnixSeconds() - 3570);
    screen.OnGetMessageHistory(channel, {message});
    ASSERT_EQ(screen.ChatEntries().size(), 1u);
    EXPECT_EQ(screen.ChatEntries()[0]->timeText, "59m 30s");
    game.RunFor(40);
    screen.UpdateChatMessageTimeStamps();
    EXPECT_EQ(screen.ChatEntries()[0]->timeText, "1h");
}

// Founding is told to the analytics service; a donation that the server took earns each of the player's own given
// heroes its rarity's XP once, and a comic that is not the player's earns nothing.
TEST_F(AllianceViewTest, FoundingIsToldToAnalyticsAndOnlyTheDonorsOwnHeroesEarnDonationXP) {
    const auto sent = [](std::string_view name) {
        std::ifstream sink(LocalAnalyticsService::SinkFile());
        for (std::string line; std::getline(sink, line);) {
            if (Json::Parse(line)["event"].AsText() == name) {
                return true;
            }
        }
        return false;
    };
    Deref(PlatformManager::Inst()).SetGDPRAccepted(true);
    ASSERT_TRUE(game.RunUntil([&sent] { return sent("sessionStart"); }, 10));
    AllianceView& screen = Found("Ember Keepers");
    EXPECT_TRUE(sent("allianceCreated"));

    CurrentPlayer().SetOldFTUEFinished(true);
    const std::shared_ptr<Comic> hero = Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false);
    ASSERT_TRUE(hero);
    const int before = CurrentPlayer().playerXPState.GetPlayerXPTotal();
    // Brannoch is of the first rarity: the shipped table gives its donation 3 XP.
    screen.OnSuccessDonateTeamUp(
        {UIMovieHelpers::MakeComicInstanceIDForAS(hero->GetInstanceID()), "comic987654321", "not a comic"});
    EXPECT_EQ(CurrentPlayer().playerXPState.GetPlayerXPTotal() - before, 3);
}

// A donation that the server took reaches the alliance's screen below the popup, which hears which heroes went out
// and gives them their XP.
TEST_F(AllianceViewTest, ADonationThatWentThroughReachesTheAllianceScreenBelowThePopup) {
    OpenScreen();
    CurrentPlayer().SetOldFTUEFinished(true);
    const auto hero =
        std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
    ASSERT_TRUE(hero);
    TeamUpDonatePopup& popup = game.Open<TeamUpDonatePopup>("UITeamUpDonatePopup");
    popup.comicsToDonate.push_back(hero);
    const int before = CurrentPlayer().playerXPState.GetPlayerXPTotal();
    popup.OnSendAllianceTeamUp(TeamUpGiftError::None, TeamUpGiftResult{});
    // Brannoch is of the first rarity: the shipped table gives its donation 3 XP.
    EXPECT_EQ(CurrentPlayer().playerXPState.GetPlayerXPTotal() - before, 3);
}

// The war's blessing button stands on the player's own alliance while the events manager holds a choice that can still
// change; the choices' answer opens the choice, and a refusal says why in a message.
TEST_F(AllianceViewTest, TheBlessingButtonFollowsTheWarsChoiceAndItsAnswerOpensItOrSaysWhy) {
    AllianceView& screen = Found("Bell Wardens");
    EventsManager& events = Deref(EventsManager::GetInstance());
    const auto shown = [] { return TestUI::Shows("UIAllianceView/btnAvABuffs"); };
    EXPECT_FALSE(shown());
    auto selection = std::make_shared<BuffSelectionResult>();
    selection->canSelectNewBuff = true;
    selection->selectedBuffIndex = -1;
    events.SetAllianceVsAllianceBuffSelection(selection);
    screen.Refresh();
    game.RunFor(0.2f);
    EXPECT_TRUE(shown());
    EXPECT_EQ(game.Text("UIAllianceView/btnAvABuffs"),
              LocalizationManager::Localize("UI_AvABuffSelection_ButtonSelect"));
    selection->selectedBuffIndex = 0;
    selection->selectedAffiliationIndex = 1;
    screen.Refresh();
    EXPECT_EQ(game.Text("UIAllianceView/btnAvABuffs"),
              LocalizationManager::Localize("UI_AvABuffSelection_ButtonChange"));

    screen.TryViewAlliance("madeup-alliance-ember");
    ASSERT_TRUE(
        game.RunUntil([&screen] { return screen.CurrentlyDisplayedAllianceGuid() == "madeup-alliance-ember"; }, 10));
    game.RunFor(0.2f);
    EXPECT_FALSE(shown()) << "another alliance's details";
    screen.ShowMyAlliance();
    game.RunFor(0.5f);
    EXPECT_TRUE(shown());

    UIManager::SetCondition(UICondition::kAvABuffSelectionLoaded, false);
    screen.ShowLoadingOverlay();
    screen.OnAvABuffOptions(true, selection.get(), "");
    EXPECT_TRUE(UIManager::GetCondition(UICondition::kAvABuffSelectionLoaded));
    EXPECT_FALSE(screen.IsShowingLoadingOverlay());
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::State("Popups"), "BuffSelection") << "the war's blessing window opens on it";
    EXPECT_FALSE(UIManager::GetCondition(UICondition::kAvABuffSelectionLoaded));
    game.Trigger("Back");
    game.RunFor(0.5f);
    EXPECT_NE(TestUI::State("Popups"), "BuffSelection");
    screen.OnAvABuffOptions(false, nullptr, "The operation has ended.");
    game.RunFor(0.5f);
    EXPECT_FALSE(UIManager::GetCondition(UICondition::kAvABuffSelectionLoaded));
    EXPECT_EQ(game.Text("UIGenericTextDialogue/body"), "The operation has ended.");

    events.SetAllianceVsAllianceBuffSelection(std::shared_ptr<BuffSelectionResult>());
    screen.Refresh();
    game.RunFor(0.2f);
    EXPECT_FALSE(shown());
}

TEST_F(AllianceViewTest, TheLeaveQuestionsHelpOpensTheWarsHelpPages) {
    Found("Harbour Lights");
    game.Trigger("AllianceViewConfirmLeave");
    game.RunFor(0.5f);
    ASSERT_EQ(TestUI::State("Dialogs"), "AllianceViewConfirmLeave");
    game.Click("btnHelp");
    EXPECT_EQ(Device::Get().LastOpenedUrl(), GameSettingsManager::settings().GetAllianceVsAllianceHelpURL());
    EXPECT_EQ(TestUI::State("Dialogs"), "AllianceViewConfirmLeave") << "the question stays";
    EXPECT_TRUE(Client().IsPlayerInAlliance());
}

// A member who joined while the screen stood open and talks in its chat is one that its details did not count: the
// screen asks the server for the alliance again, once, and counts them.
TEST_F(AllianceViewTest, AMemberWhoJoinedAndTalksIsCountedWithoutReopening) {
    AllianceView& screen = Found("Lanterns");
    const std::string alliance = Client().GetCurrentAllianceGuid().value_or("");
    const std::string channel = Chat::ConvertAllianceGuidToChannelID(alliance);
    ASSERT_TRUE(game.RunUntil([&] { return Deref(Chat::Inst().Get()).IsSubscribed(channel); }, 10));
    game.Click("tabDetails");
    ASSERT_TRUE(TestUI::Shows("membersCountLabel"));
    EXPECT_EQ(LabelOf(screen, "membersCountLabel").Text(), "1/10 members");

    const auto ada = [&](const std::string& method, const std::string& path, const std::string& form = {}) {
        HttpExchange exchange(method, game.Server().Origin() + path);
        exchange.requestHeaders.Set("X-Halvix-Device-Id", "device-ada");
        exchange.SetBody(AsBytes(form), "application/x-www-form-urlencoded");
        exchange.Send();
        exchange.Wait();
        return Json::TryParse(exchange.Text()).value_or(Json());
    };
    ada("POST", "/v3/register/", "name=Ada");
    ASSERT_EQ(ada("POST", "/v3/alliance/" + alliance + "/join/")["result_type"], "Success");
    const Json activity = ada("GET", "/v3/activity/onloading/");
    const std::string adaGuid = activity["player_guid"].Text();
    const auto say = [&](const std::string& text) {
        ChatMessage message;
        message.message = text;
        message.playerGuid = adaGuid;
        message.allianceGuid = alliance;
        message.timestamp = std::to_string(GameClient::GetCurrentServerTime().ToUnixSeconds());
        ada("GET", "/chat/publish/p/s/0/" + PercentEncode(channel) + "/0/" + message.Pack() +
                       "?uuid=" + PercentEncode(adaGuid) + "&auth=" + PercentEncode(activity["chat_auth_key"].Text()));
    };
    const size_t asked = game.Server().Requests("/v3/alliance/player/get/").size();
    say("Hello, Lanterns!");
    ASSERT_TRUE(game.RunUntil([&] { return LabelOf(screen, "membersCountLabel").Text() == "2/10 members"; }, 10))
        << LabelOf(screen, "membersCountLabel").Text();
    say("Glad to be here.");
    game.RunFor(3);
    EXPECT_EQ(game.Server().Requests("/v3/alliance/player/get/").size(), asked + 1) << "a member it knows asks nothing";
}

// Another player, on a device of their own, speaking to the game's server.
Json AsDevice(TestGame& game, const std::string& device, const std::string& method, const std::string& path,
              const std::string& form = {}) {
    HttpExchange exchange(method, game.Server().Origin() + path);
    exchange.requestHeaders.Set("X-Halvix-Device-Id", device);
    exchange.SetBody(AsBytes(form), "application/x-www-form-urlencoded");
    exchange.Send();
    exchange.Wait();
    return Json::TryParse(exchange.Text()).value_or(Json());
}

// Wren founds Lanterns and promotes Ada, who enlarges it from her own device. Wren's enlargement into a failing server
// waits: the admin options say so and sell nothing, and a second one is refused before any charge. Ada buys the same
// step meanwhile; Wren's, sent again, is refused and its price given back, and his screen shows the size that the
// server holds. With his admin options left open on 15, Ada enlarges to 20: Wren's enlargement to 20 gives its price
// back.
TEST_F(AllianceViewTest, AnEnlargementThatWaitsSellsNothingAndOneAnotherAdminMadeGivesItsPriceBack) {
    AllianceView& screen = Found("Lanterns");
    const std::string guid = Client().GetCurrentAlliance().guid;
    const auto ada = [&](const std::string& method, const std::string& path, const std::string& form = {}) {
        return AsDevice(game, "device-ada", method, path, form);
    };
    ada("POST", "/v3/register/", "name=Ada");
    ASSERT_EQ(ada("POST", "/v3/alliance/" + guid + "/join/")["result_type"], "Success");
    const std::string adaGuid = ada("GET", "/v3/activity/refresh/")["player_guid"].Text();
    ASSERT_EQ(AsDevice(game, PlatformManager::GetPlatformUUID(), "POST",
                       "/v3/alliance/" + guid + "/player/" + adaGuid + "/promote/")["result_type"],
              "Success");
    game.Click("tabDetails");
    game.Click("btnAdminOptions");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::Shows("btnUpgrade"); }, 10));
    ASSERT_TRUE(game.RunUntil([&] { return LabelOf(screen, "membersCountLabel").Text() == "2/10 members"; }, 10));

    CurrentPlayer().currencies.Insert(CurrencyType::Orix, 3000, true);
    game.Server().AddFault({.path = "/upgrade/", .times = 50, .status = 503});
    screen.UpgradeAlliance();
    EXPECT_EQ(Orix(), 500);
    // The admin card itself says that it waits: no connection banner comes over it.
    bool banner = false;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            banner = banner || TestUI::Shows("downloadFailedNotificationUI") || TestUI::Shows("IgnoreButton");
            return !screen.IsShowingLoadingOverlay();
        },
        60));
    EXPECT_FALSE(banner);
    EXPECT_EQ(TestUI::State("Dialogs"), "AllianceViewError");
    EXPECT_EQ(Deref(GameStateData::GetInstance()).UIAllianceViewErrorTitle, "Waiting for the server");
    game.Trigger("Done");
    game.RunFor(0.5f);
    EXPECT_TRUE(TestUI::Shows("upgradeWaiting"));
    EXPECT_FALSE(TestUI::Shows("btnUpgrade"));
    EXPECT_EQ(LabelOf(screen, "upgradeHeading").Text(), "Room for 15 members");
    screen.UpgradeAlliance();
    game.RunFor(0.5f);
    EXPECT_EQ(Orix(), 500) << "not charged again";
    EXPECT_EQ(CurrentPlayer().GetRequestsToResend().Count(), 1);

    // The server answers again; the enlargement is sent again within the session.
    game.Server().ClearFaults();
    ASSERT_EQ(ada("POST", "/v3/alliance/" + guid + "/upgrade/", "new_max_size=15&request_guid=ada-1")["result_type"],
              "Success");
    ASSERT_TRUE(game.RunUntil([] { return Orix() == 3000; }, 180)) << "Ada bought that step: the price comes back";
    ExpectRefusalToldOnce(game, "Alliance not enlarged",
                          "The server refused the enlargement that was waiting for its answer: the alliance was not "
                          "enlarged, and its price, 2,500 Orix, was given back.");
    ASSERT_TRUE(game.RunUntil([&] { return LabelOf(screen, "membersCountLabel").Text() == "2/15 members"; }, 10));
    EXPECT_FALSE(TestUI::Shows("upgradeWaiting"));
    EXPECT_EQ(LabelOf(screen, "upgradeHeading").Text(), "Room for 20 members");

    // Left open on 15, the options still sell 20 when Ada buys it.
    ASSERT_EQ(ada("POST", "/v3/alliance/" + guid + "/upgrade/", "new_max_size=20&request_guid=ada-2")["result_type"],
              "Success");
    CurrentPlayer().currencies.Insert(CurrencyType::HeroPoints, 300, true);
    screen.UpgradeAlliance();
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), 100);
    ASSERT_TRUE(game.RunUntil([&screen] { return !screen.IsShowingLoadingOverlay(); }, 10));
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), 300) << "given back";
    EXPECT_EQ(TestUI::State("Dialogs"), "AllianceViewError");
    EXPECT_EQ(LabelOf(screen, "membersCountLabel").Text(), "2/20 members");
    EXPECT_TRUE(TestUI::Shows("maxSizeReached"));
}

// An enlargement that waits while the alliance screen is closed, refused once the server answers (another admin's,
// as after a start), gives its price back and says so over the screen that stands, once.
TEST_F(AllianceViewTest, AnEnlargementRefusedWhileTheScreenIsClosedIsToldOverTheScreenThatStands) {
    Found("Ember Guard");
    const std::string guid = Client().GetCurrentAlliance().guid;
    CloseScreen();
    CurrentPlayer().currencies.Insert(CurrencyType::Orix, 3000, true);
    game.Server().AddFault({.path = "/upgrade/", .refusal = "FailedError"});
    Client().TryUpgradeAlliance(guid, 15, 2500, false);
    CurrentPlayer().currencies.Insert(CurrencyType::Orix, 500, true);  // As the screen pays it.
    ASSERT_TRUE(game.RunUntil([] { return Orix() == 3000; }, 30));
    EXPECT_NE(TestUI::State("GameScreens"), "AllianceView");
    ExpectRefusalToldOnce(game, "Alliance not enlarged",
                          "The server refused the enlargement that was waiting for its answer: the alliance was not "
                          "enlarged, and its price, 2,500 Orix, was given back.");
    OpenScreen();
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("Dialogs"), "Empty") << "nothing more to tell";
}

// An enlargement that waits while its admin leaves the alliance, refused once the server answers again, gives its price
// back and says so over the screen that stands, once.
TEST_F(AllianceViewTest, AnEnlargementRefusedAfterItsAdminLeftTheAllianceIsToldOnce) {
    AllianceView& screen = Found("Ember Guard");
    CurrentPlayer().currencies.Insert(CurrencyType::Orix, 3000, true);
    game.Server().AddFault({.path = "/upgrade/", .times = 50, .status = 503});
    screen.UpgradeAlliance();
    ASSERT_EQ(Orix(), 500);
    ASSERT_TRUE(game.RunUntil([&] { return !screen.IsShowingLoadingOverlay(); }, 60));
    game.Trigger("Done");  // The notice that the server has not answered.
    game.RunFor(0.5f);
    screen.ConfirmLeave();
    ASSERT_TRUE(game.RunUntil([&] { return !Client().IsPlayerInAlliance() && !screen.IsShowingLoadingOverlay(); }, 10));
    game.RunFor(1);
    CloseScreen();
    game.Server().ClearFaults();
    game.Server().AddFault({.path = "/upgrade/", .refusal = "FailedError"});
    ASSERT_TRUE(game.RunUntil([] { return Orix() == 3000; }, 60)) << "given back";
    ExpectRefusalToldOnce(game, "Alliance not enlarged",
                          "The server refused the enlargement that was waiting for its answer: the alliance was not "
                          "enlarged, and its price, 2,500 Orix, was given back.");
    EXPECT_EQ(Orix(), 3000) << "once";
}

// A founding into a failing server waits, paid once: the create card says so and offers no second founding, nothing
// calls it failed, and it is sent again within the session once the server answers, which founds the alliance; or,
// refused then, it says that the price came back.
TEST_F(AllianceViewTest, AFoundingThatWaitsSaysSoSellsNothingAndSettlesWithinTheSession) {
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused once the server answers" : "founded once the server answers");
        AllianceView& screen = OpenScreen();
        CurrentPlayer().currencies.Insert(CurrencyType::Orix, 1000, true);
        game.Click("btnCreate");
        const size_t sentBefore = game.Server().Requests("/alliance/create/").size();
        game.Server().AddFault({.path = "/alliance/create/", .times = 3, .status = 503});
        if (refused) {
            game.Server().AddFault({.path = "/alliance/create/", .refusal = "FailedError"});
        }
        screen.TryCreateAlliance(refused ? "Ash Wardens" : "Ember Guard", false);
        EXPECT_EQ(Orix(), 990);
        bool banner = false;
        ASSERT_TRUE(game.RunUntil(
            [&] {
                banner = banner || TestUI::Shows("downloadFailedNotificationUI") || TestUI::Shows("IgnoreButton");
                return !screen.IsShowingLoadingOverlay();
            },
            60));
        EXPECT_FALSE(banner);
        const GameStateData& state = Deref(GameStateData::GetInstance());
        EXPECT_EQ(TestUI::State("Dialogs"), "AllianceViewError");
        EXPECT_EQ(state.UIAllianceViewErrorTitle, "Waiting for the server");
        game.Trigger("Done");
        game.RunFor(0.5f);
        EXPECT_TRUE(TestUI::Shows("createWaiting"));
        EXPECT_FALSE(TestUI::Shows("btnCreateSubmit")) << "no second founding is sold";

        ASSERT_TRUE(game.RunUntil([] { return !Client().WaitingAllianceFounding(); }, 180)) << "with no restart";
        game.RunFor(1);
        EXPECT_EQ(game.Server().Requests("/alliance/create/").size(), sentBefore + 4) << "three failures, then once";
        if (refused) {
            EXPECT_EQ(Orix(), 1000) << "given back";
            EXPECT_FALSE(Client().IsPlayerInAlliance());
            ExpectRefusalToldOnce(game, "Alliance not founded",
                                  "The server refused to found Ash Wardens, which was waiting for its answer: the "
                                  "alliance was not founded, and its price, 10 Orix, was given back.");
            EXPECT_TRUE(TestUI::Shows("btnCreateSubmit")) << "on sale again";
            EXPECT_FALSE(TestUI::Shows("createWaiting"));
        } else {
            EXPECT_EQ(Orix(), 990) << "paid once";
            EXPECT_TRUE(Client().IsPlayerInAlliance());
            EXPECT_EQ(Client().GetCurrentAlliance().name, "Ember Guard");
        }
        CloseScreen();
    }
}

// An admin who could choose the war's blessing leaves and joins again as a member, with no restart between: the choice
// that the game held for the admin offers a member nothing.
TEST_F(AllianceViewTest, AnAdminWhoJoinsAgainAsAMemberIsOfferedNoBlessing) {
    AllianceView& screen = Found("Bell Wardens");
    const std::string guid = Client().GetCurrentAlliance().guid;
    auto selection = std::make_shared<BuffSelectionResult>();
    selection->canSelectNewBuff = true;
    selection->selectedBuffIndex = 0;
    selection->selectedAffiliationIndex = 1;
    Deref(EventsManager::GetInstance()).SetAllianceVsAllianceBuffSelection(selection);
    screen.Refresh();
    game.RunFor(0.2f);
    ASSERT_TRUE(TestUI::Shows("UIAllianceView/btnAvABuffs"));

    AsDevice(game, "device-ada", "POST", "/v3/register/", "name=Ada");
    ASSERT_EQ(AsDevice(game, "device-ada", "POST", "/v3/alliance/" + guid + "/join/")["result_type"], "Success");
    const std::string ada = AsDevice(game, "device-ada", "GET", "/v3/activity/refresh/")["player_guid"].Text();
    ASSERT_EQ(AsDevice(game, PlatformManager::GetPlatformUUID(), "POST",
                       "/v3/alliance/" + guid + "/player/" + ada + "/promote/")["result_type"],
              "Success");
    screen.ConfirmLeave();
    ASSERT_TRUE(game.RunUntil([] { return !Client().IsPlayerInAlliance(); }, 10));
    Clock::SetUtcNow(Clock::UtcNow().AddHours(1).AddSeconds(1));  // A player who left waits an hour to join again.
    Client().TryJoinAlliance(guid);
    ASSERT_TRUE(game.RunUntil([] { return Client().IsPlayerInAlliance(); }, 10));
    game.RunFor(0.5f);
    ASSERT_EQ(Client().GetCurrentAllianceRole(), AllianceRole::Member);
    screen.ShowMyAlliance();
    game.RunFor(0.5f);
    EXPECT_FALSE(TestUI::Shows("UIAllianceView/btnAvABuffs"));
}

// With the details left open, the activity replies that the game asks for as it runs show who joined, left or was
// promoted: Bo joins Ada's Lanterns and leaves, and Ada promotes the player, who finds an admin's options.
TEST_F(AllianceViewTest, TheDetailsLeftOpenShowMembersWhoJoinLeaveOrArePromoted) {
    const auto ada = [&](const std::string& path) { return AsDevice(game, "device-ada", "POST", path); };
    const auto bo = [&](const std::string& path) { return AsDevice(game, "device-bo", "POST", path); };
    AsDevice(game, "device-ada", "POST", "/v3/register/", "name=Ada");
    AsDevice(game, "device-bo", "POST", "/v3/register/", "name=Bo");
    const std::string guid = AsDevice(game, "device-ada", "POST", "/v3/alliance/create/",
                                      "alliance_name=Lanterns&alliance_type=Public")["alliance_guid"]
                                 .Text();
    AllianceView& screen = OpenScreen();
    Client().TryJoinAlliance(guid);
    ASSERT_TRUE(game.RunUntil([] { return Client().IsPlayerInAlliance(); }, 10));
    game.Click("tabDetails");
    ASSERT_TRUE(game.RunUntil([&] { return LabelOf(screen, "membersCountLabel").Text() == "2/10 members"; }, 10));
    const auto refreshed = [&] {
        const size_t asked = game.Server().Requests("/v3/activity/refresh/").size();
        Deref(EventsManager::GetInstance()).RefreshEvents({}, false, false);
        EXPECT_TRUE(game.RunUntil([&] { return game.Server().Requests("/v3/activity/refresh/").size() > asked; }, 10));
        game.RunFor(1);
    };
    ASSERT_EQ(bo("/v3/alliance/" + guid + "/join/")["result_type"], "Success");
    refreshed();
    EXPECT_EQ(LabelOf(screen, "membersCountLabel").Text(), "3/10 members");
    EXPECT_EQ(screen.DetailsResults().size(), 3u);
    EXPECT_FALSE(TestUI::Shows("btnAdminOptions"));

    ASSERT_EQ(ada("/v3/alliance/" + guid + "/player/" + CurrentPlayer().GetPublicGUID() + "/promote/")["result_type"],
              "Success");
    ASSERT_EQ(bo("/v3/alliance/" + guid + "/leave/")["result_type"], "Success");
    refreshed();
    EXPECT_EQ(LabelOf(screen, "membersCountLabel").Text(), "2/10 members");
    EXPECT_EQ(screen.DetailsResults().size(), 2u) << "Bo's row is gone";
    EXPECT_EQ(LabelOf(screen, "memberStatus").Text(), "Admin");
    EXPECT_TRUE(TestUI::Shows("btnAdminOptions"));

    // The admin options sell what the alliance lacks as the server holds it, though no refresh has come since Ada
    // enlarged it.
    ASSERT_EQ(ada("/v3/alliance/" + guid + "/upgrade/?new_max_size=15")["result_type"], "Success");
    game.Click("btnAdminOptions");
    EXPECT_TRUE(game.RunUntil([&] { return LabelOf(screen, "membersCountLabel").Text() == "2/15 members"; }, 10));
    EXPECT_EQ(LabelOf(screen, "upgradeHeading").Text(), "Room for 20 members");
}

// Ada, on another device, founds Lanterns; the player joins it and waits in its chat, with a poll held, until she
// removes him.
class KickedFromAllianceTest : public AllianceViewTest {
protected:
    Json Ada(const std::string& path, const std::string& form = {}) {
        HttpExchange exchange("POST", game.Server().Origin() + path);
        exchange.requestHeaders.Set("X-Halvix-Device-Id", "device-ada");
        exchange.SetBody(AsBytes(form), "application/x-www-form-urlencoded");
        exchange.Send();
        exchange.Wait();
        return Json::Parse(exchange.Text());
    }
    void WaitInTheChatOfAdasAlliance() {
        Ada("/v3/register/", "name=Ada");
        guid = Ada("/v3/alliance/create/", "alliance_name=Lanterns&alliance_type=Public")["alliance_guid"].Text();
        ASSERT_FALSE(guid.empty());
        screen = &OpenScreen();
        Client().TryJoinAlliance(guid);  // The screen asks only once the feature is open.
        ASSERT_TRUE(game.RunUntil([] { return Client().IsPlayerInAlliance(); }, 10));
        channel = Chat::ConvertAllianceGuidToChannelID(guid);
        ASSERT_TRUE(game.RunUntil(
            [&] { return Chat().IsSubscribed(channel) && game.Server().Requests("/chat/subscribe/").size() >= 2; }, 10))
            << "a poll is held";
        game.Click("tabChat");
        ASSERT_TRUE(TestUI::Shows("chatInput"));
    }
    void AdaKicksThePlayer() {
        EXPECT_EQ(Ada("/v3/alliance/" + guid + "/player/" + CurrentPlayer().GetPublicGUID() + "/kick/")["result_type"],
                  "Success");
    }
    // The screen and the chat have left the alliance, and no poll follows.
    void ExpectOutOfTheAlliance() {
        ASSERT_TRUE(game.RunUntil([] { return !Client().IsPlayerInAlliance(); }, 10));
        game.RunFor(0.5f);
        EXPECT_TRUE(screen->DesiredDisplayedAllianceGuid().empty());
        EXPECT_TRUE(screen->CurrentlyDisplayedAllianceGuid().empty());
        EXPECT_FALSE(Chat().IsConnected());
        EXPECT_FALSE(Chat().IsSubscribed(channel));
        const size_t polls = game.Server().Requests("/chat/subscribe/").size();
        game.RunFor(70);
        EXPECT_EQ(game.Server().Requests("/chat/subscribe/").size(), polls) << "no poll after the kick was seen";
        // The chat that the player was in says so, and offers no field to write to no alliance.
        EXPECT_TRUE(TestUI::Shows("chatJoinMessage"));
        EXPECT_FALSE(TestUI::Shows("chatInput"));
        EXPECT_FALSE(TestUI::Shows("btnChatSubmit"));
    }
    static Chat& Chat() { return Deref(Chat::Inst().Get()); }

    std::string guid;
    std::string channel;
    AllianceView* screen = nullptr;
};

// The chat service refuses the player's held poll at once; the game asks the server, finds the player out of the
// alliance, leaves it on the screen and stops polling, with no error.
TEST_F(KickedFromAllianceTest, ARefusedPollTakesTheScreenAndThePollsOutOfTheAlliance) {
    WaitInTheChatOfAdasAlliance();
    AdaKicksThePlayer();
    ExpectOutOfTheAlliance();
}

// Another reply, which carries the player's alliance, tells of the kick before the refused poll's question is
// answered: the screen leaves the alliance all the same, rather than show it to a visitor.
TEST_F(KickedFromAllianceTest, AnActivityReplyThatTellsOfTheKickFirstTakesTheScreenOutOfTheAlliance) {
    WaitInTheChatOfAdasAlliance();
    AdaKicksThePlayer();
    ActivityResult reply;
    reply.hasAlliance = true;
    Client().HandleActivityResult(reply);
    ExpectOutOfTheAlliance();
}

// The alliance screen in each layout, for a player in no alliance, who may found one and open its chat.
class AllianceViewLayout : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        game.GoToMainMenu();
        ASSERT_EQ(WindowManager::Mode().Value(), GetParam());
        CurrentPlayer().playerName = "Wren";
        CurrentPlayer().currencies.Insert(CurrencyType::Orix, 1000, true);
        game.Trigger("AllianceView");
        game.RunFor(0.5f);
    }
    void FoundAndOpenTheChat() {
        Screen().TryCreateAlliance("Lanterns", false);
        ASSERT_TRUE(game.RunUntil([] { return Deref(GameClient::GetInstance()).IsPlayerInAlliance(); }, 10));
        game.Click("tabChat");
        game.RunFor(0.5f);
    }
    static AllianceView& Screen() { return Deref(dynamic_cast<AllianceView*>(TestUI::Find("UIAllianceView"))); }

    TestGame game{{.layout = GetParam()}};
};

// A banner that confirms a step reads at its text's size inside its pill, and hides nothing: not the chat's list,
// field or button, nor the roster.
TEST_P(AllianceViewLayout, ABannerReadsAtItsSizeAndHidesNothing) {
    ASSERT_NO_FATAL_FAILURE(FoundAndOpenTheChat());
    Screen().PlayBanner("joined");
    game.RunFor(0.5f);
    TestUI::ExpectTextAtItsSizeInside("joinedBanner/text", "joinedBanner");
    const Rect banner = TestUI::WorldRect("joinedBanner");
    EXPECT_GE(banner.Size().y, 60) << "squeezed to a line";
    for (const char* part : {"chatList", "chatInput", "btnChatSubmit"}) {
        EXPECT_FALSE(banner.Overlaps(TestUI::WorldRect(part))) << part;
    }
    game.Click("tabDetails");
    game.RunFor(0.5f);
    Screen().PlayBanner("created");
    game.RunFor(0.5f);
    EXPECT_FALSE(TestUI::WorldRect("createdBanner").Overlaps(TestUI::WorldRect("rosterList")));
}

// The chat's field takes the longest message that the tuning allows, shows all of it inside its frame, and counts
// what it holds against that limit as the player types.
TEST_P(AllianceViewLayout, TheChatsFieldHoldsTheLongestMessage) {
    ASSERT_NO_FATAL_FAILURE(FoundAndOpenTheChat());
    engine::TextInput& field = Deref(Deref(Script::VisibleNodes("chatInput").back()).GetComponent<engine::TextInput>());
    const int limit = GameSettingsManager::settings().GetChatMaxMessageLength();
    ASSERT_EQ(limit, 200);
    std::string message;
    while (static_cast<int>(message.size()) < limit + 10) {
        message += "Meet at the pier before the bell rings, ";
    }
    EXPECT_EQ(game.Text("chatCounter"), "0/200");
    field.Activate();
    field.Insert("Meet at the pier ");
    EXPECT_EQ(game.Text("chatCounter"), "17/200") << "the field counts as the player types";
    field.Insert(message);
    EXPECT_EQ(engine::Utf16Length(field.Text()), limit) << "the field stops short of the tuning's limit";
    EXPECT_EQ(game.Text("chatCounter"), "Full: 200/200") << "the field says that it is full";
    engine::Label& text =
        Deref(Deref(Script::VisibleNodes("chatInput/textLabel").back()).GetComponent<engine::Label>());
    EXPECT_FALSE(text.Arranged().Overflows()) << "the text runs out of its field";
    const Rect frame = TestUI::WorldRect("chatInput");
    EXPECT_EQ(frame.Intersection(TestUI::WorldRect("chatInput/textLabel")), TestUI::WorldRect("chatInput/textLabel"));
}

// Another player's longest names, in wide letters, odd letters or as markup, show as written inside their rows and
// clear of the buttons beside them, in the search and in the chat.
TEST_P(AllianceViewLayout, TheLongestNamesStayInsideTheirRows) {
    const std::vector<std::string> names = {
        std::string(20, 'W'), "Zo\u00eb \ufb01 \u00d8y e\u0301 \u00abWW\u00bb \U0001F30A", "<b>WWWWWWWW</b>WWWW"};
    std::vector<ClientUtil::MinimalAlliance> found;
    for (const std::string& name : names) {
        found.push_back({name, "g-" + std::to_string(found.size()), 3, 10, ClientUtil::AllianceType::Public});
    }
    game.Click("tabSearch");
    Screen().OnSearchForAllianceCallback(found);
    game.RunFor(0.5f);
    int rows = 0;
    for (const Ref<AllianceSearchResult>& row : Screen().SearchResults()) {
        if (!row || !row->isValid()) {
            continue;
        }
        ++rows;
        const Rect frame = row->GetTransform().WorldRect();
        const Transform& name = Deref(row->GetTransform().FindDescendant("nameTxt"));
        const Rect text = name.WorldRect();
        SCOPED_TRACE(Deref(name.Object().GetComponent<engine::Label>()).Text());
        EXPECT_EQ(frame.Intersection(text), text) << "the name runs out of its row";
        const Transform& join = Deref(row->GetTransform().FindDescendant("btnJoin"));
        ASSERT_TRUE(join.Object().ActiveInHierarchy()) << "a player in no alliance may join";
        EXPECT_FALSE(text.Overlaps(join.WorldRect())) << "the name runs under Join";
        EXPECT_GE(Deref(name.Object().GetComponent<engine::Label>()).Arranged().FontSize(), 24);
    }
    EXPECT_EQ(rows, 3);

    ASSERT_NO_FATAL_FAILURE(FoundAndOpenTheChat());
    for (const std::string& name : names) {
        static_cast<UIAllianceView&>(Screen()).AddChatEntry(
            name, "p2", name, false, GameClient::GetCurrentServerTime().ToUnixSeconds(), false, false, 0);
    }
    game.RunFor(0.5f);
    ASSERT_GE(Screen().ChatEntries().size(), 3u);
    for (const Ref<ChatEntry>& entry : Screen().ChatEntries()) {
        const Rect frame = entry->GetTransform().WorldRect();
        for (const char* part : {"nameTxt", "messageTxt"}) {
            const Rect text = Deref(entry->GetTransform().FindDescendant(part)).WorldRect();
            EXPECT_EQ(frame.Intersection(text), text) << part << " runs out of its entry";
        }
        EXPECT_FALSE(Deref(entry->GetTransform().FindDescendant("nameTxt"))
                         .WorldRect()
                         .Overlaps(Deref(entry->GetTransform().FindDescendant("timeTxt")).WorldRect()))
            << "the name runs under the time";
    }
}

// A word longer than the bubble wraps at the bubble's width at its own size, and a message from right to left stands
// at the bubble's right, each by its own first strong letter.
TEST_P(AllianceViewLayout, EachMessageKeepsItsSizeAndStandsOnTheSideItReadsFrom) {
    ASSERT_NO_FATAL_FAILURE(FoundAndOpenTheChat());
    const std::string word =
        "Supercalifragilisticexpialidociousandthensomemorelettersandevenmorelettersuntilitisverylong";
    const std::string hebrew = "\u05E9\u05DC\u05D5\u05DD \u05DC\u05DB\u05D5\u05DC\u05DD! Ready?";
    for (const std::string& message : {word, hebrew, std::string("Ready? \u05E9\u05DC\u05D5\u05DD")}) {
        static_cast<UIAllianceView&>(Screen()).AddChatEntry(
            "Oskar", "p2", message, false, GameClient::GetCurrentServerTime().ToUnixSeconds(), false, false, 0);
    }
    game.RunFor(0.5f);
    int seen = 0;
    for (const Ref<ChatEntry>& entry : Screen().ChatEntries()) {
        if (!entry || !entry->isValid()) {
            continue;
        }
        engine::Label& label =
            Deref(Deref(entry->GetTransform().FindDescendant("messageTxt")).Object().GetComponent<engine::Label>());
        SCOPED_TRACE(label.Text());
        const engine::TextLayout& layout = label.Arranged();
        ASSERT_FALSE(layout.Lines().empty());
        EXPECT_FLOAT_EQ(layout.FontSize(), label.FontSize()) << "shrunk to fit";
        const Rect frame = entry->GetTransform().WorldRect();
        const Rect text = label.GetTransform().WorldRect();
        EXPECT_EQ(frame.Intersection(text), text) << "runs out of its entry";
        const Rect area = label.GetTransform().LocalRect();
        const Rect line = layout.Lines()[0].box;
        if (label.Text() == word) {
            EXPECT_GE(layout.Lines().size(), 2u);
            EXPECT_GT(line.width, area.width / 2) << "the first line stands empty or half";
        } else if (label.Text() == hebrew) {
            EXPECT_NEAR(line.Max().x, area.Max().x - label.Margin().right, 1) << "not at its right";
        } else {
            EXPECT_NEAR(line.x, area.x + label.Margin().left, 1) << "not at its left";
        }
        ++seen;
    }
    EXPECT_EQ(seen, 3);
}

INSTANTIATE_TEST_SUITE_P(Layouts, AllianceViewLayout, testing::Values(WindowMode::Portrait, WindowMode::Landscape));

// The war's blessing button, in each layout and language, stands clear of the chat's field and Send.
class AllianceViewBlessing : public testing::TestWithParam<LayoutAndLanguage> {
protected:
    TestGame game{{.load = false}};
};

TEST_P(AllianceViewBlessing, TheBlessingButtonHidesNothingOfTheChat) {
    ASSERT_NO_FATAL_FAILURE(LaunchInLayoutAndLanguage(game, GetParam()));
    game.GoToMainMenu();
    CurrentPlayer().playerName = "Wren";
    CurrentPlayer().currencies.Insert(CurrencyType::Orix, 1000, true);
    game.Trigger("AllianceView");
    game.RunFor(0.5f);
    AllianceView& screen = Deref(dynamic_cast<AllianceView*>(TestUI::Find("UIAllianceView")));
    screen.TryCreateAlliance("Lanterns", false);
    ASSERT_TRUE(game.RunUntil([] { return Deref(GameClient::GetInstance()).IsPlayerInAlliance(); }, 10));
    auto selection = std::make_shared<BuffSelectionResult>();
    selection->canSelectNewBuff = true;
    selection->selectedBuffIndex = 0;
    Deref(EventsManager::GetInstance()).SetAllianceVsAllianceBuffSelection(selection);
    game.Click("tabChat");
    screen.Refresh();
    game.RunFor(0.5f);
    ASSERT_TRUE(TestUI::Shows("UIAllianceView/btnAvABuffs"));
    const Rect button = TestUI::WorldRect("UIAllianceView/btnAvABuffs");
    for (const char* part : {"chatInput", "btnChatSubmit", "chatList", "tabBar"}) {
        EXPECT_FALSE(button.Overlaps(TestUI::WorldRect(part))) << part;
    }
    TestUI::ExpectTextAtItsSizeInside("btnAvABuffs/label", "btnAvABuffs");
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLanguages, AllianceViewBlessing, AllLayoutsAndLanguages(), LayoutAndLanguageName);

// With one event running.
class AllianceInAnEventTest : public AllianceViewTest {
protected:
    AllianceInAnEventTest()
        : AllianceViewTest({.files = {{"server/events.json",
                                       R"({"leaderboards": [{"guid": "fair-1", "name": "The Fair", "starts_at": 0,
                                           "ends_at": 4102444800000000}]})"}}}) {}
};

// The member scores of the player's own alliance in a running event: the player, who has not scored, is listed, and
// the total and each score stand beside the event's resource icon.
TEST_F(AllianceInAnEventTest, TheMemberScoresShowTheEventsResourceIconBesideTheTotalAndEachScore) {
    Found("Tally Keepers");
    ASSERT_TRUE(game.RunUntil(
        [] { return Deref(EventsManager::GetInstance()).GetLeaderboardInfo("fair-1", false) != nullptr; }, 10));
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.leaderboardsListLeaderboardGuid = "fair-1";
    state.UIAllianceMemberScoresAllianceGuid = Client().GetCurrentAllianceGuid().value_or("");
    state.UIAllianceMemberScoresAllianceName = "Tally Keepers";
    game.Trigger("AllianceMemberScores");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::Shows("UIAllianceMemberScores/totalRating"); }, 10));
    game.RunFor(0.5f);
    EXPECT_EQ(game.Text("UIAllianceMemberScores/ratingTxt"), "<b>-</b>") << "the player's own row, without a score";
    EXPECT_TRUE(TestUI::Shows("UIAllianceMemberScores/totalRating/resourceIcon"));
    EXPECT_TRUE(TestUI::Shows("UIAllianceMemberScores/scores/resourceIcon"));
}

}  // namespace
}  // namespace tsr
