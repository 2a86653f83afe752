/*
 * Runs the developer commands of GameCommands against a whole TestGame and checks what they leave
 * behind in game state, the save, the preferences, the clock, the log and files on disk. It is
 * built only where TSR_DEVELOPER is set. Most tests follow one path: the fixture waits until the
 * game has loaded or the versus event is valid, a command runs, the game runs on when the effect
 * needs frames, and singletons such as GameStateData and CurrentPlayer are read back. Commands
 * that ask for a screen or a reboot are seen through the triggers they fire, so a test drains
 * these with TakeTriggers first.
 */
#if TSR_DEVELOPER

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/commands/debug_console_utility.h"
#include "app/ui/input/button_events.h"
#include "app/ui/ui_manager.h"
#include "content/records/auth_types.h"
#include "content/records/currency_type.h"
#include "core/values/internal_platform.h"
#include "devtools/commands/game_commands.h"
#include "engine/base/log.h"
#include "engine/files/preferences.h"
#include "engine/render/bitmap.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "missions/pvp_battle.h"
#include "missions/pvp_mission_manager.h"
#include "platform/platform_manager.h"
#include "platform/social/facebook_manager.h"
#include "rewards/reward_records.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/local_player_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/engine/expect_log.h"
#include "support/engine/fresh_process.h"
#include "support/engine/temp_folder.h"
#include "support/test_game.h"

namespace tsr {
namespace {

GameCommands& Commands() {
    return Deref(GameCommands::Inst().Get());
}

GameStateData& State() {
    return Deref(GameStateData::GetInstance());
}

// Every battle queued for the event, retaliations too.
std::vector<std::shared_ptr<PVPBattle>> Queued(const std::string& guid) {
    // Attack battles come first and retaliations after them. An event with no queue on one side
    // adds nothing from it, so an event that nobody knows gives an empty list. The copies share
    // ownership, so the battles outlive a change of the queues.
    std::vector<std::shared_ptr<PVPBattle>> battles;
    const PVPMissionManager& versus = Deref(PVPMissionManager::GetInstance());
    for (const PVPMissionManager::Queues* queues : {&versus.AttackBattles(), &versus.RetaliationBattles()}) {
        if (const auto* queue = queues->Lookup(guid)) {
            battles.insert(battles.end(), queue->begin(), queue->end());
        }
    }
    return battles;
}

// Looks only in the shipped event and returns the first match, an attack before a retaliation, so
// a test needs a different opponent name for each battle it wants to tell apart. Null means that
// nothing was queued, which several tests expect.
std::shared_ptr<PVPBattle> QueuedAgainst(const std::string& opponent) {
    for (const std::shared_ptr<PVPBattle>& battle : Queued("ironring-1")) {
        if (battle->GetOpponentName() == opponent) {
            return battle;
        }
    }
    return nullptr;
}

// A PNG file's width and height, from its header.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Zeroed so that a missing or short file reads as 0 by 0, which the callers' checks catch, and
    // not as whatever the memory held.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores its numbers with the highest byte first: bytes 0, 0, 4, 56 give 4 * 256 + 56 =
    // 1080. The width starts at byte 16 and the height at byte 20, after the signature and the
    // first chunk's length and type.
    const auto word = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    return {word(16), word(20)};
}

// Keeps the battle's own order, so a comparison with a plain list also checks who stands where.
// The enemy entries must not be null here, unlike the support entries, which the random battle
// test checks one by one.
std::vector<std::string> EnemyIds(const PVPBattle& battle) {
    std::vector<std::string> ids;
    for (const auto& enemy : battle.GetEnemyData()) {
        ids.push_back(enemy->GetIdentifier());
    }
    return ids;
}

// The shipped versus event, which the story's content brings.
class VersusCommands : public testing::Test {
protected:
    void SetUp() override {
        // The condition is tried while the content is still loading, so both the manager and the
        // event may be null at first. If the event never becomes valid, the failed assertion in
        // SetUp keeps the test body from running.
        ASSERT_TRUE(game.RunUntil([] {
            const EventsManager* events = EventsManager::GetInstance();
            const auto event = events ? events->GetLeaderboardInfo("ironring-1", false) : nullptr;
            return event && event->IsValid();
        }));
    }

