/*
 * Holds one mission's content, the run-time values made from it and the player's progress in it.
 * The field table maps content keys to members, PostLoad derives aggregates from what was read,
 * and Initialize makes the run-time copies that may change during play. ReadFromMissionData and
 * WriteToMissionData exchange progress with a PlayerMissionData record, sharing one completion
 * table with it. Completion is stored per event context, so a mission can be finished in one run
 * of an event and open in the next. CopyFrom brings in new content while the player's state stays
 * in place.
 */
#include "missions/mission.h"

#include <algorithm>
#include <stdexcept>

#include "alliance/ava_battle.h"
#include "content/dynamic_content.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_pack_records.h"
#include "content/records/rule_modifier.h"
#include "content/records/win_condition.h"
#include "content/services/puzzle_mode_manager.h"
#include "engine/base/checked.h"
#include "engine/base/math.h"
#include "heroes/catalogue/character_manager_data.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hazard_character_data.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/player_mission_data.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/mission_detail.h"
#include "missions/mission_manager.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "save/player_tutorial.h"

#include "core/json/texture_converters.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/reflect/describe.h"
#include "missions/mission_task.h"
#include "missions/mission_tutorials.h"
#include "missions/pvp_battle.h"

namespace tsr {

// The key is what the content data must spell, letter for letter, and it need not match the
// member: hordeLocksCharacters is read from "SurvivalLocksCharacters". Renaming a member is
// harmless to the data, while renaming a key cuts off data that uses the old one.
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
    // Input for PostLoad, which converts these scaled levels and stores the result in
    // aggregateEnemyAbilityLevels, one entry per row.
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
    // One category per slot. PostLoad merges this list into multipleRequiredCategories, row by
    // row.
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
    // The lists that follow run parallel to this one by position and may be shorter; PostLoad
    // fills the gaps. Ability levels exist for the first three team mates, one list for each.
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

namespace {

MissionManager* Manager() {
    return MissionManager::GetInstance();
}

// One value for the whole process, shared by all missions. WriteToMissionData does not store it.
std::string lastCompletedMission;

}  // namespace

// Runs once per object. A second call returns at once, since copying again would discard changes
// made to the run-time values during play.
void Mission::Initialize() {
    if (_isInitialized) {
        return;
    }
    runtimeEnemies = enemies;
    runtimeCostumes = costumes;
    // Two copies of the same levels: one remembers the starting point and the other can be
    // adjusted.
    initialEnemyLevels = enemyLevels;
    modifiedEnemyLevels = enemyLevels;
    // One flag per entry in enemyLevels, all false to begin with.
    runtimeChampions.assign(enemyLevels.size(), false);
    // Deep copies: difficulty scaling writes into the run-time entries, and the content must keep its own levels.
    runtimeAggregateEnemyAbilityLevels = aggregateEnemyAbilityLevels;
    runtimeAggregateLoanedTeamMateAbilityLevels = aggregateLoanedTeamMateAbilityLevels;
    runtimeSupportRGs = supportRGs;
    runtimeSupportLevels = supportLevels;
    runtimeSupportRanks = supportRanks;
    _isInitialized = true;
}

// Turns the raw lists of the content into the shapes the rest of the class uses. The order counts:
// loaned ability levels are converted before the loaned characters are built from them, and the
// aggregates are then taken from those characters.
void Mission::PostLoad(const CharacterManagerData& managerData) {
    // Emptied first, so that loading again replaces the rows instead of adding to them.
    aggregateEnemyAbilityLevels.clear();
    for (int row = 0; row < tempScaledEnemyAbilityLevels.Count(); ++row) {
        MissionAbilityLevelEntry entry;
        for (const int level : tempScaledEnemyAbilityLevels[row]) {
            entry.abilityLevels.push_back(
                CharacterProgressData::TryConvertScaledAbilityLevelToNonScaledAbilityLevel(level));
        }
        aggregateEnemyAbilityLevels.push_back(std::move(entry));
    }
    for (std::vector<int>* levels :
         {&loanedTeamMateAbilityLevels0, &loanedTeamMateAbilityLevels1, &loanedTeamMateAbilityLevels2}) {
        // Converted to the scaled form and back, and written over the original value, so the
        // characters built below receive the converted numbers.
        for (int& level : *levels) {
            level = CharacterProgressData::TryConvertScaledAbilityLevelToNonScaledAbilityLevel(
                CharacterProgressData::TryConvertAbilityLevelToScaledAbility(level));
        }
    }
    loanedCharacters.clear();
    const std::vector<int>* abilityLevels[] = {&loanedTeamMateAbilityLevels0, &loanedTeamMateAbilityLevels1,
                                               &loanedTeamMateAbilityLevels2};
    // Missing numbers become 0 and missing ability lists become empty. With four team mates and
    // two levels, the third and fourth get level 0, and the fourth also gets no ability levels,
    // because only three lists exist.
    for (size_t i = 0; i < loanedTeamMates.size(); ++i) {
        loanedCharacters.emplace_back(
            loanedTeamMates[i], i < loanedTeamMateLevels.size() ? loanedTeamMateLevels[i] : 0,
            i < loanedTeamMateEffectiveLevelOverrides.size() ? loanedTeamMateEffectiveLevelOverrides[i] : 0,
            i < 3 ? *abilityLevels[i] : std::vector<int>());
    }
    // Adds empty rows until each required category has a row to go into. Extra rows already there
    // are kept.
    while (multipleRequiredCategories.Count() < Count(requiredCategories)) {
        multipleRequiredCategories.Add({});
    }
    for (int i = 0; i < Count(requiredCategories); ++i) {
        std::vector<HString>& row = multipleRequiredCategories[i];
        // With required categories {A, B} and rows {{C}}, the result is {{C, A}, {B}}. The search
        // keeps a category from being entered twice when the row has it already or loading runs
        // again.
        if (std::ranges::find(row, requiredCategories[i]) == row.end()) {
            row.push_back(requiredCategories[i]);
        }
    }
    // Resized to the number of loaned characters, so both lists share one index.
    aggregateLoanedTeamMateAbilityLevels.resize(loanedCharacters.size());
    for (size_t i = 0; i < loanedCharacters.size(); ++i) {
        aggregateLoanedTeamMateAbilityLevels[i].abilityLevels = loanedCharacters[i].characterAbilityLevels;
    }
    // One bad support drops them all, since the three lists run in parallel and must stay equally
    // long. Just the run-time lists are emptied; the content's own supports remain.
    if (!ValidateSupports(managerData, runtimeEnemies)) {
        runtimeSupportRGs.clear();
        runtimeSupportRanks.clear();
        runtimeSupportLevels.clear();
    }
    for (const std::shared_ptr<MissionTask>& task : tasks) {
        if (task) {
            // Ties each task to its mission by identifier, so the identifier has to be read before
            // this point.
            task->mission = identifier;
        }
    }
}

// The three support lists are parallel to each other and to the enemies: entry i is the support
// carried by enemy i.
bool Mission::ValidateSupports(const CharacterManagerData& managerData, const std::vector<HString>& enemyIds) const {
    const size_t n = runtimeSupportRGs.size();
    if (n > 3 || n != runtimeSupportLevels.size() || n != runtimeSupportRanks.size()) {
        return false;
    }
    // Tested before the enemy count, so a mission without supports passes whatever its number of
    // enemies.
    if (n == 0) {
        return true;
    }
    // Two supports against three enemies fail here. A slot without a support needs an empty entry
    // to hold its place.
    if (n != enemyIds.size()) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        // An empty group means that this enemy has no support. Its rank is then not looked at.
        if (runtimeSupportRGs[i].IsEmpty()) {
            continue;
        }
        HString supportId;
        // The group and rank must lead to a support, and that support must suit the enemy in the
        // same position. The call fills supportId, so the second test has to follow the first.
        if (!managerData.GetSupportIdForRecruitmentGroupAndRank(runtimeSupportRGs[i], runtimeSupportRanks[i],
                                                                supportId) ||
            !managerData.CanEquipSupportToCharacter(supportId, enemyIds[i])) {
            return false;
        }
    }
    return true;
}

