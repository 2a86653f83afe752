/*
 * Holds one mission as a single object with three layers of state: the content read from the
 * game's data, the line-up for the next battle, and the player's standing. PostLoad works on fresh
 * content, Initialize makes the run-time copies of the line-up, and difficulty scaling is kept
 * apart from the authored levels, so the enemy getters answer from the run-time lists rather than
 * the content fields. ReadFromMissionData and WriteToMissionData carry the player's part to and
 * from the saved record. The fields are public, so code that writes one directly must itself keep
 * the related lists, flags and cached results in step.
 */
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/records/action_point_value.h"
#include "content/records/color_type.h"
#include "content/records/environment_type.h"
#include "content/records/kelm_feature.h"
#include "content/records/mission_records.h"
#include "content/records/tile_type.h"
#include "core/collections/serializable_2d_list.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "core/values/ternary.h"
#include "engine/base/ordered_set.h"
#include "engine/time/date_time.h"
#include "heroes/non_player_teammate_data.h"

namespace tsr {

// These types are used here through pointers, references, function declarations or shared
// pointers, none of which needs the full definition. Code that looks inside one of them must
// include its own header. An enum class declared without a base has int beneath it, which is why
// BattleType can already be returned by value.
enum class BattleType;
struct AssetDefinition;
class AVABattle;
class MissionTask;
class PVPBattle;
struct HazardCharacterData;
class TeamUpToken;
class SupportProgressData;
class PlayerMissionData;
class CharacterProgressData;
class Character;
class Chapter;
class CharacterBaseData;
class CharacterManagerData;
class MinimalTeamDescription;
class MissionManager;
class ObjectiveAssignedCharacterData;
struct MissionEvent;

// A mission: what the content says of it, and where the player stands with it. The mission manager owns it.
class Mission {
public:
    // A level of one enemy while the difficulty is worked out.
    struct DifficultyScalingEnemyLevel {
        // All four members start at zero or false, so a new entry holds no usable range until the
        // code that builds the list fills in levelMin and levelMax.
        int level = 0;
        int levelMin = 0;
        int levelMax = 0;
        bool capped = false;
    };

