#include "missions/mission.h"

#include "core/json/texture_converters.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/reflect/describe.h"
#include "missions/mission_task.h"
#include "missions/pvp_battle.h"

namespace tsr {

TSR_TYPE(Mission) {
    TSR_FIELD(identifier).Key("ID");
    TSR_FIELD(name).Key("Name");
    TSR_FIELD(desc).Key("Desc");
    TSR_FIELD(chapter).Key("Chapter");
    TSR_FIELD(heroic).Key("Heroic");
    TSR_FIELD(pairedHeroicMission).Key("PairedHeroicMission");
    TSR_FIELD(tier).Key("Tier");
    TSR_FIELD(repeatable).Key("Repeatable");
    TSR_FIELD(isLoadBearing).Key("IsLoadBearing");
    TSR_FIELD(questTags).Key("QuestTags");

    TSR_FIELD(possibleLocations).Key("Locations");
    TSR_FIELD(makeAvailableFirst).Key("MakeAvailableFirst");
    TSR_FIELD(largePin).Key("LargePin");
    TSR_FIELD(challengePin).Key("ChallengePin");
    TSR_FIELD(bossPin).Key("BossPin").With(EnumConverter());
    TSR_FIELD(bossRushBoss).Key("BossRushBoss");
    TSR_FIELD(pinIconOverride).Key("PinIconOverride").With(AssetLocatorConverter(TextureType::Mission));
    TSR_FIELD(chapterMapBackgroundOverride)
        .Key("ChapterMapBackgroundOverride")
        .With(AssetLocatorConverter(TextureType::Mission));
    TSR_FIELD(pinWarningToken).Key("PinWarningToken");
    TSR_FIELD(pinWarningFrame).Key("PinWarningFrame");
    TSR_FIELD(unplayablePinDisplayOverride).Key("UnplayablePinDisplayOverride").With(EnumConverter());
    TSR_FIELD(lockedByExclusionDescOverride).Key("LockedByExclusionDescOverride");
    TSR_FIELD(metagameMapFXOnMissionComplete).Key("MetagameMapFXOnMissionComplete");
    TSR_FIELD(metagameMapEntranceClipOnMissionComplete).Key("MetagameMapEntranceClipOnMissionComplete");
    TSR_FIELD(metagameMapGoToChapterOnMissionComplete).Key("GoToChapterOnMissionComplete");
    TSR_FIELD(associatedComicPackOfferOverride).Key("ComicPackOfferOverride");
    TSR_FIELD(environment).Key("Environment").With(EnumConverter());
    TSR_FIELD(popupData).Key("StartMessagePopup");
    TSR_FIELD(startMessageInGameBoard).Key("StartMessageInGameBoard");
    TSR_FIELD(skipTeamSelect).Key("SkipTeamSelectScreen");
    TSR_FIELD(skipMetagameMap).Key("SkipMetagameMapScreen");

    TSR_FIELD(gameBoardRows).Key("GameBoardRows");
    TSR_FIELD(gameBoardCols).Key("GameBoardCols");
    TSR_FIELD(cascadeMultiplier).Key("CascadeMultiplier");
    TSR_FIELD(startingAPValues).Key("StartingAPValues");
    TSR_FIELD(friendlyTeamStartsWithFullAP).Key("FriendlyTeamStartsWithFullAP");
    TSR_FIELD(enemyTeamStartsWithFullAP).Key("EnemyTeamStartsWithFullAP");
    TSR_FIELD(friendlyTeamStartWithFullHealth).Key("FriendlyTeamStartWithFullHealth");
    TSR_FIELD(friendlyTeamEndWithFullHealth).Key("FriendlyTeamEndWithFullHealth");
    TSR_FIELD(abilitiesEnabledPlayer).Key("AbilitiesEnabled_Player");
    TSR_FIELD(abilitiesEnabledEnemy).Key("AbilitiesEnabled_Enemy");
    TSR_FIELD(canRetreatFromMission).Key("CanRetreatFromMission");
    TSR_FIELD(canLoseMission).Key("CanLoseMission");
    TSR_FIELD(skipPassiveAPGainNotification).Key("SkipPassiveAPGainNotification");
    TSR_FIELD(tileDropRateModifiers).Key("TileDropRateModifiers");
    TSR_FIELD(restrictedTiles).Key("RestrictedTiles").With(EnumConverter());
    TSR_FIELD(staticBoardSetupFile).Key("StaticBoardSetupFile");
    TSR_FIELD(winCondition).Key("WinCondition");
    TSR_FIELD(ruleModifiers).Key("RuleModifiers");
    TSR_FIELD(playerHazards).Key("PlayerHazards");
    TSR_FIELD(enemyHazards).Key("EnemyHazards");
    TSR_FIELD(matchLostTipIdentifier).Key("MatchLostTip");
    TSR_FIELD(skipPostMatchLostTip).Key("SkipPostMatchLostTip");
    TSR_FIELD(earnPointsForDamage).Key("EarnPointsForDamage");

    TSR_FIELD(enemies).Key("Enemies");
    TSR_FIELD(enemyLevels).Key("EnemyEffectiveLevels");
    TSR_FIELD(costumes).Key("Costumes");
    TSR_FIELD(tempScaledEnemyAbilityLevels).Key("EnemyScaledAbilityLevels");
    TSR_FIELD(startingAbilitySetOverrides).Key("StartingAbilitySetSpecifiedOverrides");
    TSR_FIELD(effectiveLevelOverride).Key("EffectiveLevelOverride");
    TSR_FIELD(supportsEnabled).Key("SupportsEnabled");
    TSR_FIELD(supportRGs).Key("Supports");
    TSR_FIELD(supportLevels).Key("SupportLevels");
    TSR_FIELD(supportRanks).Key("SupportRanks");
    TSR_FIELD(supportsDisabledSlots).Key("SupportsDisabledSlots");
    TSR_FIELD(allowedSupportRGs).Key("AllowedSupports");
    TSR_FIELD(lockedSupportRGs).Key("LockedSupports");

    TSR_FIELD(maxCharacterSlots).Key("MaxCharacterSlots");
    TSR_FIELD(allowedCategoriesBannerToken).Key("AllowedCategoriesBannerToken");
    TSR_FIELD(requiredCategories).Key("RequiredCategories");
    TSR_FIELD(multipleRequiredCategories).Key("MultipleRequiredCategories");
    TSR_FIELD(requiredCategoryLevels).Key("RequiredCategoryLevels");
    TSR_FIELD(allowedCategories).Key("AllowedCategories");
    TSR_FIELD(allowedAbilityColors).Key("AllowedAbilityColors").With(EnumConverter());
    TSR_FIELD(lockedCategories).Key("LockedCategories");
    TSR_FIELD(forbiddenSlots).Key("ForbiddenSlots");
    TSR_FIELD(applyCategoryRestrictionsToTeamUps).Key("ApplyCategoryRestrictionsToTeamUps");
    TSR_FIELD(missionTeamUpList).Key("MissionTeamUpList");
    TSR_FIELD(allowTeamUpDrops).Key("AllowTeamUpDrops");
    TSR_FIELD(allowCharactersInEnemyPlayGroups).Key("AllowCharactersInEnemyPlayGroups");
    TSR_FIELD(overrideAllowCharactersInEnemyPlayGroups).Key("AllowCharactersInEnemyPlayGroupsOverride");
    TSR_FIELD(loanedTeamMates).Key("LoanedTeamMates");
    TSR_FIELD(loanedTeamMateLevels).Key("LoanedTeamMateLevels");
    TSR_FIELD(loanedTeamMateEffectiveLevelOverrides).Key("LoanedTeamMateEffectiveLevels");
    TSR_FIELD(loanedTeamMateAbilityLevels0).Key("LoanedTeamMateAbilityLevels0");
    TSR_FIELD(loanedTeamMateAbilityLevels1).Key("LoanedTeamMateAbilityLevels1");
    TSR_FIELD(loanedTeamMateAbilityLevels2).Key("LoanedTeamMateAbilityLevels2");

    TSR_FIELD(visibilityPrereqMissions).Key("VisibilityPrereqs");
    TSR_FIELD(visibilityPrereqMissionsOneOf).Key("VisibilityPrereqsOneOf");
    TSR_FIELD(visibilityPrereqFeatures).Key("VisibilityPrereqFeatures").With(EnumConverter());
    TSR_FIELD(serverVisibilityPrereqMissions).Key("ServerVisibilityPrereqs");
    TSR_FIELD(visibilityParent).Key("VisibilityParent");
    TSR_FIELD(excludedByMissions).Key("ExcludedByMissions");
    TSR_FIELD(numberOfWinsToLock).Key("NumberOfWinsToLock");
    TSR_FIELD(numberOfLossesToLock).Key("NumberOfLossesToLock");
    TSR_FIELD(numberOfPlaysToLock).Key("NumberOfPlaysToLock");
    TSR_FIELD(numberOfWinsToLockPerEventReplay).Key("NumberOfWinsToLockPerEventReplay");
    TSR_FIELD(numberOfLossesToLockPerEventReplay).Key("NumberOfLossesToLockPerEventReplay");
    TSR_FIELD(numberOfPlaysToLockPerEventReplay).Key("NumberOfPlaysToLockPerEventReplay");
    TSR_FIELD(cooldownGroup).Key("CooldownGroup");
    TSR_FIELD(clearsCooldowns).Key("ClearsCooldowns");
    TSR_FIELD(cooldownMinutes).Key("CooldownMinutes");
    TSR_FIELD(cooldownInverse).Key("CooldownInverse");
    TSR_FIELD(tasks).Key("Tasks");

    TSR_FIELD(useDifficultyAdjustment).Key("UseDifficultyAdjustment");
    TSR_FIELD(useSuppliedAbilityLevels).Key("UseSuppliedAbilityLevels");
    TSR_FIELD(difficultyAdjustOffset).Key("DifficultyAdjustOffset");
    TSR_FIELD(difficultyAdjustRatingMin).Key("DifficultyAdjustRatingMin");
    TSR_FIELD(difficultyAdjustRatingMax).Key("DifficultyAdjustRatingMax");
    TSR_FIELD(difficultyAdjustStaticNonTiered).Key("DifficultyAdjustStaticNonTiered");
    TSR_FIELD(difficultyAdjustWinCap).Key("DifficultyAdjustWinCap");
    TSR_FIELD(useDifficultyIncreasePerWinMissionOverride).Key("UseDifficultyIncreasePerWinMissionOverride");
    TSR_FIELD(difficultyIncreasePerWinMissionOverride).Key("DifficultyIncreasePerWinMissionOverride");
    TSR_FIELD(displayLevelIncreasePerWin).Key("DisplayLevelIncreasePerWin");

    TSR_FIELD(horde).Key("Horde");
    TSR_FIELD(hordeWaves).Key("HordeWaves");
    TSR_FIELD(hordeLocksCharacters).Key("SurvivalLocksCharacters");
    TSR_FIELD(hordeLocksTeamUps).Key("SurvivialLocksTeamUps");
    TSR_FIELD(hordeClearEnemyTeamApOnWaveCompletion).Key("SurvivialClearEnemyTeamApOnWaveCompletion");
    TSR_FIELD(pvp).Key("PVP");

    TSR_FIELD(orixReward).Key("OrixReward");
    TSR_FIELD(comicAwardTableIdentifer).Key("ComicAwardTable");
    TSR_FIELD(noComicAward).Key("NoComicAward");
    TSR_FIELD(missionGiveAllComics).Key("MissionGiveAllComics");
    TSR_FIELD(missionGiveAllAltComicsIfCompleted).Key("MissionGiveAllAltComicsIfCompleted");
    TSR_FIELD(unifiedRewardsMissionIdentifier).Key("UnifiedRewardsMission");
    TSR_FIELD(boostDropTable).Key("BoostDropTable");
    TSR_FIELD(postBattleDialogueIdentifier).Key("PostMissionDialogueID");
    TSR_FIELD(preBattleDialogueIdentifier).Key("PreMissionDialogueID");
    TSR_FIELD(preBattleConditionalDialogueList).Key("PreBattleConditionalDialogueList");
    TSR_FIELD(postBattleConditionalDialogueList).Key("PostBattleConditionalDialogueList");
}

void Mission::CopyFrom(const Mission& other) {
    if (this == &other) {
        return;
    }
    // Everything below is the player's state or made from the content after loading: the copy keeps this mission's.
    Mission kept = std::move(*this);
    *this = other;
    std::swap(_isInitialized, kept._isInitialized);
    std::swap(runtimeEnemies, kept.runtimeEnemies);
    std::swap(runtimeCostumes, kept.runtimeCostumes);
    std::swap(initialEnemyLevels, kept.initialEnemyLevels);
    std::swap(modifiedEnemyLevels, kept.modifiedEnemyLevels);
    std::swap(runtimeChampions, kept.runtimeChampions);
    std::swap(runtimeEnemiesStartingHealth, kept.runtimeEnemiesStartingHealth);
    std::swap(runtimeAggregateEnemyAbilityLevels, kept.runtimeAggregateEnemyAbilityLevels);
    std::swap(runtimeAggregateLoanedTeamMateAbilityLevels, kept.runtimeAggregateLoanedTeamMateAbilityLevels);
    std::swap(runtimeSupportRGs, kept.runtimeSupportRGs);
    std::swap(runtimeSupportLevels, kept.runtimeSupportLevels);
    std::swap(runtimeSupportRanks, kept.runtimeSupportRanks);
    std::swap(avaData, kept.avaData);
    std::swap(pvpData, kept.pvpData);
    std::swap(winsAdjustedFor, kept.winsAdjustedFor);
    std::swap(hordeWaveCompleted, kept.hordeWaveCompleted);
    std::swap(completedContexts, kept.completedContexts);
    std::swap(visible, kept.visible);
    std::swap(visibleLocation, kept.visibleLocation);
    std::swap(attemptInProgress, kept.attemptInProgress);
    std::swap(waitingToSetAttemptInProgress, kept.waitingToSetAttemptInProgress);
    std::swap(pvpLosses, kept.pvpLosses);
    std::swap(rewardedComicEntryIDs, kept.rewardedComicEntryIDs);
    std::swap(lastRewardContextID, kept.lastRewardContextID);
    std::swap(completeScore, kept.completeScore);
    std::swap(maxPossibleScore, kept.maxPossibleScore);
    std::swap(diminishingReturnsMinutes, kept.diminishingReturnsMinutes);
    std::swap(fullPointsReturnTime, kept.fullPointsReturnTime);
    std::swap(childLeaderboardGuid, kept.childLeaderboardGuid);
    std::swap(allowedCategoriesRuntime, kept.allowedCategoriesRuntime);
    std::swap(_cachedLoanedNonTeamMateCharacters, kept._cachedLoanedNonTeamMateCharacters);
    std::swap(loanedCharactersCached, kept.loanedCharactersCached);
    std::swap(aggregateEnemyAbilityLevels, kept.aggregateEnemyAbilityLevels);
    std::swap(aggregateLoanedTeamMateAbilityLevels, kept.aggregateLoanedTeamMateAbilityLevels);
    if (other.owningHordeMission.IsEmpty()) {
        owningHordeMission = kept.owningHordeMission;
    }
    // These are copied into the objects already held, so that whoever holds one sees the new content.
    startingAbilitySetOverrides = std::move(kept.startingAbilitySetOverrides);
    ICopyableExtensions::CopyFrom(startingAbilitySetOverrides, other.startingAbilitySetOverrides);
    tempScaledEnemyAbilityLevels = std::move(kept.tempScaledEnemyAbilityLevels);
    ICopyableExtensions::CopyFrom(tempScaledEnemyAbilityLevels, other.tempScaledEnemyAbilityLevels);
    multipleRequiredCategories = std::move(kept.multipleRequiredCategories);
    ICopyableExtensions::CopyFrom(multipleRequiredCategories, other.multipleRequiredCategories);
    tasks = std::move(kept.tasks);
    ICopyableExtensions::PolymorphicCopyFrom(tasks, other.tasks);
    popupData = std::move(kept.popupData);
    ICopyableExtensions::CopyFrom(popupData, other.popupData);
    staticBoardSetupFile = std::move(kept.staticBoardSetupFile);
    ICopyableExtensions::CopyFrom(staticBoardSetupFile, other.staticBoardSetupFile);
}

}  // namespace tsr
