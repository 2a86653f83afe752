#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/board/action_point_value.h"
#include "battle/board/color_type.h"
#include "battle/board/tile_type.h"
#include "content/records/environment_type.h"
#include "core/collections/serializable_2d_list.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "core/values/ternary.h"
#include "engine/base/ordered_set.h"
#include "engine/time/date_time.h"
#include "missions/mission_records.h"
#include "missions/non_player_teammate_data.h"
#include "triggers/kelm_feature.h"

namespace tsr {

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

// A mission: what the content says of it, and where the player stands with it. The mission manager owns it.
class Mission {
public:
    void Initialize();
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;
    bool IsCompleted(bool checkBaseMissionOnly) const;
    bool IsPuzzleModeMission() const;
    bool IsPVP() const { return pvp; }
    std::span<const HString> GetRequiredCategoriesForSlot(int slot) const;
    int GetRequiredCategoryLevelForSlot(int slot) const;
    bool MeetsSlotRequiredCategories(int slot, const CharacterBaseData& character) const;
    const std::vector<std::shared_ptr<INonPlayerTeammateData>>& GetLoanedCharacters();
    std::shared_ptr<INonPlayerTeammateData> FindFirstMatchingLoanCharacter(
        const std::vector<std::shared_ptr<INonPlayerTeammateData>>& loans,
        const OrderedSet<std::string>& excludedPlayGroups, std::span<const HString> requiredCategories,
        int requiredLevel, std::string_view missionId) const;
    EnvironmentType GetEnvironment() const;
    bool AllowCharactersInEnemyPlayGroups() const;
    bool IsAVA() const;
    bool IsInPrologue() const;
    std::string GetBoostDropTableID() const;
    bool HaveLoanedCharacters() const;
    void SetAttemptInProgress(bool inProgress);
    void WriteToMissionData(PlayerMissionData& record) const;
    std::vector<TileType> GetRestrictedTiles() const;
    std::vector<std::shared_ptr<TeamUpToken>> GetEnemyTeamUps() const;
    int GetAverageEnemyEffectiveLevel() const;
    void GetPlayerHazards(std::vector<HazardCharacterData>& hazards, const std::vector<Character*>& characters) const;
    static void GetPlayerHazards(std::vector<HazardCharacterData>& hazards, const std::vector<std::string>& ids,
                                 const std::vector<Character*>& characters);
    void GetAllNonPlayerHazards(std::vector<HazardCharacterData>& hazards) const;
    static void GetEnemyHazards(std::vector<HazardCharacterData>& hazards, const std::vector<std::string>& ids,
                                int effectiveLevel);
    std::vector<std::vector<std::shared_ptr<CharacterProgressData>>> GetHordeEnemyData() const;
    std::vector<std::vector<std::shared_ptr<SupportProgressData>>> GetHordeSupportData() const;
    std::vector<std::pair<std::string, bool>> GetHordeWavesRewardData() const;
    std::vector<float> GetHordeWavesHealPercentages() const;
    int GetHordeWaveCount() const;
    std::string GetHordeWaveID(int wave) const;
    std::vector<std::shared_ptr<CharacterProgressData>> GetHordeEnemyDataForWave(int wave) const;
    bool ShouldAwardWaveReward(int wave) const;
    void OnCompletedHordeWave(int wave);
    BattleType GetBattleType() const;
    std::string GetLocalizedName() const;
    void AdjustDifficulty();
    bool DoesHavePostBattleDialogue() const;
    void AddPVPLoss();
    bool SavesMissionLosses() const;
    bool MissionHasComicAwards() const;
    std::string GetComicAwardTableIdentifier() const;
    void AddRewardedComicEntryID(int64_t entryId);
    void GetRewardsProgress(int& total, int& remaining) const;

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
    // A list of tips that may suit a defeat, and the ability levels to choose by.
    struct PostMatchLostTip {
        HString id;
        std::vector<int> abilityLevels;
    };
    std::vector<PostMatchLostTip> GetPostMatchLostTipIdentifier() const;
    HString matchLostTipIdentifier;
    bool skipPostMatchLostTip = false;
    bool earnPointsForDamage = false;

    // Enemies. The lists run by enemy slot.
    std::vector<HString> enemies;
    std::vector<int> enemyLevels;
    std::vector<HString> costumes;
    Serializable2DList<int> tempScaledEnemyAbilityLevels;
    std::vector<MissionAbilityLevelEntry> aggregateEnemyAbilityLevels;  // Unscaled after loading.
    Serializable2DList<HString> startingAbilitySetOverrides;
    float effectiveLevelOverride = 0;
    bool supportsEnabled = true;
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
    int difficultyAdjustRatingMin = -1;
    int difficultyAdjustRatingMax = -1;
    bool difficultyAdjustStaticNonTiered = false;
    int difficultyAdjustWinCap = INT_MAX;
    bool useDifficultyIncreasePerWinMissionOverride = false;
    int difficultyIncreasePerWinMissionOverride = 0;
    int displayLevelIncreasePerWin = 0;

    // Hordes and other players.
    bool horde = false;
    std::vector<HordeWaveInfo> hordeWaves;
    bool hordeLocksCharacters = false;
    bool hordeLocksTeamUps = false;
    bool hordeClearEnemyTeamApOnWaveCompletion = false;
    bool pvp = false;

    // Rewards and dialogue.
    int orixReward = 0;  // For the first completion.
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
    std::vector<HString> runtimeEnemies;
    std::vector<HString> runtimeCostumes;
    std::vector<int> initialEnemyLevels;  // Before difficulty scaling.
    std::vector<int> modifiedEnemyLevels;
    std::vector<bool> runtimeChampions;
    std::vector<int> runtimeEnemiesStartingHealth;
    std::vector<MissionAbilityLevelEntry> runtimeAggregateEnemyAbilityLevels;
    std::vector<MissionAbilityLevelEntry> runtimeAggregateLoanedTeamMateAbilityLevels;
    std::vector<HString> runtimeSupportRGs;
    std::vector<int> runtimeSupportLevels;
    std::vector<int> runtimeSupportRanks;
    std::shared_ptr<AVABattle> avaData;
    std::shared_ptr<PVPBattle> pvpData;
    int winsAdjustedFor = 0;
    int hordeWaveCompleted = 0;
    // The saved record holds the same table.
    std::shared_ptr<SerializableDictionary<std::string, bool>> completedContexts =
        std::make_shared<SerializableDictionary<std::string, bool>>();
    bool visible = false;
    int visibleLocation = 0;
    bool attemptInProgress = false;
    bool waitingToSetAttemptInProgress = false;
    int pvpLosses = 0;
    std::vector<int64_t> rewardedComicEntryIDs;
    std::string lastRewardContextID;
    int completeScore = 0;
    int maxPossibleScore = 0;
    int diminishingReturnsMinutes = 0;
    DateTime fullPointsReturnTime;
    std::string childLeaderboardGuid;
};

}  // namespace tsr
