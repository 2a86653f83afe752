/*
 * Covers the older tutorial from its content records to its effect on the screen. Records read
 * from JSON describe tasks, which screen events start outside battle, and turns, which a battle's
 * turn notices look up by mission and number. The tutorial manager decides whether a task may run,
 * writes its id and flags into the player's progress, and hands its popup to the help popup
 * manager; closing that popup can start the next task. The tutorial type gates this, and the
 * window mode affects layouts, button names and element positions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/settings/global_cache_manager.h"
#include "battle/rules/battle_tutorial.h"
#include "comics/comic.h"
#include "comics/comic_manager.h"
#include "content/holders/old_ftue_settings_data.h"
#include "content/records/color_type.h"
#include "content/records/ftue_settings_position_override.h"
#include "content/records/old_ftue_records.h"
#include "core/values/current_window_mode.h"
#include "engine/json/serializer.h"
#include "engine/scene/engine.h"
#include "missions/mission_tutorials.h"
#include "platform/platform_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"
#include "support/test_game.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/help_popup_manager.h"
#include "triggers/old_ftue_manager.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

namespace {

TEST(OldTutorialRecords, ATurnReadsItsCellsDialogueAndOverridesFromContent) {
    const auto turn = FromJsonText<MissionFTUETurn>(R"({
        "Turn": 2, "ExtraTurn": 1, "HelpPopupType": 24, "HelpPopupLayoutType": 5, "PopupHideDone": true,
        "ValidLocs": [[3, 3], [3, 4]], "MoveHintOverride": [[1, 2], [1, 3], [1, 4]],
        "PopupTileColors": ["Red", "Blue"], "DialogueLines": ["TUT_Line1", "TUT_Line2"],
        "DialogueArrowTileLoc": [5, 6], "ClosePopupOnSwapMade": true, "ValidInputButtonType": 13,
        "HelpPopupOverrides": [
            {"AspectRatio": "16:9", "DialogueArrowHorzOffset": 10, "DialogueArrowDirectionType": 3},
            {"AspectRatio": "16:9", "DialogueArrowHorzOffset": 99}]
    })",
                                                    {.refuseUnknownKeys = true});
    // The content gives some enumerations as numbers and others by name. Here 24, 5 and 13 become
    // the popup type, layout and button checked below, while the colours are read from their
    // names. Changing the numeric order of those types would change what content means.
    EXPECT_EQ(turn.GetTurn(), 2);
    EXPECT_EQ(turn.GetExtraTurn(), 1);
    EXPECT_EQ(turn.GetHelpPopupType(), HelpPopupType::CharacterDialogue);
    EXPECT_EQ(turn.GetHelpPopupLayoutType(), HelpPopupLayout::CharacterDialogueTop);
    EXPECT_EQ(turn.GetValidInputButtonType(), ForcedButtonType::BackButton);
    EXPECT_TRUE(turn.WillClosePopupOnActionSwapMade());
    EXPECT_FALSE(turn.WillClosePopupOnActionIllegalSwapMade());
    EXPECT_EQ(turn.GetPopupTileColors(), (std::vector<ColorType>{ColorType::Red, ColorType::Blue}));
    EXPECT_EQ(turn.GetCharDialogueArrowTileLocation(), Vec2i(5, 6));

    EXPECT_EQ(turn.GetOldFTUEValidLocs(), (std::vector<TileLocation>{{3, 3}, {3, 4}}));
    // The hint's cells go after what the list held.
    std::vector<TileLocation> hint = {{7, 7}};
    turn.GetOldFTUEMoveHintOverride(hint);
    EXPECT_EQ(hint, (std::vector<TileLocation>{{7, 7}, {1, 2}, {1, 3}, {1, 4}}));
    // A turn without cells gives an empty list and not a failure.
    EXPECT_TRUE(MissionFTUETurn().GetOldFTUEValidLocs().empty());

    // The first override of the ratio is taken; with none, a turn leaves zeros where a task keeps what was there.
    HelpPopupOverride found{.aspectRatio = HString::Create("x"), .charDialogueArrowVertOffset = 4};
    // A match replaces the whole value. The horizontal offset is 10, from the first 16:9 entry and
    // not the 99 of the second, and the vertical offset falls from 4 to 0 because that entry gives
    // none.
    EXPECT_TRUE(turn.FindMatchingHelpPopupOverride("16:9", found));
    EXPECT_EQ(found.charDialogueArrowHorzOffset, 10);
    EXPECT_EQ(found.charDialogueArrowVertOffset, 0);
    EXPECT_EQ(found.charDialogueArrowDirectionType, CharacterDialogueArrowDirection::Left);
    EXPECT_FALSE(turn.FindMatchingHelpPopupOverride("9:16", found));
    EXPECT_EQ(found.charDialogueArrowHorzOffset, 0);
    EXPECT_TRUE(found.aspectRatio.IsEmpty());

    OutsideFTUETask task;
    // The task takes the same overrides as the turn, so the different result comes from the type
    // and not from the data.
    task.helpPopupOverrides = turn.helpPopupOverrides;
    // The value is reset inside the call's argument, so the 4 checked afterwards was there when
    // the search began and was left alone.
    EXPECT_FALSE(task.FindMatchingHelpPopupOverride("9:16", found = {.charDialogueArrowVertOffset = 4}));
    EXPECT_EQ(found.charDialogueArrowVertOffset, 4);
}

TEST(OldTutorialRecords, AMissionWithoutContentHasNoSwapReminder) {
    const MissionFTUE mission;
    // The default is -1 and not 0, since 0 would be a wait that is over at once.
    EXPECT_EQ(mission.GetNumSecondsToWaitForSwapReminder(), -1);
    EXPECT_EQ(mission.GetNumBattlesCompletedToStopShowingSwapTimeout(), -1);
}

TEST(OldTutorialRecords, TasksTakeTheirIdsFromTheirKeys) {
    const auto settings = FromJsonText<OldFTUESettingsData>(R"({
        "OutsideFTUETasks": {"T_Map": {"HelpPopupType": 24, "NextTask": "T_Store", "SetFlags": ["SawMap"]}},
        "EventMetagameMapOpened": [{"Task": "T_Map", "FlagsShowIfNotSet": ["SawMap"]}]
    })");
    std::shared_ptr<OutsideFTUETask> task;
    ASSERT_TRUE(settings.outsideFTUETasks.TryGetValue(HString::Create("T_Map"), task));
    // The id appears in the JSON as the key alone; reading the settings copies it into the task,
    // which can then name itself without the table.
    EXPECT_EQ(task->GetID(), "T_Map");
    EXPECT_EQ(task->GetNextTask(), "T_Store");
    ASSERT_EQ(settings.outsideFTUEEventsMetagameMapOpened.size(), 1u);
    EXPECT_EQ(settings.outsideFTUEEventsMetagameMapOpened[0]->GetTaskID(), "T_Map");
}

TEST(TutorialPositions, AnElementReadsAndWritesTheVariantOfTheWindowMode) {
    ElementPosition element{.elementName = "mcPointerTap", .positionPortrait = Vec2(1, 2)};
    EXPECT_EQ(element.position(), Vec2(1, 2));
    CurrentWindowMode().SetValue(WindowMode::Landscape);
    // The variant for the current mode has no value, and the portrait one is not used in its
    // place. A caller has to cope with an empty position.
    EXPECT_FALSE(element.position().has_value());
    // Writing goes to the current mode's variant as well. Back in portrait the position is still
    // (1, 2), and (5, 6) is kept for landscape.
    element.SetPosition(Vec2(5, 6));
    CurrentWindowMode().SetValue(WindowMode::Portrait);
    EXPECT_EQ(element.position(), Vec2(1, 2));
    EXPECT_EQ(element.positionLandscape, Vec2(5, 6));

    ElementScale scale{.scaleLandscape = Vec2(2, 2)};
    // The window is in portrait again, so a scale given for landscape reads as empty, and the new
    // value goes to the portrait variant.
    EXPECT_FALSE(scale.scale().has_value());
    scale.SetScale(Vec2(3, 3));
    EXPECT_EQ(scale.scalePortrait, Vec2(3, 3));
}

// The older tutorial switched on, with its settings, a loaded record and the help popups.
struct OldTutorial : testing::Test {
    OldTutorial() : content({}) {
        tutorialType.FTUEType = FTUEType::Version2014;
        GlobalCacheManager::Data().FTUESettingsData = &tutorialType;
        GlobalCacheManager::Data().oldFTUESettingsData = &settings;
        SceneObject::Create("platform").AddComponent<PlatformManager>();
        player->isLoaded = true;
        SceneObject::Create("record").AddComponent<PlayerDataLoader>().selectedPlayerData = player;
        state = &SceneObject::Create("state").AddComponent<GameStateData>();
        tutorial = &SceneObject::Create("tutorial").AddComponent<OldFTUEManager>();
        help = &SceneObject::Create("help").AddComponent<HelpPopupManager>();
    }

    // The settings are members, so the global pointers are put back before they are destroyed.
    // Portrait is the mode that the tests here start from.
    ~OldTutorial() override {
        GlobalCacheManager::Data().FTUESettingsData = previousTutorialType;
        GlobalCacheManager::Data().oldFTUESettingsData = previousSettings;
        CurrentWindowMode().SetValue(WindowMode::Portrait);
    }

    // Adds a task under its id and returns it by reference, so that a test can go on filling it
    // in; the settings share ownership and keep it alive. With an event list, it also adds an
    // entry leading to the task while the given flags are unset. Without one, showIfNotSet goes
    // unread and the task starts by id or as another's next task.
    OutsideFTUETask& AddTask(std::string_view id, std::vector<OldFTUESettingsData::Events::value_type>* onEvent = {},
                             std::vector<HString> showIfNotSet = {HString::Create("never")}) {
        auto task = std::make_shared<OutsideFTUETask>();
        // The id is set by hand because it is the reading of content that copies it from the key,
        // and this task is built in code.
        task->ID = HString::Create(id);
        settings.outsideFTUETasks.Add(HString::Create(id), task);
        if (onEvent) {
            auto entry = std::make_shared<OutsideFTUEEvent>();
            entry->taskID = HString::Create(id);
            entry->flagsShowIfNotSet = std::move(showIfNotSet);
            onEvent->push_back(entry);
        }
        return *task;
    }

    // Returns the live list and not a copy, so a call after each step sees what that step added.
    const std::vector<std::string>& Flags() { return player->GetOldFTUEProgress()->setFlags; }

    FTUESettingsData* previousTutorialType = GlobalCacheManager::Data().FTUESettingsData;
    OldFTUESettingsData* previousSettings = GlobalCacheManager::Data().oldFTUESettingsData;
    FTUESettingsData tutorialType;
    OldFTUESettingsData settings;
    TestContent content;
    TestEngine engine;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    GameStateData* state = nullptr;
    OldFTUEManager* tutorial = nullptr;
    HelpPopupManager* help = nullptr;
};

TEST_F(OldTutorial, AScreenEventSpawnsItsTaskOnceItsFlagsAllowAndTheDialogueLeadsToTheNextTask) {
    // The event entry asks that SawMap is unset and the task itself sets SawMap, so the task runs
    // once and then holds itself back.
    OutsideFTUETask& map = AddTask("T_Map", &settings.outsideFTUEEventsMetagameMapOpened, {HString::Create("SawMap")});
    map.helpPopupType = HelpPopupType::CharacterDialogue;
    map.charDialogueLines = {HString::Create("TUT_Map1"), HString::Create("TUT_Map2")};
    // The flag is listed twice to show that the progress stores it once.
    map.flagsToSet = {HString::Create("SawMap"), HString::Create("SawMap")};
    map.nextTask = HString::Create("T_Store");
    map.disableInputAtThisPoint = true;
    OutsideFTUETask& store = AddTask("T_Store");
    store.enableBackButtonAtThisPoint = true;
    // An entry that asks for nothing never matches.
    AddTask("T_Bare", &settings.outsideFTUEEventsMetagameMapOpened, {});
    tutorial->ResetFTUEToLastCheckpoint();

    // No entry is listed for this event, so nothing starts, and the flags checked below come from
    // the map event alone.
    EXPECT_FALSE(tutorial->OnScreenEvent(FTUEEventType::CombinedStoreOpened));
    EXPECT_TRUE(tutorial->OnScreenEvent(FTUEEventType::MetagameMapOpened));
    // The task's own id is recorded as a flag too, ahead of the flags that it asks to set.
    EXPECT_EQ(Flags(), (std::vector<std::string>{"T_Map", "SawMap"}));
    EXPECT_EQ(map.GetEventType(), FTUEEventType::MetagameMapOpened);
    const HelpPopupInfo* shown = help->GetCurrentPopupInfo();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->helpPopupType, HelpPopupType::CharacterDialogue);
    EXPECT_EQ(shown->charDialogueLines[0], "TUT_Map1");
    EXPECT_EQ(shown->charDialogueLines[1], "TUT_Map2");
    // The popup carries the next task's id and the event that began the chain, so closing it is
    // enough to go on from there.
    EXPECT_EQ(shown->taskToSpawnOnDone, "T_Store");
    EXPECT_EQ(shown->taskSpawningEventType, FTUEEventType::MetagameMapOpened);
    EXPECT_TRUE(shown->waitForOpportunityToLaunch);

    // The flag now holds it back.
    EXPECT_FALSE(tutorial->OnScreenEvent(FTUEEventType::MetagameMapOpened));
    // A refused event adds no flags.
    EXPECT_EQ(Flags().size(), 2u);

    // Closing the popup starts T_Store, whose id joins the flags. That task opens no popup itself,
    // yet it enables the back button and raises the state's refresh mark.
    help->NotifyHelpPopupClosed(false);
    EXPECT_EQ(Flags(), (std::vector<std::string>{"T_Map", "SawMap", "T_Store"}));
    EXPECT_TRUE(tutorial->IsBackButtonEnabled());
    EXPECT_TRUE(state->FTUERefreshButtons);
}

TEST_F(OldTutorial, ATaskHonoursTheLayoutItsSwitchesAndTheFinishedTutorial) {
    OutsideFTUETask& upright = AddTask("T_Upright");
    upright.verticalLayoutOnly = true;
    OutsideFTUETask& both = AddTask("T_Both");
    // Both switches are set on one task to pin down the conflict: scrolling ends up off, and no
    // refresh is asked for.
    both.enableManualScrollingAtThisPoint = both.disableManualScrollingAtThisPoint = true;
    OutsideFTUETask& finish = AddTask("T_Finish");
    finish.finishFTUEAtThisPoint = true;
    OutsideFTUETask& late = AddTask("T_Late");
    late.ignoreFinishedFTUE = true;
    late.enableInputAtThisPoint = true;
    tutorial->ResetFTUEToLastCheckpoint();

    CurrentWindowMode().SetValue(WindowMode::Landscape);
    // A task for the upright layout is refused in landscape and leaves no flag, so the progress
    // does not claim that it ran.
    EXPECT_FALSE(tutorial->SpawnOutsideFTUETask("T_Upright"));
    EXPECT_TRUE(Flags().empty());
    CurrentWindowMode().SetValue(WindowMode::Portrait);

    // The answer tells whether a popup opened, not whether the task ran; a task that changes
    // switches alone also gives false.
    EXPECT_FALSE(tutorial->SpawnOutsideFTUETask("T_Both")) << "it opens no popup";
    EXPECT_FALSE(tutorial->IsManualScrollingEnabled());
    EXPECT_FALSE(state->FTUERefreshScrolling);

    EXPECT_FALSE(tutorial->IsFTUEFinished());
    tutorial->SpawnOutsideFTUETask("T_Finish");
    EXPECT_TRUE(tutorial->IsFTUEFinished());
    // Finishing opens up what the tutorial had closed: scrolling, which T_Both left off, and the
    // roster button on the map.
    EXPECT_TRUE(tutorial->IsManualScrollingEnabled());
    EXPECT_TRUE(player->GetOldFTUEProgress()->isMapRosterButtonEnabled);

    // Once finished, only a task that ignores that still spawns.
    EXPECT_FALSE(tutorial->SpawnOutsideFTUETask("T_Upright"));
    // Enabling input drops the three locks together and not one at a time. The task can run now
    // because it ignores the finished tutorial, and its id is the last flag written.
    tutorial->locksPlaced = 3;
    tutorial->SpawnOutsideFTUETask("T_Late");
    EXPECT_EQ(tutorial->locksPlaced, 0);
    EXPECT_EQ(Flags().back(), "T_Late");
    // An id without a task is refused with false.
    EXPECT_FALSE(tutorial->SpawnOutsideFTUETask("T_Missing"));
}

TEST_F(OldTutorial, UnderTheNewerTutorialScreenEventsDoNothing) {
    // The event entry and its flags are those that start the task under the older tutorial, so
    // here the type alone holds it back.
    AddTask("T_Map", &settings.outsideFTUEEventsMetagameMapOpened, {HString::Create("SawMap")}).helpPopupType =
        HelpPopupType::CharacterDialogue;
    tutorialType.FTUEType = FTUEType::Version2021;
    EXPECT_FALSE(tutorial->OnScreenEvent(FTUEEventType::MetagameMapOpened));
    EXPECT_FALSE(help->IsHelpPopupOpen());
    // The older tutorial counts as finished under the newer type without any task having run, so
    // the buttons that it controls are enabled.
    EXPECT_TRUE(tutorial->IsFTUEFinished());
    EXPECT_TRUE(tutorial->IsBackButtonEnabled());
}

TEST_F(OldTutorial, ScriptedTurnsQueueTheirPopupsWithTheirSettings) {
    // Builds one scripted entry. The turn and the extra turn together are its address; several
    // entries may share one.
    auto scripted = [](int turn, int extraTurn, HelpPopupType type) {
        auto entry = std::make_shared<MissionFTUETurn>();
        entry->turn = turn;
        entry->extraTurn = extraTurn;
        entry->helpPopupType = type;
        return entry;
    };
    auto talk = scripted(0, 0, HelpPopupType::CharacterDialogue);
    talk->charDialogueLines = {HString::Create("L1"), HString::Create("L2"), HString::Create("L3"),
                               HString::Create("L4")};
    talk->popupTileColors = {ColorType::Green};
    // Two button names are given and the window is in portrait, so the popup gets btnTall.
    talk->validInputVerticalButtonMCName = HString::Create("btnTall");
    talk->validInputWidescreenButtonMCName = HString::Create("btnWide");
    talk->closePopupOnActionAbilityFire = true;
    talk->advanceExtraTurnOnPopupDone = true;
    // Two entries share turn 0 with extra turn 0, and the third waits for extra turn 1.
    settings.missionFTUETurns.Add(HString::Create("m_first"), {talk, scripted(0, 0, HelpPopupType::AbilityUseForced),
                                                               scripted(0, 1, HelpPopupType::Match3)});
    // The turn notices below carry no mission id, so the mission has to be started first for its
    // entries to be found.
    tutorial->OnMissionStarted("m_first");

    // Nothing is scripted for turn 5, yet the answer is true because the list was not empty to
    // begin with. A caller that asks about one turn alone must pass an empty list.
    std::vector<const MissionFTUETurn*> turns = {talk.get()};
    EXPECT_TRUE(tutorial->GetMissionFTUETurns("m_first", 5, 0, turns)) << "what the list held counts";
    EXPECT_EQ(turns.size(), 1u);

    help->NotifyPlayerTurnStarted(0, 0);
    ASSERT_TRUE(help->HasNewPopups());
    // The popup is copied before the removal, since the pointer refers to the queue's own entry.
    const HelpPopupInfo popup = *help->GetNextPopup();
    help->RemoveNextPopup();
    // Both entries for this turn were looked at, but only the dialogue queued. The forced ability
    // use is left for another moment.
    EXPECT_FALSE(help->HasNewPopups()) << "the forced ability use opens nothing at the turn's start";
    EXPECT_EQ(popup.charDialogueLines[2], "L3");
    EXPECT_EQ(popup.swapPopupColors[0], ColorType::Green);
    EXPECT_EQ(popup.validButtonMCName, "btnTall");
    EXPECT_EQ(popup.charDialogueArrowPresetType, CharacterDialogueArrowPreset::GameBoard);
    EXPECT_TRUE(popup.closeOnActionAbilityFire);
    // Closing actions are off unless the script names them: firing an ability closes this popup, a
    // swap does not.
    EXPECT_FALSE(popup.closeOnActionSwapMade);
    EXPECT_TRUE(popup.advanceExtraTurnOnDone);
    // A popup scripted for a turn is not made to wait for an opportunity, unlike one that a screen
    // event starts.
    EXPECT_FALSE(popup.waitForOpportunityToLaunch);

    // The extra turn is part of the lookup, so the same turn number with 1 finds the third entry
    // and does not bring the dialogue back.
    help->NotifyPlayerTurnStarted(0, 1);
    ASSERT_TRUE(help->GetNextPopup());
    EXPECT_EQ(help->GetNextPopup()->helpPopupType, HelpPopupType::Match3);
}

TEST_F(OldTutorial, TheBattleAndTheMissionsFindItAndItsSettingsThroughTheInterfacesThatTheyOwn) {
    auto turn = std::make_shared<MissionFTUETurn>();
    turn->turn = 2;
    settings.missionFTUETurns.Add(HString::Create("m_first"), {turn});
    // The tutorial is looked up through the interface, as battle code would do it, without naming
    // the manager's class.
    BattleTutorial* asked = BattleTutorial::Find();
    ASSERT_EQ(asked, static_cast<BattleTutorial*>(tutorial));
    asked->OnMissionStarted("m_first");
    std::vector<const MissionFTUETurn*> turns;
    // A turn without entries leaves the empty list empty, so the list can be used again for the
    // next question.
    EXPECT_FALSE(asked->GetMissionFTUETurns("m_first", 1, 0, turns));
    EXPECT_TRUE(asked->GetMissionFTUETurns("m_first", 2, 0, turns));
    // The list receives pointers to the records held by the settings, not copies, so they must not
    // be used after the settings are gone.
    EXPECT_EQ(turns, (std::vector<const MissionFTUETurn*>{turn.get()}));
    EXPECT_TRUE(asked->IsCharacterInfoPanelInputEnabled()) << "a mission's start unlocks the panel";
    // The field is changed on the manager and read through the interface, which shows that it is
    // looked up at each call.
    tutorial->characterInfoPanelInputEnabled = false;
    EXPECT_FALSE(asked->IsCharacterInfoPanelInputEnabled());

    // This manager is not part of the common set-up, so the lookup gives null until the component
    // is added. Callers need to allow for that.
    EXPECT_EQ(MissionTutorialSettings::Find(), nullptr);
    auto& tutorials = SceneObject::Create("tutorials").AddComponent<FTUESettingsManager>();
    ASSERT_EQ(MissionTutorialSettings::Find(), static_cast<MissionTutorialSettings*>(&tutorials));
    // The two answers follow the tutorial type in the global settings, which the set-up made
    // Version2014.
    EXPECT_TRUE(MissionTutorialSettings::Find()->IsOldFTUEEnabled());
    EXPECT_FALSE(MissionTutorialSettings::Find()->IsNewFTUEEnabled());
}

TEST_F(OldTutorial, ChapterOneFinishesTheTutorialWithoutSaving) {
    tutorial->ResetFTUEToLastCheckpoint();
    // No finishing task runs here: completing the chapter alone finishes the tutorial and enables
    // the back button and the train button on the map.
    tutorial->OnChapterOneCompleted();
    EXPECT_TRUE(tutorial->IsFTUEFinished());
    EXPECT_TRUE(tutorial->IsBackButtonEnabled());
    EXPECT_TRUE(player->GetOldFTUEProgress()->isMapTrainButtonEnabled);
}

TEST(OldTutorialHealButton, ExplainsTheButtonAFewTimesAndGivesAPackOnlyToAPlayerWithNone) {
    TestGame game({.files = {{"settings/old_tutorial.json", R"({"ShouldShowDisplayedHealButtonTutorial": true})"}}});
    ASSERT_TRUE(game.RunUntilLoaded());
    FTUESettingsData& tutorialType = Deref(GlobalCacheManager::Data().FTUESettingsData);
    // The game's own tutorial settings, switched to the older tutorial while the test runs.
    struct Restore {
        // The type is put back by a destructor, so it is restored even when an assertion leaves
        // the test early. The old value is read on creation, before the switch to Version2014.
        ~Restore() { settings.FTUEType = shipped; }
        FTUESettingsData& settings;
        FTUEType shipped;
    } restore{tutorialType, tutorialType.FTUEType};
    tutorialType.FTUEType = FTUEType::Version2014;
    HelpPopupManager& help = Deref(HelpPopupManager::GetInstance());
    PlayerData& player = CurrentPlayer();
    const int64_t hero = Deref(Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false)).GetInstanceID();
    const int packs = player.GetNumHealthPacks();
    // The first call below must meet a player who has packs, so a start without any would make its
    // check meaningless.
    ASSERT_GT(packs, 0);

    // An id with no comic behind it shows nothing and is not counted either, as the count is 1
    // after the next call.
    help.OnDisplayedHealButton(hero + 1000, false);
    EXPECT_EQ(help.GetCurrentPopupInfo(), nullptr) << "no comic of that id";

    help.OnDisplayedHealButton(hero, true);
    const HelpPopupInfo* shown = help.GetCurrentPopupInfo();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->helpPopupType, HelpPopupType::Healing);
    EXPECT_EQ(shown->layout, HelpPopupLayout::CharacterDialogueTop);
    // The comic's name is put into the text, and the call's second argument being true goes with
    // the wording for a hero who is down.
    EXPECT_EQ(shown->charDialogueLines[0],
              "Brannoch is down and cannot fight. Tap the heal button to spend a health pack and bring them back.");
    // The popup has no done button, so it has to be ended by something else; the test does it with
    // the closing notice.
    EXPECT_TRUE(shown->hideDone);
    EXPECT_EQ(player.GetNumHealthPacks(), packs) << "a player with packs gets none";
    EXPECT_EQ(player.GetNumTimesShownHealTutorial(), 1);

    // A player without one gets one to try; after the settings' number of times the help stops.
    help.NotifyHelpPopupClosed(false);
    // The negative amount takes away the packs counted at the start, which leaves exactly 0.
    player.AddHealthPacks(-packs, true);
    ASSERT_EQ(player.GetNumHealthPacks(), 0);
    help.OnDisplayedHealButton(hero, false);
    // With none left the call gives a single pack to try. This is the second showing.
    EXPECT_EQ(player.GetNumHealthPacks(), 1);
    help.NotifyHelpPopupClosed(false);
    // The third showing brings the count to 3, the last that the settings allow. The popup before
    // it was closed first, as an open one would stand in the way.
    help.OnDisplayedHealButton(hero, false);
    EXPECT_EQ(player.GetNumTimesShownHealTutorial(), 3);
    help.NotifyHelpPopupClosed(false);
    help.OnDisplayedHealButton(hero, false);
    // The fourth call shows nothing and leaves the count at 3, so calls after the limit do not add
    // to it.
    EXPECT_EQ(help.GetCurrentPopupInfo(), nullptr);
    EXPECT_EQ(player.GetNumTimesShownHealTutorial(), 3);
}

}  // namespace

}  // namespace tsr
