#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/scene/clock.h"
#include "localserver/local_server.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "net/pending_request.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "screens/menus/dialogs/confirmation_popup.h"
#include "screens/menus/popups/shield_purchase.h"
#include "support/engine/expect_log.h"
#include "support/test_game.h"
#include "support/told_refusal.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {
namespace {

// The shipped versus event sells three shields: 800 Orix for 4 hours, 60 hero points for 24, 150 for 72.
constexpr char kEvent[] = "ironring-1";
constexpr char kShortShield[] = "ironring-shield-short";

class ShieldPurchaseTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        ASSERT_TRUE(game.RunUntil([] {
            const EventsManager* events = EventsManager::GetInstance();
            const auto leaderboard = events ? events->GetLeaderboardInfo(kEvent, false) : nullptr;
            return leaderboard && leaderboard->IsValid();
        }));
        game.TakeTriggers();
    }

    static void SetBalance(int64_t orix, int64_t heroPoints) {
        CurrentPlayer().currencies.Insert(CurrencyType::Orix, orix, true);
        CurrentPlayer().currencies.Insert(CurrencyType::HeroPoints, heroPoints, true);
    }
    static int64_t Orix() { return CurrentPlayer().GetCurrency(CurrencyType::Orix); }
    static int64_t HeroPoints() { return CurrentPlayer().GetCurrency(CurrencyType::HeroPoints); }
    static bool Shielded() {
        return CurrentPlayer().GetShieldExpirationTime(kEvent) > GameClient::GetCurrentServerTime();
    }
    static bool Open() { return TestUI::Find("UIShieldPurchase") != nullptr; }

    ShieldPurchase& OpenScreen() {
        state.UIShieldPurchaseLeaderboardGuid = kEvent;
        game.Trigger("ShieldPurchase");
        game.RunFor(0.5f);
        return CheckedCast<ShieldPurchase>(TestUI::Find("UIShieldPurchase"));
    }
    void Answer(bool confirm) {
        EXPECT_EQ(TestUI::State("Dialogs"), "ConfirmationPopup");
        game.Click(confirm ? "currencyConfirmButton" : "doneConfirm");
        game.RunFor(0.5f);
    }
    // A refusal after its wait is told over any screen but a battle and its story, where the new player stands.
    void StandOnTheMenu() {
        Deref(FTUESettingsManager::GetInstance()).SkipFullFTUE();
        game.SetCondition("SkipTeamSelect", false);
        game.SetCondition("SkipRetreatButton", false);
        game.GoTo("GameScreens", "MainMenu");
        ASSERT_TRUE(game.RunUntil([] { return UIManager::GetInstance()->IsSettled(); }, 10));
        game.RunFor(1);
        game.TakeTriggers();
    }
    // A bought shield closes the screen.
    bool RunUntilClosed() {
        return game.RunUntil([] { return !Open(); }, 30);
    }

    TestGame game{{.story = true}};
    GameStateData& state = *GameStateData::GetInstance();
};

TEST_F(ShieldPurchaseTest, ListsTheSellableOffersWithTheirPricesAndCooldowns) {
    SetBalance(0, 0);
    ShieldPurchase& screen = OpenScreen();
    EXPECT_FALSE(screen.IsInfoMode());
    EXPECT_EQ(TestUI::Text("eventNameTxtLabel"), "The Iron Ring");
    EXPECT_EQ(TestUI::Text("shieldButtons0/shieldButtonTitle"), "Watch Ward");
    EXPECT_EQ(TestUI::Text("shieldButtons0/shieldButtonLabel"), "4 hours");
    EXPECT_EQ(TestUI::Text("shieldButtons0/shieldPanelCostOrixValueLabel"), "<b>800</b>");
    EXPECT_EQ(TestUI::Text("shieldButtons1/shieldPanelCostCurrencyValueLabel"), "<b>60</b>")
        << "no Orix price: hero points";
    EXPECT_EQ(TestUI::Text("shieldButtons2/shieldLabelCooldown"), "No wait to buy again");
    EXPECT_TRUE(TestUI::Shows("shieldButtons2"));
}

TEST_F(ShieldPurchaseTest, EnoughCurrencySpendsOnceConfirmedAndTheServerGrantsTheShield) {
    SetBalance(1000, 0);
    OpenScreen();
    game.Click("shieldButtons0");
    EXPECT_EQ(Orix(), 1000) << "nothing is spent before the confirmation";
    Answer(true);
    EXPECT_EQ(Orix(), 200) << "spent at once";
    ASSERT_TRUE(RunUntilClosed());
    game.RunFor(0.5f);
    EXPECT_TRUE(Shielded());
    EXPECT_EQ(Orix(), 200);
    EXPECT_EQ(game.Server().Requests("pvp_shield/buy").size(), 1u);
}