    TestGame game{{.story = true}};
};

TEST_F(VersusCommands, OutsideTheVersusChapterNothingIsInjectedButATestBattleStillMarksTheMap) {
    CurrentPlayer().SetChapterName("C1_LastWatch");
    Commands().InjectPVPBattle("Outsider", "Brannoch", "Ilyra", "Pim", 5, 5, 1, 1, 1, false, false);
    Commands().TestBattleCharacter("Brannoch");
    EXPECT_FALSE(QueuedAgainst("Outsider"));
    EXPECT_FALSE(QueuedAgainst("Brannoch"));
    EXPECT_EQ(State().testBattle_ShowPIPForPVPMissionWithName, "Brannoch");
    EXPECT_TRUE(State().metagameMapForceRefresh);

    // Cleared by hand, since the command before it set the flag: only then does a false value
    // below show that an unknown name left the map alone.
    State().metagameMapForceRefresh = false;
    Commands().TestBattle("Nobody at all");
    EXPECT_FALSE(State().metagameMapForceRefresh) << "neither a test battle nor a character";
}

TEST_F(VersusCommands, InjectedBattlesJoinTheChaptersEventQueue) {
    CurrentPlayer().SetChapterName("V1_IronRing");
    // Only the middle hero is unknown. The same call with a known hero there, a few lines down,
    // does queue a battle, so it is the name that stops this one.
    Commands().InjectPVPBattle("Half Wrong", "Brannoch", "Nobody", "Pim", 5, 6, 1, 2, 3, true, false);
    EXPECT_FALSE(QueuedAgainst("Half Wrong")) << "one unknown hero stops the whole battle";

    Commands().InjectPVPBattle("Trio", "Brannoch", "Ilyra", "Pim", 5, 6, 1, 2, 3, true, true);
    const std::shared_ptr<PVPBattle> trio = QueuedAgainst("Trio");
    ASSERT_TRUE(trio);
    EXPECT_EQ(EnemyIds(*trio), (std::vector<std::string>{"Brannoch", "Ilyra", "Pim"}));
    EXPECT_TRUE(trio->IsRetaliation());
    EXPECT_EQ(trio->GetOpponentRating(), 1);
    EXPECT_EQ(trio->GetOpponentAllianceRole(), AllianceRole::Member);

    Commands().TestBattleCharacter("Ilyra");
    const std::shared_ptr<PVPBattle> single = QueuedAgainst("Ilyra");
    ASSERT_TRUE(single) << "a hero's id is a test battle against that hero alone";
    EXPECT_EQ(EnemyIds(*single), std::vector<std::string>{"Ilyra"});
    EXPECT_FALSE(single->IsRetaliation());
}

TEST_F(VersusCommands, RandomBattlesTakeDistinctHeroesFromTheWholeListAndDistinctSupports) {
    CurrentPlayer().SetChapterName("V1_IronRing");
    std::set<std::string> seen;
    std::set<std::string> heroes;
    int withSupports = 0;
    // Even rounds ask for no supports and odd rounds ask for them, six of each. The names already
    // queued must be gathered before the command runs, because the new battle is recognised only
    // by an opponent name not seen before.
    for (int round = 0; round < 12; ++round) {
        for (const auto& battle : Queued("ironring-1")) {
            seen.insert(battle->GetOpponentName());
        }
        game.RunFor(0.25f);  // Each battle draws from a generator seeded by the clock.
        Commands().InjectRandomPVPBattleInternal(round % 2 == 1);
        std::shared_ptr<PVPBattle> added;
        for (const auto& battle : Queued("ironring-1")) {
            if (!seen.contains(battle->GetOpponentName())) {
                added = battle;
            }
        }
        ASSERT_TRUE(added) << round;
        EXPECT_EQ(added->GetOpponentName().size(), 20u);
        std::vector<std::string> ids = EnemyIds(*added);
        heroes.insert(ids.begin(), ids.end());
        // unique compares neighbours only, so equal ids must be sorted together first. With A, A,
        // B it returns a tail that starts at the third place, which is not the end, and the check
        // fails; with A, B, C the tail is empty.
        std::ranges::sort(ids);
        EXPECT_EQ(std::ranges::unique(ids).begin(), ids.end()) << "three different heroes";
        std::vector<std::string> groups;
        for (const auto& support : added->GetEnemySupportData()) {
            // A support place may be empty, and an empty one has no group to compare.
            if (support) {
                groups.push_back(support->GetRecruitmentGroup());
            }
        }
        if (round % 2 == 0) {
            EXPECT_TRUE(groups.empty()) << "no supports asked for";
        }
        // Adds one for a round with at least one support. The check after the loop asks for one
        // such round in all and not for six, so an odd round may come out without supports.
        withSupports += !groups.empty();
        std::ranges::sort(groups);
        EXPECT_EQ(std::ranges::unique(groups).begin(), groups.end()) << "no support group twice";
    }
    // Twelve rounds draw 36 heroes. If each round took the same three, the set would stop at 3.
    EXPECT_GT(heroes.size(), 3u) << "drawn from the whole playable list";
    EXPECT_GT(withSupports, 0);
}

// Brings a game to its loaded state before each test. The aliases below only give the groups of
// tests their own suite names; all use this one fixture, and each test gets a new TestGame.
class LoadedGame : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.RunUntilLoaded()); }

    TestGame game;
};