void Mission::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    if (!overrideLabel) {
        throw std::invalid_argument("A mission's content needs a label");
    }
    const HString label = *overrideLabel;
    // Both pictures go out under the same label, whether or not an override is set.
    outList.push_back(AssetDefinition{std::string(addressableGroupId()), label, pinIconOverride});
    outList.push_back(AssetDefinition{std::string(addressableGroupId()), label, chapterMapBackgroundOverride});
}

// Builds the key of the completion table. Mission "M1" in context "E7" gives "M1E7", while an
// empty context or a request for the base mission gives plain "M1".
std::string Mission::GetCompletedContextIDForContext(std::string_view context, bool bForBaseMission) const {
    if (bForBaseMission || context.empty()) {
        return identifier.ToString();
    }
    return HString::Create(identifier.ToString() + std::string(context)).ToString();
}

std::string Mission::GetCompletedContextID(bool bForBaseMission) const {
    const EventsManager* events = EventsManager::GetInstance();
    // Without an events manager the context is empty, so the key is the bare identifier.
    return GetCompletedContextIDForContext(events ? events->GetChapterContext(chapter.ToString()) : std::string(),
                                           bForBaseMission);
}

bool Mission::IsCompleted(bool bCheckBaseMissionOnly) const {
    // A mission that has no table yet counts as not completed. The table is tested first because
    // the lookup dereferences it.
    return completedContexts && (*completedContexts)[GetCompletedContextID(bCheckBaseMissionOnly)];
}

