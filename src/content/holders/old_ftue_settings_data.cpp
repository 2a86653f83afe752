/*
 * Describes the members of the older tutorial's settings, so that reading stored data fills the
 * struct with no parsing written by hand. A Key text is the name in the data and stands apart from
 * the member's name, so a keyed member can be renamed while its Key text must stay as the data has
 * it. After a read, one more step copies each task's dictionary key into the task. That step
 * writes to a record, so the full record types are included here, while the header only declares
 * them.
 */
#include "content/holders/old_ftue_settings_data.h"

#include "content/records/old_ftue_records.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(OldFTUESettingsData) {
    // The key is singular though the member is a plural list, so don't work out one name from the
    // other.
    TSR_FIELD(missionFTUEs).Key("MissionFTUE");
    // No Key text is given here, unlike for the other members, so the member's own name is all
    // that the macro receives; take care when renaming it.
    TSR_FIELD(missionFTUEInfo);
    TSR_FIELD(missionFTUETurns).Key("MissionFTUETurns");
    // From here to the support equip event, the key is the member name with outsideFTUEEvents cut
    // down to Event: outsideFTUEEventsAddedTeamUp is stored as EventAddedTeamUp. A new event list
    // needs a line here as well as a member in the struct.
    TSR_FIELD(outsideFTUEEventsBattleTeamSelectOpened).Key("EventBattleTeamSelectOpened");
    TSR_FIELD(outsideFTUEEventsComicInfoPageOpened).Key("EventComicInfoPageOpened");
    TSR_FIELD(outsideFTUEEventsChapterSelectOpened).Key("EventChapterSelectOpened");
    TSR_FIELD(outsideFTUEEventsMetagameMapOpened).Key("EventMetagameMapOpened");
    TSR_FIELD(outsideFTUEEventsMissionPinsDisplayed).Key("EventMissionPinsDisplayed");
    TSR_FIELD(outsideFTUEEventsCombinedStoreOpened).Key("EventCombinedStoreOpened");
    TSR_FIELD(outsideFTUEEventsComicStoreSetup).Key("EventComicStoreSetup");
    TSR_FIELD(outsideFTUEEventsUpgradeManagementScreenOpened).Key("EventUpgradeManagementScreenOpened");
    TSR_FIELD(outsideFTUEEventsComicInfoCharacterLeveledUp).Key("EventComicInfoCharacterLeveledUp");
    TSR_FIELD(outsideFTUEEventsDisplayedHealButton).Key("EventDisplayedHealButton");
    TSR_FIELD(outsideFTUEEventsTeamUpsPopupOpened).Key("EventTeamUpsPopupOpened");
    TSR_FIELD(outsideFTUEEventsAddedTeamUp).Key("EventAddedTeamUp");
    TSR_FIELD(outsideFTUEEventsBoostEquipScreenOpened).Key("EventBoostEquipScreenOpened");
    TSR_FIELD(outsideFTUEEventsBoostSelectionScreenOpened).Key("EventBoostSelectionScreenOpened");
    TSR_FIELD(outsideFTUEEventsComicManagementScreenOpened).Key("EventComicManagementScreenOpened");
    TSR_FIELD(outsideFTUEEventsRewardsCacheScreenOpened).Key("EventRewardsCacheScreenOpened");
    TSR_FIELD(outsideFTUEEventsAllianceViewScreenOpened).Key("EventAllianceViewScreenOpened");
    TSR_FIELD(outsideFTUEEventsSupportManagementScreenOpened).Key("EventSupportManagementScreenOpened");
    TSR_FIELD(outsideFTUEEventsSupportInfoScreenOpened).Key("EventSupportInfoScreenOpened");
    TSR_FIELD(outsideFTUEEventsSupportEquipConfirmScreenOpened).Key("EventSupportEquipConfirmScreenOpened");
    TSR_FIELD(outsideFTUETasks).Key("OutsideFTUETasks");
    // A task is known by its key.
    type.AfterRead([](OldFTUESettingsData& settings) {
        // The const binding covers only the shared_ptr; the task it points to can still be
        // changed, while the dictionary's own keys and entries stay as they are during the loop.
        for (const auto& [id, task] : settings.outsideFTUETasks) {
            // A null entry has no task to name and is passed over; it stays in the dictionary.
            if (task) {
                // Replaces whatever ID the task had before: a task stored under the key intro ends
                // up with the ID intro. One task object held under two keys would keep the key
                // visited last.
                task->ID = id;
            }
        }
    });
    // From here on, each key is the member name with its first letter capitalised, so
    // firstMissionID is stored as FirstMissionID.
    TSR_FIELD(showDebugLockedButtons).Key("ShowDebugLockedButtons");
    TSR_FIELD(shouldShowDisplayedHealButtonTutorial).Key("ShouldShowDisplayedHealButtonTutorial");
    TSR_FIELD(haventUsedAbilitiesInThisManyBattlesAndIfIChargeAnAbilityThenShowAbilityTutorialsSequence)
        .Key("HaventUsedAbilitiesInThisManyBattlesAndIfIChargeAnAbilityThenShowAbilityTutorialsSequence");
    TSR_FIELD(maxNumberOfMissionsToShowAbilityTutorialsSequence)
        .Key("MaxNumberOfMissionsToShowAbilityTutorialsSequence");
    TSR_FIELD(movesBetweenAbilityReminderAndForcedWalkthrough).Key("MovesBetweenAbilityReminderAndForcedWalkthrough");
    TSR_FIELD(missionsWithForcedAbilityTutorialSequence).Key("MissionsWithForcedAbilityTutorialSequence");
    TSR_FIELD(haventUsedTeamUpAbilitiesInThisManyBattlesAndIfChargedTeamUpAbilityThenShowPopup)
        .Key("HaventUsedTeamUpAbilitiesInThisManyBattlesAndIfChargedTeamUpAbilityThenShowPopup");
    TSR_FIELD(haventMadeAnySwapsAndIfThisManySecondsElapsesThenShowPopup)
        .Key("HaventMadeAnySwapsAndIfThisManySecondsElapsesThenShowPopup");
    TSR_FIELD(numBattlesCompletedToStopShowingSwapTimeout).Key("NumBattlesCompletedToStopShowingSwapTimeout");
    TSR_FIELD(ifIMakeThisManyIllegalSwapsInARowThenShowPopup).Key("IfIMakeThisManyIllegalSwapsInARowThenShowPopup");
    TSR_FIELD(openedComicInfoThisManyTimesWithoutViewingDetailsAndIfIOpenAnotherComicThenShowPopup)
        .Key("OpenedComicInfoThisManyTimesWithoutViewingDetailsAndIfIOpenAnotherComicThenShowPopup");
    TSR_FIELD(completedThisManyBattlesAndWhenBattleStartsThenShowTeamUpTilesPopup)
        .Key("CompletedThisManyBattlesAndWhenBattleStartsThenShowTeamUpTilesPopup");
    // This and the tile thresholds below it are lists of ints, so one popup can have several
    // thresholds.
    TSR_FIELD(ifThisManyCountdownTilesHaveBeenCreatedThenShowPopup)
        .Key("IfThisManyCountdownTilesHaveBeenCreatedThenShowPopup");
    TSR_FIELD(ifThisManyCountdownTilesHaveBeenCreatedThenShowMoreHelpPopup)
        .Key("IfThisManyCountdownTilesHaveBeenCreatedThenShowMoreHelpPopup");
    TSR_FIELD(ifHeroStrikeTilesHaveBeenAddedThisManyTimesThenShowPopup)
        .Key("IfHeroStrikeTilesHaveBeenAddedThisManyTimesThenShowPopup");
    TSR_FIELD(ifHeroProtectTilesHaveBeenAddedThisManyTimesThenShowPopup)
        .Key("IfHeroProtectTilesHaveBeenAddedThisManyTimesThenShowPopup");
    TSR_FIELD(ifHeroWebTilesHaveBeenAddedThisManyTimesThenShowPopup)
        .Key("IfHeroWebTilesHaveBeenAddedThisManyTimesThenShowPopup");
    TSR_FIELD(ifHeroDamageOverTimeTilesHaveBeenAddedThisManyTimesThenShowPopup)
        .Key("IfHeroDamageOverTimeTilesHaveBeenAddedThisManyTimesThenShowPopup");
    TSR_FIELD(ifHeroCritTilesHaveBeenAddedThisManyTimesThenShowPopup)
        .Key("IfHeroCritTilesHaveBeenAddedThisManyTimesThenShowPopup");
    TSR_FIELD(ifEnemyStrikeTilesHaveBeenAddedThisManyTimesThenShowPopup)
        .Key("IfEnemyStrikeTilesHaveBeenAddedThisManyTimesThenShowPopup");
    TSR_FIELD(ifEnemyProtectTilesHaveBeenAddedThisManyTimesThenShowPopup)
        .Key("IfEnemyProtectTilesHaveBeenAddedThisManyTimesThenShowPopup");
    TSR_FIELD(ifEnemyWebTilesHaveBeenAddedThisManyTimesThenShowPopup)
        .Key("IfEnemyWebTilesHaveBeenAddedThisManyTimesThenShowPopup");
    TSR_FIELD(ifEnemyDamageOverTimeTilesHaveBeenAddedThisManyTimesThenShowPopup)
        .Key("IfEnemyDamageOverTimeTilesHaveBeenAddedThisManyTimesThenShowPopup");
    // The elements are ColorType enum values, so both colour lists name an EnumConverter; the
    // lists of int and HString above go without one.
    TSR_FIELD(haventMadeAnySwapsPopupTileColors).Key("HaventMadeAnySwapsPopupTileColors").With(EnumConverter());
    TSR_FIELD(illegalSwapsPopupTileColors).Key("IllegalSwapsPopupTileColors").With(EnumConverter());
    TSR_FIELD(timesToShowTipHelp).Key("TimesToShowTipHelp");
    TSR_FIELD(firstMissionID).Key("FirstMissionID");
    TSR_FIELD(first2014MissionID).Key("First2014MissionID");
    TSR_FIELD(second2014MissionID).Key("Second2014MissionID");
}

}  // namespace tsr
