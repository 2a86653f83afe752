/*
 * Plays whole launches of the game to follow the timed quests of events: they come with an event's
 * run, count its battles, can be claimed through a grace period, and stay in the save by run.
 * Tests of several starts share one data folder between fresh processes, so a later start knows
 * just what an earlier one saved, and a block whose progress matters ends with SaveAndWait. Time
 * is moved by setting the engine's clock, before a launch or while the game is open. Several runs
 * use the same quest ids, so the checks look at the group's guid to tell whose quest or status
 * they hold.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/localization/localization_manager.h"
#include "content/records/currency_type.h"
#include "content/records/kelm_feature.h"
#include "content/records/quest_records.h"
#include "engine/scene/clock.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/auto_battle.h"
#include "support/engine/fresh_process.h"
#include "support/engine/temp_folder.h"
#include "support/test_game.h"
#include "triggers/quest_manager.h"
#include "triggers/quests/quest_data.h"

namespace tsr {
namespace {

// Null while no such quest is offered, which the tests use as a condition to wait on. An ended
// run's quest is found under the id that EndedRunQuestId makes, not under its plain one.
std::shared_ptr<QuestData> EventQuest(std::string_view id) {
    return QuestManager::GetQuest(QuestType::Event, id);
}

// Keeps the manager's order, so comparing with a list checks the order as well. A group in its
// grace period is not among them.
std::vector<std::string> RunningGroups() {
    std::vector<std::string> guids;
    for (const std::shared_ptr<TimedQuestGroup>& group : QuestManager::GetActiveTimedQuestGroups()) {
        guids.push_back(group->guid);
    }
    return guids;
}

// The event quests come once the player has reached them.
void OpenEventQuests(TestGame& game) {
    // Both features are unlocked before the game gets a second to bring the quests.
    CurrentPlayer().UnlockFeature(KelmFeature::SpecialQuests);
    CurrentPlayer().UnlockFeature(KelmFeature::PVEEventsParticipation);
    game.RunFor(1);
}

// A launch, at a later time when one is given: the server's clock is found there too.
void LaunchAt(TestGame& game, std::optional<DateTime> at = std::nullopt) {
    // The clock has to be set before the launch, since the launch itself decides by it which runs
    // are on. Without a time, the clock stays as it is.
    if (at) {
        engine::Clock::SetUtcNow(*at);
    }
    game.Launch();
    // A failure here returns from this helper alone; the test that called it continues.
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Settle();
}

// The status of a run's quest: under the quest's own id while the run holds it, else under the run's id.
std::shared_ptr<QuestStatus> RunStatus(const std::string& questId, const std::string& guid) {
    // The plain id belongs to one run at a time, so a status found there counts only if its guid
    // matches. With the clock in the Iron Ring's first week, "IronRing_Bouts" holds that week's
    // status, and the second week's is found by the lookup below. Null means that the save holds
    // neither.
    const std::shared_ptr<QuestStatus>* shared = CurrentPlayer().eventQuests.Lookup(questId);
    if (shared && *shared && (*shared)->TimedQuestGroupGuid == guid) {
        return *shared;
    }
    const std::shared_ptr<QuestStatus>* kept =
        CurrentPlayer().eventQuests.Lookup(QuestManager::EndedRunQuestId(questId, guid));
    return kept && *kept && (*kept)->TimedQuestGroupGuid == guid ? *kept : nullptr;
}

void SaveAndWait(TestGame& game) {
    // Saving goes on over later frames. Ending the process before the save is neither queued nor
    // being written could leave the next start with older data.
    CurrentPlayer().SaveToSaveGame(0, true);
    ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
}

// Wins of the Tidefair's first mission, as many as asked for within a few tries.
int WinRingToss(TestGame& game, int wins) {
    // Allows twice as many battles as wins wanted, so 3 wins may take up to 6 battles, and stops
    // as soon as they are reached. It may return fewer, which is why callers compare the result
    // with what they asked for.
    int won = 0;
    for (int battle = 0; battle < 2 * wins && won < wins; ++battle) {
        won += PlayHintedSwaps(game, "E1_Tidefair_Ringtoss").won;
        game.Settle();
    }
    return won;
}

// Goes through the game's own events in one sitting: the groups and their order, the texts, which
// battles count for which quest, and the French texts.
TEST(EventQuests, EachShippedEventBringsItsGroupOfQuests) {
    TestGame game({.story = true});
    EXPECT_TRUE(RunningGroups().empty()) << "not before the player reaches them";
    OpenEventQuests(game);
    // Waits for both groups, since the comparison below needs the full list.
    ASSERT_TRUE(game.RunUntil([] { return RunningGroups().size() == 2; }));
    EXPECT_EQ(RunningGroups(), (std::vector<std::string>{"ironring-1-quests", "tidefair-1-quests"}))
        << "the Iron Ring's week ends first";
    // The last one is the Tidefair's because the order was checked just above: the group that ends
    // first comes first.
    const std::shared_ptr<TimedQuestGroup> tidefair = QuestManager::GetActiveTimedQuestGroups().back();
    EXPECT_EQ(tidefair->groupIdentifier, "Tidefair");
    EXPECT_EQ(LocalizationManager::Localize(tidefair->descriptionToken), "Tidefair quests");
    EXPECT_EQ(tidefair->endsAt, DateTime(2026, 3, 15, 0, 0, 0, DateTimeKind::Utc)) << "the end of the event's run";

    const struct {
        const char* id;
        const char* description;
    } quests[] = {
        {"Tidefair_Wins", "Win 3 Tidefair battles"},        {"Tidefair_Bell", "Ring the bell: win \"The Tide Bell\""},
        {"Tidefair_Both", "Claim 2 other Tidefair quests"}, {"IronRing_Bouts", "Fight 3 battles in the Iron Ring"},
        {"IronRing_Wins", "Win 2 Iron Ring battles"},
    };
    for (const auto& quest : quests) {
        SCOPED_TRACE(quest.id);
        const std::shared_ptr<QuestData> live = EventQuest(quest.id);
        ASSERT_TRUE(live);
        EXPECT_TRUE(live->IsActive());
        EXPECT_FALSE(live->IsComplete());
        EXPECT_EQ(live->GetDescription(), quest.description);
    }

    // A won story battle comes first to show that it moves neither event's quests.
    ASSERT_TRUE(PlayHintedSwaps(game, "C1_FirstLight").won);
    EXPECT_EQ(EventQuest("Tidefair_Wins")->GetCurrentProgress(), 0) << "a battle of the story is not one of the event";
    EXPECT_EQ(EventQuest("IronRing_Bouts")->GetCurrentProgress(), 0);

    // A bout of the Iron Ring counts, won or lost.
    ASSERT_TRUE(game.RunUntil([] {
        // The mission manager is updated on every poll until the mission has its opponent's data.
        // Without that data there is no bout to play.
        Deref(MissionManager::GetInstance())._Update();
        return Deref(Deref(MissionManager::GetInstance()).GetMission("V1_IronRing_Slot1")).pvpData != nullptr;
    }));
    const AutoBattleOutcome bout = PlayHintedSwaps(game, "V1_IronRing_Slot1");
    ASSERT_TRUE(bout.ended);
    game.Settle();
    EXPECT_EQ(EventQuest("IronRing_Bouts")->GetCurrentProgress(), 1);
    // The bout may go either way, so the expected number of wins follows its outcome, while the
    // number of bouts is one in both cases.
    EXPECT_EQ(EventQuest("IronRing_Wins")->GetCurrentProgress(), bout.won ? 1 : 0);
    EXPECT_EQ(EventQuest("Tidefair_Wins")->GetCurrentProgress(), 0);

    // Every text of the groups and their quests is there in French, too.
    Deref(LocalizationManager::GetInstance()).SetLanguage(SystemLanguage::French);
    // The new language arrives over some frames, and texts asked for earlier could still be in the
    // old one.
    ASSERT_TRUE(game.RunUntil([] { return LocalizationManager::GetCurrentLanguage() == "French"; }));
    for (const std::shared_ptr<TimedQuestGroup>& group : QuestManager::GetActiveTimedQuestGroups()) {
        EXPECT_TRUE(LocalizationManager::IsValidToken(group->descriptionToken)) << group->descriptionToken;
        for (const std::string& id : group->quests) {
            const std::shared_ptr<QuestData> quest = EventQuest(id);
            const std::string token = quest->descriptionToken.ToString();
            // A quest with a target of 2 or more takes its text from the token with "_Plural"
            // added. "Win 3 Tidefair battles" is checked that way, a quest with a target of 1 by
            // its plain token.
            EXPECT_TRUE(LocalizationManager::IsValidToken(quest->GetTargetProgress() >= 2 ? token + "_Plural" : token))
                << token;
        }
    }
    EXPECT_EQ(EventQuest("Tidefair_Wins")->GetDescription(), "Gagner 3 combats de la Fête des marées");
    EXPECT_EQ(EventQuest("IronRing_Bouts")->GetDescription(), "Livrer 3 combats dans l'Arène de fer");
}

// The Iron Ring's quests, a bout fought in its second run: a start with the clock ten days back, in its first run, and
// one at the right time again keep the bout counted.
TEST(EventQuests, AStartWithTheClockBackKeepsTheIronRingsQuests) {
    // Declared outside the processes, so that the three starts read and write the same save.
    TempFolder folder;
    // Loading is left to LaunchAt, which needs to set the clock first. Each start gets its options
    // made anew for the same folder.
    const auto options = [&] { return TestGameOptions{.dataFolder = folder.Path(), .load = false, .story = true}; };
    // In the Iron Ring's second week, from 8 to 15 March.
    const DateTime played = DateTime(2026, 3, 12, 12, 0, 0, DateTimeKind::Utc);
    InFreshProcess([&] {
        TestGame game(options());
        LaunchAt(game, played);
        OpenEventQuests(game);
        ASSERT_TRUE(game.RunUntil([] { return EventQuest("IronRing_Bouts") != nullptr; }));
        // The number in the guid is that of the run, here the second week.
        EXPECT_EQ(EventQuest("IronRing_Bouts")->GetTimedQuestGroup()->guid, "ironring-2-quests");
        ASSERT_TRUE(PlayHintedSwaps(game, "C1_FirstLight").won);
        ASSERT_TRUE(game.RunUntil([] {
            Deref(MissionManager::GetInstance())._Update();
            return Deref(Deref(MissionManager::GetInstance()).GetMission("V1_IronRing_Slot1")).pvpData != nullptr;
        }));
        ASSERT_TRUE(PlayHintedSwaps(game, "V1_IronRing_Slot1").ended);
        game.Settle();
        ASSERT_EQ(EventQuest("IronRing_Bouts")->GetCurrentProgress(), 1);
        SaveAndWait(game);
    });
    InFreshProcess([&] {
        TestGame game(options());
        // Ten days before 12 March is 2 March, ahead of the second week's start on 8 March, so the
        // first week is the running one.
        LaunchAt(game, played.AddDays(-10));
        game.RunFor(5);
        const std::shared_ptr<QuestData> bouts = EventQuest("IronRing_Bouts");
        ASSERT_TRUE(bouts) << "the first week, which the clock stands in, plays its own quests";
        EXPECT_EQ(bouts->GetTimedQuestGroup()->guid, "ironring-1-quests");
        EXPECT_EQ(bouts->GetCurrentProgress(), 0) << "and takes nothing of the second week's";
        // The plain id now belongs to the first week, so the second week's status has to come from
        // the id kept for it.
        const std::shared_ptr<QuestStatus> second = RunStatus("IronRing_Bouts", "ironring-2-quests");
        ASSERT_TRUE(second) << "the second week's status is kept in the save";
        EXPECT_EQ(second->Progress, 1);
        // This start saves as well, so anything it had dropped would be missing from the next one.
        SaveAndWait(game);
    });
    InFreshProcess([&] {
        TestGame game(options());
        // An hour after the bout, still before the second week ends on 15 March.
        LaunchAt(game, played.AddHours(1));
        ASSERT_TRUE(
            game.RunUntil([] { return EventQuest("IronRing_Bouts") && EventQuest("IronRing_Bouts")->IsActive(); }));
        EXPECT_EQ(EventQuest("IronRing_Bouts")->GetTimedQuestGroup()->guid, "ironring-2-quests");
        EXPECT_EQ(EventQuest("IronRing_Bouts")->GetCurrentProgress(), 1) << "the bout is still counted";
    });
}

// The game's clock starts on 2 March 2026 at noon; this Tidefair ends two days later. Its chapter is played without the
// story, whose tutorial would hold the saves of a new player.
const DateTime kTidefairEnds = DateTime(2026, 3, 4, 12, 0, 0, DateTimeKind::Utc);

// The Ring Toss sets one foe of level 1 against three loaned heroes of level 10, so that hinted
// swaps can win it within the tries allowed. The Bell is never played in these tests and serves as
// the unfinished quest.
constexpr char kTidefairMissions[] = R"({
    "chapters": {"E1_Tidefair": {"ID": "E1_Tidefair", "Name": "Chapter_E1_Tidefair_Name"}},
    "missions": {
        "E1_Tidefair_Ringtoss": {"ID": "E1_Tidefair_Ringtoss", "Chapter": "E1_Tidefair", "Locations": [0],
                                 "Enemies": ["ShardThief"], "EnemyEffectiveLevels": [1],
                                 "LoanedTeamMates": ["Pim", "Maelis", "Ilyra"], "LoanedTeamMateLevels": [10, 10, 10]},
        "E1_Tidefair_Bell": {"ID": "E1_Tidefair_Bell", "Chapter": "E1_Tidefair", "Locations": [1],
                             "Name": "Mission_E1_Tidefair_Bell_Name", "Enemies": ["Rubblehulk"],
                             "EnemyEffectiveLevels": [6]}
    }
})";

// Doubled braces are literal ones for fmt. The times are Unix microseconds: a start of 0 lies in
// 1970, so the event is already running when the game's clock starts, and only its end matters.
std::string ShortTidefair() {
    return fmt::format(R"({{"leaderboards": [{{"guid": "tidefair-1", "name": "The Tidefair", "chapter": "E1_Tidefair",
        "starts_at": 0, "ends_at": {}, "mission_points": [{{"mission_identifier": "E1_Tidefair_Ringtoss",
        "point_value": 40}}]}}]}})",
                       kTidefairEnds.ToUnixMicroseconds());
}

// One run that ends, with no calendar to start another.
constexpr char kTidefairQuests[] =
    R"({"timed_quest_groups": [{"leaderboard": "tidefair-1", "group_identifier": "Tidefair",
    "description": "QuestGroup_Tidefair", "quests": ["Tidefair_Wins", "Tidefair_Bell", "Tidefair_Both"]}]})";

// The event's guid with "-quests" added. The first run of the repeating Tidefair has the same
// group guid, so later tests use this name for it as well.
constexpr char kGroup[] = "tidefair-1-quests";

// Four starts follow one quest: one win, then two more and the event's end, then the claim in the
// grace period, and last a start after that period.
TEST(EventQuests, AQuestCountsTheEventsBattlesAcrossARestartAndStaysClaimableUntilTheGracePeriodEnds) {
    TempFolder folder;
    const auto options = [&] {
        return TestGameOptions{.files = {{"missions/missions.json", kTidefairMissions},
                                         {"server/events.json", ShortTidefair()},
                                         {"server/event_quests.json", kTidefairQuests}},
                               .dataFolder = folder.Path(),
                               .load = false};
    };
    // Reads the balance at the moment of the call, so that it can be compared before and after a
    // claim.
    const auto orix = [] { return CurrentPlayer().GetCurrency(CurrencyType::Orix); };

    InFreshProcess([&] {
        TestGame game(options());
        LaunchAt(game);
        ASSERT_TRUE(game.RegisterName("Wren"));
        // Leaves more than a day, so that neither the battles here nor the next start an hour on
        // reach the end.
        ASSERT_LT(engine::Clock::UtcNow(), kTidefairEnds.AddDays(-1)) << "the event runs";
        OpenEventQuests(game);
        // Compares the full list, so a second group beside the expected one would keep this
        // waiting until it fails.
        ASSERT_TRUE(game.RunUntil([] { return RunningGroups() == std::vector<std::string>{kGroup}; }));
        const std::shared_ptr<QuestData> wins = EventQuest("Tidefair_Wins");
        ASSERT_TRUE(wins && wins->IsActive());
        // The guid in the status ties the progress to this run; without it a later run could not
        // tell it from its own.
        EXPECT_EQ(CurrentPlayer().eventQuests["Tidefair_Wins"]->TimedQuestGroupGuid, kGroup);
        ASSERT_EQ(WinRingToss(game, 1), 1);
        EXPECT_EQ(wins->GetCurrentProgress(), 1);
        EXPECT_FALSE(wins->IsComplete());
        EXPECT_TRUE(CurrentPlayer().GetSavedTimedQuestGroups().ContainsKey(kGroup)) << "a run played is kept";
        // The next start has to find this one win.
        SaveAndWait(game);
    });
    InFreshProcess([&] {
        TestGame game(options());
        LaunchAt(game, engine::Clock::UtcNow().AddHours(1));
        ASSERT_TRUE(game.RunUntil([] { return RunningGroups() == std::vector<std::string>{kGroup}; }));
        const std::shared_ptr<QuestData> wins = EventQuest("Tidefair_Wins");
        ASSERT_TRUE(wins);
        EXPECT_EQ(wins->GetCurrentProgress(), 1) << "the same instance of the group keeps its progress";
        // With the one win from the first start, two more make the three that the quest asks for.
        ASSERT_EQ(WinRingToss(game, 2), 2);
        EXPECT_TRUE(wins->IsComplete());
        // A complete quest is no longer active. It waits for its claim instead.
        EXPECT_FALSE(wins->IsActive());
        EXPECT_TRUE(CurrentPlayer().GetSavedTimedQuestGroups().ContainsKey(kGroup)) << "kept for its claim";
        // Saved before the clock moves, so the next start finds the quest complete, whatever the
        // event's end does here.
        SaveAndWait(game);

        // The event ends while the game is open.
        engine::Clock::SetUtcNow(kTidefairEnds.AddMinutes(-1));
        // One second after a minute to the end, the group still runs. The 61 seconds that follow
        // carry the clock across the end, so the change comes from the running game and not from a
        // launch.
        game.RunFor(1);
        EXPECT_EQ(QuestManager::GetTimedQuestGroupState(kGroup), TimedQuestGroupState::Running);
        game.RunFor(61);
        EXPECT_EQ(QuestManager::GetTimedQuestGroupState(kGroup), TimedQuestGroupState::GracePeriod);
    });
    InFreshProcess([&] {
        TestGame game(options());
        LaunchAt(game, kTidefairEnds.AddHours(1));
        // Waits on the quest and not on a running group, as there is none after the end.
        ASSERT_TRUE(game.RunUntil([] { return EventQuest("Tidefair_Wins") != nullptr; }));
        EXPECT_TRUE(RunningGroups().empty()) << "the event is over";
        EXPECT_EQ(QuestManager::GetTimedQuestGroupState(kGroup), TimedQuestGroupState::GracePeriod);
        const std::shared_ptr<QuestData> wins = EventQuest("Tidefair_Wins");
        EXPECT_TRUE(wins->IsVisible()) << "complete, and so shown for its claim";
        const std::shared_ptr<QuestData> bell = EventQuest("Tidefair_Bell");
        ASSERT_TRUE(bell);
        // The Bell was never won. It is offered in the same group as the won quest, which shows
        // that the grace period serves claims and not further progress.
        EXPECT_FALSE(bell->IsActive());
        EXPECT_FALSE(bell->IsVisible()) << "an unfinished quest is over with its event";

        // Taken just before the claim, so that the difference is the claim's alone.
        const int64_t before = orix();
        // Two rewards are paid, 300 Orix among them. The second claim returns an empty list, and
        // the quest's state, not the caller, prevents the double payment.
        EXPECT_EQ(wins->Claim().size(), 2u);
        EXPECT_EQ(orix(), before + 300);
        EXPECT_TRUE(wins->Claim().empty()) << "paid once";
        SaveAndWait(game);
    });
    InFreshProcess([&] {
        TestGame game(options());
        // The grace period lasts 72 hours from the event's end, so 73 hours is an hour past it.
        LaunchAt(game, kTidefairEnds.AddHours(73));
        game.RunFor(2);
        // No state at all, as opposed to Running or GracePeriod: the manager no longer knows the
        // group, although the player's save still does.
        EXPECT_FALSE(QuestManager::GetTimedQuestGroupState(kGroup));
        EXPECT_TRUE(QuestManager::GetAllEventQuests().IsEmpty());
        EXPECT_TRUE(CurrentPlayer().GetSavedTimedQuestGroups().ContainsKey(kGroup)) << "an ended run is kept";
        const std::shared_ptr<QuestStatus> wins = RunStatus("Tidefair_Wins", kGroup);
        EXPECT_TRUE(wins && wins->RewardsClaimed) << "with its statuses, as they stood";
    });
}

// The Tidefair again and again, four days a run: the first run ends with the short Tidefair's end, and the next run
// starts at once with a group of the same series and quests.
std::string TidefairRuns() {
    // The first run starts 96 hours before the short Tidefair's end, on 28 February at noon, and
    // lasts 96 hours, to 4 March at noon. The second runs from there to 8 March, the third to 12
    // March, and so on without a gap.
    return fmt::format(R"({{"leaderboards": [{{"guid": "tidefair", "name": "The Tidefair", "chapter": "E1_Tidefair",
        "calendar": {{"first_starts_at": {}, "runs_for_hours": 96}}, "mission_points": [{{"mission_identifier":
        "E1_Tidefair_Ringtoss", "point_value": 40}}]}}]}})",
                       kTidefairEnds.AddHours(-96).ToUnixMicroseconds());
}

// Names the repeating event and not one run of it. Each run gets a group of its own, such as
// "tidefair-2-quests", with the same three quest ids, so their statuses have to be kept apart by
// run.
constexpr char kTidefairRunQuests[] =
    R"({"timed_quest_groups": [{"leaderboard": "tidefair", "group_identifier": "Tidefair",
    "description": "QuestGroup_Tidefair", "quests": ["Tidefair_Wins", "Tidefair_Bell", "Tidefair_Both"]}]})";

// A game of the Tidefair's runs and their quests, on its own data folder, which each launch of a test takes again.
TestGameOptions TidefairRunsGame(const TempFolder& folder) {
    // Loading is put off so that LaunchAt can set the clock first.
    return TestGameOptions{.files = {{"missions/missions.json", kTidefairMissions},
                                     {"server/events.json", TidefairRuns()},
                                     {"server/event_quests.json", kTidefairRunQuests}},
                           .dataFolder = folder.Path(),
                           .load = false};
}

// Three starts: the quest is won and its run ends with the game open, then it is claimed beside
// the next run's quest, then it is gone from view.
TEST(EventQuests, AQuestWonAndLeftUnclaimedStaysClaimableBesideTheNextRunsOwnQuestUntilItsGracePeriodEnds) {
    TempFolder folder;
    const auto orix = [] { return CurrentPlayer().GetCurrency(CurrencyType::Orix); };
    const std::string firstRun = "tidefair-1-quests";
    const std::string nextRun = "tidefair-2-quests";
    // The id under which the first run's quest goes on once the next run has taken over the plain
    // one.
    const std::string kept = QuestManager::EndedRunQuestId("Tidefair_Wins", firstRun);
    // Accepts a null quest and answers false, so it can be used as a condition to wait on before
    // the quest is there.
    const auto claimable = [](const std::shared_ptr<QuestData>& quest) {
        return quest && quest->IsVisible() && quest->IsComplete() && !quest->IsClaimed();
    };

    // Won in the first run and left unclaimed; the run ends with the game open.
    InFreshProcess([&] {
        TestGame game(TidefairRunsGame(folder));
        LaunchAt(game);
        ASSERT_TRUE(game.RegisterName("Wren"));
        OpenEventQuests(game);
        ASSERT_TRUE(game.RunUntil([&] { return RunningGroups() == std::vector<std::string>{firstRun}; }));
        ASSERT_EQ(WinRingToss(game, 3), 3);
        ASSERT_TRUE(EventQuest("Tidefair_Wins")->IsComplete());
        // A second is played just before the end, then the clock jumps past it, so the game itself
        // meets the change from one run to the next.
        engine::Clock::SetUtcNow(kTidefairEnds.AddSeconds(-30));
        game.RunFor(1);
        engine::Clock::SetUtcNow(kTidefairEnds.AddMinutes(10));
        ASSERT_TRUE(game.RunUntil([&] { return RunningGroups() == std::vector<std::string>{nextRun}; }, 120))
            << "the next run comes with the server's next answer";
        game.RunFor(2);
        // From here two quests with the same origin exist at once: the plain id is the next run's,
        // the kept id the first run's.
        const std::shared_ptr<QuestData> own = EventQuest("Tidefair_Wins");
        ASSERT_TRUE(own);
        EXPECT_EQ(own->GetTimedQuestGroup()->guid, nextRun);
        EXPECT_TRUE(own->IsActive());
        EXPECT_EQ(own->GetCurrentProgress(), 0) << "the next run's quest starts afresh";
        EXPECT_FALSE(own->IsComplete());
        const std::shared_ptr<QuestData> won = EventQuest(kept);
        EXPECT_TRUE(claimable(won)) << "the first run's quest stays beside it, to claim";
        EXPECT_EQ(won->GetTimedQuestGroup()->guid, firstRun);
        EXPECT_EQ(won->GetDescription(), "Win 3 Tidefair battles");
        const std::vector<std::shared_ptr<QuestData>> shown = QuestManager::GatherAllVisibleQuests();
        // Counts instead of searching, so a quest listed twice would fail as well as one left out.
        EXPECT_EQ(std::ranges::count(shown, won), 1);
        EXPECT_EQ(std::ranges::count(shown, own), 1);
        EXPECT_EQ(won->GetCurrentProgress(), 3);
        // The save has to keep them apart too. If both runs shared one status, the next run would
        // start complete or the first would lose its wins.
        EXPECT_EQ(CurrentPlayer().eventQuests["Tidefair_Wins"]->TimedQuestGroupGuid, nextRun);
        EXPECT_EQ(CurrentPlayer().eventQuests[kept]->TimedQuestGroupGuid, firstRun);
        SaveAndWait(game);
    });
    // After a restart within the grace period: claimed once.
    InFreshProcess([&] {
        TestGame game(TidefairRunsGame(folder));
        // Two days after the first run's end lies within its 72 hours of grace and within the next
        // run's 96 hours.
        LaunchAt(game, kTidefairEnds.AddHours(48));
        ASSERT_TRUE(game.RunUntil([&] { return claimable(EventQuest(kept)); }));
        const std::shared_ptr<QuestData> own = EventQuest("Tidefair_Wins");
        ASSERT_TRUE(own);
        EXPECT_EQ(own->GetTimedQuestGroup()->guid, nextRun);
        EXPECT_FALSE(own->IsComplete()) << "each run keeps its own status";
        const int64_t before = orix();
        EXPECT_EQ(EventQuest(kept)->Claim().size(), 2u);
        EXPECT_EQ(orix(), before + 300);
        // Looked up again for each check, so the claim is seen to have been recorded with the
        // quest the manager holds now.
        EXPECT_TRUE(EventQuest(kept)->Claim().empty()) << "paid once";
        EXPECT_FALSE(EventQuest(kept)->IsVisible());
        // The claim must leave the next run's quest as it was: neither complete, nor claimed, nor
        // over.
        EXPECT_FALSE(own->IsComplete());
        EXPECT_FALSE(own->IsClaimed());
        EXPECT_TRUE(own->IsActive());
        SaveAndWait(game);
    });
    InFreshProcess([&] {
        TestGame game(TidefairRunsGame(folder));
        // 49 hours is still within the grace period, so the quest is missing from view because it
        // was claimed and not because its time ran out.
        LaunchAt(game, kTidefairEnds.AddHours(49));
        game.RunFor(2);
        // A quest that is gone altogether and one that is there but hidden are both accepted.
        EXPECT_FALSE(EventQuest(kept) && EventQuest(kept)->IsVisible()) << "claimed, and so no more shown";
    });
}

// A start with the device's clock set back, into an earlier run of the Tidefair or before its first, then one at the
// right time again: the run played keeps its quests as they stood, one won is claimed once, and the run that the clock
// went back to takes nothing of them.
TEST(EventQuests, AStartWithTheClockBackKeepsTheLaterRunsQuestsWithTheirProgress) {
    // Each case names how far the clock goes back and how many wins came first. One win leaves the
    // quest to be finished later, three make it complete and ready to claim.
    const struct {
        const char* why;
        TimeSpan back;
        int wins;
    } cases[] = {
        {"an hour, one win", TimeSpan::FromHours(1), 1},
        {"a day, into the run before, one win", TimeSpan::FromDays(1), 1},
        {"ten days, into the first run, won", TimeSpan::FromDays(10), 3},
        {"a month, before the first run, won", TimeSpan::FromDays(30), 3},
        {"an hour, won", TimeSpan::FromHours(1), 3},
        {"ten days, one win", TimeSpan::FromDays(10), 1},
    };
    // The fourth run, from 12 to 16 March.
    const std::string laterRun = "tidefair-4-quests";
    // Eight days and two hours after 4 March at noon is 12 March at 14:00, two hours into the
    // fourth run. An hour back stays in that run, a day back falls in the third, ten days back in
    // the first, and thirty days back on 10 February, before the event began.
    const DateTime played = kTidefairEnds.AddDays(8).AddHours(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new folder for each case, so that no case starts from another's save.
        TempFolder folder;
        const auto orix = [] { return CurrentPlayer().GetCurrency(CurrencyType::Orix); };
        InFreshProcess([&] {
            TestGame game(TidefairRunsGame(folder));
            LaunchAt(game, played);
            ASSERT_TRUE(game.RegisterName("Wren"));
            OpenEventQuests(game);
            ASSERT_TRUE(game.RunUntil([&] { return RunningGroups() == std::vector<std::string>{laterRun}; }));
            ASSERT_EQ(WinRingToss(game, c.wins), c.wins);
            SaveAndWait(game);
        });
        InFreshProcess([&] {
            TestGame game(TidefairRunsGame(folder));
            // The start with the clock set back. It runs a few seconds and saves, so whatever it
            // does to the later run's status reaches the next start.
            LaunchAt(game, played - c.back);
            game.RunFor(5);
            // Looks in both places: an hour back the status is still under the plain id, while a
            // start in another run may have moved it aside.
            const std::shared_ptr<QuestStatus> status = RunStatus("Tidefair_Wins", laterRun);
            ASSERT_TRUE(status) << "the later run's status stays in the save";
            EXPECT_EQ(status->Progress, c.wins);
            SaveAndWait(game);
        });
        InFreshProcess([&] {
            TestGame game(TidefairRunsGame(folder));
            // An hour after the battles, so the fourth run is on again and the quest is looked up
            // by its plain id.
            LaunchAt(game, played.AddHours(1));
            ASSERT_TRUE(game.RunUntil([&] { return RunningGroups() == std::vector<std::string>{laterRun}; }));
            game.RunFor(2);
            const std::shared_ptr<QuestData> wins = EventQuest("Tidefair_Wins");
            ASSERT_TRUE(wins);
            EXPECT_EQ(wins->GetTimedQuestGroup()->guid, laterRun);
            EXPECT_EQ(wins->GetCurrentProgress(), c.wins) << "the later run's progress is kept";
            EXPECT_EQ(wins->IsComplete(), c.wins == 3);
            // A won quest has to pay once and no more. An unfinished one has to go on from where
            // it stood.
            if (c.wins == 3) {
                EXPECT_FALSE(wins->IsClaimed());
                const int64_t orixBefore = orix();
                EXPECT_EQ(wins->Claim().size(), 2u);
                EXPECT_EQ(orix(), orixBefore + 300);
                EXPECT_TRUE(wins->Claim().empty()) << "paid once";
            } else {
                EXPECT_TRUE(wins->IsActive());
                // The one win kept and two new ones make three. Had the progress been lost, two
                // would not be enough.
                ASSERT_EQ(WinRingToss(game, 2), 2);
                EXPECT_TRUE(wins->IsComplete()) << "the kept progress goes on";
            }
        });
    }
}

// A quest won and claimed in a run, and the next run seen but not played: a start with the clock set back into the
// claimed run plays the run with its own statuses, and so does not offer its claimed quest again, to claim twice. An
// older game kept no group for a run seen only; a start of this one at the right time keeps it.
TEST(EventQuests, AStartWithTheClockBackIntoAClaimedRunOffersItsQuestsNoMore) {
    // Both rounds expect the same end. They differ in whether the save still holds the next run's
    // group after that run was first seen.
    for (const bool olderGame : {false, true}) {
        SCOPED_TRACE(olderGame ? "the next run seen by an older game" : "the next run seen");
        TempFolder folder;
        const DateTime claimedAt = kTidefairEnds.AddDays(-1);
        // A start that sees the second run and saves without playing it. The claimed quest's
        // status thereby has to give way to the new run's under the plain id.
        const auto seeNextRun = [&](DateTime at) {
            InFreshProcess([&] {
                TestGame game(TidefairRunsGame(folder));
                LaunchAt(game, at);
                ASSERT_TRUE(
                    game.RunUntil([] { return RunningGroups() == std::vector<std::string>{"tidefair-2-quests"}; }));
                // Only the first sight, an hour after the end, is made to look like the older
                // game's, by taking the group out before saving. The second sight, an hour later,
                // leaves it in.
                if (olderGame && at == kTidefairEnds.AddHours(1)) {
                    CurrentPlayer().PruneSavedTimedQuestGroup("tidefair-2-quests");
                }
                SaveAndWait(game);
            });
        };
        InFreshProcess([&] {
            TestGame game(TidefairRunsGame(folder));
            // A day before the first run's end, so the start at the end of this test, an hour
            // later, is in the same run.
            LaunchAt(game, claimedAt);
            ASSERT_TRUE(game.RegisterName("Wren"));
            OpenEventQuests(game);
            ASSERT_TRUE(game.RunUntil([] { return RunningGroups() == std::vector<std::string>{kGroup}; }));
            ASSERT_EQ(WinRingToss(game, 3), 3);
            EXPECT_EQ(EventQuest("Tidefair_Wins")->Claim().size(), 2u);
            SaveAndWait(game);
        });
        seeNextRun(kTidefairEnds.AddHours(1));
        // The start at the right time that brings the removed group back into the save.
        if (olderGame) {
            seeNextRun(kTidefairEnds.AddHours(2));
        }
        InFreshProcess([&] {
            TestGame game(TidefairRunsGame(folder));
            // The clock goes back from the second run into the first, whose quest was already
            // claimed.
            LaunchAt(game, claimedAt.AddHours(1));
            ASSERT_TRUE(game.RunUntil([] { return RunningGroups() == std::vector<std::string>{kGroup}; }));
            game.RunFor(2);
            const std::shared_ptr<QuestData> wins = EventQuest("Tidefair_Wins");
            ASSERT_TRUE(wins);
            EXPECT_EQ(wins->GetTimedQuestGroup()->guid, kGroup);
            // If the run took over the second run's unplayed status, the quest would seem new here
            // and could be won and paid again.
            EXPECT_TRUE(wins->IsClaimed()) << "the claimed run's quest stays claimed";
            EXPECT_FALSE(wins->IsActive());
            const int64_t orix = CurrentPlayer().GetCurrency(CurrencyType::Orix);
            EXPECT_TRUE(wins->Claim().empty()) << "and is not paid twice";
            EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix);
            // The second run's status has to survive as well, since that run comes again by the
            // right clock.
            EXPECT_TRUE(RunStatus("Tidefair_Wins", "tidefair-2-quests")) << "the next run's status is kept aside";
            SaveAndWait(game);
        });
    }
}

// One start with the device's clock set ahead into a later run of the Tidefair, with a quest won and claimed there,
// then starts at the right time: the run that the clock stands in offers its quests with their progress, each run after
// it offers its own when it comes, and the one claimed ahead stays claimed in its own run.
TEST(EventQuests, AStartWithTheClockAheadAndAClaimThereLeavesEachRunItsOwnQuests) {
    // The runs ahead follow from the four days a run. From the first start, on 28 February at
    // noon, a year ahead is 368.5 days, or 92 full runs and a part, hence the 93rd. A month ahead
    // is 33.5 days, 8 full runs and a part, hence the 9th.
    const struct {
        const char* why;
        TimeSpan ahead;
        std::vector<std::string> runsAfter;  // The runs that come by the right clock before the one claimed ahead.
        std::string claimedRun;
    } cases[] = {
        {"a day ahead, into the next run", TimeSpan::FromDays(1), {}, "tidefair-2-quests"},
        {"a week ahead, two runs on", TimeSpan::FromDays(7), {"tidefair-2-quests"}, "tidefair-3-quests"},
        {"a month ahead", TimeSpan::FromDays(30), {"tidefair-2-quests"}, "tidefair-9-quests"},
        {"a year ahead", TimeSpan::FromDays(365), {"tidefair-2-quests"}, "tidefair-93-quests"},
    };
    // Midnight at the start of 4 March, in the last half day of the first run.
    const DateTime played = kTidefairEnds.AddHours(-12);
    const std::string firstRun = "tidefair-1-quests";
    const auto orix = [] { return CurrentPlayer().GetCurrency(CurrencyType::Orix); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder folder;
        InFreshProcess([&] {
            TestGame game(TidefairRunsGame(folder));
            LaunchAt(game, played);
            ASSERT_TRUE(game.RegisterName("Wren"));
            OpenEventQuests(game);
            ASSERT_TRUE(game.RunUntil([&] { return RunningGroups() == std::vector<std::string>{firstRun}; }));
            ASSERT_EQ(WinRingToss(game, 1), 1);
            SaveAndWait(game);
        });
        // The start with the clock ahead. It wins and claims there, and its save now holds both a
        // later run's claim and the first run's single win.
        InFreshProcess([&] {
            TestGame game(TidefairRunsGame(folder));
            LaunchAt(game, played + c.ahead);
            ASSERT_TRUE(game.RunUntil([&] { return RunningGroups() == std::vector<std::string>{c.claimedRun}; }));
            ASSERT_EQ(WinRingToss(game, 3), 3);
            const int64_t before = orix();
            EXPECT_EQ(EventQuest("Tidefair_Wins")->Claim().size(), 2u);
            EXPECT_EQ(orix(), before + 300);
            SaveAndWait(game);
        });
        InFreshProcess([&] {
            TestGame game(TidefairRunsGame(folder));
            // A quarter of an hour after the first battles, with the first run still on until
            // noon.
            LaunchAt(game, played.AddMinutes(15));
            ASSERT_TRUE(game.RunUntil([&] { return RunningGroups() == std::vector<std::string>{firstRun}; }))
                << "the run that the clock stands in runs";
            game.RunFor(2);
            const std::shared_ptr<QuestData> wins = EventQuest("Tidefair_Wins");
            ASSERT_TRUE(wins);
            EXPECT_EQ(wins->GetTimedQuestGroup()->guid, firstRun);
            EXPECT_TRUE(wins->IsActive());
            // The claim made ahead must not show here: one win, active and not complete, just as
            // the first start left it.
            EXPECT_EQ(wins->GetCurrentProgress(), 1) << "with its progress";
            EXPECT_FALSE(wins->IsComplete());
            SaveAndWait(game);
        });
        // Empty when the claimed run is the very next one, as there is no run between to look at.
        for (const std::string& run : c.runsAfter) {
            InFreshProcess([&] {
                TestGame game(TidefairRunsGame(folder));
                // An hour into the second run, which is the run that every entry of the list
                // names.
                LaunchAt(game, kTidefairEnds.AddHours(1));
                ASSERT_TRUE(game.RunUntil([&] { return RunningGroups() == std::vector<std::string>{run}; }))
                    << "a run between offers its quests when it comes";
                game.RunFor(2);
                const std::shared_ptr<QuestData> wins = EventQuest("Tidefair_Wins");
                ASSERT_TRUE(wins);
                EXPECT_TRUE(wins->IsActive());
                // Neither the first run's win nor the three wins made ahead may count for this
                // run.
                EXPECT_EQ(wins->GetCurrentProgress(), 0) << "afresh";
                SaveAndWait(game);
            });
        }
        InFreshProcess([&] {
            TestGame game(TidefairRunsGame(folder));
            // An hour after the claim by the same clock, so the claimed run is on again, now
            // reached after the starts at the right time.
            LaunchAt(game, played + c.ahead + TimeSpan::FromHours(1));
            ASSERT_TRUE(game.RunUntil([&] { return RunningGroups() == std::vector<std::string>{c.claimedRun}; }));
            game.RunFor(2);
            const std::shared_ptr<QuestData> wins = EventQuest("Tidefair_Wins");
            ASSERT_TRUE(wins);
            EXPECT_EQ(wins->GetTimedQuestGroup()->guid, c.claimedRun);
            EXPECT_TRUE(wins->IsClaimed()) << "the run claimed ahead stays claimed";
            const int64_t before = orix();
            EXPECT_TRUE(wins->Claim().empty()) << "and is not paid again";
            EXPECT_EQ(orix(), before);
            // Found under the id kept for the first run, since the plain one belongs to the
            // claimed run here.
            const std::shared_ptr<QuestStatus> first = RunStatus("Tidefair_Wins", firstRun);
            EXPECT_TRUE(first && first->Progress == 1) << "the first run's status is kept aside";
        });
    }
}

// Covers the end of the grace period with the game open, down to a claim made a few seconds too
// late.
TEST(EventQuests, AnUnclaimedQuestOfAnEndedRunGoesAtItsGraceEndAndTheNextRunKeepsItsOwn) {
    TempFolder folder;
    const std::string kept = QuestManager::EndedRunQuestId("Tidefair_Wins", "tidefair-1-quests");
    InFreshProcess([&] {
        TestGame game(TidefairRunsGame(folder));
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        game.Settle();
        ASSERT_TRUE(game.RegisterName("Wren"));
        OpenEventQuests(game);
        // Waits for the quest itself and not for its group, as the battles below need just that.
        ASSERT_TRUE(game.RunUntil([] { return EventQuest("Tidefair_Wins") != nullptr; }));
        ASSERT_EQ(WinRingToss(game, 3), 3);
        SaveAndWait(game);
    });
    // The game closed across the run's end: the next start finds both runs.
    InFreshProcess([&] {
        TestGame game(TidefairRunsGame(folder));
        // The first run ends while no game is open, so this start has to sort out both runs from
        // the save alone.
        engine::Clock::SetUtcNow(kTidefairEnds.AddHours(1));
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        game.Settle();
        ASSERT_TRUE(game.RunUntil([&] { return EventQuest(kept) && EventQuest(kept)->IsVisible(); }));
        // The next run's quest is there at the same time and has taken none of the three wins.
        EXPECT_TRUE(EventQuest("Tidefair_Wins")->IsActive());
        EXPECT_FALSE(EventQuest("Tidefair_Wins")->IsComplete());

        // The grace period ends with the game open, a day before the next run does.
        engine::Clock::SetUtcNow(kTidefairEnds.AddHours(72).AddSeconds(-5));
        // Two seconds on from five before the end leave about three, so the quest must still be
        // shown.
        game.RunFor(2);
        EXPECT_TRUE(EventQuest(kept) && EventQuest(kept)->IsVisible()) << "a moment before its grace ends";
        // A claim from a quest screen left open past the grace's end pays nothing.
        const std::shared_ptr<QuestData> shown = EventQuest(kept);
        const int64_t heroPoints = CurrentPlayer().GetCurrency(CurrencyType::HeroPoints);
        const int64_t orix = CurrentPlayer().GetCurrency(CurrencyType::Orix);
        // The clock jumps ten seconds without a frame being run, so the manager has had no chance
        // to remove the quest. The claim itself has to notice that the time is over, and must
        // neither pay nor mark the quest as claimed.
        engine::Clock::SetUtcNow(kTidefairEnds.AddHours(72).AddSeconds(5));
        EXPECT_TRUE(shown->Claim().empty());
        EXPECT_FALSE(shown->IsClaimed());
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), heroPoints);
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix);
        // Now frames run, and the manager drops the quest on its own within the time given.
        ASSERT_TRUE(game.RunUntil([&] { return EventQuest(kept) == nullptr; }, 30));
        EXPECT_FALSE(CurrentPlayer().eventQuests[kept]->RewardsClaimed) << "its status stays, unclaimed, with its run";
        const std::shared_ptr<QuestData> own = EventQuest("Tidefair_Wins");
        ASSERT_TRUE(own) << "the next run's quest stays";
        EXPECT_TRUE(own->IsActive());
        // The plain id still belongs to the second run, so removing the first run's quest touched
        // nothing of it.
        EXPECT_EQ(CurrentPlayer().eventQuests["Tidefair_Wins"]->TimedQuestGroupGuid, "tidefair-2-quests");
    });
}

}  // namespace
}  // namespace tsr