TEST_F(ShieldPurchaseTest, TooLittleOpensTheTopUpForTheShortfallAndBuysAfterIt) {
    // Real money needs the cloud save, which the tutorial opens later on.
    Deref(FTUESettingsManager::GetInstance()).SkipFullFTUE();
    SetBalance(0, 20);
    OpenScreen();
    game.Click("shieldButtons1");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("InterstitialIAP") == "CurrencyPurchaseJustInTime"; }));
    EXPECT_EQ(state.currencyPurchaseOneItemCurrencyNeeded.GetValue(CurrencyType::HeroPoints), 40);
    game.RunFor(1);
    // The top-up's smallest pack of hero points, for real money.
    const std::string screen = TestUI::State("GameScreens");
    game.Click("JustInTimeHeroPoints_HeroPoints100/btnItem");
    ASSERT_TRUE(game.CloseTopUpThanks());
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Dialogs") == "ConfirmationPopup"; }));
    EXPECT_EQ(HeroPoints(), 120);
    Answer(true);
    ASSERT_TRUE(RunUntilClosed());
    EXPECT_TRUE(Shielded());
    EXPECT_EQ(HeroPoints(), 60);
    EXPECT_EQ(TestUI::State("GameScreens"), screen) << "the screen below heard none of it";
}

TEST_F(ShieldPurchaseTest, ATopUpThatBuysTooLittleOpensNoConfirmationAndSpendsNothing) {
    SetBalance(0, 20);
    OpenScreen();
    game.Click("shieldButtons1");
    state.currencyPurchaseOneItemCurrencyNeeded = {};
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::State("Dialogs"), "Empty");
    EXPECT_EQ(HeroPoints(), 20);
    EXPECT_TRUE(Open()) << "the player may choose again";
    EXPECT_TRUE(CheckedCast<ShieldPurchase>(TestUI::Find("UIShieldPurchase")).PendingOfferPurchaseGuid().empty());
}

TEST_F(ShieldPurchaseTest, ARefusalGrantsNothingAndLosesNothing) {
    const struct {
        const char* why;
        std::optional<server::Fault> fault;
        int64_t balanceAtConfirm;
        const char* notice;
    } cases[] = {
        {"the balance is gone when the spend is made", std::nullopt, 500, "Empty"},
        {"the server says the shield is cooling down",
         server::Fault{.path = "pvp_shield/buy", .body = R"({"on_cooldown": true})"}, 1000,
         "ShieldPurchaseFailedCooldown"},
        {"the server refuses", server::Fault{.path = "pvp_shield/buy", .status = 400}, 1000,
         "ShieldPurchaseFailedError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        game.Server().ClearFaults();
        if (c.fault) {
            game.Server().AddFault(*c.fault);
        }
        std::optional<ExpectError> refused;
        if (c.fault && c.fault->status == 400) {
            refused.emplace("code: 400");
        }
        SetBalance(1000, 0);
        OpenScreen();
        game.Click("shieldButtons0");
        SetBalance(c.balanceAtConfirm, 0);
        Answer(true);
        ASSERT_TRUE(game.RunUntil([&] { return TestUI::State("Dialogs") == c.notice; }, 30));
        game.RunFor(0.5f);
        EXPECT_FALSE(Shielded());
        EXPECT_EQ(Orix(), c.balanceAtConfirm) << "all of it given back";
        EXPECT_FALSE(state.pvpShieldPurchaseResult.has_value());
        if (std::string_view(c.notice) != "Empty") {
            game.Trigger("Done");
        }
        game.Trigger("Back");
        game.RunFor(0.5f);
    }
}

// A purchase is saved with its price and sent again after a start until the server answers, with an id of its own,
// whose answer tells what it did. Sent again after the server raised its shield, the shield stands and the price stays
// paid once; a purchase that the server never carried out, sent again while its offer cools down from another purchase
// (of another device of the account, say), is refused and gives its price back.
TEST_F(ShieldPurchaseTest, APurchaseSentAgainCountsAsBoughtOnlyByTheAnswerToItsOwnId) {
    SetBalance(0, 1000);
    OpenScreen();
    game.Click("shieldButtons1");
    Answer(true);
    ASSERT_TRUE(RunUntilClosed());
    ASSERT_TRUE(Shielded());
    ASSERT_EQ(HeroPoints(), 940);
    const std::vector<server::Request> sent = game.Server().Requests("pvp_shield/buy");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].fields.count("request_guid"), 1u);
    const std::string boughtId = sent[0].fields.find("request_guid")->second;
    const std::shared_ptr<Leaderboard> leaderboard = EventsManager::GetInstance()->GetLeaderboardInfo(kEvent, false);
    LeaderboardShieldOfferInfo offer;
    ASSERT_TRUE(UIShieldPurchase::GetShieldOfferForGuid(*leaderboard, "ironring-shield-day", offer));

    const struct {
        const char* why;
        bool sameId;
        bool shielded;
        int64_t heroPoints;
    } cases[] = {
        {"the purchase whose answer was lost", true, true, 940},
        {"another purchase of the offer, which cools down", false, false, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CurrentPlayer().ClearShieldPurchases();
        SetBalance(0, 940);
        const auto again = std::make_shared<ShieldPurchaseRequest>(kEvent, leaderboard->endTime, offer);
        if (c.sameId) {
            again->id = boughtId;
            again->postData.Set("request_guid", boughtId);
        }
        again->sentBefore = true;  // As read from the record at a start.
        CurrentPlayer().AddRequiredRequest(again);
        GameClient::GetInstance()->AttemptSendRequest(again);
        ASSERT_TRUE(game.RunUntil([&] { return CurrentPlayer().GetRequestById(again->id) == nullptr; }));
        EXPECT_EQ(Shielded(), c.shielded);
        EXPECT_EQ(HeroPoints(), c.heroPoints);
    }
    EXPECT_EQ(game.Server().Requests("pvp_shield/buy").size(), 3u);
}

