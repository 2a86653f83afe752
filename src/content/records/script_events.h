/*
 * Gives each script event a constant that holds its text, so that senders and listeners can share
 * one spelling. The text is what tells two events apart; the constant's own name exists only in
 * the code. Changing a text therefore reaches the code that uses the constant, but not a copy of
 * the old text held in data. AllScriptEvents hands out non-owning views, and a constant declared
 * here does not join that list by itself: an event meant to be forwarded has to be added there as
 * well.
 */
#pragma once

#include <span>
#include <string_view>

namespace tsr {

// The names of the events that drive tutorials, quests and conditions.
namespace ScriptEventComparatorConstants {

// These are char arrays, not string objects. Comparing two of them with == compares addresses, so
// wrap one side in a std::string_view to compare the text. sizeof counts the closing null: this
// text has 21 characters and the array has 22. Being inline, each is one object across the whole
// program, and a view of it stays valid for the whole run.
inline constexpr char kOnAbilityFiredScriptEvent[] = "SCRIPT_OnAbilityFired";
inline constexpr char kOnAbilityInputPanelToggledScriptEvent[] = "SCRIPT_OnAbilityInputPanelToggled";
inline constexpr char kOnAbilityMenuToggledScriptEvent[] = "SCRIPT_OnAbilityMenuToggled";
inline constexpr char kOnAbilityTrainedScriptEvent[] = "SCRIPT_OnAbilityTrained";
// The text ends in Toggle, while the panel and menu events above end in Toggled. Copy the constant
// and not the pattern, since a text that differs by one letter is another event.
inline constexpr char kOnAPBarToggleScriptEvent[] = "SCRIPT_OnAPBarToggle";
inline constexpr char kOnAPChangedScriptEvent[] = "SCRIPT_OnAPChanged";
inline constexpr char kOnBankedCoversChangedScriptEvent[] = "SCRIPT_OnBankedCoversChanged";
inline constexpr char kOnBattleCharacterInfoChangedScriptEvent[] = "SCRIPT_OnBattleCharacterInfoChanged";
inline constexpr char kOnBattleInputStateChangedScriptEvent[] = "SCRIPT_OnBattleInputStateChanged";
inline constexpr char kOnBoardShuffledScriptEvent[] = "SCRIPT_OnBoardShuffled";
inline constexpr char kOnBoostEquippedScriptEvent[] = "SCRIPT_OnBoostEquipped";
inline constexpr char kOnBoostUsedScriptEvent[] = "SCRIPT_OnBoostUsed";
inline constexpr char kOnButtonClickedScriptEvent[] = "SCRIPT_OnButtonClicked";
inline constexpr char kOnCharacterChampionedScriptEvent[] = "SCRIPT_OnCharacterChampioned";
// The list is roughly alphabetical but not strictly so: Ascended follows Championed here, and Sold
// follows Unlocked below. Nothing may search it as if it were sorted.
inline constexpr char kOnCharacterAscendedScriptEvent[] = "SCRIPT_OnCharacterAscended";
inline constexpr char kOnCharacterDamagedScriptEvent[] = "SCRIPT_OnCharacterDamaged";
inline constexpr char kOnCharacterInfoStateChangedScriptEvent[] = "SCRIPT_OnCharacterInfoStateChanged";
// Characters, players and supports each have a levelling event of their own. A listener that wants
// every kind of level-up needs all three names.
inline constexpr char kOnCharacterLeveledUpScriptEvent[] = "SCRIPT_OnCharacterLeveledUp";
inline constexpr char kOnCharacterSwappedToFrontScriptEvent[] = "SCRIPT_OnCharacterSwappedToFront";
inline constexpr char kOnCharacterUnlockedScriptEvent[] = "SCRIPT_OnCharacterUnlocked";
inline constexpr char kOnCharacterSoldScriptEvent[] = "SCRIPT_OnCharacterSold";
inline constexpr char kOnComicPulledScriptEvent[] = "SCRIPT_OnComicPulled";
inline constexpr char kOnConditionTimerFiredScriptEvent[] = "SCRIPT_OnConditionTimerFired";
inline constexpr char kOnCurrencyChangedScriptEvent[] = "SCRIPT_OnCurrencyChanged";
inline constexpr char kOnDailyRewardClaimedScriptEvent[] = "SCRIPT_OnDailyRewardClaimed";
inline constexpr char kOnEnteredUIStateScriptEvent[] = "SCRIPT_OnEnteredUIState";
inline constexpr char kOnEventStartedScriptEvent[] = "SCRIPT_OnEventStarted";
inline constexpr char kOnEventTallyReachedScriptEvent[] = "SCRIPT_OnEventTallyReached";
inline constexpr char kOnFeatureUnlockedScriptEvent[] = "SCRIPT_OnFeatureUnlocked";
inline constexpr char kOnFTUECompletedScriptEvent[] = "SCRIPT_OnFTUECompleted";
inline constexpr char kOnFTUEFullScreenButtonClickedScriptEvent[] = "SCRIPT_OnFTUEFullScreenButtonClicked";
inline constexpr char kOnFTUESequenceCompletedScriptEvent[] = "SCRIPT_OnFTUESequenceCompleted";
inline constexpr char kOnFTUESequenceStartedScriptEvent[] = "SCRIPT_OnFTUESequenceStarted";
inline constexpr char kOnHealthPackUsedScriptEvent[] = "SCRIPT_OnHealthPackUsed";
inline constexpr char kOnIllegalMatchAttemptedScriptEvent[] = "SCRIPT_OnIllegalMatchAttempted";
inline constexpr char kOnLevelUpOrixSpentScriptEvent[] = "SCRIPT_OnLevelUpOrixSpent";
inline constexpr char kOnMainMenuStateChangedScriptEvent[] = "SCRIPT_OnMainMenuStateChanged";
inline constexpr char kOnMetagameMapStateChangedScriptEvent[] = "SCRIPT_OnMetagameMapStateChanged";
inline constexpr char kOnMissionCompletedScriptEvent[] = "SCRIPT_OnMissionCompleted";
inline constexpr char kOnMissionStartedScriptEvent[] = "SCRIPT_OnMissionStarted";
inline constexpr char kOnMissionVisibilityChangedScriptEvent[] = "SCRIPT_OnMissionVisibilityChanged";
inline constexpr char kOnPlayerEndedTurnScriptEvent[] = "SCRIPT_OnPlayerEndedTurn";
inline constexpr char kOnPlayerJoinedAllianceScriptEvent[] = "SCRIPT_OnPlayerJoinedAlliance";
inline constexpr char kOnPlayerLeftAllianceScriptEvent[] = "SCRIPT_OnPlayerLeftAlliance";
inline constexpr char kOnPlayerLeveledUpScriptEvent[] = "SCRIPT_OnPlayerLeveledUp";
inline constexpr char kOnQuestClaimableScriptEvent[] = "SCRIPT_OnQuestClaimable";
// Complete, without the final d that the mission and FTUE events have. Claimable, just above, is a
// separate event with its own text.
inline constexpr char kOnQuestCompleteScriptEvent[] = "SCRIPT_OnQuestComplete";
inline constexpr char kOnRewardsCacheChangedScriptEvent[] = "SCRIPT_OnRewardsCacheChanged";
inline constexpr char kOnRosterSlotsPurchasedScriptEvent[] = "SCRIPT_OnRosterSlotsPurchased";
// The text shortens Character to Char, unlike the other character events, so a search for
// OnCharacter does not find it.
inline constexpr char kOnSetCharInSlotTeamSelectScriptEvent[] = "SCRIPT_OnSetCharInSlotTeamSelect";
inline constexpr char kOnShardsChangedScriptEvent[] = "SCRIPT_OnShardsChanged";
inline constexpr char kOnShieldPurchasedScriptEvent[] = "SCRIPT_OnShieldPurchased";
inline constexpr char kOnStatusAppliedScriptEvent[] = "SCRIPT_OnStatusApplied";
inline constexpr char kOnStorefrontItemPurchasedScriptEvent[] = "SCRIPT_OnStorefrontItemPurchased";
inline constexpr char kOnSupportAddedScriptEvent[] = "SCRIPT_OnSupportAdded";
inline constexpr char kOnSupportLeveledUpScriptEvent[] = "SCRIPT_OnSupportLeveledUp";
inline constexpr char kOnSupportRemovedScriptEvent[] = "SCRIPT_OnSupportRemoved";
// Teamup has a small u in these two texts, though the types spell it TeamUp. A case-sensitive
// comparison tells the two spellings apart.
inline constexpr char kOnTeamupUsedScriptEvent[] = "SCRIPT_OnTeamupUsed";
inline constexpr char kOnTeamupsGivenScriptEvent[] = "SCRIPT_OnTeamupsGiven";
inline constexpr char kOnTileCreatedScriptEvent[] = "SCRIPT_OnTileCreated";
inline constexpr char kOnTileHoverToggledScriptEvent[] = "SCRIPT_OnTileHoverToggled";
inline constexpr char kOnTileInfoToggledScriptEvent[] = "SCRIPT_OnTileInfoToggled";
inline constexpr char kOnTileRemovedScriptEvent[] = "SCRIPT_OnTileRemoved";
inline constexpr char kOnTilesMatchedScriptEvent[] = "SCRIPT_OnTilesMatched";
// This constant lacks the ScriptEvent ending of its neighbours, but its text has the same form as
// theirs.
inline constexpr char kOnTimedQuestDataReceived[] = "SCRIPT_OnTimedQuestDataReceived";
inline constexpr char kOnTokenReceivedScriptEvent[] = "SCRIPT_OnTokenReceived";
inline constexpr char kOnUITriggersConsumedScriptEvent[] = "SCRIPT_OnUITriggersConsumed";
// The first Event in this name and the next belongs to the text, and the second is the constant's
// ending. The text therefore ends in a single Event.
inline constexpr char kOnEnteredNewPlayerEventEvent[] = "SCRIPT_OnEnteredNewPlayerEvent";
inline constexpr char kOnCompletedNewPlayerEventEvent[] = "SCRIPT_OnCompletedNewPlayerEvent";

// Only for direct subscribers: it is not among AllScriptEvents.
inline constexpr char kTimedRefreshEvent[] = "SCRIPT_OnTimedRefresh";

// The events that are forwarded to conditions, comparators, quests and tutorials.
std::span<const std::string_view> AllScriptEvents();

}  // namespace ScriptEventComparatorConstants

}  // namespace tsr