using ResetCommands = LoadedGame;

TEST_F(ResetCommands, ResettingTheSaveStartsANewPlayerWithTheCounterAhead) {
    PlayerData& before = CurrentPlayer();
    before.SetName("Old Hand");
    // A copy, because the reset puts another record in place of this one. Each increment adds 1000
    // and the reset one more: a counter of 5 goes to 2005 and the new player starts at 2006.
    const int counter = before.GetSaveCounter();
    Commands().SaveCounterIncrement();
    Commands().SaveCounterIncrement();
    EXPECT_EQ(before.GetSaveCounter(), counter + 2000);

    game.TakeTriggers();
    Commands().ResetPlayerSaveData();
    const PlayerData& fresh = CurrentPlayer();
    EXPECT_NE(&fresh, &before);
    EXPECT_EQ(fresh.GetSaveCounter(), counter + 2001);
    EXPECT_NE(fresh.GetName(), "Old Hand");
    EXPECT_TRUE(UIManager::GetCondition("PendingSoftReboot"));
    EXPECT_NE(game.TakeTriggers().find("ImmediatelySoftReboot"), std::string::npos);
}

TEST_F(ResetCommands, AfterTheRebootTheGamePlaysOnWithTheNewPlayer) {
    for (const bool newDevice : {false, true}) {
        SCOPED_TRACE(newDevice);
        // The gift marks the old player's record: if it is still pending after the reboot, the old
        // save was loaded again. The second pass starts from the player that the first pass made.
        Commands().QueueFriendGift("Brannoch");
        ASSERT_FALSE(CurrentPlayer().GetPendingGifts().empty());
        const std::string guid = CurrentPlayer().GetPublicGUID();
        if (newDevice) {
            Commands().ResetUUID();
        } else {
            Commands().ResetPlayerSaveData();
        }
        // The command has only asked for the reboot, so the game must run for it to begin before
        // the wait for a loaded game means anything.
        game.RunFor(2);
        ASSERT_TRUE(game.RunUntilLoaded());
        game.RunFor(2);
        EXPECT_TRUE(CurrentPlayer().GetPendingGifts().empty());
        // The server knows the installation by its device id: a new one is a new player there too.
        EXPECT_EQ(CurrentPlayer().GetPublicGUID() != guid, newDevice);
        EXPECT_FALSE(Commands().resetCalled) << "the loading stage that followed cleared it";
    }
}