TEST_F(ShieldPurchaseTest, TheReplyToAClosedScreenGrantsOrRefundsExactlyOnce) {
    // A shield of its own for each, so that the first one's cooldown leaves the second alone.
    const struct {
        const char* why;
        const char* button;
        std::optional<int> status;
        bool shielded;
        int64_t heroPoints;
    } cases[] = {
        {"granted", "shieldButtons1", std::nullopt, true, 940},
        {"refused", "shieldButtons2", 400, false, 1000},
    };
    ASSERT_NO_FATAL_FAILURE(StandOnTheMenu());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        game.Server().ClearFaults();
        game.Server().AddFault({.path = "pvp_shield/buy",
                                .times = server::Fault::kAlways,
                                .delay = std::chrono::milliseconds(300),
                                .status = c.status});
        CurrentPlayer().ClearShieldPurchases();
        std::optional<ExpectError> refused;
        if (c.status == 400) {
            refused.emplace("code: 400");
        }
        SetBalance(0, 1000);
        OpenScreen();
        game.Click(c.button);
        CheckedCast<TextDialogueBuyBox>(TestUI::Find("UIConfirmationPopup")).ConfirmClicked();
        ASSERT_TRUE(game.RunUntil([] { return HeroPoints() < 1000; })) << "spent before the server is asked";
        game.Trigger("Back");
        game.RunFor(0.1f);
        ASSERT_FALSE(Open()) << "closed while the reply is on its way";
        game.TakeTriggers();
        ASSERT_TRUE(game.RunUntil([&] { return HeroPoints() == c.heroPoints && Shielded() == c.shielded; }, 30));
        // A refusal that no screen heard is told over the screen that stands, once.
        if (!c.shielded) {
            ExpectRefusalToldOnce(game, "No shield",
                                  "The server refused the shield that was waiting for its answer: the shield was not "
                                  "raised, and its price, 150 Hero Points, was given back.");
            game.TakeTriggers();
        }
        game.RunFor(2);
        EXPECT_EQ(game.TakeTriggers(), "") << "nothing more to tell";
        EXPECT_EQ(HeroPoints(), c.heroPoints) << "settled once";
        EXPECT_EQ(Shielded(), c.shielded);
        // A screen opened afterwards finds nothing left to settle or to tell.
        OpenScreen();
        game.RunFor(0.5f);
        EXPECT_EQ(HeroPoints(), c.heroPoints);
        EXPECT_EQ(TestUI::State("Dialogs"), "Empty");
        game.Trigger("Back");
        game.RunFor(0.5f);
    }
}