bool Mission::IsCompletedInContext(std::string_view context) const {
    return completedContexts && (*completedContexts)[GetCompletedContextIDForContext(context, false)];
}

bool Mission::IsCompletedOrPairedMissionIsCompleted(bool) const {
    if (IsCompleted(false)) {
        return true;
    }
    // The partner is asked with its own chapter's context, which can differ from this mission's.
    // An identifier that finds no mission counts as not completed.
    const Mission* paired = mission_detail::FindMission(pairedHeroicMission);
    return paired && paired->IsCompleted(false);
}

// Records completion under the current context and, when completing, tells the rest of the game.
// The table is the one shared with the player's record after ReadFromMissionData, so the change
// shows there without a call to WriteToMissionData.
void Mission::SetCompleted(bool bCompleted, bool bMarkBaseMissionOnly) {
    if (!completedContexts) {
        completedContexts = std::make_shared<SerializableDictionary<std::string, bool>>();
    }
    const std::string key = GetCompletedContextID(bMarkBaseMissionOnly);
    const std::string& bare = identifier.ToString();
    // Drops entries of earlier contexts. With keys "M1", "M1E6" and a current key "M1E7", "M1E6"
    // goes and "M1" stays, as the base mission's own mark. A single entry is left alone, so an old
    // one may survive until the table has grown.
    if (completedContexts->Count() > 1) {
        // Walks over a list made from the keys, because entries are removed from the table during
        // the loop.
        for (const std::string& old : completedContexts->Keys().ToList()) {
            if (old != key && old != bare) {
                completedContexts->Remove(old);
            }
        }
    }
    // A completed context stays completed: passing false later does not undo it.
    if (!(*completedContexts)[key]) {
        completedContexts->Overwrite(key, bCompleted);
    }
    if (!bCompleted) {
        return;
    }
    // The bare identifier is kept whatever the context, so it can be compared with mission
    // identifiers directly, as the next check does.
    lastCompletedMission = bare;
    const MissionManager* missions = Manager();
    // Also reached when the mission is completed again, because nothing here tests whether it was
    // completed before.
    if (missions && bare == missions->GetChapterOneFinishedMissionIdentifier()) {
        PlayerTutorial::Get().OnChapterOneCompleted();
    }
}

