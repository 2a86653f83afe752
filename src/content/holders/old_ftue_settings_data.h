/*
 * Holds the configuration of the older tutorial as plain public data, with no checks of its own.
 * Lists start empty, flags false and numbers zero, until data is read in or CopyFrom replaces
 * them. Mission info, turns and tasks are found by an HString key, while screen events sit in one
 * list for each event. The records themselves are held through shared_ptr, so several settings
 * objects can refer to the same record.
 */
#pragma once

#include <memory>
#include <vector>

#include "content/records/color_type.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"

namespace tsr {

// A shared_ptr to an incomplete type can be held, copied and destroyed, so these declarations are
// enough here; code that creates a record or reads its members must include the records header.
class MissionFTUE;
class MissionFTUEInfo;
class MissionFTUETurn;
class OutsideFTUEEvent;
class OutsideFTUETask;

// The older, mission-driven tutorial: its scripted turns, what fires when a screen opens, and when hints show.
struct OldFTUESettingsData {
    using Events = std::vector<std::shared_ptr<OutsideFTUEEvent>>;

    // Replaces every member and merges nothing: a zero or an empty list in `other` overwrites what
    // was here. The event lists are copied but the events in them are not cloned, so an event
    // changed through one settings object is changed for the other too.
    void CopyFrom(const OldFTUESettingsData& other) { *this = other; }

    std::vector<std::shared_ptr<MissionFTUE>> missionFTUEs;
    SerializableDictionary<HString, std::shared_ptr<MissionFTUEInfo>> missionFTUEInfo;
    // One key leads to a whole list of turns, where missionFTUEInfo has a single record for each
    // key.
    SerializableDictionary<HString, std::vector<std::shared_ptr<MissionFTUETurn>>> missionFTUETurns;
    Events outsideFTUEEventsBattleTeamSelectOpened;
    Events outsideFTUEEventsComicInfoPageOpened;
    Events outsideFTUEEventsChapterSelectOpened;
    Events outsideFTUEEventsMetagameMapOpened;
    Events outsideFTUEEventsMissionPinsDisplayed;
    Events outsideFTUEEventsCombinedStoreOpened;
    Events outsideFTUEEventsComicStoreSetup;
    Events outsideFTUEEventsUpgradeManagementScreenOpened;
    Events outsideFTUEEventsComicInfoCharacterLeveledUp;
    Events outsideFTUEEventsDisplayedHealButton;
    Events outsideFTUEEventsTeamUpsPopupOpened;
    Events outsideFTUEEventsAddedTeamUp;
    Events outsideFTUEEventsBoostEquipScreenOpened;
    Events outsideFTUEEventsBoostSelectionScreenOpened;
    Events outsideFTUEEventsComicManagementScreenOpened;
    Events outsideFTUEEventsRewardsCacheScreenOpened;
    Events outsideFTUEEventsAllianceViewScreenOpened;
    Events outsideFTUEEventsSupportManagementScreenOpened;
    Events outsideFTUEEventsSupportInfoScreenOpened;
    Events outsideFTUEEventsSupportEquipConfirmScreenOpened;
    // Reading sets the ID of each non-null task to its key here; code that adds a task by hand
    // must set the ID itself.
    SerializableDictionary<HString, std::shared_ptr<OutsideFTUETask>> outsideFTUETasks;
    bool showDebugLockedButtons = false;
    bool shouldShowDisplayedHealButtonTutorial = false;
    int haventUsedAbilitiesInThisManyBattlesAndIfIChargeAnAbilityThenShowAbilityTutorialsSequence = 0;
    int maxNumberOfMissionsToShowAbilityTutorialsSequence = 0;
    std::vector<int> movesBetweenAbilityReminderAndForcedWalkthrough;
    std::vector<HString> missionsWithForcedAbilityTutorialSequence;
    int haventUsedTeamUpAbilitiesInThisManyBattlesAndIfChargedTeamUpAbilityThenShowPopup = 0;
    int haventMadeAnySwapsAndIfThisManySecondsElapsesThenShowPopup = 0;
    int numBattlesCompletedToStopShowingSwapTimeout = 0;
    int ifIMakeThisManyIllegalSwapsInARowThenShowPopup = 0;
    int openedComicInfoThisManyTimesWithoutViewingDetailsAndIfIOpenAnotherComicThenShowPopup = 0;
    int completedThisManyBattlesAndWhenBattleStartsThenShowTeamUpTilesPopup = 0;
    std::vector<int> ifThisManyCountdownTilesHaveBeenCreatedThenShowPopup;
    std::vector<int> ifThisManyCountdownTilesHaveBeenCreatedThenShowMoreHelpPopup;
    std::vector<int> ifHeroStrikeTilesHaveBeenAddedThisManyTimesThenShowPopup;
    std::vector<int> ifHeroProtectTilesHaveBeenAddedThisManyTimesThenShowPopup;
    std::vector<int> ifHeroWebTilesHaveBeenAddedThisManyTimesThenShowPopup;
    std::vector<int> ifHeroDamageOverTimeTilesHaveBeenAddedThisManyTimesThenShowPopup;
    std::vector<int> ifHeroCritTilesHaveBeenAddedThisManyTimesThenShowPopup;
    // The enemy side has four lists to the hero side's five, with none for crit tiles.
    std::vector<int> ifEnemyStrikeTilesHaveBeenAddedThisManyTimesThenShowPopup;
    std::vector<int> ifEnemyProtectTilesHaveBeenAddedThisManyTimesThenShowPopup;
    std::vector<int> ifEnemyWebTilesHaveBeenAddedThisManyTimesThenShowPopup;
    std::vector<int> ifEnemyDamageOverTimeTilesHaveBeenAddedThisManyTimesThenShowPopup;
    std::vector<ColorType> haventMadeAnySwapsPopupTileColors;
    std::vector<ColorType> illegalSwapsPopupTileColors;
    int timesToShowTipHelp = 0;
    HString firstMissionID;
    HString first2014MissionID;
    HString second2014MissionID;
};

}  // namespace tsr