    // --- Preparation, content and saved state ---
    // Makes the run-time copies of the line-up, once.
    void Initialize();
    // Reports the flag that makes Initialize a one-time step. While it is false, the run-time
    // lists read by the enemy getters may still be empty.
    bool Initialized() const { return _isInitialized; }
    // Turns freshly read content into what the game uses: unscaled ability levels, loans, required categories.
    void PostLoad(const CharacterManagerData& managerData);
    bool ValidateSupports(const CharacterManagerData& managerData, const std::vector<HString>& enemyIds) const;
    // Use this rather than plain assignment when two missions must stay apart. Member-by-member
    // assignment would copy the shared pointers themselves, so both objects would then use one
    // completion table, the same task objects and the same bound battle: completing one would show
    // on the other.
    void CopyFrom(const Mission& other);
    std::string_view addressableGroupId() const { return "Chapters"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;
    // Null when nothing is saved for the mission.
    void ReadFromMissionData(const std::shared_ptr<PlayerMissionData>& record);
    // Takes a reference, so the caller must already have a record, unlike the read above, which
    // accepts null. The saved record and the mission hold the same completion table, so a change
    // to that table shows in both without another write.
    void WriteToMissionData(PlayerMissionData& record) const;

    // --- Completion, per event context of the chapter ---
    std::string GetCompletedContextID(bool bForBaseMission) const;
    // Takes the event context from the caller, so completion can be looked up for a context other
    // than the one now running in the chapter.
    std::string GetCompletedContextIDForContext(std::string_view context, bool bForBaseMission) const;
    bool IsCompleted(bool bCheckBaseMissionOnly) const;
    bool IsCompletedInContext(std::string_view context) const;
    bool IsCompletedOrPairedMissionIsCompleted(bool unused = false) const;
    void SetCompleted(bool bCompleted, bool bMarkBaseMissionOnly);
    // The id of the mission most recently marked completed; empty before any.
    static const std::string& GetLastCompletedMission();
    // Static, so there is one such id for the whole game and not one for each mission. A later
    // call for another mission replaces it.
    static void SetLastCompletedMission(std::string_view missionId);

    // --- Tasks and attempts ---
    const std::vector<std::shared_ptr<MissionTask>>& GetTasks() const { return tasks; }
    void NotifyMissionEvent(const MissionEvent& event);
    void NotifyTasksOnSetVisibile();
    void SetAttemptInProgress(bool inProgress);
    // Stores this flag alone and leaves attemptInProgress as it was. The two are separate, so code
    // that ends the wait must clear this one itself.
    void SetWaitingToSetAttemptInProgress(bool waiting) { waitingToSetAttemptInProgress = waiting; }
    bool IsAttemptInProgress() const { return attemptInProgress; }
    bool WaitingToSetAttemptInProgress() const { return waitingToSetAttemptInProgress; }

    // --- Identity and text ---
    std::string GetIdentifier() const { return std::string(identifier.ToString()); }
    // Builds a new string at each call, as the other getters that return std::string do. Keep the
    // result in a std::string: a string_view made from the returned temporary dangles once the
    // statement ends.
    std::string GetChapterId() const { return std::string(chapter.ToString()); }
    Chapter* GetChapter() const;
    std::string GetLocalizedName() const;
    std::string GetLocalizedDescription() const;

    // --- Accessors ---
    const std::vector<int>& GetPossibleLocations() const { return possibleLocations; }
    int GetVisibleLocation() const { return visibleLocation; }
    // Stores the location without checking it against possibleLocations and without making the
    // mission visible. The caller must pass a place that the content allows.
    void SetVisibleLocation(int location) { visibleLocation = location; }
    bool IsVisible() const { return visible; }
    // Sets the flag alone. It neither asks CanBeVisible nor picks a location, so the caller does
    // both first.
    void SetVisible(bool value) { visible = value; }
    bool IsRepeatable() const { return repeatable; }
    bool IsLoadBearing() const { return isLoadBearing; }
    bool IsBossRushBoss() const { return bossRushBoss; }
    bool IsLargePin() const { return largePin; }
    bool IsChallengePin() const { return challengePin; }
    int GetMaxSlots() const { return maxCharacterSlots; }
    std::string GetAllowedCategoriesBannerToken() const { return std::string(allowedCategoriesBannerToken.ToString()); }
    HString GetPinWarningToken() const { return pinWarningToken; }
    std::string GetPinWarningFrame() const { return std::string(pinWarningFrame.ToString()); }
    UnplayablePinDisplayOverride GetUnplayablePinDisplayOverride() const { return unplayablePinDisplayOverride; }
    HString GetLockedByExclusionDescOverride() const { return lockedByExclusionDescOverride; }
    // An empty id stands for no override, so test this before using the id from the getter below.
    bool HasAssociatedComicPackOfferOverride() const { return !associatedComicPackOfferOverride.IsEmpty(); }
    HString GetAssociatedComicPackOfferOverride() const { return associatedComicPackOfferOverride; }
    // Gives the raw content value, where 0 asks for the usual size. Replace 0 with that size
    // before allocating or looping, or the board would have no rows.
    int GetGameBoardRows() const { return gameBoardRows; }
    int GetGameBoardCols() const { return gameBoardCols; }
    // Gives -1 when the content sets nothing. Test for that before multiplying: a score of 100
    // times the unset value would come out as -100.
    float GetCascadeMultiplier() const { return cascadeMultiplier; }
    const std::vector<ActionPointValue>& GetStartingAPValues() const { return startingAPValues; }
    const std::vector<TileModifier>& GetTileDropRateModifiers() const { return tileDropRateModifiers; }
    // The optional is empty when the mission has no fixed board. Test it before dereferencing,
    // since reading through an empty std::optional is undefined behaviour.
    const std::optional<StaticBoard>& GetStaticBoardSetupFile() const { return staticBoardSetupFile; }
    bool HasStaticBoardSetupFile() const;
    const std::vector<PuzzleModeIdentifierAndAbilityLevel>& GetRuleModifiers() const { return ruleModifiers; }
    const PuzzleModeIdentifierAndAbilityLevel& GetWinCondition() const { return winCondition; }
    bool DoesFriendlyTeamStartWithFullAP() const { return friendlyTeamStartsWithFullAP; }
    bool DoesEnemyTeamStartWithFullAP() const { return enemyTeamStartsWithFullAP; }
    bool DoesFriendlyTeamStartWithFullHealth() const { return friendlyTeamStartWithFullHealth; }
    bool DoesFriendlyTeamEndWithFullHealth() const { return friendlyTeamEndWithFullHealth; }
    bool GetAbilitiesEnabledPlayer() const { return abilitiesEnabledPlayer; }
    bool GetAbilitiesEnabledEnemy() const { return abilitiesEnabledEnemy; }
    bool CanRetreatFromMission() const { return canRetreatFromMission; }
    bool CanLoseMission() const { return canLoseMission; }
    bool SkipPassiveAPGainNotification() const { return skipPassiveAPGainNotification; }
    bool SkipsTeamSelect() const { return skipTeamSelect; }
    bool SkipsMetagameMap() const { return skipMetagameMap; }
    bool CanEarnPointsForDamage() const { return earnPointsForDamage; }
    // Needs both a popup and a message with text. The optional is tested first, so an absent popup
    // ends the expression before the arrow would reach into it. A popup with an empty message
    // gives false here, although the getter below still returns a filled optional for it.
    bool HasStartMissionMessagePopup() const { return popupData && !popupData->message.IsEmpty(); }
    const std::optional<StartMessagePopupData>& GetStartMissionMessage() const { return popupData; }
    bool StartMessageIsInGameBoard() const { return startMessageInGameBoard; }
    // Returns the run-time line-up, not the content list `enemies`, so a battle bound from another
    // player can have a different one. The reference shows later changes to the list; copy it to
    // keep a line-up as it stands now.
    const std::vector<HString>& GetEnemies() const { return runtimeEnemies; }
    // Returns the same list as GetEnemies, so an index taken from one fits the other.
    const std::vector<HString>& GetEnemiesIdentifiers() const { return runtimeEnemies; }
    // Gives the levels after scaling. The levels before scaling stay in initialEnemyLevels, so a
    // comparison of the two shows what the player's wins have added.
    const std::vector<int>& GetEnemyEffectiveLevels() const { return modifiedEnemyLevels; }
    const std::vector<MissionAbilityLevelEntry>& GetEnemyAbilitiesLevels() const {
        return runtimeAggregateEnemyAbilityLevels;
    }
    // A std::vector<bool> packs its entries, so indexing this const list gives a bool by value.
    // Code that needs a pointer to one entry must copy it into a variable first.
    const std::vector<bool>& GetEnemyChampions() const { return runtimeChampions; }
    const std::vector<HString>& GetEnemyCostumes() const { return runtimeCostumes; }
    const std::vector<int>& GetEnemiesStartingHealth() const { return runtimeEnemiesStartingHealth; }
    const std::vector<HString>& GetEnemySupportRGs() const { return runtimeSupportRGs; }
    const std::vector<int>& GetEnemySupportLevels() const { return runtimeSupportLevels; }
    const std::vector<int>& GetEnemySupportRanks() const { return runtimeSupportRanks; }
    bool IsSupportsEnabled() const { return supportsEnabled; }
    const std::vector<bool>& GetDisabledSupportSlots() const { return supportsDisabledSlots; }
    const std::vector<HString>& GetAllowedSupportRGs() const { return allowedSupportRGs; }
    const std::vector<HString>& GetLockedSupportRGs() const { return lockedSupportRGs; }
    const std::vector<HString>& GetMissionPrereqs() const { return visibilityPrereqMissions; }
    const std::vector<HString>& GetQuestTags() const { return questTags; }
    std::string GetCooldownGroup() const;
    bool IsCooldownInverse() const { return cooldownInverse; }

    // --- Difficulty ---
    bool UsesDifficultyAdjustment() const { return useDifficultyAdjustment; }
    bool UsesSuppliedAbilityLevels() const { return useSuppliedAbilityLevels; }
    int GetDifficultyAdjustOffset() const { return difficultyAdjustOffset; }
    int GetDifficultyAdjustRatingMin() const { return difficultyAdjustRatingMin; }
    int GetDifficultyAdjustRatingMax() const { return difficultyAdjustRatingMax; }
    // Defaults to INT_MAX, which leaves any number of wins uncapped when used as the upper bound
    // of a minimum: min(40, INT_MAX) is 40. Don't add to it, as signed overflow is undefined.
    int GetDifficultyAdjustWinCap() const { return difficultyAdjustWinCap; }
    // Either the flag or a tier of 1 and up chooses static difficulty. With the flag off, tier 2
    // gives true while tier 0 and the default of -1 give false. The answer doesn't take
    // useDifficultyAdjustment into account, so ask UsesDifficultyAdjustment as well where that
    // matters.
    bool IsUsingStaticDifficulty() const { return difficultyAdjustStaticNonTiered || tier >= 1; }
    int GetDifficultyIncreasePerWin(const Chapter* chapter) const;
    // Scales the next battle's enemies for the player's wins.
    void AdjustDifficulty();
    // The levels for a number of wins, into the given lists.
    void GetDifficultyAdjustedEffectiveLevels(int wins, std::vector<int>& levels,
                                              std::vector<MissionAbilityLevelEntry>& abilityLevels);
    int GetMissionRating(const Chapter* chapter, int wins) const;
    // Static, so the sum comes from the rating without reading any mission's own enemies. Whether
    // a given line-up can reach such a sum is a separate question, which
    // ClampTargetLevelSumAndMakeLevels answers.
    static int GetLevelSumForRating(int rating);
    void GetStaticDifficultyAdjustedEffectiveLevels(int wins, std::vector<int>& levels,
                                                    std::vector<MissionAbilityLevelEntry>& abilityLevels);
    void FillEnemyLevelsAndAbilityLevelsForRating(const Chapter& chapter, int rating, std::vector<int>& levels,
                                                  std::vector<MissionAbilityLevelEntry>& abilityLevels);
    // The target sum, within what the enemies can reach; fills the work list.
    int ClampTargetLevelSumAndMakeLevels(int target, std::vector<DifficultyScalingEnemyLevel>& list,
                                         bool allowDownleveling) const;
    // A const method that hands its result back through `levels`. The mission's own line-up stays
    // as it is unless the caller passes in or stores the result there, so this also serves for a
    // preview of the levels.
    void GetEnemyLevelsFromTargetSum(int target, std::vector<int>& levels, bool allowDownleveling) const;
    void GetEnemyAbilityLevelsForEffectiveLevel(const CharacterBaseData& enemy, int index, int level,
                                                MissionAbilityLevelEntry& out) const;

    // --- Event score and hordes ---
    void SetCompletionEventScore(int score, int maxScore);
    // Stores the minutes alone. The time at which full points return has its own setter, and
    // changing one leaves the other as it was.
    void SetDiminishingReturnsMinutes(int minutes) { diminishingReturnsMinutes = minutes; }
    void SetFullPointsReturnTime(DateTime time) { fullPointsReturnTime = time; }
    // Copies the characters into the mission's own string, so the view has to stay valid just for
    // the length of the call.
    void SetChildLeaderboardGuid(std::string_view guid) { childLeaderboardGuid = guid; }
    const std::string& GetChildLeaderboardGuid() const { return childLeaderboardGuid; }
    int GetCompletionEventScore() const;
    int GetCompletionEventMaxScore() const;
    float GetCurrentDiminishingReturnsScale() const;
    TimeSpan GetTimeUntilPointsFull() const;
    bool IsHorde() const { return horde; }
    bool HordeLocksCharacters() const { return hordeLocksCharacters; }
    bool HordeLocksTeamUps() const { return hordeLocksTeamUps; }
    bool HordeClearApOnWaveCompletion() const { return hordeClearEnemyTeamApOnWaveCompletion; }
    HString GetOwningHordeMission() const { return owningHordeMission; }
    int GetHordeWaveCount() const;
    std::string GetHordeWaveID(int wave) const;
    // Both ends of the range come back through the references, in the order min, max. Two int
    // outputs are easily swapped at the call, and the compiler can't tell.
    void GetHordeWavesLevelRange(int& min, int& max) const;
    bool ShouldAwardWaveReward(int wave) const;
    int GetHordeWaveOfNextUnearnedReward() const;
    void GetHordeEnemyDisplayIdentifierList(int wave, std::vector<HString>& enemyIds, std::vector<int>& levels) const;
    std::vector<std::shared_ptr<CharacterProgressData>> GetHordeEnemyDataForWave(int wave) const;
    std::vector<std::vector<std::shared_ptr<CharacterProgressData>>> GetHordeEnemyData() const;
    std::vector<std::shared_ptr<SupportProgressData>> GetHordeSupportDataForWave(int wave) const;
    std::vector<std::vector<std::shared_ptr<SupportProgressData>>> GetHordeSupportData() const;
    std::vector<std::pair<std::string, bool>> GetHordeWavesRewardData() const;
    std::vector<float> GetHordeWavesHealPercentages() const;
    void OnCompletedHordeWave(int wave);
    // Returns a list of its own, so the caller may keep or change it, unlike the reference that
    // GetEnemies gives to the mission's run-time line-up.
    std::vector<HString> GetAllEnemies() const;

    // --- Other players' teams and alliance wars ---
    bool IsPVP() const { return pvp; }
    bool IsAVA() const;
    // Can be null even when IsPVP is true, since IsPVP reads the content flag and not this
    // pointer. The reference is to the mission's own pointer, which rebinding or Dismiss changes;
    // copy the shared_ptr to keep the battle alive past that.
    const std::shared_ptr<PVPBattle>& GetPVPData() const { return pvpData; }
    const std::shared_ptr<AVABattle>& GetAVAData() const { return avaData; }
    // False, binding nothing, for a battle whose team this game cannot field. Null unbinds.
    bool SetPVPData(std::shared_ptr<PVPBattle> battle);
    // Check the result before going on to the battle: on false, don't assume that the one just
    // passed in is bound.
    bool SetAVAData(std::shared_ptr<AVABattle> battle);
    void SetAvAMaxRarity(int maxRarity);
    bool SetAVAEnemies(const std::vector<std::shared_ptr<ObjectiveAssignedCharacterData>>& assigned, int waveIndex);
    // Lets the bound battle go, completing the mission in its context.
    void Dismiss(bool bSaveImmediately);
    void AddPVPLoss();
    void ResetPVPLosses() { pvpLosses = 0; }
    int NumPVPLosses() const { return pvpLosses; }
    int GetEnemyAbilitySlotUpgradeLevel(int enemy, int slot) const;

    // --- Hazards, dialogue and rewards ---
    // The player's hazards, at the average effective level of the team's fighters: these two stand with the battle's
    // team membership, which holds the fighters.
    void GetPlayerHazards(std::vector<HazardCharacterData>& hazards, const std::vector<Character*>& characters) const;
    // Needs no mission, so the ids can come from elsewhere. The character pointers are borrowed
    // for the call, and the caller keeps them alive.
    static void GetPlayerHazards(std::vector<HazardCharacterData>& hazards, const std::vector<std::string>& ids,
                                 const std::vector<Character*>& characters);
    void GetAllNonPlayerHazards(std::vector<HazardCharacterData>& hazards) const;
    void GetEnemyHazards(std::vector<HazardCharacterData>& hazards, int averageLevel) const;
    static void GetEnemyHazards(std::vector<HazardCharacterData>& hazards, const std::vector<std::string>& ids,
                                int effectiveLevel);
    void GetWinConditionHazard(std::vector<HazardCharacterData>& hazards, int averageLevel) const;
    void GetRuleModifierHazards(std::vector<HazardCharacterData>& hazards, int averageLevel) const;
    int GetAverageEnemyEffectiveLevel() const;
    bool IsPuzzleModeMission() const;
    std::vector<TileType> GetRestrictedTiles() const;
    bool DoesHavePreBattleDialogue() const;
    bool DoesHavePostBattleDialogue() const;
    std::string GetPreBattleDialogueID() const;
    std::string GetPostBattleDialogueID() const;
    // A list of tips that may suit a defeat, and the ability levels to choose by.
    struct MatchLostTipPotentialID {
        HString id;
        std::vector<int> abilityLevels;
    };
    std::vector<MatchLostTipPotentialID> GetPostMatchLostTipIdentifier() const;
    bool MissionHasComicAwards() const;
    bool MissionShouldGiveAllComicAwards() const { return missionGiveAllComics; }
    bool MissionShouldGiveAllAltComicsIfCompleted() const { return missionGiveAllAltComicsIfCompleted; }
    std::string GetComicAwardTableIdentifier() const;
    // Starts the list afresh, and saves that, when the chapter's event context has changed.
    const std::vector<int64_t>& GetRewardedComicEntryIDs();
    // Call GetRewardedComicEntryIDs first when the chapter's event context may have changed. Its
    // fresh start would otherwise come after this call and drop the entry just added along with
    // the old ones.
    void AddRewardedComicEntryID(int64_t entryId);
    // A const method, so it can't itself start the rewarded list afresh as
    // GetRewardedComicEntryIDs does. Refresh the list first if the event context may have changed,
    // or the count may rest on entries from the earlier one.
    void GetRewardsProgress(int& total, int& remaining) const;
    // The figures that the player reads on the map and the chapter's button: as above, except that an entry granted by
    // a mission that gives all its comics at once stands as earned, since such a mission never gives it again. The XP
    // for a mission whose rewards are all won, and the draws of a forced completion, keep to the count above.
    void GetShownRewardsProgress(int& total, int& remaining) const;
    std::string GetBoostDropTableID() const;
    std::string GetTeamUpListID() const;
    std::vector<std::shared_ptr<TeamUpToken>> GetEnemyTeamUps() const;

    // --- Visibility, start and locks ---
    bool CanBeVisible(MissionManager& manager);
    bool CanBeStarted() const;
    bool IsLockedByExclusion() const;
    bool IsLockedFromTotalWinLossCount() const;
    bool IsLockedFromEventReplayWinLossCount() const;
    void UpdateWinLossCountsOnEventReplay();
    // Tells whether such a limit exists, not whether the player has reached it. A limit of 3 gives
    // true; 0, the default, gives false, as would a negative value. The five tests below follow
    // the same rule, each on its own limit.
    bool LocksAfterNumberOfWins() const { return numberOfWinsToLock > 0; }
    bool LocksAfterNumberOfLosses() const { return numberOfLossesToLock > 0; }
    bool LocksAfterNumberOfPlays() const { return numberOfPlaysToLock > 0; }
    bool LocksAfterNumberOfWinsPerEventReplay() const { return numberOfWinsToLockPerEventReplay > 0; }
    bool LocksAfterNumberOfLossesPerEventReplay() const { return numberOfLossesToLockPerEventReplay > 0; }
    bool LocksAfterNumberOfPlaysPerEventReplay() const { return numberOfPlaysToLockPerEventReplay > 0; }
    // Ask LocksAfterNumberOfWins before comparing with this. Where 0 means no limit, a bare test
    // of wins >= limit would hold at 0 wins and lock the mission from the start. The same goes for
    // the five limits below.
    int GetNumberOfWinsToLock() const { return numberOfWinsToLock; }
    int GetNumberOfLossesToLock() const { return numberOfLossesToLock; }
    int GetNumberOfPlaysToLock() const { return numberOfPlaysToLock; }
    int GetNumberOfWinsToLockPerEventReplay() const { return numberOfWinsToLockPerEventReplay; }
    int GetNumberOfLossesToLockPerEventReplay() const { return numberOfLossesToLockPerEventReplay; }
    int GetNumberOfPlaysToLockPerEventReplay() const { return numberOfPlaysToLockPerEventReplay; }
    bool SavesMissionWins() const;
    bool SavesMissionLosses() const;
    float CalcVisibleScore() const;
    // Turns the tier, which counts from 1, into an index from 0: tier 1 gives 0 and tier 3 gives
    // 2. A mission without a tier gives a negative number, -2 for the default of -1, so check
    // `tier` before using this as an index. IsUsingStaticDifficulty isn't enough for that check,
    // as its flag can be true with no tier.
    int GetApplicableTier() const { return tier - 1; }
    BattleType GetBattleType() const;
    bool IsInPrologue() const;
    bool IsBossPin() const;
    EnvironmentType GetEnvironment() const;

    // --- Team rules ---
    bool IsRequiredSlot(int slot) const;
    // Counts the rows of the per-slot table and doesn't look at the flat list requiredCategories
    // or into the rows. Ask after PostLoad, which prepares the required categories. True doesn't
    // mean that each slot has a requirement; GetRequiredCategoriesForSlot answers that for one
    // slot.
    bool HasRequiredCategories() const { return multipleRequiredCategories.Count() > 0; }
    // Empty past the last slot.
    std::span<const HString> GetRequiredCategoriesForSlot(int slot) const;
    int GetRequiredCategoryLevelForSlot(int slot) const;
    bool MeetsSlotRequiredCategories(int slot, const CharacterBaseData& character) const;
    bool MeetsSlotRequiredCategoryLevel(int slot, int level) const;
    bool IsSlotForbidden(int slot) const;
    const std::vector<HString>& GetLockedCategories() const { return lockedCategories; }
    bool ApplyCategoryRestrictionsToTeamUps() const { return applyCategoryRestrictionsToTeamUps; }
    bool AllowCharactersInEnemyPlayGroups() const;
    bool MatchesAnyEnemyPlayGroup(const CharacterBaseData& character) const;
    // Not const, because the list is worked out on demand and kept in allowedCategoriesRuntime.
    // Code that changes the categories behind it must clear that list, or the old answer stays in
    // use.
    const std::vector<HString>& GetAllowedCategories();
    bool CanUseCharacterForSlot(const CharacterProgressData& record, int slot);
    // The rarities by rank; entry 0 is empty.
    static const std::vector<HString>& RarityHStrings();
    static bool DoesStringMatchAnyRarity(HString id);
    // Takes plain text, so a caller that holds a string can ask without making an HString first.
    static bool DoesStringMatchAnyRarity(std::string_view id);
    static bool DoesListHaveRarityRequirement(std::span<const HString> list);
    bool HasRarityRequirement(int slot) const;
    bool HasAnyRarityRequirements();
    static int GetMaxRarityRequirementFromList(std::span<const HString> list, int overallMax);
    // The optional keeps two answers apart: no value at all, and a list that happens to be empty.
    // Test has_value before reading the list, and don't treat an empty list as a missing one.
    static std::optional<std::vector<HString>> ConvertLockedRarityListToAllowedRarityList(
        std::span<const HString> locked, int highest, int lowest);
    int GetMaxRarityRequirement();
    bool HaveLoanedCharacters() const;
    // Not const, because the loans are kept in the mission after the first request. The reference
    // is to that kept list, so copy it before changing the loans. HaveLoanedCharacters is const
    // and can be asked of a const mission.
    const std::vector<std::shared_ptr<INonPlayerTeammateData>>& GetLoanedCharacters();
    void GetLoanedTeamMates(std::vector<std::string>& ids) const;
    void GetLoanedTeamMateLevels(std::vector<int>& levels) const;
    void GetLoanedTeamMateEffectiveLevelOverrides(std::vector<int>& levels) const;
    const std::vector<MissionAbilityLevelEntry>& GetLoanedTeamMateAbilitiesLevels() const {
        return runtimeAggregateLoanedTeamMateAbilityLevels;
    }
    // Null without a match.
    std::shared_ptr<INonPlayerTeammateData> FindFirstMatchingLoanCharacter(
        const std::vector<std::shared_ptr<INonPlayerTeammateData>>& loans,
        const OrderedSet<std::string>& excludedPlayGroups, std::span<const HString> requiredCategories,
        int requiredLevel, std::string_view missionId) const;
    std::shared_ptr<INonPlayerTeammateData> FindFirstLoanedCharacterWithId(
        const std::vector<std::shared_ptr<INonPlayerTeammateData>>& loans, HString characterId, int requiredLevel,
        std::string_view missionId, const OrderedSet<std::string>& excludedPlayGroups, int64_t comicInstanceId) const;
    // Leaves `team` as it was when no team can be made.
    void GetBestTeam(const std::vector<std::shared_ptr<CharacterProgressData>>& roster, MinimalTeamDescription& team,
                     bool includeLoaned, bool ignoreRequirements);
    bool HasRosterToPlayPVPMission();

    // Identity.
    HString identifier;
    HString name;
    HString desc;
    HString chapter;
    bool heroic = false;
    HString pairedHeroicMission;  // Its completion counts as this one's.
    int tier = -1;                // Below 1 for none.
    bool repeatable = true;
    bool isLoadBearing = false;
    std::vector<HString> questTags;

    // On the map.
    std::vector<int> possibleLocations;  // Indexes of the chapter's pins.
    bool makeAvailableFirst = false;
    bool largePin = false;
    bool challengePin = false;
    Ternary bossPin = Ternary::Unset;  // Unset follows `largePin`.
    bool bossRushBoss = false;
    FilePath pinIconOverride;
    FilePath chapterMapBackgroundOverride;
    HString pinWarningToken;
    HString pinWarningFrame;
    UnplayablePinDisplayOverride unplayablePinDisplayOverride = UnplayablePinDisplayOverride::Default;
    HString lockedByExclusionDescOverride;
    HString metagameMapFXOnMissionComplete;
    HString metagameMapEntranceClipOnMissionComplete;
    HString metagameMapGoToChapterOnMissionComplete;
    HString associatedComicPackOfferOverride;
    EnvironmentType environment = EnvironmentType::Forest;
    std::optional<StartMessagePopupData> popupData;
    bool startMessageInGameBoard = false;
    bool skipTeamSelect = false;
    bool skipMetagameMap = false;

    // Rules of the battle.
    int gameBoardRows = 0;  // 0 for the usual size.
    int gameBoardCols = 0;
    float cascadeMultiplier = -1;  // -1 when not set.
    std::vector<ActionPointValue> startingAPValues;
    bool friendlyTeamStartsWithFullAP = false;
    bool enemyTeamStartsWithFullAP = false;
    bool friendlyTeamStartWithFullHealth = false;
    bool friendlyTeamEndWithFullHealth = false;
    bool abilitiesEnabledPlayer = true;
    bool abilitiesEnabledEnemy = true;
    bool canRetreatFromMission = true;
    bool canLoseMission = true;
    bool skipPassiveAPGainNotification = false;
    std::vector<TileModifier> tileDropRateModifiers;
    std::vector<TileType> restrictedTiles;
    std::optional<StaticBoard> staticBoardSetupFile;
    PuzzleModeIdentifierAndAbilityLevel winCondition;
    std::vector<PuzzleModeIdentifierAndAbilityLevel> ruleModifiers;
    std::vector<HString> playerHazards;
    std::vector<HString> enemyHazards;
    HString matchLostTipIdentifier;
    bool skipPostMatchLostTip = false;
    bool earnPointsForDamage = false;

    // Enemies. The lists run by enemy slot.
    std::vector<HString> enemies;
    // Entry i belongs to entry i of `enemies`: with levels 10, 12 and 15, the third enemy is at
    // 15. To add or remove an enemy, make the same change in the other lists that run by slot, or
    // the later entries shift onto the wrong enemy.
    std::vector<int> enemyLevels;
    std::vector<HString> costumes;
    Serializable2DList<int> tempScaledEnemyAbilityLevels;
    std::vector<MissionAbilityLevelEntry> aggregateEnemyAbilityLevels;  // Unscaled after loading.
    Serializable2DList<HString> startingAbilitySetOverrides;
    float effectiveLevelOverride = 0;
    bool supportsEnabled = true;
    // The support getters return the run-time lists, so a change to these content lists after
    // Initialize doesn't show there by itself.
    std::vector<HString> supportRGs;
    std::vector<int> supportLevels;
    std::vector<int> supportRanks;
    std::vector<bool> supportsDisabledSlots;
    std::vector<HString> allowedSupportRGs;
    std::vector<HString> lockedSupportRGs;
    HString owningHordeMission;

    // Who may be on the player's team.
    int maxCharacterSlots = 3;
    HString allowedCategoriesBannerToken;
    std::vector<HString> requiredCategories;
    // One row for each slot, each with the categories for that slot. This table, and not the flat
    // list above, decides HasRequiredCategories.
    Serializable2DList<HString> multipleRequiredCategories;
    std::vector<int> requiredCategoryLevels;
    std::vector<HString> allowedCategories;
    std::vector<ColorType> allowedAbilityColors;
    std::vector<HString> lockedCategories;
    std::vector<bool> forbiddenSlots;
    bool applyCategoryRestrictionsToTeamUps = false;
    HString missionTeamUpList;
    bool allowTeamUpDrops = true;
    bool allowCharactersInEnemyPlayGroups = false;
    bool overrideAllowCharactersInEnemyPlayGroups = false;
    std::vector<HString> loanedTeamMates;
    std::vector<int> loanedTeamMateLevels;
    std::vector<int> loanedTeamMateEffectiveLevelOverrides;
    std::vector<int> loanedTeamMateAbilityLevels0;
    std::vector<int> loanedTeamMateAbilityLevels1;
    std::vector<int> loanedTeamMateAbilityLevels2;
    std::vector<MissionLoanedTeammateData> loanedCharacters;                     // Made after loading.
    std::vector<MissionAbilityLevelEntry> aggregateLoanedTeamMateAbilityLevels;  // Made after loading.

    // Prerequisites, locks and cooldowns.
    std::vector<HString> visibilityPrereqMissions;  // All must be complete.
    std::vector<HString> visibilityPrereqMissionsOneOf;
    std::vector<KelmFeature> visibilityPrereqFeatures;
    std::vector<HString> serverVisibilityPrereqMissions;
    HString visibilityParent;
    std::vector<HString> excludedByMissions;  // Completing any of them locks this one.
    int numberOfWinsToLock = 0;               // 0 for never, here and below.
    int numberOfLossesToLock = 0;
    int numberOfPlaysToLock = 0;
    int numberOfWinsToLockPerEventReplay = 0;
    int numberOfLossesToLockPerEventReplay = 0;
    int numberOfPlaysToLockPerEventReplay = 0;
    HString cooldownGroup;  // Empty for the mission's own id.
    std::vector<HString> clearsCooldowns;
    int cooldownMinutes = 0;
    bool cooldownInverse = false;
    std::vector<std::shared_ptr<MissionTask>> tasks;

    // Difficulty.
    bool useDifficultyAdjustment = false;
    bool useSuppliedAbilityLevels = false;
    int difficultyAdjustOffset = 0;
    // A default of -1 marks a bound that the content left out. Test for it before clamping: used
    // as a real maximum, -1 would pull a rating of 20 down to -1.
    int difficultyAdjustRatingMin = -1;
    int difficultyAdjustRatingMax = -1;
    bool difficultyAdjustStaticNonTiered = false;
    int difficultyAdjustWinCap = INT_MAX;
    // Says whether the number below applies. A flag of its own is needed because 0 is a sensible
    // override: true with 0 asks for no increase per win, while false with 0 means that the
    // mission sets no override.
    bool useDifficultyIncreasePerWinMissionOverride = false;
    int difficultyIncreasePerWinMissionOverride = 0;
    int displayLevelIncreasePerWin = 0;

    // Hordes and other players.
    bool horde = false;
    std::vector<HordeWaveInfo> hordeWaves;
    bool hordeLocksCharacters = false;
    bool hordeLocksTeamUps = false;
    bool hordeClearEnemyTeamApOnWaveCompletion = false;
    // Content flag behind IsPVP. It says what kind of mission this is, while pvpData says whether
    // a battle is bound at present.
    bool pvp = false;

    // Rewards and dialogue.
    int orixReward = 0;  // For the first completion.
    // Keeps this table name when the content gives none, so an absent entry isn't an empty id. A
    // mission without comics is marked by the separate flag below, not by clearing the name.
    HString comicAwardTableIdentifer = HString::Create("Default");
    bool noComicAward = false;
    bool missionGiveAllComics = false;
    bool missionGiveAllAltComicsIfCompleted = false;
    HString unifiedRewardsMissionIdentifier;
    HString boostDropTable;
    HString postBattleDialogueIdentifier;
    HString preBattleDialogueIdentifier;
    std::vector<HString> preBattleConditionalDialogueList;
    std::vector<HString> postBattleConditionalDialogueList;

    // Not content: the next battle's line-up, then the player's state.
    bool _isInitialized = false;
    // The enemy getters read this and the run-time lists below. They run by the same enemy slots
    // as the content, so replace them together when the line-up changes.
    std::vector<HString> runtimeEnemies;
    std::vector<HString> runtimeCostumes;
    std::vector<int> initialEnemyLevels;  // Before difficulty scaling.
    // Holds the scaled levels apart from initialEnemyLevels, so that scaling can begin again from
    // the unscaled ones. Scaling the last result again would add the same wins twice: 10 plus 2
    // gives 12, and a second pass would give 14.
    std::vector<int> modifiedEnemyLevels;
    std::vector<bool> runtimeChampions;
    std::vector<int> runtimeEnemiesStartingHealth;
    std::vector<MissionAbilityLevelEntry> runtimeAggregateEnemyAbilityLevels;
    // GetLoanedTeamMateAbilitiesLevels returns this copy and not the content's aggregate list, so
    // a change to the content list alone doesn't reach its callers.
    std::vector<MissionAbilityLevelEntry> runtimeAggregateLoanedTeamMateAbilityLevels;
    std::vector<HString> runtimeSupportRGs;
    std::vector<int> runtimeSupportLevels;
    std::vector<int> runtimeSupportRanks;
    // Null while no alliance war battle is bound. Shared ownership keeps the battle alive as long
    // as the mission holds it, even when its giver lets go.
    std::shared_ptr<AVABattle> avaData;
    std::shared_ptr<PVPBattle> pvpData;
    int winsAdjustedFor = 0;
    int hordeWaveCompleted = 0;
    // The saved record holds the same table.
    std::shared_ptr<SerializableDictionary<std::string, bool>> completedContexts =
        std::make_shared<SerializableDictionary<std::string, bool>>();
    bool visible = false;
    // Starts at 0, which can also be a real pin index, so the number alone doesn't say that a
    // place was chosen. Read it together with `visible`.
    int visibleLocation = 0;
    bool attemptInProgress = false;
    bool waitingToSetAttemptInProgress = false;
    int pvpLosses = 0;
    std::vector<int64_t> rewardedComicEntryIDs;
    // The event context that rewardedComicEntryIDs belongs to. Save and restore the two together:
    // a list brought back without its matching context would look out of date and be started
    // afresh, losing the record of what was earned.
    std::string lastRewardContextID;
    int completeScore = 0;
    int maxPossibleScore = 0;
    int diminishingReturnsMinutes = 0;
    DateTime fullPointsReturnTime;
    std::string childLeaderboardGuid;
    std::vector<HString> allowedCategoriesRuntime;  // Empty is worked out again.
    std::vector<std::shared_ptr<INonPlayerTeammateData>> _cachedLoanedNonTeamMateCharacters;
    // A flag of its own, since an empty list is a proper result for a mission without loans and
    // would otherwise look like one not yet made. Set it back to false when the loans change, so
    // that the next request makes the list again.
    bool loanedCharactersCached = false;
};

}  // namespace tsr
