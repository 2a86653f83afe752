/*
 * Feeds battle, swap, tile and screen notices to the help popup manager and checks which popups it
 * queues. The thresholds come from settings that the test owns, the running counts from the
 * player's tracking record, and the mission's own limits from the older tutorial manager. Most
 * checks empty the queue and inspect what came out; a few show a popup first, because an open
 * popup changes what may queue next. Settings are filled in before the notice that should react to
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/settings/global_cache_manager.h"
#include "battle/rules/battle_types.h"
#include "content/holders/old_ftue_settings_data.h"
#include "content/records/color_type.h"
#include "content/records/tile_sub_type.h"
#include "content/records/tutorial_records.h"
#include "core/values/current_window_mode.h"
#include "engine/scene/engine.h"
#include "platform/platform_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"
#include "triggers/help_popup_manager.h"
#include "triggers/old_ftue_manager.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

namespace {

// The help popups in a scene with the older tutorial switched on, its settings and a loaded record.
struct HelpTriggers : testing::Test {
    HelpTriggers() : content({}) {
        tutorialType.FTUEType = FTUEType::Version2014;
        // The global settings now point at members of this object, so they are valid only as long
        // as the test object lives.
        GlobalCacheManager::Data().FTUESettingsData = &tutorialType;
        GlobalCacheManager::Data().oldFTUESettingsData = &settings;
        SceneObject::Create("platform").AddComponent<PlatformManager>();
        player->isLoaded = true;
        SceneObject::Create("record").AddComponent<PlayerDataLoader>().selectedPlayerData = player;
        SceneObject::Create("state").AddComponent<GameStateData>();
        tutorial = &SceneObject::Create("tutorial").AddComponent<OldFTUEManager>();
        help = &SceneObject::Create("help").AddComponent<HelpPopupManager>();
    }

    // Runs before the members are destroyed, so the globals stop pointing at them in time.
    // Portrait is set again because one test switches to landscape, which would otherwise carry
    // over into later tests.
    ~HelpTriggers() override {
        GlobalCacheManager::Data().FTUESettingsData = previousTutorialType;
        GlobalCacheManager::Data().oldFTUESettingsData = previousSettings;
        CurrentWindowMode().SetValue(WindowMode::Portrait);
    }

    HelpPopupTracking& Tracking() { return player->GetHelpPopupTracking(); }

    // Takes the queued popups, front first.
    std::vector<HelpPopupInfo> Drain() {
        // Copies are collected because the pointer from GetNextPopup refers to a queue entry that
        // the next call removes. The queue is empty afterwards, so a later HasNewPopups tells of
        // new popups alone.
        std::vector<HelpPopupInfo> popups;
        while (const HelpPopupInfo* next = help->GetNextPopup()) {
            popups.push_back(*next);
            help->RemoveNextPopup();
        }
        return popups;
    }

    // These initialisers run before the constructor body, so they hold the pointers from before
    // the test replaces them.
    FTUESettingsData* previousTutorialType = GlobalCacheManager::Data().FTUESettingsData;
    OldFTUESettingsData* previousSettings = GlobalCacheManager::Data().oldFTUESettingsData;
    FTUESettingsData tutorialType;
    OldFTUESettingsData settings;
    TestContent content;
    TestEngine engine;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    OldFTUEManager* tutorial = nullptr;
    HelpPopupManager* help = nullptr;
};

TEST_F(HelpTriggers, TheSwapReminderShowsTheMatchThreeHelpAfterTheWaitAndAgainOnlyAfterTheNextWait) {
    settings.haventMadeAnySwapsAndIfThisManySecondsElapsesThenShowPopup = 5;
    settings.numBattlesCompletedToStopShowingSwapTimeout = 2;
    settings.haventMadeAnySwapsPopupTileColors = {ColorType::Red, ColorType::Blue};
    help->NotifyBattleStarted("");
    Drain();  // the team-up tiles help

    // The argument is the battle's running time, not a step. With a wait of 5, a time of 4 is too
    // early and 5 is enough, so the limit itself counts.
    help->NotifySecondsInBattleElapsed(4);
    EXPECT_FALSE(help->HasNewPopups());
    help->NotifySecondsInBattleElapsed(5);
    std::vector<HelpPopupInfo> queued = Drain();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].helpPopupType, HelpPopupType::Match3);
    EXPECT_EQ(queued[0].swapPopupColors[0], ColorType::Red);
    EXPECT_EQ(queued[0].swapPopupColors[1], ColorType::Blue);
    // The reminder's two colours fill the popup's swap slots in the order of the settings, and the
    // layout is fixed when it is queued.
    EXPECT_EQ(queued[0].layout, HelpPopupLayout::TopPortraitPanelOnly);

    // Shown, it takes the match help's texts and asks for the move hint.
    help->QueuePopup(queued[0]);
    // The title text is checked after this call, on the current popup, because it is filled in on
    // showing.
    help->ShowQueuedPopupHelp();
    ASSERT_TRUE(help->GetCurrentPopupInfo());
    EXPECT_EQ(help->GetCurrentPopupInfo()->popupTitleText.tokenValue, "UI_HelpTiles_Title");
    EXPECT_TRUE(help->ShouldForceShowMoveHint());
    // While it is up, no second reminder queues.
    help->NotifySecondsInBattleElapsed(12);
    EXPECT_FALSE(help->HasNewPopups());

    // A swap restarts the wait.
    help->ResetHelpPopupState();
    // What this call queues is drained, so that the checks below measure the swap alone. The swap
    // notice carries no time, so the wait runs from the 20 reported before it: 24 is 4 seconds on
    // and too early, 25 is 5 seconds on and due.
    help->NotifySecondsInBattleElapsed(20);
    Drain();
    help->NotifySwapMade(SwapType::PlayerSwapDrag);
    help->NotifySecondsInBattleElapsed(24);
    EXPECT_FALSE(help->HasNewPopups());
    help->NotifySecondsInBattleElapsed(25);
    EXPECT_TRUE(help->HasNewPopups());
}

TEST_F(HelpTriggers, TheSwapReminderKeepsToTheMissionsOwnWaitAndStopsAfterEnoughBattles) {
    // By these general settings a reminder would be due at 100 seconds with no battles completed.
    // Its absence below therefore comes from the mission's own record, which takes precedence.
    settings.haventMadeAnySwapsAndIfThisManySecondsElapsesThenShowPopup = 1;
    settings.numBattlesCompletedToStopShowingSwapTimeout = 5;
    auto mission = std::make_shared<MissionFTUE>();
    mission->missionID = HString("m_quiet");
    settings.missionFTUEs.push_back(mission);

    // The mission is named to the tutorial manager, not to the popup manager, which gets the
    // current mission's record from there.
    tutorial->OnMissionStarted("m_quiet");
    help->NotifySecondsInBattleElapsed(100);
    EXPECT_FALSE(help->HasNewPopups()) << "the mission's record leaves its reminder off";

    // The settings share this record with the test, so the change takes effect without starting
    // the mission again.
    mission->numSecondsToWaitForSwapReminder = 3;
    mission->numBattlesCompletedToStopShowingSwapTimeout = 1;
    // The mission's limit is 1, so 2 completed battles are past it although the general limit of 5
    // is not reached. With exactly 1 the reminder still comes.
    Tracking().battlesCompleted = 2;
    help->NotifySecondsInBattleElapsed(101);
    EXPECT_FALSE(help->HasNewPopups()) << "past the mission's battle limit";
    Tracking().battlesCompleted = 1;
    help->NotifySecondsInBattleElapsed(102);
    EXPECT_TRUE(help->HasNewPopups());
}

TEST_F(HelpTriggers, IllegalSwapsInARowShowTheMatchHelpAndALegalSwapStartsTheCountAgain) {
    settings.ifIMakeThisManyIllegalSwapsInARowThenShowPopup = 2;
    settings.illegalSwapsPopupTileColors = {ColorType::Green};
    help->NotifyIllegalSwapMade();
    EXPECT_FALSE(help->HasNewPopups());
    // The legal swap comes between two illegal ones. Without the restart the second illegal swap
    // would bring the count to 2 and queue the help too early; with it the count is 1.
    help->NotifySwapMade(SwapType::PlayerSwapTap);
    help->NotifyIllegalSwapMade();
    EXPECT_EQ(Tracking().illegalSwapsInARow, 1);
    EXPECT_FALSE(help->HasNewPopups());
    // This is the second illegal swap since the legal one, which reaches the limit of 2.
    help->NotifyIllegalSwapMade();
    std::vector<HelpPopupInfo> queued = Drain();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].helpPopupType, HelpPopupType::Match3);
    EXPECT_EQ(queued[0].swapPopupColors[0], ColorType::Green);
}

TEST_F(HelpTriggers, ASpecialTileHelpQueuesAtItsCountAndRestrictsPicksToItsTeam) {
    // Each list holds the creation counts at which the help is due: the second hero strike tile
    // and the first enemy web tile.
    settings.ifHeroStrikeTilesHaveBeenAddedThisManyTimesThenShowPopup = {2};
    settings.ifEnemyWebTilesHaveBeenAddedThisManyTimesThenShowPopup = {1};
    // The answer tells whether this tile queued a help. The first strike tile is counted but is
    // below the listed 2, the second reaches it.
    EXPECT_FALSE(help->NotifyHeroStrikeTileCreated(ColorType::Red, true, 3, 4));
    EXPECT_TRUE(help->NotifyHeroStrikeTileCreated(ColorType::Red, true, 3, 4));
    // The mode changes after the strike help is queued and before the web help. The strike popup
    // keeps its pick team, which shows that these values are set when a popup is queued.
    CurrentWindowMode().SetValue(WindowMode::Landscape);
    EXPECT_TRUE(help->NotifyEnemyWebTileCreated(ColorType::Blue, false, 1, 0));
    EXPECT_EQ(Tracking().timesHeroStrikeTilesCreated, 2);

    std::vector<HelpPopupInfo> queued = Drain();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].helpPopupType, HelpPopupType::HeroStrikeTiles);
    EXPECT_EQ(queued[0].tileSubType, TileSubType::Blade);
    EXPECT_TRUE(queued[0].restrictTiles);
    // The second argument decides the team: true gives team 0 here, and false gives the web tile
    // team 1 for display. The third argument ends up as the column.
    EXPECT_EQ(queued[0].tileSelectTeam, 0);
    EXPECT_EQ(queued[0].layout, HelpPopupLayout::TopHalf);
    EXPECT_EQ(queued[0].col, 3);
    EXPECT_EQ(queued[1].helpPopupType, HelpPopupType::EnemyWebTiles);
    EXPECT_EQ(queued[1].tileDisplayTeam, 1);
    EXPECT_EQ(queued[1].tileSelectTeam, -2) << "in landscape no tile is picked for the help";
    EXPECT_EQ(queued[1].layout, HelpPopupLayout::BottomHalf);
}

TEST_F(HelpTriggers, WithTheOlderTutorialOffNoTileSwapOrTeamUpHelpQueues) {
    // The strike, countdown and waiting settings below are due at the first chance, so it is the
    // tutorial type that holds their popups back.
    tutorialType.FTUEType = FTUEType::Version2021;
    settings.ifHeroStrikeTilesHaveBeenAddedThisManyTimesThenShowPopup = {1};
    settings.ifThisManyCountdownTilesHaveBeenCreatedThenShowPopup = {1};
    settings.haventMadeAnySwapsAndIfThisManySecondsElapsesThenShowPopup = 0;
    settings.numBattlesCompletedToStopShowingSwapTimeout = 10;
    EXPECT_FALSE(help->NotifyHeroStrikeTileCreated(ColorType::Red, true, 0, 0));
    EXPECT_FALSE(help->NotifyCountdownTileCreated(ColorType::Red, 3, true, 0, 0, true));
    help->NotifyIllegalSwapMade();
    help->NotifySecondsInBattleElapsed(50);
    help->NotifyTeamUpAbilityCharged();
    EXPECT_FALSE(help->HasNewPopups());
    // Counting goes on even though no popup may queue, so the record still knows of the tile.
    EXPECT_EQ(Tracking().timesHeroStrikeTilesCreated, 1);
}

TEST_F(HelpTriggers, ACountdownTileWhileTheAbilityMenuIsOpenGetsOnlyTheFirstHelp) {
    // The first tile matches both lists, since 1 is in each. With the ability menu open the
    // further help is held back, so that tile queues one popup instead of two.
    settings.ifThisManyCountdownTilesHaveBeenCreatedThenShowPopup = {1};
    settings.ifThisManyCountdownTilesHaveBeenCreatedThenShowMoreHelpPopup = {1, 2};
    help->NotifyAbilityMenuOpened();
    EXPECT_TRUE(help->NotifyCountdownTileCreated(ColorType::Purple, 4, true, 2, 5, true));
    std::vector<HelpPopupInfo> queued = Drain();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].helpPopupType, HelpPopupType::CountdownTiles);
    EXPECT_EQ(queued[0].countdown, 4);

    help->NotifyAbilityMenuClosed();
    // This is the second tile. Its count of 2 is missing from the first list and present in the
    // other, so the further help comes alone, now that the menu is closed.
    EXPECT_TRUE(help->NotifyCountdownTileCreated(ColorType::Purple, 3, false, 2, 5, true));
    queued = Drain();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].helpPopupType, HelpPopupType::MoreCountdownTiles);
    EXPECT_TRUE(queued[0].restrictTiles);
    EXPECT_EQ(queued[0].tileSelectTeam, 1);
    // The two closing actions are set apart from each other: opening the ability menu ends this
    // help, making a swap does not.
    EXPECT_TRUE(queued[0].closeOnActionOpenedAbilityMenu);
    EXPECT_FALSE(queued[0].closeOnActionSwapMade);
}

TEST_F(HelpTriggers, TheTeamUpHelpsQueueOnceAndCountTheChargedTeamUp) {
    // Zero battles without a team-up are required, so the first charge is enough. The battle's
    // start queues the tiles help and the first charge the abilities help; the second charge adds
    // nothing, which leaves two.
    settings.haventUsedTeamUpAbilitiesInThisManyBattlesAndIfChargedTeamUpAbilityThenShowPopup = 0;
    help->NotifyBattleStarted("");
    help->NotifyTeamUpAbilityCharged();
    help->NotifyTeamUpAbilityCharged();
    std::vector<HelpPopupInfo> queued = Drain();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].helpPopupType, HelpPopupType::TeamUpTiles);
    EXPECT_EQ(queued[1].helpPopupType, HelpPopupType::TeamUpAbilities);
    // Not used this battle: the battle counts towards the next reminder.
    help->NotifyBattleEnded();
    EXPECT_EQ(Tracking().battlesEndedWithoutUsingTeamUpAbilities, 1);

    // The earlier popup was drained and not shown, so the test sets the display flag itself before
    // starting another battle.
    Tracking().displayedHelpTeamUpTiles = true;
    help->NotifyBattleStarted("");
    EXPECT_FALSE(help->HasNewPopups());
}

TEST_F(HelpTriggers, TheAbilityRemindersComeAfterTheirSwapsAndEndInTheUseTutorial) {
    // The entries are the swaps to wait before each step. 0 queues the first reminder at once, 2
    // puts the second after two more swaps, and 1 puts the use tutorial one swap after that.
    settings.movesBetweenAbilityReminderAndForcedWalkthrough = {0, 2, 1};
    player->SetShouldShowAbilityUseTutorial(true);
    help->ShowNextPopupInAbilityTutorialSequence();
    std::vector<HelpPopupInfo> queued = Drain();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].helpPopupType, HelpPopupType::Abilities);
    EXPECT_TRUE(queued[0].closeOnActionSwapMade);

    // Two swaps to the second reminder, one more to the use tutorial.
    help->NotifySwapMade(SwapType::PlayerSwapDrag);
    EXPECT_FALSE(help->HasNewPopups());
    help->NotifySwapMade(SwapType::PlayerSwapDrag);
    EXPECT_EQ(Drain().size(), 1u);
    EXPECT_TRUE(help->GetPendingAbilityUseData().empty());
    help->NotifySwapMade(SwapType::PlayerSwapDrag);
    EXPECT_FALSE(help->HasNewPopups());
    // The last step goes into the pending ability use data and not into the popup queue, so both
    // have to be read to follow the sequence.
    EXPECT_EQ(help->GetPendingAbilityUseData().size(), 1u);
    // Then the sequence is idle: more swaps bring nothing.
    for (int swap = 0; swap < 4; ++swap) {
        help->NotifySwapMade(SwapType::PlayerSwapDrag);
    }
    EXPECT_FALSE(help->HasNewPopups());
    EXPECT_EQ(help->GetPendingAbilityUseData().size(), 1u);

    // Pending use data belongs to one battle; the end of the battle drops it.
    help->NotifyBattleEnded();
    EXPECT_TRUE(help->GetPendingAbilityUseData().empty());
}

TEST_F(HelpTriggers, APermittedPickDuringARestrictionOpensTheTileInfoHelpWhileItIsStillDue) {
    settings.timesToShowTipHelp = 1;
    HelpPopupInfo strike(HelpPopupType::HeroStrikeTiles);
    strike.restrictTiles = true;
    help->QueuePopup(strike);
    help->ShowQueuedPopupHelp();
    // The answer does not tell whether the info help was queued: it is false here, yet TIP is next
    // in the queue.
    EXPECT_FALSE(help->NotifySelectedValidTileDuringTileRestrictions(1, 1));
    ASSERT_TRUE(help->GetCurrentPopupInfo());
    // The restricting popup stays current after the pick, marked to disable input afterwards,
    // while the info help waits behind it.
    EXPECT_TRUE(help->GetCurrentPopupInfo()->disableInputAfterwards);
    ASSERT_TRUE(help->GetNextPopup());
    EXPECT_EQ(help->GetNextPopup()->helpPopupType, HelpPopupType::TIP);
    EXPECT_EQ(help->GetNextPopup()->layout, HelpPopupLayout::TIPHelp);

    // One showing meets the limit of 1. The queue is drained as well, or the TIP popup from the
    // first pick would still be found below.
    Tracking().timesTIPHelpShown = 1;
    Drain();
    help->NotifySelectedValidTileDuringTileRestrictions(1, 1);
    EXPECT_FALSE(help->HasNewPopups());
}

TEST_F(HelpTriggers, TheComicInfoHelpWaitsForEnoughClosingsWithoutDetailsAndShowsOnce) {
    // Two closings without details are needed before an opening queues the help. After one closing
    // the opening brings nothing; after the second it does.
    settings.openedComicInfoThisManyTimesWithoutViewingDetailsAndIfIOpenAnotherComicThenShowPopup = 2;
    help->NotifyComicInfoClosedWithoutViewingDetails();
    help->NotifyComicInfoOpened();
    EXPECT_FALSE(help->HasNewPopups());
    help->NotifyComicInfoClosedWithoutViewingDetails();
    help->NotifyComicInfoOpened();
    ASSERT_TRUE(help->GetNextPopup());
    EXPECT_EQ(help->GetNextPopup()->helpPopupType, HelpPopupType::ComicInfo);
    // The popup has to be shown for the help to count as displayed; the reset then clears the
    // manager's state so that the next opening is judged by the record.
    help->ShowQueuedPopupHelp();
    help->ResetHelpPopupState();
    help->NotifyComicInfoOpened();
    EXPECT_FALSE(help->HasNewPopups()) << "shown once already";
}

TEST_F(HelpTriggers, AMissionsAbilityPopupCountStartsAgainWhenTheMissionEnds) {
    auto mission = std::make_shared<MissionFTUE>();
    mission->missionID = HString("m_first");
    mission->numberOfTimesToShowAbilityPopupWhenCharged = 2;
    settings.missionFTUEs.push_back(mission);
    // The counter is a separate copy made from the mission's record. Setting it to 0 stands for a
    // mission whose popups are used up, while the record keeps its 2.
    auto counter = std::make_shared<MissionFTUEInfo>(*mission);
    counter->numberOfTimesLeftToShowAbilityPopupWhenCharged = 0;
    settings.missionFTUEInfo.Add(HString("m_first"), counter);

    tutorial->OnMissionStarted("m_first");
    tutorial->LockInputIncrement();
    EXPECT_EQ(tutorial->locksPlaced, 1);
    EXPECT_EQ(tutorial->GetCurrentMission(), "m_first");
    // Completion copies the record's 2 back into the counter, forgets the current mission and
    // drops the input lock, although nothing released that lock.
    tutorial->OnMissionCompleted();
    EXPECT_EQ(counter->numberOfTimesLeftToShowAbilityPopupWhenCharged, 2);
    EXPECT_TRUE(tutorial->GetCurrentMission().empty());
    EXPECT_EQ(tutorial->locksPlaced, 0);
}

}  // namespace

}  // namespace tsr