const std::string& Mission::GetLastCompletedMission() {
    return lastCompletedMission;
}

void Mission::SetLastCompletedMission(std::string_view missionId) {
    lastCompletedMission = missionId;
}

// Loads the player's progress, or resets to an unplayed state when the record is null. The visible
// location is checked last, because it depends on what the record supplied.
void Mission::ReadFromMissionData(const std::shared_ptr<PlayerMissionData>& record) {
    if (record && pvp && record->pvpData) {
        const EventsManager* events = EventsManager::GetInstance();
        const std::string guid = events ? events->GetALeaderboardGuidForChapter(chapter.ToString()) : std::string();
        // A PvP record with a deprecated character, or one made for another leaderboard, is
        // ignored as a whole, and the mission keeps the state it had. With no known leaderboard
        // guid, the second test does not apply.
        if (record->pvpData->ContainsDeprecatedCharacter() ||
            (!guid.empty() && guid != record->pvpData->leaderboardGuid)) {
            return;
        }
    }
    if (record) {
        // The table is created on the record itself, so that mission and record hold the same one
        // from here on and completions marked later reach both.
        if (!record->completedContexts) {
            record->completedContexts = std::make_shared<SerializableDictionary<std::string, bool>>();
        }
        completedContexts = record->completedContexts;
        visible = record->visible;
        visibleLocation = record->visibleLocation;
    } else {
        // A table of its own: the one last read may still belong to a saved record.
        completedContexts = std::make_shared<SerializableDictionary<std::string, bool>>();
        visible = false;
        visibleLocation = 0;
    }
    if (horde && !IsAVA()) {
        // A horde mission starts with the enemies of wave 0, which replace the run-time enemies
        // and levels. The initial levels are then taken from that wave, so the two level lists
        // agree again. AVA battles are left out of this.
        GetHordeEnemyDisplayIdentifierList(0, runtimeEnemies, modifiedEnemyLevels);
        initialEnemyLevels = modifiedEnemyLevels;
    }
    // SetPVPData can refuse the data. The mission then holds none, instead of keeping an earlier
    // opponent.
    if (record && pvp && !SetPVPData(record->pvpData)) {
        pvpData = nullptr;
    }
    for (const std::shared_ptr<MissionTask>& task : tasks) {
        if (task) {
            // Tasks are called even without a record and receive a null pointer in that case.
            task->ReadFromTaskData(task->EvaluateTaskID(), record.get());
        }
    }
    if (record) {
        pvpLosses = record->pvpLosses;
        attemptInProgress = record->attemptInProgress;
        // Emptied before the record's identifiers are added, so reading twice does not pile up
        // rewards.
        rewardedComicEntryIDs.clear();
        for (const int64_t id : record->rewardedComicEntryIDs) {
            AddRewardedComicEntryID(id);
        }
        lastRewardContextID = record->lastRewardContextID;
    } else {
        pvpLosses = 0;
        attemptInProgress = false;
    }
    // The content may have moved the pin since the record was written. With locations {4} and a
    // saved 2, the pin moves to 4 and keeps its visibility. With {4, 5} there is no single answer,
    // so the mission is hidden, and the same happens with no locations at all.
    if (std::ranges::find(possibleLocations, visibleLocation) != possibleLocations.end()) {
        return;
    }
    if (possibleLocations.size() == 1) {
        visibleLocation = possibleLocations.front();
    } else {
        visible = false;
    }
}

// The counterpart of ReadFromMissionData. The completion table is handed over by pointer, not
// copied, so later changes to it show in the record too.
void Mission::WriteToMissionData(PlayerMissionData& record) const {
    record.completedContexts = completedContexts;
    record.pvpData = pvpData;
    record.visible = visible;
    record.visibleLocation = visibleLocation;
    record.pvpLosses = pvpLosses;
    record.attemptInProgress = attemptInProgress;
    for (const std::shared_ptr<MissionTask>& task : tasks) {
        if (task) {
            task->WriteToTaskData(task->EvaluateTaskID(), record);
        }
    }
    // Cleared before the identifiers are added, so that writing to the same record again does not
    // repeat them.
    record.ClearRewards();
    for (const int64_t id : rewardedComicEntryIDs) {
        record.AddRewardedComicEntryID(id);
    }
    record.lastRewardContextID = lastRewardContextID;
}

