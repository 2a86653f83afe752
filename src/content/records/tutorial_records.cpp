/*
 * Ties the members of the tutorial records to the keys under which they are written and read. The
 * tables hold no logic: the records' defaults and the unlocking of the buttons are in the header.
 * Each key is a string apart from the member's name, so a member can be renamed freely, but a
 * changed key no longer finds what was stored under the old one.
 */
#include "content/records/tutorial_records.h"

#include "engine/reflect/describe.h"

namespace tsr {

// The names are listed in the order of the enum's declaration, and a new member has to be added in
// both places.
TSR_ENUM(FTUEType, Version2021, Version2014, None);

// In a new record the five switches are false, so the interface starts locked. UnlockUI sets all
// five at once and leaves setFlags as it is.
TSR_TYPE(OldFTUEProgressSaveData) {
    TSR_FIELD(setFlags).Key("SetFlags");
    TSR_FIELD(isBackButtonEnabled).Key("IsBackButtonEnabled");
    TSR_FIELD(isMapRecruitHeroesButtonEnabled).Key("IsMapRecruitHeroesButtonEnabled");
    TSR_FIELD(isMapTrainButtonEnabled).Key("IsMapTrainButtonEnabled");
    TSR_FIELD(isMapRosterButtonEnabled).Key("IsMapRosterButtonEnabled");
    TSR_FIELD(isManualScrollingEnabled).Key("IsManualScrollingEnabled");
}

// Four independent flags: nothing in the record makes one follow from another, so whoever sets
// them keeps their order.
TSR_TYPE(SupportTutorialProgress) {
    TSR_FIELD(supportTutorialStarted).Key("SupportTutorialStarted");
    TSR_FIELD(supportTutorialGivenFirstBatchOfSupports).Key("SupportTutorialGivenFirstBatchOfSupports");
    TSR_FIELD(supportTutorialGivenSecondBatchOfSupports).Key("SupportTutorialGivenSecondBatchOfSupports");
    TSR_FIELD(supportTutorialFinished).Key("SupportTutorialFinished");
}

// Two members of the struct have no key here, lastSwapWasIllegal and newCritValueExists. They are
// not part of the described data and begin as false in each new object, whereas the run of illegal
// swaps is described.
TSR_TYPE(HelpPopupTracking) {
    TSR_FIELD(battlesEndedWithoutUsingAbilities).Key("BattlesEndedWithoutUsingAbilities");
    TSR_FIELD(playerEverUsedAbilities).Key("PlayerEverUsedAbilities");
    TSR_FIELD(battlesCompleted).Key("BattlesCompleted");
    TSR_FIELD(swapsMade).Key("SwapsMade");
    TSR_FIELD(illegalSwapsInARow).Key("IllegalSwapsInARow");
    TSR_FIELD(closedComicInfoWithoutViewingDetails).Key("ClosedComicInfoWithoutViewingDetails");
    // Countdown tiles have a single count with no side to it. Strike, protect, web and
    // damage-over-time tiles are counted apart for hero and enemy, and crit tiles for the hero
    // only.
    TSR_FIELD(timesCountdownTilesCreated).Key("TimesCountdownTilesCreated");
    TSR_FIELD(timesHeroStrikeTilesCreated).Key("TimesHeroStrikeTilesCreated");
    TSR_FIELD(timesHeroProtectTilesCreated).Key("TimesHeroProtectTilesCreated");
    TSR_FIELD(timesHeroWebTilesCreated).Key("TimesHeroWebTilesCreated");
    TSR_FIELD(timesHeroDamageOverTimeTilesCreated).Key("TimesHeroDamageOverTimeTilesCreated");
    TSR_FIELD(timesHeroCritTilesCreated).Key("TimesHeroCritTilesCreated");
    TSR_FIELD(timesEnemyStrikeTilesCreated).Key("TimesEnemyStrikeTilesCreated");
    TSR_FIELD(timesEnemyProtectTilesCreated).Key("TimesEnemyProtectTilesCreated");
    TSR_FIELD(timesEnemyWebTilesCreated).Key("TimesEnemyWebTilesCreated");
    TSR_FIELD(timesEnemyDamageOverTimeTilesCreated).Key("TimesEnemyDamageOverTimeTilesCreated");
    TSR_FIELD(timesTIPHelpShown).Key("TimesTIPHelpShown");
    TSR_FIELD(displayedHelpTiles).Key("DisplayedHelpTiles");
    TSR_FIELD(displayedHelpComicInfo).Key("DisplayedHelpComicInfo");
    // The key differs from the member's name by its NumTimes prefix. It holds a number, unlike the
    // displayed flags around it, which are only true or false.
    TSR_FIELD(displayedHelpAbilitiesOverall).Key("NumTimesDisplayedHelpAbilitiesOverall");
    TSR_FIELD(displayedVeryFirstAbilityWalkthrough).Key("DisplayedVeryFirstAbilityWalkthrough");
    TSR_FIELD(displayedHelpTeamUpTiles).Key("DisplayedHelpTeamUpTiles");
    TSR_FIELD(battlesEndedWithoutUsingTeamUpAbilities).Key("BattlesEndedWithoutUsingTeamUpAbilities");
    TSR_FIELD(playerEverUsedTeamUpAbilities).Key("PlayerEverUsedTeamUpAbilities");
    // Also a number, but its key has no such prefix.
    TSR_FIELD(displayedHelpTeamUpAbilitiesOverall).Key("DisplayedHelpTeamUpAbilitiesOverall");
}

// Eighteen flags that start false and one number that starts at 0. The two constants of the struct
// are static and so are no part of the data.
TSR_TYPE(TutorialAnalyticsTrackingData) {
    TSR_FIELD(seenMainMenu).Key("SeenMainMenu");
    TSR_FIELD(seenIntroMovie).Key("SeenIntroMovie");
    TSR_FIELD(seenDialogScreen).Key("SeenDialogScreen");
    // The key keeps a different name from the member: looking for SeenTeamSelect in stored data
    // finds nothing.
    TSR_FIELD(seenTeamSelect).Key("SeenRosterManagement");
    TSR_FIELD(firstMatch).Key("FirstMatch");
    TSR_FIELD(secondMatch).Key("SecondMatch");
    TSR_FIELD(thirdMatch).Key("ThirdMatch");
    TSR_FIELD(fourthMatch).Key("FourthMatch");
    TSR_FIELD(fifthMatch).Key("FifthMatch");
    TSR_FIELD(sixthMatch).Key("SixthMatch");
    TSR_FIELD(seventhMatch).Key("SeventhMatch");
    TSR_FIELD(firstAttackHelpPopup).Key("FirstAttackHelpPopup");
    TSR_FIELD(secondAttackHelpPopup).Key("SecondAttackHelpPopup");
    TSR_FIELD(thirdAttackHelpPopup).Key("ThirdAttackHelpPopup");
    TSR_FIELD(firstCountdownTileSeen).Key("FirstCountdownTileSeen");
    TSR_FIELD(firstMatchAfterSeeingCountdownTiles).Key("FirstMatchAfterSeeingCountdownTiles");
    TSR_FIELD(firstMissionPipClick).Key("FirstMissionPipClick");
    TSR_FIELD(secondMissionPipClick).Key("SecondMissionPipClick");
    TSR_FIELD(numAbilityActivations).Key("NumAbilityActivations");
}

}  // namespace tsr
