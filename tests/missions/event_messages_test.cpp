/*
 * Checks how the events manager orders, fills in, hides and dismisses server messages, and how it
 * holds the war schedule with its buff choice. The tests hand data straight to the manager's
 * intake calls and read back what it reports, so hardly any of them has to wait for frames to run.
 * Message windows are set relative to the device's UTC clock. Early-user messages come from the
 * config in GlobalCacheManager instead, which a test must fill before the intake call that takes
 * them in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/settings/global_cache_manager.h"
#include "content/holders/presentation_holders.h"
#include "content/holders/store_holders.h"
#include "content/localization/localization_manager.h"
#include "content/records/early_user_records.h"
#include "engine/scene/clock.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "net/war/war_results.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

class EventMessages : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(events); }

    // The hours are offsets from now, negative for the past: (-1, 5) began an hour ago and ends in
    // five hours, while (-1, -2) ends before it starts.
    static ServerMessage Message(const std::string& id, double startHours, double endHours, int layout = 2) {
        ServerMessage message;
        message.uniqueIdentifier = id;
        message.message = "Your id: ${Guid}";
        // The cast lets a test pass a number that the manager does not know as a layout, such as
        // the 9 used below.
        message.layout = static_cast<ServerMessageLayoutType>(layout);
        message.targetLeaderboardType = ServerMessageLeaderboardType::General;
        message.startTime = Clock::UtcNow().AddHours(startHours);
        message.endTime = Clock::UtcNow().AddHours(endHours);
        return message;
    }

    // Keeps the manager's order and its duplicates, so one comparison checks both which messages
    // are due and how they are sorted.
    std::vector<std::string> Due() {
        std::vector<std::string> ids;
        for (const auto& message : events->GetServerMessages()) {
            ids.push_back(message->uniqueIdentifier);
        }
        return ids;
    }

    // Must stay above events: members are initialised in the order of declaration, and the game
    // has to be built before GetInstance() is called.
    TestGame game;
    EventsManager* events = EventsManager::GetInstance();
};

TEST_F(EventMessages, DueMessagesAreTheStartedUnendedUndismissedOnesEarliestFirst) {
    // "earlier" started three hours ago and "later" one hour ago, so the order delivered is
    // reversed. "backwards" has already ended and "coming" starts in an hour, so neither is due.
    events->OnReceiveServerMessage({Message("later", -1, 5, 0), Message("earlier", -3, 5, 9),
                                    Message("backwards", -1, -2), Message("coming", 1, 5)});
    EXPECT_EQ(Due(), (std::vector<std::string>{"earlier", "later"}));
    const std::shared_ptr<ServerMessage> next = events->GetNextServerMessage();
    EXPECT_EQ(next->layout, ServerMessageLayoutType::Empty) << "an unknown layout shows as Empty";
    EXPECT_EQ(next->message, "Your id: " + CurrentPlayer().GetPublicGUID());
    EXPECT_TRUE(events->HasServerMessagesToDisplay());

    // Intake adds to the list and does not replace it: "earlier" and two copies of "later" make
    // three.
    events->OnReceiveServerMessage({Message("later", -1, 8)});
    EXPECT_EQ(Due().size(), 3u) << "a second delivery is a second copy";
    events->SetServerMessageDisplayed(*next);
    // The last entry is one of the two copies of "later", as the earliest start sorts first.
    // Dismissing it must hide the other copy too.
    events->SetServerMessageDisplayed(*events->GetServerMessages().back());
    EXPECT_TRUE(Due().empty()) << "dismissing one id hides every copy";
    // Still true with every message dismissed, so this answer must not be used in place of the due
    // list.
    EXPECT_TRUE(events->HasCurrentlyDisplayableServerMessages());
}

TEST_F(EventMessages, AnEarlyUserMessageRunsOverItsHoursAfterTheAccountWasMade) {
    EarlyUserSales* config = GlobalCacheManager::Data().earlyUserSales;
    ASSERT_TRUE(config);
    const DateTime created = CurrentPlayer().AnalyticsGetCreatedTime();
    // The expected end below is counted from this time, so an unset creation time would make that
    // check meaningless.
    ASSERT_NE(created, DateTime());
    auto welcome = std::make_shared<EarlyUserMOTD>();
    welcome->minPlayerHours = 0;
    welcome->maxPlayerHours = 48;
    welcome->message.uniqueIdentifier = "welcome";
    // A copy with its own id. Its window runs from hour 0 to hour 0, so it holds no moment at
    // which it could be due.
    auto never = std::make_shared<EarlyUserMOTD>(*welcome);
    never->maxPlayerHours = 0;
    never->message.uniqueIdentifier = "never";
    config->MOTDs = {welcome, never};

    // Even an empty delivery brings in the config's messages. The second call shows that they are
    // not doubled, unlike a server message that is delivered twice.
    events->OnReceiveServerMessage({});
    events->OnReceiveServerMessage({});
    EXPECT_EQ(Due(), (std::vector<std::string>{"welcome"})) << "held once, however often it is added";
    // The intake writes the computed window into the config's own object, which is why it can be
    // read through welcome.
    EXPECT_EQ(welcome->message.endTime, created.AddHours(48));
}

TEST_F(EventMessages, OutsideEnglishTheServersMessagesAreHiddenButNotTheEarlyUserOnes) {
    Deref(GlobalCacheManager::Data().MOTDSettingsData).hideMOTDsIfLanguageNotEnglish = true;
    LocalizationManager& texts = Deref(LocalizationManager::GetInstance());
    texts.SetLanguage(SystemLanguage::French);
    // The language does not count as changed until frames have run. An intake before that could
    // still be judged as English.
    ASSERT_TRUE(game.RunUntil([] { return LocalizationManager::GetCurrentLanguage() == "French"; }));
    auto welcome = std::make_shared<EarlyUserMOTD>();
    welcome->maxPlayerHours = 48;
    welcome->message.uniqueIdentifier = "welcome";
    Deref(GlobalCacheManager::Data().earlyUserSales).MOTDs = {welcome};
    // By its window "news" would be due, so only the language can be what hides it.
    events->OnReceiveServerMessage({Message("news", -1, 5)});
    EXPECT_EQ(Due(), (std::vector<std::string>{"welcome"}));
}

TEST_F(EventMessages, TheWarScheduleKeepsItsLogPerOperationAndItsBuffChoiceOnlyWhileRewarding) {
    auto schedule = std::make_shared<OperationSchedule>();
    schedule->id = "op-7";
    schedule->operationId = "op-7";
    schedule->currentPhase = AVAOperationPhase::Reward;
    EXPECT_EQ(events->GetAllianceVsAllianceOptInState(), OptInState::Unknown);
    events->SetAllianceVsAllianceOptInState(OptInState::OptedIn);
    EXPECT_EQ(events->GetAllianceVsAllianceOptInState(), OptInState::Unknown) << "nothing to set it on";

    auto buffs = std::make_shared<BuffSelectionResult>();
    buffs->buffs = {"Kessa", "Pim"};
    buffs->affiliations = {"North"};
    // Given before any schedule is held, the choice survives the next call because that schedule
    // is in its reward phase.
    events->SetAllianceVsAllianceBuffSelection(buffs);
    events->SetAllianceVsAllianceInfo(schedule);
    // The names are looked up in the lists above: "Pim" is the second buff, index 1, and "South"
    // is not among the affiliations, which gives -1. The result lands in the shared object, so
    // buffs shows it.
    events->SetAllianceVsAllianceBuffSelection("Pim", "South");
    EXPECT_EQ(buffs->selectedBuffIndex, 1);
    EXPECT_EQ(buffs->selectedAffiliationIndex, -1);
    EXPECT_EQ(events->GetAllianceVsAllianceOperationId(), "op-7");

    bool answered = false;
    events->GetAllianceVsAllianceInfo({[&](std::shared_ptr<OperationSchedule> held, std::optional<int64_t> code) {
                                          answered = held == schedule && !code;
                                      }},
                                      false);
    EXPECT_TRUE(answered) << "at once, from the cache";

    // A copy, so that the phase changes by a new intake and not inside the schedule already held.
    // Only the phase differs, so it alone causes the choice to be dropped.
    auto next = std::make_shared<OperationSchedule>(*schedule);
    next->currentPhase = AVAOperationPhase::Offensive;
    events->SetAllianceVsAllianceInfo(next);
    EXPECT_FALSE(events->GetAllianceVsAllianceBuffSelection()) << "dropped outside the reward phase";
}

}  // namespace
}  // namespace tsr