void Mission::NotifyMissionEvent(const MissionEvent& event) {
    // Loops over a copy of the list. A task that reacts by changing the mission's tasks cannot
    // upset the loop, and the copied pointers keep each task alive until it ends.
    for (const std::shared_ptr<MissionTask>& task : std::vector(tasks)) {
        if (task) {
            task->NotifyMissionEvent(event);
        }
    }
}

void Mission::NotifyTasksOnSetVisibile() {
    // A copy again, for the same reason as in NotifyMissionEvent.
    for (const std::shared_ptr<MissionTask>& task : std::vector(tasks)) {
        if (task) {
            task->NotifyMissionVisible();
        }
    }
}

void Mission::SetAttemptInProgress(bool inProgress) {
    // Setting the attempt either way settles a pending request, so the waiting flag is cleared for
    // false as well as for true.
    waitingToSetAttemptInProgress = false;
    attemptInProgress = inProgress;
}

Chapter* Mission::GetChapter() const {
    // Looked up anew on each call, so no chapter pointer is kept that could outlive a reload. Null
    // without a manager.
    const MissionManager* missions = Manager();
    return missions ? missions->GetChapter(chapter.ToString()) : nullptr;
}

std::string Mission::GetLocalizedDescription() const {
    return LocalizationManager::Localize(desc);
}

bool Mission::HasStaticBoardSetupFile() const {
    // A setup that sets no game state counts as having none.
    return staticBoardSetupFile && staticBoardSetupFile->setGameStateIfNotSet.Count() > 0;
}

std::string Mission::GetCooldownGroup() const {
    // A mission without a named group uses its own identifier, which gives it a cooldown group of
    // its own.
    return (cooldownGroup.IsEmpty() ? identifier : cooldownGroup).ToString();
}

void Mission::CopyFrom(const Mission& other) {
    // Needed because the move below would empty the very mission that is then copied from.
    if (this == &other) {
        return;
    }
    // Everything below is the player's state or made from the content after loading: the copy keeps this mission's.
    Mission kept = std::move(*this);
    *this = other;
    // At this point the mission holds the other's values throughout, and kept holds its former
    // ones. Each swap brings one former value back. A new member for player state or run-time data
    // needs a line here, or copying content will overwrite it.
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
    // Restores the pointer, not just the values: after ReadFromMissionData it is the record's own
    // table, and holding another would separate later completions from the record.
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
    // These belong to the values derived after loading, so they stay as they were, like the
    // run-time copies made from them.
    std::swap(aggregateEnemyAbilityLevels, kept.aggregateEnemyAbilityLevels);
    std::swap(aggregateLoanedTeamMateAbilityLevels, kept.aggregateLoanedTeamMateAbilityLevels);
    // An empty owner in the incoming content does not erase the one already known. A filled one
    // wins.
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
    // The plain assignment above left this mission pointing at the other's task objects. Moving
    // the old list back first gives each mission its own tasks again, and the content is then
    // copied into those.
    tasks = std::move(kept.tasks);
    ICopyableExtensions::PolymorphicCopyFrom(tasks, other.tasks);
    popupData = std::move(kept.popupData);
    ICopyableExtensions::CopyFrom(popupData, other.popupData);
    // Here too the held object must be back in place before the copy, or the copy would write to
    // the object taken from the other mission.
    staticBoardSetupFile = std::move(kept.staticBoardSetupFile);
    ICopyableExtensions::CopyFrom(staticBoardSetupFile, other.staticBoardSetupFile);
}

}  // namespace tsr