TEST_F(ShieldPurchaseTest, TheCurrencyStoreOpenedWhileTheServerAnswersStaysAndTheReplyIsSettledOnce) {
    Deref(FTUESettingsManager::GetInstance()).SkipFullFTUE();
    game.Server().AddFault(
        {.path = "pvp_shield/buy", .times = server::Fault::kAlways, .delay = std::chrono::milliseconds(300)});
    SetBalance(0, 1000);
    OpenScreen();
    game.Click("shieldButtons1");
    CheckedCast<TextDialogueBuyBox>(TestUI::Find("UIConfirmationPopup")).ConfirmClicked();
    ASSERT_TRUE(game.RunUntil([] { return HeroPoints() < 1000; })) << "spent before the server is asked";
    // The screen's balances open the store in its place while the reply is on its way: the closing screen says
    // nothing of the reply, which no state would take, and does not close the store with its "Back".
    game.Click("currencyWidget");
    ASSERT_TRUE(game.RunUntil([] { return Shielded(); }, 30));
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("Popups"), "CurrencyPurchase");
    EXPECT_FALSE(Open());
    EXPECT_EQ(HeroPoints(), 940) << "settled once";
    EXPECT_FALSE(state.pvpShieldPurchaseResult.has_value());
    game.Trigger("Back");
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::State("Popups"), "Empty");
}

// A purchase that waits in the record for the server's answer is paid already: the screen shows its shield waiting and
// sells it not, whatever is tapped, until the answer comes, which leaves it cooling down or on sale again.
TEST_F(ShieldPurchaseTest, AShieldWhosePurchaseWaitsForTheServerIsShownWaitingAndNotSoldAgain) {
    const std::shared_ptr<Leaderboard> leaderboard = EventsManager::GetInstance()->GetLeaderboardInfo(kEvent, false);
    LeaderboardShieldOfferInfo offer;
    ASSERT_TRUE(UIShieldPurchase::GetShieldOfferForGuid(*leaderboard, "ironring-shield-day", offer));
    const struct {
        const char* why;
        std::optional<server::Fault> fault;
        const char* label;
        int64_t heroPoints;
    } cases[] = {
        {"the server raises it", std::nullopt, "Back in 1d 23h", 940},
        {"the server refuses it", server::Fault{.path = "pvp_shield/buy", .body = R"({"on_cooldown": true})"}, "",
         1000},
    };
    ASSERT_NO_FATAL_FAILURE(StandOnTheMenu());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        game.Server().ClearFaults();
        CurrentPlayer().ClearShieldPurchases();
        // Paid, as a purchase confirmed into a failing server and left unanswered is.
        SetBalance(0, 940);
        const auto waiting = std::make_shared<ShieldPurchaseRequest>(kEvent, leaderboard->endTime, offer);
        waiting->sentBefore = true;
        CurrentPlayer().AddRequiredRequest(waiting);
        const size_t sent = game.Server().Requests("pvp_shield/buy").size();
        OpenScreen();
        EXPECT_EQ(TestUI::Text("shieldButtons1/shieldLabelAvailable"), "Waiting for the server");
        EXPECT_FALSE(TestUI::CanTap("shieldButtons1"));
        CheckedCast<ShieldPurchase>(TestUI::Find("UIShieldPurchase")).OnSelectOffer(offer.guid);
        game.RunFor(0.5f);
        EXPECT_EQ(TestUI::State("Dialogs"), "Empty") << "no confirmation";
        EXPECT_EQ(HeroPoints(), 940) << "nothing spent again";
        EXPECT_TRUE(TestUI::CanTap("shieldButtons2")) << "another shield is on sale";

        if (c.fault) {
            game.Server().AddFault(*c.fault);
        }
        GameClient::GetInstance()->AttemptSendRequest(waiting);
        ASSERT_TRUE(game.RunUntil([&] { return CurrentPlayer().GetRequestById(waiting->id) == nullptr; }));
        game.RunFor(0.5f);
        EXPECT_EQ(TestUI::Text("shieldButtons1/shieldLabelAvailable"), c.label);
        EXPECT_EQ(HeroPoints(), c.heroPoints);
        EXPECT_EQ(game.Server().Requests("pvp_shield/buy").size(), sent + 1) << "one purchase asked for";
        // Over the screen left open, the player is told that a refused purchase's price came back, once.
        if (c.fault) {
            ExpectRefusalToldOnce(game, "No shield",
                                  "The server refused the shield that was waiting for its answer: the shield was not "
                                  "raised, and its price, 60 Hero Points, was given back.");
        } else {
            EXPECT_EQ(TestUI::State("Dialogs"), "Empty");
        }
        EXPECT_EQ(TestUI::CanTap("shieldButtons1"), std::string_view(c.label).empty());
        game.Trigger("Back");
        game.RunFor(0.5f);
    }
}

