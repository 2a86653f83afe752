#pragma once

#include <string>
#include <vector>

namespace tsr {

// Which tutorial runs.
enum class FTUEType { Version2021, Version2014, None };

// How far the older tutorial has come. Its manager and the player record share it.
class OldFTUEProgressSaveData {
public:
    // Frees the buttons and the map's scrolling, as a finished tutorial does.
    void UnlockUI() {
        isManualScrollingEnabled = isBackButtonEnabled = isMapRecruitHeroesButtonEnabled = true;
        isMapTrainButtonEnabled = isMapRosterButtonEnabled = true;
    }

    std::vector<std::string> setFlags;
    bool isBackButtonEnabled = false;
    bool isMapRecruitHeroesButtonEnabled = false;
    bool isMapTrainButtonEnabled = false;
    bool isMapRosterButtonEnabled = false;
    bool isManualScrollingEnabled = false;
};

// How far the older tutorial of supports has come.
class SupportTutorialProgress {
public:
    bool supportTutorialStarted = false;
    bool supportTutorialGivenFirstBatchOfSupports = false;
    bool supportTutorialGivenSecondBatchOfSupports = false;
    bool supportTutorialFinished = false;
};

// The counts that decide when a help popup is due.
struct HelpPopupTracking {
    int battlesEndedWithoutUsingAbilities = 0;
    bool playerEverUsedAbilities = false;
    int battlesCompleted = 0;
    int swapsMade = 0;
    bool lastSwapWasIllegal = false;
    int illegalSwapsInARow = 0;
    int closedComicInfoWithoutViewingDetails = 0;
    int timesCountdownTilesCreated = 0;
    int timesHeroStrikeTilesCreated = 0;
    int timesHeroProtectTilesCreated = 0;
    int timesHeroWebTilesCreated = 0;
    int timesHeroDamageOverTimeTilesCreated = 0;
    int timesHeroCritTilesCreated = 0;
    int timesEnemyStrikeTilesCreated = 0;
    int timesEnemyProtectTilesCreated = 0;
    int timesEnemyWebTilesCreated = 0;
    int timesEnemyDamageOverTimeTilesCreated = 0;
    int timesTIPHelpShown = 0;
    bool displayedHelpTiles = false;
    bool displayedHelpComicInfo = false;
    int displayedHelpAbilitiesOverall = 0;
    bool displayedVeryFirstAbilityWalkthrough = false;
    bool displayedHelpTeamUpTiles = false;
    int battlesEndedWithoutUsingTeamUpAbilities = 0;
    bool playerEverUsedTeamUpAbilities = false;
    int displayedHelpTeamUpAbilitiesOverall = 0;
    bool newCritValueExists = false;
};

// Which milestones of the first session have been reported.
struct TutorialAnalyticsTrackingData {
    static constexpr int kInvalidNumAbilityActivations = -1;
    static constexpr int kMaxAbilityActivationsToTrack = 3;

    bool seenMainMenu = false;
    bool seenIntroMovie = false;
    bool seenDialogScreen = false;
    bool seenTeamSelect = false;
    bool firstMatch = false;
    bool secondMatch = false;
    bool thirdMatch = false;
    bool fourthMatch = false;
    bool fifthMatch = false;
    bool sixthMatch = false;
    bool seventhMatch = false;
    bool firstAttackHelpPopup = false;
    bool secondAttackHelpPopup = false;
    bool thirdAttackHelpPopup = false;
    bool firstCountdownTileSeen = false;
    bool firstMatchAfterSeeingCountdownTiles = false;
    bool firstMissionPipClick = false;
    bool secondMissionPipClick = false;
    int numAbilityActivations = 0;
};

}  // namespace tsr