// "Reset device ID" writes a new player's saves and reboots, and the game may be closed at any moment after it: the
// next start is a new player's. The record of before writes nothing over the new save, even when asked to, and the new
// save is not lost with the record that the reboot lets go.
TEST(ResetLaunches, AfterANewDeviceIdentityTheNextStartIsANewPlayers) {
    const struct {
        const char* why;
        std::function<void(TestGame&)> afterReset;
    } cases[] = {
        {"closed in the moment that the reboot lets the record of before go",
         [](TestGame&) { PlayerDataLoader::Inst()->ResetProgress(); }},
        {"the record of before asked to be saved, and the reboot seen through",
         [](TestGame& game) {
             CurrentPlayer().SaveToSaveGame(0, true);
             game.RunFor(2);
             ASSERT_TRUE(game.RunUntilLoaded());
             game.RunFor(2);
             EXPECT_EQ(CurrentPlayer().battleCount, 0) << "the reboot's load read the new save";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Made anew for each case and shared by its two processes: the folder is all that the
        // second start inherits from the first.
        const TempFolder folder;
        InFreshProcess([&] {
            TestGame game({.dataFolder = folder.Path()});
            CurrentPlayer().battleCount = 7;
            CurrentPlayer().SaveToSaveGame(0, true);
            // Waits until the save with 7 is neither queued nor being written, so that an old
            // player's save surely exists before the reset.
            ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
            // A change of the player's, being written as the command runs.
            CurrentPlayer().battleCount = 8;
            CurrentPlayer().SaveToSaveGame(0, true);
            // A single step starts the write of 8 without finishing it, and the assertion after it
            // makes sure that the reset really falls into the middle of a save.
            game.Step(1);
            ASSERT_TRUE(CurrentPlayer().IsSaving());
            Commands().ResetUUID();
            c.afterReset(game);
        });
        // Reads what a new start finds. A count of 7 would mean that the finished old save
        // survived, and 8 that the write under way landed over the new one.
        InFreshProcess([&] {
            TestGame game({.dataFolder = folder.Path()});
            EXPECT_EQ(CurrentPlayer().battleCount, 0);
        });
    }
}

TEST_F(ResetCommands, ANewDeviceIdentityForgetsThePreferences) {
    const std::string before = PlatformManager::GetPlatformUUID();
    engine::Preferences::SetString("GDPRAccepted", "1");
    Commands().ResetUUID();
    EXPECT_TRUE(Commands().resetCalled);
    EXPECT_NE(PlatformManager::GetPlatformUUID(), before);
    // The usual text form of a UUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(PlatformManager::GetPlatformUUID().size(), 36u);
    EXPECT_FALSE(engine::Preferences::HasKey("GDPRAccepted"));
    EXPECT_TRUE(UIManager::GetCondition("PendingSoftReboot"));
}

TEST_F(ResetCommands, TheSoftRebootCommandOnlySetsItsCondition) {
    game.TakeTriggers();
    Commands().SoftRebootGame();
    EXPECT_TRUE(UIManager::GetCondition("PendingSoftReboot"));
    // Unlike the save reset, which also fires ImmediatelySoftReboot, this command fires no
    // trigger.
    EXPECT_EQ(game.TakeTriggers(), "");
}

using NavigationCommands = LoadedGame;

TEST_F(NavigationCommands, OpeningAChapterForcesItAndAsksForTheMap) {
    game.TakeTriggers();
    Commands().OpenChapterByName("No Such Chapter");
    EXPECT_EQ(MissionManager::ChapterForceID, "");
    Commands().OpenChapterByEnteredID("C1_GreyThrone");
    EXPECT_EQ(MissionManager::ChapterForceID, "C1_GreyThrone");
    EXPECT_EQ(GameCommands::ChapterForceID, "C1_GreyThrone");
    const std::string triggers = game.TakeTriggers();
    EXPECT_NE(triggers.find("ChapterMap"), std::string::npos) << triggers;
    // A static value does not go away with this test's game, and the check above that an unknown
    // chapter leaves it empty relies on finding it empty.
    MissionManager::ChapterForceID.clear();
}

TEST_F(NavigationCommands, TheCurrencyPopupTestKeepsOneEntryForEachCurrency) {
    Commands().TestYouGotCurrencyPopup();
    // The 7 is a marker: the second call must neither add to it nor put its own amount back. The
    // count of 3 shows that it adds no second entry for a currency either.
    State().youGotCurrencyPopupAwardedCurrencies.Overwrite(CurrencyType::Orix, 7);
    Commands().TestYouGotCurrencyPopup();
    EXPECT_EQ(State().youGotCurrencyPopupAwardedCurrencies.Count(), 3);
    EXPECT_EQ(State().youGotCurrencyPopupAwardedCurrencies[CurrencyType::Orix], 7);
}

TEST_F(NavigationCommands, TheDomainMapOutsideAnAllianceLogsAndStillGoes) {
    game.TakeTriggers();
    {
        ExpectError error("Player is not in an alliance");
        Commands().OpenAvADomainMap();
    }
    EXPECT_NE(game.TakeTriggers().find("AvADomainMap"), std::string::npos);
}

TEST_F(NavigationCommands, AllowingButtonClicksEmptiesTheTutorialsWhitelist) {
    SceneObject& only = SceneObject::Create("only");
    UIManager::AddToInputWhitelist(&only);
    EXPECT_FALSE(ButtonEvents::Allowed(nullptr));
    Commands().AllowButtonClicks();
    EXPECT_TRUE(ButtonEvents::WhiteList().GetValues().empty());
}

using AccountCommands = LoadedGame;

TEST_F(AccountCommands, AppleCommandsDoNothingOffIOS) {
    ASSERT_NE(PlatformManager::GetPlatform(), InternalPlatform::IOS);
    const PlatformManager& platform = Deref(PlatformManager::Inst().Get());
    // The sign-in state is compared with what it was before, so the test holds whether or not the
    // game starts signed in.
    const bool signedIn = platform.IsSignedIn();
    Commands().AppleSignOut();
    Commands().AppleAuth(true, false);
    Commands().AppleAuth(true, true);
    game.Settle();
    EXPECT_EQ(platform.IsSignedIn(), signedIn);
    EXPECT_TRUE(game.Server().Requests("applesignin/authorize").empty());
    EXPECT_FALSE(State().authConnectType == AuthConnectType::Apple) << "no link completed on the device either";
}

TEST_F(AccountCommands, TheChoosePlayerPromptGetsAMadeUpAccount) {
    Commands().ShowChoosePlayerPrompt(0);
    ASSERT_TRUE(State().authRemotePlayerData);
    EXPECT_TRUE(State().authRemotePlayerData->roster.empty());
    Commands().ShowChoosePlayerPrompt(2);
    // Bound only after the second call, which may replace the account that the first call made.
    const RemotePlayerData& remote = *State().authRemotePlayerData;
    EXPECT_EQ(remote.name, CurrentPlayer().GetName());
    ASSERT_EQ(remote.roster.size(), 2u);
    EXPECT_EQ(remote.roster[1].effectiveLevel, 271);
    EXPECT_EQ(remote.roster[1].abilityLevels, (std::vector<int>{10, 20, 20}));
    EXPECT_EQ(State().authRemotePlayerGuid, "123");
    EXPECT_TRUE(State().forceNextAuthConnectChoosePlayer && State().shouldPromptAuthLogin);
}

TEST_F(AccountCommands, FakeGiftsQueueUnderOneIdAndOnlyForComicsThePlayerCanReceive) {
    const auto gifts = [] { return CurrentPlayer().GetPendingGifts().size(); };
    // Two ways to queue nothing: a count of zero and an unknown comic. Brannoch is accepted a few
    // lines down, so here it is the count that matters.
    Commands().QueueFakeFacebookFriendGift(0, "Brannoch", "Wren", "fb-1");
    Commands().QueueFriendGift("NoSuchComic");
    EXPECT_EQ(gifts(), 0u);
    Commands().QueueFakeFacebookFriendGift(3, "Brannoch", "Wren", "fb-1");
    ASSERT_EQ(gifts(), 3u);
    for (const PendingGift& gift : CurrentPlayer().GetPendingGifts()) {
        EXPECT_EQ(gift.giverFacebookID, "fb-1");
        EXPECT_EQ(gift.giverName, "Wren");
        EXPECT_EQ(gift.giverPlayerName, "testFbUser");
    }
    Commands().QueueFriendGift("Brannoch");
    EXPECT_EQ(CurrentPlayer().GetPendingGifts().back().giverFacebookID, "TESTID_ZZZZZZQQQQQQ");
}

TEST_F(AccountCommands, AFacebookLinkThatBypassesTheServerCompletesOnTheDevice) {
    LocalPlayerData& local = Deref(PlayerDataLoader::GetInstance()).GetLocalPlayerData();
    local.AllowAuthentication(AuthConnectType::Facebook);
    FacebookManager& facebook = Deref(FacebookManager::Inst().Get());
    facebook.Login({"user_friends"});
    game.RunFor(1);
    ASSERT_TRUE(facebook.IsLoggedIn());
    // Forgets any link that the login itself made, so that the one found below can only come from
    // the command. The login to Facebook stays, as the command needs no new one.
    local.ResetAuthentication();
    Commands().FacebookAuth(false, true);
    game.Settle();
    EXPECT_EQ(State().authConnectType, AuthConnectType::Facebook);
    EXPECT_TRUE(local.LookupAuthentication(AuthConnectType::Facebook));
    EXPECT_TRUE(game.Server().Requests("/fb/authorize/").empty());
}

using DiagnosticsCommands = LoadedGame;

TEST_F(DiagnosticsCommands, TheTimeScaleStepsPausesAndResumes) {
    Commands().TimeScale(GameCommands::TimeScaleEnum::k025);
    Commands().TogglePause();
    EXPECT_EQ(Clock::TimeScale(), 0);
    Commands().TogglePause();
    EXPECT_EQ(Clock::TimeScale(), 0.25f);
    // Choosing 0 pauses the clock but is not remembered as a speed, so the toggle goes back to
    // 0.25 and not to 0.
    Commands().TimeScale(GameCommands::TimeScaleEnum::k0);
    Commands().TogglePause();
    EXPECT_EQ(Clock::TimeScale(), 0.25f) << "back to the last choice that was not a pause";

    // Set on the clock directly, past the commands: a step starts from the clock's current scale.
    // From 3 it goes up to 4, the top, and stays there; from 0 a step down stays at 0.
    Clock::SetTimeScale(3);
    Commands().StepUpTimeScale();
    EXPECT_EQ(Clock::TimeScale(), 4);
    Commands().StepUpTimeScale();
    EXPECT_EQ(Clock::TimeScale(), 4);
    Clock::SetTimeScale(0);
    Commands().StepDownTimeScale();
    EXPECT_EQ(Clock::TimeScale(), 0);
    // The enum's number is not the scale: 7 gives the normal speed of 1.
    Commands().TimeScale(static_cast<GameCommands::TimeScaleEnum>(7));
    EXPECT_EQ(Clock::TimeScale(), 1);
    EXPECT_EQ(GameCommands::ToScale(GameCommands::TimeScaleEnum::k005), 0.05f);
}

TEST_F(DiagnosticsCommands, TheLogFilterChoosesWhatIsPrinted) {
    Commands().SetLogFilterToLog();
    EXPECT_EQ(engine::Log::PrintedLevel(), engine::LogLevel::Info);
    Commands().DisableLogging();
    EXPECT_FALSE(engine::Log::IsPrinting());
    EXPECT_EQ(engine::Log::PrintedLevel(), engine::LogLevel::Info) << "the filter stays";
    // Choosing a filter also switches printing back on after DisableLogging. The assert filter
    // prints from the Error level.
    Commands().SetLogFilterToAssert();
    EXPECT_TRUE(engine::Log::IsPrinting());
    EXPECT_EQ(engine::Log::PrintedLevel(), engine::LogLevel::Error);
    Commands().SetLogFilterToWarning();
    EXPECT_EQ(engine::Log::PrintedLevel(), engine::LogLevel::Warning);
}

TEST_F(DiagnosticsCommands, ScreenshotsKeepTheirNamesAndScaleToTheHeightAsked) {
    const std::filesystem::path first = GameCommands::GetScreenshotPath(true);
    EXPECT_EQ(first.filename(), "tsr1.png");
    EXPECT_EQ(GameCommands::GetScreenshotPath(false).filename(), "tsr.png");
    // Asking for a path only picks a name and reserves nothing, so files must really be there for
    // the next number to move on: with tsr1 and tsr2 taken, it is 3.
    ASSERT_TRUE(engine::Bitmap(2, 2).SavePng(first));
    ASSERT_TRUE(engine::Bitmap(2, 2).SavePng(first.parent_path() / "tsr2.png"));
    EXPECT_EQ(GameCommands::GetScreenshotPath(true).filename(), "tsr3.png") << "dedup never overwrites";

    const std::filesystem::path plain = GameCommands::GetScreenshotPath(false);
    Commands().TakeScreenshot(false, 0);
    // The picture is written as the game runs on, so its size can be read only after some frames.
    game.RunFor(0.5f);
    const auto [width, height] = PngSize(plain);
    ASSERT_GT(height, 0);

    // The width follows the height: a screen of 1080 by 1920 asked for 960 gives 540 by 960.
    // Without dedup each shot replaces the same file, so the full size found after the last one
    // shows that a new picture was written over this smaller one.
    Commands().TakeScreenshot(false, height / 2);
    game.RunFor(0.5f);
    EXPECT_EQ(PngSize(plain), std::pair(width / 2, height / 2)) << "the screen's shape kept";
    Commands().TakeScreenshot(false, 9000);
    game.RunFor(0.5f);
    EXPECT_EQ(PngSize(plain), std::pair(width, height)) << "a height out of range keeps the screen's own";
}

TEST_F(DiagnosticsCommands, ForcingACrashRaisesANullReference) {
    // The crash arrives as a C++ exception, so the test can catch it and the process goes on.
    EXPECT_THROW(Commands().ForceCrash(), std::exception);
}

}  // namespace
}  // namespace tsr

#endif