// A cooldown that ends while the screen is open puts its shield back on sale, with no countdown left standing: at its
// end, and when the calendar steps past it.
TEST_F(ShieldPurchaseTest, ACooldownThatEndsWithTheScreenOpenPutsItsShieldBackOnSale) {
    const struct {
        const char* why;
        double waitSeconds;
        double calendarHours;
    } cases[] = {
        {"its end passes", 3, 0},
        {"the calendar steps a day", 0.5, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CurrentPlayer().ClearShieldPurchases();
        const DateTime now = GameClient::GetServerTimeOnDeviceClock();
        const TimeSpan left = c.calendarHours > 0 ? TimeSpan::FromHours(22) : TimeSpan::FromSeconds(2);
        CurrentPlayer().OnPurchaseShield(kEvent, DateTime(), kShortShield, now + TimeSpan::FromSeconds(1), now + left);
        OpenScreen();
        EXPECT_NE(TestUI::Text("shieldButtons0/shieldLabelAvailable").find("Back in"), std::string::npos);
        EXPECT_FALSE(TestUI::CanTap("shieldButtons0"));
        Clock::SetUtcNow(Clock::UtcNow() + TimeSpan::FromHours(c.calendarHours));
        game.RunFor(static_cast<float>(c.waitSeconds));
        EXPECT_EQ(TestUI::Text("shieldButtons0/shieldLabelAvailable"), "");
        EXPECT_TRUE(TestUI::CanTap("shieldButtons0"));
        game.Trigger("Back");
        game.RunFor(0.5f);
    }
}

// "Raise a shield?" tells what a press buys at the moment of the press: held open as the run's rest falls below the
// shield's hours, it turns to the time that the run's end leaves, and counts it down.
TEST_F(ShieldPurchaseTest, TheConfirmationTellsTheTimeThatAPressWouldBuy) {
    SetBalance(0, 300);
    const auto leaderboard = Deref(EventsManager::GetInstance()).GetLeaderboardInfo(kEvent, false);
    ASSERT_TRUE(leaderboard);
    const TimeSpan offset = GameClient::GetServerTimeOnDeviceClock() - Clock::UtcNow();
    Clock::SetUtcNow(leaderboard->endTime - offset - TimeSpan::FromHours(24) - TimeSpan::FromSeconds(2));
    OpenScreen();
    game.Click("shieldButtons1");
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::Text("confirmSubtext"), "No rival can attack you for 24 hours.");
    game.RunFor(3);
    EXPECT_EQ(TestUI::Text("confirmSubtext"), "No rival can attack you for 23h\u00A059m, until the event ends.");
    Clock::SetUtcNow(Clock::UtcNow() + TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(40));
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::Text("confirmSubtext"), "No rival can attack you for 17s, until the event ends.");
    Answer(true);
    EXPECT_EQ(HeroPoints(), 240);
    ASSERT_TRUE(RunUntilClosed());
    EXPECT_EQ(CurrentPlayer().GetShieldExpirationTime(kEvent), leaderboard->endTime) << "ends with the run";
}

TEST_F(ShieldPurchaseTest, InfoModeListsTheOffersThatAreCoolingDown) {
    const DateTime now = GameClient::GetCurrentServerTime();
    CurrentPlayer().OnPurchaseShield(kEvent, DateTime(), kShortShield, now + TimeSpan::FromHours(4),
                                     now + TimeSpan::FromHours(8));
    state.UIShieldPurchaseForceInfoMode = true;
    ShieldPurchase& screen = OpenScreen();
    EXPECT_TRUE(screen.IsInfoMode());
    EXPECT_FALSE(state.UIShieldPurchaseForceInfoMode) << "read once";
    EXPECT_FALSE(TestUI::Shows("shieldSet"));
    EXPECT_TRUE(TestUI::Text("infoTxtLabel").find("Watch Ward, 4 hours: back in") != std::string::npos)
        << TestUI::Text("infoTxtLabel");
    EXPECT_EQ(TestUI::Text("infoTxtLabel").find("Bastion Ward"), std::string::npos) << "not cooling down";
}

}  // namespace
}  // namespace tsr
