#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/board/events/game_board_event_type.h"
#include "battle/board/events/player_input.h"
#include "battle/board/fwd.h"
#include "battle/rules/battle_types.h"
#include "content/records/action_point_value.h"
#include "content/records/color_type.h"
#include "content/records/team_type.h"
#include "content/records/tile_location.h"
#include "content/records/tile_type.h"
#include "core/collections/enum_set.h"
#include "core/ids/file_path.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"
#include "engine/time/date_time.h"

namespace tsr {

class BattleFlow;
class CharacterProgressData;
class ComicCharacter;
class GameBoardData;
class GameBoardTextures;
class HazardCharacter;
class Mission;
class NewCharacterInfo;
class PlayerInputData;
class RuleModifier;
class StoredVariables;
class SupportCharacter;
class SupportProgressData;
class TeamUpCharacter;
class TeamUpToken;
class WinCondition;
struct AbilityCostModifier;
struct AbilityFollowUp;
struct ActivationResult;
struct ActivationResultHandling;
struct CharacterUIAbilityValuePair;
struct CharacterUIValuePair;
struct HazardCharacterData;
struct HealthChangeCalculationParameters;
struct ResolveAttackResponse;
struct StatusChange;
struct TeamCharIndex;
struct TileCharacterEffectActivation;
struct TileCreation;
struct TileMatchSettings;
struct TileTypeStruct;
enum class AbilityEffectSetType;
enum class APChangeContext;
enum class CharacterChoiceInputType;
enum class EffectContext;
enum class EffectType;
enum class EnvironmentType;
enum class GameBoardEventType;
enum class StatusChangeDenialReason;
enum class StatusType;
enum class TileCharacterEffectType;
enum class TileSubType;
enum class TileSubTypeDisplay;
enum class UIInteractionPhase;
enum class UITeamValueType;
enum class UIValueType;

// The rules and the whole state of one battle. A rule step runs to its end inside the call that starts it and reports
// what there is to see by queueing commands on `UI`; only a turn's phases wait for that queue. Team 0 is the player's.
// Each section below has its own source file.
class GameModeGameBoard : public Trackable {
public:
    static constexpr int kcDefaultID = 0;
    static constexpr int knNullIndex = -1;
    static constexpr std::string_view damageOverTimeFxId = "onDamageOverTime";
    static constexpr std::string_view kNoNotificationsCondition = "NoNotifications";

    using Textures = GameBoardTextures;
    using TeamUIValues = std::vector<std::vector<CharacterUIValuePair>>;
    using UIAbilityValues =
        std::vector<std::vector<std::vector<CharacterUIAbilityValuePair>>>;  // By slot, then by set.
    using TeamUIAbilityValues = std::vector<UIAbilityValues>;

    // Defined in "battle/rules/battle_records.h".
    struct CharacterFillEntry;
    struct CharacterReplaceEntry;
    struct DelayedCharacterDamage;
    struct PostAbilityFireActivation;
    struct RandomAbilityFire;
    struct SpecialTileDropEntry;
    struct StatusExpiration;

    // A special tile that is to lose its sub-types, or to leave the board.
    struct PendingTileRemoval {
        bool operator==(const PendingTileRemoval&) const = default;

        PendingTileRemovalReason reason = PendingTileRemovalReason::None;
        int characterAbsoluteIndex = -1;
        TileLocation tileLoc = TileLocation::CreateInvalid();
        bool clearTile = false;   // A blank tile gets a colour, even with `removeTile`.
        bool removeTile = false;  // The cell is emptied.
        bool resolveQuietly = false;
    };

    // A swap that the computer could make.
    struct AIActionSwap {
        float GetScore() const { return static_cast<float>(tilesMatched) * 10 + (chargesAbility ? 1 : 0); }

        TileLocation loc1;
        TileLocation loc2;     // Below the first, or to its right.
        int tilesMatched = 0;  // In the longest line.
        bool chargesAbility = false;
    };

    // The ability whose banner or effect was played last.
    struct AbilityBanner {
        int team = 0;
        std::string abilityName;
    };

    // What wins a puzzle, and the hazard that brought it.
    struct WinConditionHazard {
        bool IsValid() const { return winCondition && hazard; }

        const WinCondition* winCondition = nullptr;
        HazardCharacter* hazard = nullptr;
    };

    // A puzzle's rule, and the hazard that brought it.
    struct RuleModifierHazard {
        bool IsValid() const { return ruleModifier && hazard; }

        const RuleModifier* ruleModifier = nullptr;
        HazardCharacter* hazard = nullptr;
    };

    // Life, and small questions: game_mode_game_board.cpp.
    GameModeGameBoard(BattleFlow& flow, const GameBoardData& data);
    ~GameModeGameBoard();
    GameModeGameBoard(const GameModeGameBoard&) = delete;
    GameModeGameBoard& operator=(const GameModeGameBoard&) = delete;
    // The last call. Clear the command queue first.
    void Dispose();

    static constexpr int GetNumTeams() { return 2; }
    static constexpr int GetOpposingTeam(int nTeam) { return nTeam == kPlayerTeam ? kEnemyTeam : kPlayerTeam; }
    static constexpr bool IsTeamPlayerControlled(int nTeam) { return nTeam == kPlayerTeam; }
    Team* GetTeam(int nTeam) const;
    int GetCurrentTeamIndex() const { return curTeam; }
    void SetCurrentTeamIndex(int nTeam) { curTeam = nTeam; }
    int GetTargetTeamIndex() const { return GetOpposingTeam(curTeam); }
    // The team whose turn it is, then the other.
    std::array<int, 2> GetOrderedTeams() const { return {curTeam, GetTargetTeamIndex()}; }
    // Gives the team the turn, and counts it.
    void SetActiveTeamIndex(int nTeam);
    bool IsPlayerRetreating() const { return retreat; }
    bool HasGameEnded() const { return gameEnded; }
    int GetNumCols() const;
    int GetNumRows() const;
    GameBoardTileBoard& GetBoard() const { return *board; }
    GameBoardTileBoard& GetPreviousBoard() const { return *previousBoard; }
    const std::string& GetMissionIdentifier() const { return missionIdentifier; }
    // Null in a battle without a mission.
    Mission* GetMission() const { return mission; }
    std::string GetAvABuffedAffiliation() const;
    void DisplayEffect(const GameBoardEffect& effect);
    void SendUIForTileEffects(const GameBoardEffect& effect, const std::vector<TileLocation>& tiles);
    void SendUIForWaitForTime(UIInteractionPhase phase, float seconds);
    void SendUIForUpdateEnvironment(EnvironmentType environment);
    const SpriteReference& GetTileSubTypeTextureFilePath(int nTeam, TileSubTypeDisplay subType) const;
    const SpriteReference& GetTileSubTypeTextureFilePath(TileSubTypeDisplay subType) const;
    const std::vector<FilePath>& GetCustomTileSubTypeTexturePaths() const;
    const SpriteReference& GetTeamUpAbilityWidgetTextureFilePath() const;
    bool IsPuzzleModeActive() const;
    void UpdatePuzzleModeText(bool bUpdateProgressOnly);
    // The characters' localised names. Namesakes are told apart by where they stand.
    std::string ToString(const std::vector<TeamCharIndex>& teamChars) const;

    // Set-up, from the GameStateData and the mission that it names: set_up/.
    void Initialize(TileColorIconContext iconContext);
    void SetAllUIValuesForCharacter(Character* character, bool abilitiesEnabled, const std::string& missionId);
    void ResetBoard();
    void ActivateBoosts();
    void LoadStartingAPValues();
    void SetStartingAPValues(const std::vector<ActionPointValue>& values);
    void StartFirstTurnFTUEEvents();
    void CheckVfxPrefetch();
    // Write the health of the player's characters to their records: until the battle ends, what a retreat would leave.
    void UpdateTeamCharacterProgress(int nTeam, bool bGameEnded, bool bRetreat);
    void UpdateCharacterProgress(Character* character, bool bGameEnded, bool bRetreat);

    // The player's move: board/swaps.cpp.
    bool ValidateTileSelection(int column, int row) const;
    // Swaps without resolving. A pretend changes nothing and tells nobody.
    SwapResult ValidateAndSwapTiles(TileLocation loc1, TileLocation loc2, SwapType swapType, bool pretend,
                                    bool endTurn);
    void SendUIForSwapTiles(TileLocation loc1, TileLocation loc2, SwapType swapType);
    void SendUIForSwapPairs(const std::vector<std::pair<TileLocation, TileLocation>>& pairs, SwapType swapType);
    // Reacts first when given both arguments.
    void HandleEndPlayerTurn(const TileMatchSettings* matchSettings, const GameBoardEventPtr& event);
    // Resolves the board, and all that this sets off.
    void DoAbilityAndMatchReaction(const TileMatchSettings& matchSettings, const GameBoardEventPtr& event);
    void DoAbilityAndMatchReaction(bool bDidPlayerSwapTiles, const GameBoardEventPtr& event);
    void DoAbilityAndMatchReaction(bool bDidPlayerSwapTiles);
    bool ShouldEndPlayerTurn(const ActivationResultHandling* handling);
    bool IsPlayerTurnAlreadyEnding() const;
    void TryToSendUIForFinishPlayerPhase(UIInteractionPhase phase);
    bool GetEndTurnAfterAbility(bool checkCanSwap, bool checkCanAct);
    bool GetEndSwappingAfterResolvingSwap(bool checkCanSwap, bool checkCanAct);
    void SetEndTurnAfterAbility(bool value) { endTurnAfterAbility = value; }
    void SetEndSwappingAfterResolvingSwap(bool value) { endSwappingAfterResolvingSwap = value; }
    void HandleTurnEndCascadeTracking();

    // The resolution loop: board/resolution.cpp.
    void AddModification(ModificationPtr modification);
    void AddModificationGroup(ModificationGroupPtr group);
    // Applies all that is pending, then settles the board. Inside a pass it leaves the work to the running call.
    void ResolveModifications(const TileMatchSettings& matchSettings, const GameBoardEventPtr& event);
    void ResolveModifications(const GameBoardEventPtr& event);
    void ResolveModifications();
    // Finds and resolves matches until none is left.
    void ResolveBoard(const TileMatchSettings& matchSettings, const GameBoardEventPtr& event);
    void ResolveBoard(const GameBoardEventPtr& event, bool bDidPlayerSwapTiles);
    void ResolveBoard(bool bDidPlayerSwapTiles);
    void IncrementResolveCounter() { ++resolves; }
    int GetCurrentResolveIndex() const { return resolves; }
    void IncrementCascade();
    int GetCurrentNumCascades() const { return cascade; }
    float GetCurrentCascadeMultiplier() const;

    // Matches: board/matches.cpp.
    void ResolveModGroupAsMatch(GameBoardTileModificationGroup& group, const TileMatchSettings& matchSettings);
    int GetMinMatchSizeForRowColumnClear(const GameBoardTileModificationGroup& group);
    // A slot, or kNoCharacter.
    int GetStrongestCharacterForColor(int nTeam, ColorType color, bool bIgnoreStatus) const;

    // Settling and drops: board/settling.cpp.
    void HandleResolveSettleTiles();
    bool ShouldPreventSettleCascade() const;
    TileType GetRandomDroppableType();
    void SendUIForSettleTiles(const std::vector<TileLocation>& oldLocs, const std::vector<TileLocation>& newLocs);
    void AddSpecialTileDropEntry(const SpecialTileDropEntry& entry);
    void AdvanceTileDropEntries(int nTeam);
    void ClearTileDropEntries(const Character* originator);
    void ClearTileDropEntries(int nTeam);

    // Special tiles' bookkeeping, and the icons on the tiles: board/tile_bookkeeping.cpp.
    // Waits for a retry when the cell is being modified already.
    void AddPendingTileRemoval(const PendingTileRemoval& removal);
    void AddRetryPendingTileRemoval(const PendingTileRemoval& removal);
    void RetryRemoveSpecialTiles();
    TileType FindNewTileTypeToUseAsReplacement(TileLocation loc) const;
    static bool IsTileAboutToBeCleared(const GameBoardTileModificationSet& set, TileLocation loc);
    // 0 for a plain tile.
    int64_t GetUniqueTileID(const TileTypeStruct& types);
    void LogTileCreation(const TileCreation& creation);
    bool WasTileCreateOnTurn(int turn, int64_t tileID) const;
    void ClearExpiredTileCreationLogs();
    // At most once a turn.
    void AdvanceCountdownTiles(int turn, int nTeam);
    bool HaveAdvancedCountdownTiles(int turn) const;
    void QueueAdvanceCountdownTiles(int turn, int nTeam);
    void ActivateExpiredCountdownTiles();
    void AdvanceStandardTargetTiles();
    bool GetIsValidTileForCountdownHelp(int column, int row) const;
    void SendUIForUpdateTileCounterText(TileLocation loc, const std::string& text, bool visible);
    void CalcAndSendUIForTileColorIconOpacity(ColorType color);
    void UpdateTeamTileColorIcons(int nTeam);
    void SetTileColorIconsContext(TileColorIconContext context);
    void SendUIForHighlightOwnedTilesOfSubtype(int ownerTeam, int ownerChar, bool ownerIsTeamUp, TileSubType subType);
    // One for each slot; null where the player owns no comic.
    std::vector<std::shared_ptr<ComicCharacter>> FindFriendlyCharacterComicsOnBoard() const;

    // Hints and shuffles: board/hints.cpp.
    // Shuffles a dead board first.
    void FindAndSendMoveHint();
    bool InternalFindAndSendMoveHint(TileLocation start, bool bFindOptimalMatch, bool bEmphasize);
    bool IsMoveHintStillValid() const;
    bool AnyPossibleMatchesForSwaps() const;
    bool AnyPossibleMatchesForSwapsOfSize(int size) const;
    void ShuffleBoard(bool bAllowMatches);

    // The owner effects of those types that are in play for the group, which may be null.
    OwnerEffectList ListOwnerEffects(std::initializer_list<TileCharacterEffectType> types,
                                     const GameBoardTileModificationGroup* group) {
        OwnerEffectList effects;
        GetCurrentOwnerEffects(types, effects, group);
        return effects;
    }

    // AP: teams/action_points.cpp. A group may be null.
    void GetAPGainColorSwaps(std::map<ColorType, ColorType>& swaps, APChangeContext context, int charAbsoluteIndex,
                             const GameBoardTileModificationGroup* group);
    int AdjustAPMatchGainFromEffects(APChangeContext context, int charAbsoluteIndex, int nChargeFromMatches,
                                     int nChargeFromOther, ColorType color,
                                     const GameBoardTileModificationGroup* group);
    bool ShouldOwnerEffectApplyToAPModification(ColorType color, TileCharacterEffect* effect, APChangeContext context,
                                                int charAbsoluteIndex);
    // Answers the part of the change that fitted the pool.
    int AdjustTeamActionPointsForColor(APChangeContext context, int nTeam, int charAbsoluteIndex, ColorType color,
                                       int iDiffFromMatches, int iDiffFromOther);
    int GetExtraAPForChargedTile(const GameBoardTile& tile) const;
    int GetPercentMultiplierForChargedTile(const GameBoardTile& tile) const;
    static ColorType GetNextAPColor(ColorType previous) { return ColorTypeExtension::GetNextAPColor(previous); }

    // Values that abilities keep for the battle: stored_values.cpp. A failed read answers false and zero.
    void StoreIntValue(std::string_view valueName, int value);
    void StoreFloatValue(std::string_view valueName, float value);
    void StoreStringValue(std::string_view valueName, std::string value);
    bool GetStoredIntValue(std::string_view valueName, int& value) const;
    bool GetStoredFloatValue(std::string_view valueName, float& value) const;
    bool GetStoredStringValue(std::string_view valueName, std::string& value) const;
    bool IsStoredIntValueName(std::string_view valueName) const { return storedIntValues.contains(valueName); }
    bool IsStoredFloatValueName(std::string_view valueName) const { return storedFloatValues.contains(valueName); }
    bool IsStoredStringValueName(std::string_view valueName) const { return storedStringValues.contains(valueName); }
    StoredVariables& GetGlobalVariables() const { return *storedVariables; }
    bool GetGlobalValueAsInt(HString valueName, int& value) const;
    bool GetGlobalValueAsFloat(HString valueName, float& value) const;
    void UpdateStoredVariableCharacterReferences(int oldAbsoluteIndex, int newAbsoluteIndex);

    // Who stands where: teams/roster.cpp. Any team index but 0 means the enemy.
    // Null for a character that is not in use. A regular slot past the end reads the last one.
    Character* GetCharacterPointer(int nTeam, int nChar, bool bTeamUp = false, bool bHazard = false,
                                   bool bSupport = false) const;
    Character* GetCharacterPointer(const TeamCharIndex& index) const;
    Character* GetCharacter(int nTeam, int nChar, bool bTeamUp = false, bool bHazard = false,
                            bool bSupport = false) const {
        return GetCharacterPointer(nTeam, nChar, bTeamUp, bHazard, bSupport);
    }
    Character* GetAbsoluteCharacter(int nIndex) const;
    int GetAbsoluteIndex(int nTeam, int nIndex) const;
    const std::vector<Character*>& ListAbsoluteCharacters() const { return absoluteChars; }
    const std::vector<Character*>& ListRegularCharacters(int nTeam) const { return nTeam ? enemyChars : playerChars; }
    // Grows whenever a team's regular or team-up characters gain, lose or change places.
    std::uint64_t GetLineUpChanges() const { return lineUpChanges; }
    const std::vector<Character*>& ListEnemyCharacters() const { return enemyChars; }
    void ListAllCharacters(std::vector<Character*>& list) const;
    int GetNumCharactersInTeam(int nTeam) const { return static_cast<int>(ListRegularCharacters(nTeam).size()); }
    void SortCharacters(int nTeam);
    int GetActiveCharIndex(int nTeam) const { return nTeam ? currentEnemyChar : currentFriendlyChar; }
    void SetActiveCharIndex(int nTeam, int nChar) { (nTeam ? currentEnemyChar : currentFriendlyChar) = nChar; }
    Character* GetActiveCharacter() const;
    Character* GetActiveCharacterPointer() const { return GetActiveCharacter(); }
    Character* GetTargetCharacter() const;
    Character* GetTargetCharacterPointer(int currentTeam) const;
    int GetActiveCharAbsoluteIndexForTeam(int nTeam) const;
    // Walks in display order. On failure `nFirst` is the starting slot.
    bool FindAndGetFirstChar(int nTeam, int nStartingChar, int& nFirst, bool bCanTakeAction, bool bValidTarget) const;
    void SetActiveCharIndexAsTarget(int nTeam, int nChar, bool bSendUI, SetActiveCharContext context);
    void SetActiveCharIndexAsActive(int nTeam, int nChar, bool bSendUI, SetActiveCharContext context);
    void SetActiveCharIndexAnyValid(int nTeam, int nChar, bool bSendUI, SetActiveCharContext context);
    void SendUIForActiveCharacter(int nTeam, int nChar, int nPreviousChar, SetActiveCharContext context,
                                  bool bUseCachedTextures);
    // Display order runs down from the front, and wraps.
    int GetNextCharacterInDisplayOrder(int nTeam, int nChar) const;
    void SetNextValidCharActive(int nTeam, bool bSendUI);
    void AdvanceActiveCharToNextCharNotDowned(int nTeam, bool bSendUI, SetActiveCharContext context);
    void CycleActiveCharIndex(int nTeam, int nChar, bool bSendUI, bool bAllowPlayerSwap);
    bool CanCycleActiveCharIndex(int nTeam) const;
    bool IsCharacterInFrontDowned(int nTeam) const;
    bool IsOnlyNonDownedCharacter(const Character& character) const;
    bool IsFurthestBackTargetableChar(const Character& character) const;
    bool IsEntireTeamDown(int nTeam) const;
    int GetNumCharDownedOnTeam(int nTeam) const;
    int GetNumAddedCharactersInTeam(int nTeam) const;
    int GetNumberOfCharactersDownedThisBattle(int nTeam) const;

    // The characters' and teams' values, for the screen: teams/roster_display.cpp.
    bool GetTeamUIValues(int nTeam, TeamUIValues& vTeamUIValues);
    bool GetTeamUIAbilityValues(int nTeam, TeamUIAbilityValues& vTeamUIAbilityValues);
    static void ClearTeamUIAbilityValues(TeamUIAbilityValues& vTeamUIAbilityValues);
    void UpdateTeamSize(int nTeam);
    void UpdateTeamUIValues(int nTeam);
    void UpdateTeamDisplay(int nTeam);
    void NotifyUIValueChanged(int nTeam, int nChar, UIValueType eType);
    void NotifyUIValuesChanged(int nTeam, int nChar, const std::vector<UIValueType>& vTypes);
    void NotifyUITeamValueChanged(int nTeam, UITeamValueType eType, bool bFromMatch, bool bShowDeltaUI);
    void SendUIForSetUITeamValue(int nTeam, UITeamValueType eType, const std::string& sValue, bool bFromMatch,
                                 bool bShowDeltaUI);
    void SendUIForTeamSize(int nTeam, TeamUIValues values, TeamUIAbilityValues abilityValues);
    void SendUIForTeamSize(int nTeam, int nNumChars);
    void SendUIForTeamUIValues(int nTeam, TeamUIValues values, TeamUIAbilityValues abilityValues);
    void SendUIForSetUIAbilityValue(int nTeam, int nChar, UIAbilityValues abilityValues);
    void SendUIForCharacterDisplay(int nTeam, int nChar, bool bClearFirst);
    void SendUIForCharUIValues(int nTeam, int nChar, std::vector<CharacterUIValuePair> values,
                               UIAbilityValues abilityValues);
    void SendUIForSetAuxiliaryAbilityInfo(int nTeam, int nIndex, std::string sName, std::string sDesc, int chargeCost,
                                          ColorType color, std::string sCharName, std::string sCharSubName,
                                          int iEffLevel, bool bHasMissionBonus, std::string sMissionBonusFrameName,
                                          int nCharacterInfoPanelPortraitOffsetX,
                                          int nCharacterInfoPanelPortraitOffsetY);
    void UpdateTeamUpAbilitiesUIInfo(int nTeam);
    // Of both teams, as descriptions may name whoever is in front.
    void RefreshAbilityTexts();

    // Joining and leaving a team: teams/membership.cpp. The battle owns whoever joins until it ends; null is ignored.
    Character* AddRegularCharacter(std::unique_ptr<Character> character, int nTeam);
    void RemoveRegularCharacter(Character* character, int nTeam);
    SupportCharacter* AddSupportCharacter(std::unique_ptr<SupportCharacter> character, int nTeam);
    void RemoveSupportCharacter(SupportCharacter* character, int nTeam);
    // The support of the regular character in that slot.
    SupportCharacter* GetSupportCharacter(int nTeam, int nChar) const;
    const std::vector<SupportCharacter*>& GetSupportCharacters(int nTeam) const {
        return nTeam ? enemySupportChars : playerSupportChars;
    }
    TeamUpCharacter* AddTeamUpCharacter(std::unique_ptr<TeamUpCharacter> character, int nTeam);
    TeamUpCharacter* GetTeamUpCharacter(int nTeam, int nChar) const;
    const std::vector<TeamUpCharacter*>& GetTeamUpCharacters(int nTeam) const {
        return nTeam ? enemyTeamUpChars : playerTeamUpChars;
    }
    int GetNumTeamUpCharactersInTeam(int nTeam) const;
    void ListPlayerTeamUpCharacterIDs(std::vector<std::string>& vCharacterIDs) const;
    void ListEnemyTeamUpCharacterIDs(std::vector<std::string>& vCharacterIDs) const;
    void InitializeHazardCharacters(int nTeam, Mission* pMission, Team* pTeam, const std::string& sMissionIdentifier);
    void AddHazardCharacter(const HazardCharacterData& placement, int nTeam, Team* pTeam,
                            const std::string& sMissionIdentifier);
    HazardCharacter* GetHazardCharacter(int nTeam, int nChar) const;
    const std::vector<HazardCharacter*>& GetHazardCharacters(int nTeam) const {
        return nTeam ? enemyHazardChars : playerHazardChars;
    }
    void DebugAddEnemyTeamUp(const std::string& character, int abilitySlot, int charDisplayLevel, int abilityLevel);
    void DebugClearEnemyTeamUps();

    // Damage and guards: health/damage.cpp. An event or a group may be null.
    // Every point of damage passes here: events, guards, redirects, boosts and owner effects, then the loss itself.
    void DamageCharacter(const HealthChangePtr& damage, const GameBoardEventPtr& event,
                         GameBoardTileModificationGroup* group);
    void QueueCharacterDamage(const HealthChangePtr& damage, const GameBoardEventPtr& event,
                              GameBoardTileModificationGroup* group);
    void DoQueuedCharacterDamages();
    // Who stands now where that character stood before its team's front changed.
    int GetCharacterIndexInSamePosition(int nRotatingTeam, int nCharInPositionBeforeRotation,
                                        int nPreviouslyTargetedChar) const;
    bool HasEventComparator(std::initializer_list<GameBoardEventType> types) const;
    bool HasEventComparator(int nTeam, std::initializer_list<GameBoardEventType> types) const;
    void NotifyDowned(int nTeam, int nChar);
    bool GetCurrentGuard(int nTeam, int& nGuardChoice) const;
    bool GetCharactersWhoQualifyForGuard(int nTeam, std::vector<Character*>& candidates) const;
    // Chooses the one with the least health to guard in this event pass.
    bool PrepGuardingCharacter(int nCurrentTeam, std::vector<Character*>& candidates);
    Character* GetPreppedGuardingCharacter() const { return GetAbsoluteCharacter(preppedGuardChoiceAbsoluteIndex); }
    void ClearPreppedGuardingCharacter() { preppedGuardChoiceAbsoluteIndex = -1; }
    void ClearAllGuards(int nTeam);

    // What raises and lowers a change of health: health/modifiers.cpp. A step answers whether it concerned the change.
    bool ModifyHealthChangeByCharacterBoosts(HealthChange& damage) const;
    bool ModifyHealthChangeByMatchBoosts(int nTeam, const GameBoardTileModificationGroup* group,
                                         HealthChange& damage) const;
    bool ModifyHealthChangeBySpecialTiles(const GameBoardTileModificationGroup* group, HealthChange& damage);
    bool ModifyHealthChangeByTargetModifiers(HealthChange& damage) const;
    // Gathers the effects that took part, for the caller to use up or not.
    bool ModifyHealthChangeByOwnerEffects(const GameBoardEventPtr& event, HealthChange& change, OwnerEffectList& used,
                                          const GameBoardTileModificationGroup* group);
    static void ModifyChangeForReduction(HealthChange& change, const HealthChangeCalculationParameters& param);
    static void ModifyChangeForIncrease(HealthChange& change, const HealthChangeCalculationParameters& param);

    // The strengths of special tiles: health/tile_strengths.cpp. A target is an absolute index.
    int GetDamageForTileTypeWithMultiplier(const GameBoardTile& tile, int target, float baseValue, TileSubType subType);
    int GetDamageIncreaseForBladeTile(const GameBoardTile& tile) const;
    int GetDamageReductionForShieldTile(const GameBoardTile& tile) const;
    int GetDamageForDamageOverTimeTile(const GameBoardTile& tile) const;
    int GetBaseStrengthForMinionTile(const GameBoardTile& tile) const;
    int GetStrengthForMinionTile(const GameBoardTile& tile) const;
    float GetPercentDamageForMinionTile(const GameBoardTile& tile) const;
    int GetDamageForMinionTile(const GameBoardTile& tile) const;
    int GetDamageDecayPerMinionTile(const GameBoardTile& tile) const;
    int GetDamageIncreaseForBladeTileWithMultipliers(const GameBoardTile& tile, int target);
    int GetDamageReductionForShieldTileWithMultipliers(const GameBoardTile& tile, int target);
    int GetDamageForDamageOverTimeTileWithMultipliers(const GameBoardTile& tile, int target);
    int GetDamageForMinionTileWithMultipliers(const GameBoardTile& tile, int target);
    // Of a team's tiles. Target -1 leaves the multipliers out.
    int GetTotalBladeDamage(int iTeamIndex, int iTargetCharIndex);
    int GetTotalShieldDamageReduction(int iTeamIndex, int iTargetCharIndex);
    int GetTotalDamageOverTimeDamage(int iTeamIndex, int iTargetCharIndex);

    // Healing, revival and health over time: health/healing.cpp.
    void HealCharacter(const HealthChangePtr& heal, const GameBoardEventPtr& event);
    void ReviveCharacter(const HealthChangePtr& revive, const GameBoardEventPtr& event);
    void ModifyCharacterMaxHealth(const HealthChangePtr& change);
    // The tiles and effects of the team whose turn is ending.
    void DoHealthChangeOverTimePhase();

    // Owner effects: abilities/owner_effects.cpp.
    bool AddCurrentOwnerEffect(const OwnerEffectPtr& effect);
    bool RemoveCurrentOwnerEffect(const OwnerEffectPtr& effect);
    // These two append, and answer whether they did. Most battles put no owner effect in play, and the rules ask after
    // some type of them hundreds of times a turn, so the empty map is answered here.
    bool GetCurrentOwnerEffects(std::initializer_list<TileCharacterEffectType> types, OwnerEffectList& effects,
                                const GameBoardTileModificationGroup* group) {
        return !currentOwnerEffects.empty() && GatherCurrentOwnerEffects(types, effects, group);
    }
    bool GetCurrentOwnerEffectsByTag(std::string_view name, OwnerEffectList& effects,
                                     const GameBoardTileModificationGroup* group);
    bool DoesOwnerEffectApplyToHealthChange(const GameBoardEventPtr& event, const TileCharacterEffect& effect,
                                            const HealthChange& change, const GameBoardTileModificationGroup* group);
    bool DoesOwnerEffectMatchHealthChange(const TileCharacterEffect& effect, const HealthChange& change);
    bool IsOwnerEffectActiveForTile(const TileCharacterEffect* effect) const;
    EnumSet<TileCharacterEffectType> GetIgnorableOwnerEffectsFromOwnerEffects(
        const GameBoardEventPtr& event, const HealthChange& change, const GameBoardTileModificationGroup* group);
    EnumSet<TileSubType> GetIgnorableSubTypesFromOwnerEffects(const HealthChange& damage,
                                                              const GameBoardTileModificationGroup* group);
    // Spends a use of each.
    void DecrementOwnerEffects(const OwnerEffectList& effects);
    void RemoveTileIfAllOwnerEffectsExpired(TileLocation loc, bool resolveQuietly);
    // The set runs once the tiles have settled on the screen.
    void AddOwnerEffectActivation(const OwnerEffectPtr& effect, HString effectSet, GameBoardEventType eventType);
    void DoOwnerEffectActivations();
    void FinishUIFromOwnerEffectActivations(UIInteractionPhase);
    void AdvanceOwnerEffectTargetTiles();
    void UpdateOwnerEffectCharacters();
    void UpdateOwnerEffectAbilities(TileCharacterEffectType type, int nTeam, int nChar, bool bTeamUp);
    bool CheckBoardForTileCharacterEffect(const Character* character, TileCharacterEffectType type,
                                          bool bAllowFrozenTiles) const;
    // True when it has been played before.
    bool HandlePlayCharacterEffectOncePerMatch(std::string_view identifier);

    // Turn phases and upkeep: turns/phases.cpp. Each phase ends by queueing the next.
    void FinishPlayerPhase();
    void BeginAIPhase();
    void SendUIForFinishAIPhase(UIInteractionPhase phase);
    void FinishAIPhase();
    void BeginNewPlayerPhase();
    // These two answer whether the battle ended.
    bool DoAITurnForActiveTeam();
    bool FinishAITurnForActiveTeam();
    void DoUpkeepForProtectingForAllTeams();
    void DoUpkeepForStatusForAllTeams();
    bool CanAnyCharTakeAction(int nTeam) const;
    bool CanAnyCharSwapTiles(int nTeam) const;
    bool CanAnyCharBeSelectedAsTarget(int nTeam) const;
    int GetTotalTurnsSinceInit() const { return totalTurnsSinceInit; }
    int GetPlayerTurnsSinceInit() const { return playerTurnsSinceInit; }
    int GetExtraTurnsSincePlayerTurnStarted() const { return extraTurnsSincePlayerTurnStarted; }
    void AdvanceTotalTurnsSinceInit() { ++totalTurnsSinceInit; }
    void AdvancePlayerTurnsSinceInit();
    void AdvanceExtraTurnsSincePlayerTurnStarted();

    // The enemy's moves, and automatic play: turns/automatic_play.cpp.
    // One of the best, at random.
    std::optional<AIActionSwap> GetBestSwapForTeam(int nTeam) const;
    // The player's; none outside the player's turn, and while tiles settle.
    std::optional<AIActionSwap> GetBestValidMove() const;
    bool DoAutomaticTileSwap(int nTeam, const TileMatchSettings& matchSettings);
    // Swaps for the player, without ending the turn. 0 when it did, -1 while tiles settle, 1 on the enemy's turn.
    int ForceDoPlayerAITurn();
    void ForceDoPlayerAITurnNoEnemyTurn();
    bool DoAutomaticAbilityFiring(int nTeam);
    void AddRandomAbilityFire(const Character* character, EffectContext effectContext, EffectType effectType,
                              std::string fxId, bool useAIInput);
    // Asked after every event, and nearly always with none waiting.
    void DoRandomAbilityFires(bool bHandleSecondaryFiring) {
        if (!randomAbilityFires.empty()) {
            DoWaitingRandomAbilityFires(bHandleSecondaryFiring);
        }
    }
    void DoWaitingRandomAbilityFires(bool bHandleSecondaryFiring);
    ActivationResult FireRandomAbility(Character& character, bool bUseAIInput);

    // Firing abilities: abilities/activation.cpp.
    ActivationResult ActivateAbility(Character* character, int nAbility,
                                     const std::shared_ptr<PlayerInputData>& inputData);
    ActivationResult ActivateAbilityIgnoringAP(Character* character, int nAbility,
                                               const std::shared_ptr<PlayerInputData>& inputData);
    // What follows an activation, by where it came from.
    void HandlePlayerAbilityActivation(const ActivationResult& result, const ActivationResultHandling& handling,
                                       const GameBoardEventPtr& event);
    void HandleAIAbilityActivation(const ActivationResult& result, const ActivationResultHandling& handling,
                                   const GameBoardEventPtr& event);
    void HandleEventAbilityActivation(const ActivationResult& result, const ActivationResultHandling& handling,
                                      const GameBoardEventPtr& event);
    // The board's reaction to an ability that an event fired.
    void HandleEventAbilityActivationSuccess(const ActivationResultHandling& handling, const GameBoardEventPtr& event);
    void HandleSecondaryAbilityActivation(const ActivationResult& result, const ActivationResultHandling& handling,
                                          const GameBoardEventPtr& event);
    void HandleFollowUpAbilityActivation(const ActivationResult& result, const ActivationResultHandling& handling);
    void HandleFollowUpAbilityActivationSuccess(const ActivationResultHandling& handling);
    void NotifyAbilityActivated(Character* character, int slot);
    void RequestPlayerInputTileList(const std::vector<TilePrompt>& prompts, int totalTiles, int tiles,
                                    bool specifyValidLocs, const std::vector<TileLocation>& validLocs);
    void RequestRuckusInput(int cost, int64_t ruckusPoints, HString costumeID);
    void RequestPlayerInputCharacterChoiceInput(CharacterChoiceInputType choiceType,
                                                const std::vector<InputChoice>& choices, int nTeam);
    void RequestPlayerInputEffectSetChoiceInput(EffectSetChoiceInputType choiceType,
                                                const std::vector<InputChoice>& choices, const std::string& headerText,
                                                const SpriteReference& background, bool isShowcase);
    void RequestPlayerInputPatternInput(PatternInputType choiceType, const std::vector<InputChoice>& choices,
                                        const std::string& headerText, int patternLength);
    void AllInputConsumed();
    void HandleInputAbilityFinished();
    std::vector<InputChoice> GetCharacterInputChoices(CharacterChoiceInputType type, Ability* ability);
    bool PayRuckusMetaCost();
    void UpdateRuckusPoints();
    void SendUIForAbilityActivatedMessage(const std::string& characterID, const std::string& abilityName,
                                          ColorType color, const std::string& playOverride, TileLocation loc, int nTeam,
                                          int nChar, bool teamUp, bool passive, bool countdown, bool support,
                                          UIInteractionPhase phase, UIInteractionPhase postPhase, float preBannerDelay,
                                          float postBannerDelay);
    // A banner or an effect is not played twice running in one turn.
    void SetLastAbilityBannerShown(std::string name, int nTeam) { lastAbilityBannerShown = {nTeam, std::move(name)}; }
    void SetLastEffectShown(std::string name, int nTeam) { lastEffectShown = {nTeam, std::move(name)}; }
    bool IsLastAbilityBannerShownThisTurn(std::string_view name, int nTeam) const;
    bool IsLastEffectShownThisTurn(std::string_view name, int nTeam) const;
    void ClearLastShownThisTurnData() { lastAbilityBannerShown = lastEffectShown = {-1, {}}; }

    // Abilities' colours, costs and levels: abilities/ability_lists.cpp. A team or a character of -1 means all.
    void UpdateTeamColorAbilities(int nTeam);
    void UpdateBothTeamsColorAbilities();
    int GetNumAbilitiesForColor(int nTeam, ColorType color) const;
    // The cheapest first. Auxiliary lists the team-ups.
    Ability* GetNthAbilityForColor(int nTeam, ColorType color, int n) const;
    void UpdateAbilityCosts(int nTeam, int nChar, bool bTeamUp);
    void UpdateAbilityLevels(int nTeam, int nChar, bool bTeamUp);
    void UpdateAbilitiesFromBoardState(int nTeam, int nChar, bool bTeamUp);
    void UpdateAbilityColors(int nTeam);
    void UpdateAbilityNamesAndDescriptions(int nTeam);
    // Costs, colours and texts, of both teams.
    void RefreshAbilities();
    void AddStoredCostMod(const AbilityCostModifier& mod);
    bool FindStoredCostMods(const TeamCharIndex& teamChar, std::vector<AbilityCostModifier>& mods) const;
    void ClearGainedOrLostAbilityRecords();
    // Drops the stored cost changes of the scope, and lets its abilities register theirs anew.
    void ResetBoardStateAbilityCostMods(int nTeam, int nChar, bool bTeamUp);
    void ResetBoardStateAbilityLevelMods(int nTeam, int nChar, bool bTeamUp);
    // The cells of the character's special tiles whose ability it no longer has; false for none.
    bool GetUnavailableAbilityTiles(const Character& character, std::vector<TileLocation>& tiles) const;
    void RemoveSpecialTilesForUnavailableAbilities(Character* character);
    bool AreAllAbilityColorsPresent() const;

    // Statuses: health/statuses.cpp.
    // False when it is refused.
    bool ApplyCharacterStatus(Character* character, const StatusChange& change);
    bool StatusChangeOwnerEffectsWouldDenyStatus(const StatusChange& change, StatusChangeDenialReason& reason);
    void ApplyStatusChangeOwnerEffects(StatusChange& change);
    void UpdateCharacterPositionFromStatus(Character* character);
    void UpdateCharacterInvisibility(Character* character);
    void UpdateCharacterShapeshift(Character* character);
    void SendUIForUpdateShapeshiftAppearance(int nTeam, int nChar, bool bEnabling);
    void NotifyStatusExpired(int nTeam, int nChar, StatusType status);
    void HandleStatusExpirations();
    void ClearStatusExpirations();
    // Downed or well, as its health says.
    void UpdateCharacterStatus(Character* character);
    void DebugSetCharacterStatus(int nTeam, int nChar, StatusType status, int nTurns);

    // Board events, follow-ups and post-fire activations: abilities/board_events.cpp.
    // True when an ability fired. The event's delayed twin is sent once the board has settled.
    bool ActivateEventAbilities(const GameBoardEventPtr& event);
    bool ActivateEventAbilities(GameBoardEventType type, int nTeam, int nChar, bool bSkipBoardResolve);
    bool ActivateEventAbilities(GameBoardEventType type, GameBoardEventParametersPtr parameters, int nTeam, int nChar,
                                bool bSkipBoardResolve);
    // Whether some character that the event would be offered to has an ability that answers its type. Most events
    // concern nobody, and are then not made at all.
    bool HasListenerFor(GameBoardEventType type, int nTeam, int nChar) const;
    // What an event that nobody answers still does. Null facts stand for the shared empty record.
    void RaiseUnanswered(GameBoardEventType type, GameBoardEventParametersPtr parameters, int nTeam, int nChar,
                         bool bSkipBoardResolve);
    // The same of one raised with the shared empty record, or whose facts nobody can read.
    void RaiseUnanswered(GameBoardEventType type, int nTeam, int nChar, bool bSkipBoardResolve);
    // Whether an event of the type, raised now for the team and character given, could be heard: someone answers it
    // now, or someone whom the battle can hold may answer its delayed twin by the time it is sent. The facts of one
    // that nobody can hear are never read, so its callers may raise it without them.
    bool MayBeHeard(GameBoardEventType type, int nTeam, int nChar) const;
    // Whether some ability of some character that the battle can take in, in any set and available or not, answers the
    // type. Every type may be answered until the battle has been set up.
    bool MayEverBeAnswered(GameBoardEventType type) const {
        return !everAnswerableEventTypes || everAnswerableEventTypes->Contains(type);
    }
    // The same of the type or of its delayed twin: false when nobody in the battle can ever read the facts of such an
    // event.
    bool MayEverBeHeard(GameBoardEventType type) const {
        return MayEverBeAnswered(type) || MayEverBeAnswered(GameBoardEventTypeExtension::GetDelayVersion(type));
    }
    // The types that the abilities of the catalogue's definitions answer. Every character that a battle can take in,
    // from the teams, the waves, the supports, the team-ups, the hazards or an effect's summons, is made from one of
    // those definitions, with its abilities.
    static EnumSet<GameBoardEventType> ListAnswerableEventTypes();
    // The first goes to the team whose turn it is, the second to the other.
    void ActivateTurnEvents(GameBoardEventType own, GameBoardEventType enemy);
    void SendDelayedEvents();
    void AddAbilityFollowUp(const AbilityFollowUp& followUp);
    void DoAbilityFollowUps();
    void AddPostAbilityFireActivation(const PostAbilityFireActivation& activation);
    void AddPostAbilityFireActivation(const Character& source, int slot, AbilityEffectSetType role);
    void DoPostAbilityFireActivations();
    bool FindAbilityActivationPreventions(OwnerEffectList& effects);
    bool FindAbilityEffectPreventions(HString effectType, Ability* ability, OwnerEffectList& effects);

    // Horde waves, and downed characters' tiles: teams/waves.cpp. Only the enemy comes in waves.
    bool IsHordeMission() const { return !hordeWaveCharacterData.empty(); }
    int GetNumHordeWaves(int nTeam) const { return nTeam ? static_cast<int>(hordeWaveCharacterData.size()) : 0; }
    int GetCurrentHordeWave(int nTeam) const { return nTeam ? currentHordeWave : 0; }
    int GetNumHordeCharactersLeft(int nTeam) const;
    bool IsEntireTeamDownIncludeHorde(int nTeam) const;
    // Always the current one.
    void ClearWave(int nWave);
    void OnStartedHordeWave(int wave);
    // True when a downed enemy was replaced.
    bool TryTagInNextHordeWaveOrWaveEnemy(bool bCanStartNewWave);
    void RemoveSpecialTilesForDownedChar(Character* character);

    // The end of the battle, and its analytics: ending/.
    // True when the battle is over, or has only the alliance war's ruling to wait for.
    bool CheckForAndHandleEndGame();
    bool WillGameEnd() const;
    void HandleEndGame(int nWinningTeam, bool AvAResultResolved);
    void RetreatEvent();
    // The next check ends the battle.
    void SetShouldEndBattleManually(TeamType losingTeam);
    void ListPlayerCharacterIDs(std::vector<std::string>& vCharacterIDs) const;
    void ListEnemyCharacterIDs(std::vector<std::string>& vCharacterIDs) const;
    void SendBattleStartAnalytics(double dLoadTimeInSeconds);

    // Clearing, filling and replacing characters: teams/line_up_changes.cpp.
    // At once. Whoever changes a team then calls the matching Finish.
    bool ClearAllReplaceableCharacters(int nTeam);
    bool ClearReplaceableCharacter(int nTeam, Character* character);
    bool FillEmptyCharacters(int nTeam, int nChar, int nNumChars, const NewCharacterInfo& info);
    bool ReplaceCharacter(int nTeam, int nChar, const NewCharacterInfo& info);
    void FinishClearingTeamMembers(int nTeam);
    void FinishFillingTeamMembers(int nTeam);
    void FinishReplacingTeamMembers(int nTeam);
    void ResetTeamOwnerInfo(int nTeam);
    void UpdateTeamOwnerInfo(int nTeam);
    // When the screen gets there: add the change, send for it, and mark the team as pending. It cannot lose meanwhile.
    void AddToClearAllReplaceableCharacters(int nTeam) { characterClears.push_back(nTeam); }
    void AddToFillEmptyCharacters(int nTeam, const NewCharacterInfo& info);
    void AddToReplaceCharacters(int nTeam, int nChar, const NewCharacterInfo& info);
    void SendUIForClearCharacters(UIInteractionPhase phase);
    void SendUIForFillCharacters(UIInteractionPhase phase);
    void SendUIForReplaceCharacters(UIInteractionPhase phase);
    void SetIsPendingCharacterChange(int nTeam, bool bIsPending) { hasPendingCharacterChange.at(nTeam) = bIsPending; }
    void DoCharacterClears();
    void DoCharacterFills();
    void DoCharacterReplaces();
    // Once a change of the team has been shown.
    void FinishUIFromChangingTeamMembers(int nTeam);

    // Where every view command goes. Null after `Dispose`.
    BattleFlow* UI = nullptr;
    std::string missionIdentifier;
    DateTime startTime;

    // Turns.
    int curTeam = 0;
    int totalTurnsSinceInit = 0;  // Of both teams.
    int playerTurnsSinceInit = 0;
    int extraTurnsSincePlayerTurnStarted = 0;
    bool endSwappingAfterResolvingSwap = true;  // Cleared by whatever grants an extra move.
    bool endTurnAfterAbility = false;
    bool skipPassiveAPGainNotifications = false;

    // The outcome, and what is reported with it.
    bool gameEnded = false;
    bool awaitingWarRuling = false;  // The fighting is over, and the server is to say who has won.
    bool inCheckEndGameEventStack = false;
    bool retreat = false;
    bool tookAnyDamage = false;
    bool shouldEndBattleManually = false;
    TeamType manualLosingTeam = TeamType::None;
    bool endedByAbilityVerdict = false;  // The battle's end came from an ability, not from a fallen team.
    WinConditionHazard winCondition;
    std::vector<RuleModifierHazard> ruleModifiers;
    int ownedCharacterStartingHealthSum = 0;
    std::vector<std::string> trackedCharHealthIDs;  // The player's own characters, as against loans.
    int tilesSwappedByDrag = 0;
    int tilesSwappedByTap = 0;
    int playerMatch5 = 0;
    int enemyMatch5 = 0;

    // The board and its resolution.
    const std::unique_ptr<GameBoardTileBoard> board;
    GameBoardTileBoard* previousBoard = nullptr;  // Empty until the first pass, and `board` itself from then on.
    const std::unique_ptr<GameBoardTileModificationSet> pendingTileMods;
    const std::unique_ptr<GameBoardTileModificationSet> resolvingTileMods;  // Empty but during a pass.
    int resolves = 0;           // Stamped on view commands: what is queued after a step up is shown later.
    int cascade = 0;            // Match groups of the board resolution under way.
    int cascadesLastPhase = 0;  // Match groups since a turn last ended.
    float baseCascadeMultiplier = 0;
    int resolveBoardCurStackDepth = 0;
    int handleResolveSettleTilesCurStackDepth = 0;
    bool currentlySettlingBoard = false;
    std::vector<TileLocation> lastSwappedLocs;  // Source, then destination.
    int staticTileDropListIndex = 0;
    std::vector<SpecialTileDropEntry> specialTileDrops;
    std::vector<PendingTileRemoval> retryPendingTileRemoval;
    int uniqueTileIDCounter = 0;
    std::vector<int> countdownAdvancementLog;  // The turns in which the countdowns have ticked, ascending.
    std::vector<TileCreation> tileCreationLog;
    TileColorIconContext tileColorIconContext = TileColorIconContext::IconsShowAttacker;
    bool showCountdownOwnerHighlight = false;

    // The move hint.
    std::vector<TileLocation> currHintTiles;
    std::pair<TileLocation, TileLocation> currentHintSwapTiles;
    bool emphasizedMoveHint = false;
    bool useOptimalMatchHint = false;

    // The teams. A character keeps its place in `absoluteChars` even after it has left its team.
    std::vector<std::unique_ptr<Team>> teams;
    std::vector<Character*> absoluteChars;
    bool absoluteCharsDirty = false;  // Someone has joined since effects were last prefetched.
    // Changed only where `lineUpChanges` grows.
    std::vector<Character*> playerChars, enemyChars;
    std::vector<TeamUpCharacter*> playerTeamUpChars, enemyTeamUpChars;
    std::uint64_t lineUpChanges = 0;
    std::vector<SupportCharacter*> playerSupportChars, enemySupportChars;
    std::vector<HazardCharacter*> playerHazardChars, enemyHazardChars;
    int currentFriendlyChar = 0;
    int currentEnemyChar = 0;

    // The records made for those whom the player does not own.
    std::vector<std::shared_ptr<CharacterProgressData>> NPCCharData, teamUpCharData, hazardCharData;
    std::vector<std::shared_ptr<SupportProgressData>> NPCSupportData;

    // By wave. Enemies and their supports are taken off the front as they enter.
    std::vector<std::vector<std::shared_ptr<CharacterProgressData>>> hordeWaveCharacterData;
    std::vector<std::vector<std::shared_ptr<SupportProgressData>>> hordeWaveSupportData;
    std::vector<std::pair<std::string, bool>> hordeWaveRewards;
    std::vector<float> hordeWaveHealPercentage;
    int currentHordeWave = 0;

    // Changes to the teams that wait for the screen.
    std::array<bool, 3> hasPendingCharacterChange = {};
    // Finishing steps of each team whose screen update has not yet completed.
    std::array<int, 3> unfinishedCharacterChanges = {};
    std::vector<int> characterClears;
    std::vector<CharacterFillEntry> characterFills;
    std::vector<CharacterReplaceEntry> characterReplaces;

    // Work that waits for the end of a resolution. A delayed twin is made only as it is sent, and only when some
    // ability listens for it then.
    struct DelayedEvent {
        GameBoardEventType type;
        // Null where the facts were dropped: raised unanswered, of a type whose twin nobody in the battle can answer.
        GameBoardEventParametersPtr parameters;
        int team;
        int character;
        bool skipBoardResolve;
        // Whether it is offered to a team, which forgets the guard that it had prepared when nobody answers the twin:
        // all that such a twin does besides the random firings. The teams stand from the set-up to the end.
        bool offeredToATeam = false;
        // Twins in a row that nobody can answer, each offered to a team or each not, would each do the same as they are
        // sent, one right after the other: one entry stands for them all, with the team and character of the first.
        int count = 1;
    };
    std::vector<DelayedEvent> delayedEvents;  // The facts of a twin that nobody can answer are dropped.
    // Whether a twin raised without its facts, offered to a team or not, is counted in the last entry.
    bool IsJoinableTwin(const DelayedEvent& last, bool offeredToATeam) const;
    std::optional<EnumSet<GameBoardEventType>> everAnswerableEventTypes;
    mutable std::vector<AIActionSwap> scratchBestSwaps;  // Kept, so that the AI's search allocates nothing.
    std::vector<AbilityFollowUp> abilityFollowUps;
    std::vector<PostAbilityFireActivation> postAbilityFireActivations;
    std::vector<TileCharacterEffectActivation> ownerEffectActivations;
    std::vector<RandomAbilityFire> randomAbilityFires;
    bool randomFireWasWaitingForInput = false;
    std::vector<StatusExpiration> statusExpirations;
    std::vector<DelayedCharacterDamage> delayedCharacterDamages;
    int preppedGuardChoiceAbsoluteIndex = -1;

    // Abilities and owner effects.
    std::array<std::vector<std::vector<Ability*>>, 2> teamColorAbilities;  // By team, then by colour.
    std::vector<AbilityCostModifier> abilityCostMods;
    OrderedMap<TileCharacterEffectType, OwnerEffectList> currentOwnerEffects;
    std::vector<TileCharacterEffectType> currentChangedOwnerEffects;
    std::set<std::string, std::less<>> characterEffectsPlayed;
    AbilityBanner lastAbilityBannerShown;
    AbilityBanner lastEffectShown;
    std::map<std::string, int, std::less<>> storedIntValues;
    std::map<std::string, float, std::less<>> storedFloatValues;
    std::map<std::string, std::string, std::less<>> storedStringValues;
    const std::unique_ptr<StoredVariables> storedVariables;

private:
    class SetUp;
    class Resolution;

    bool GatherCurrentOwnerEffects(std::initializer_list<TileCharacterEffectType> types, OwnerEffectList& effects,
                                   const GameBoardTileModificationGroup* group);

    void SetUpTeams();
    void SetUpTiles();
    bool IsCurrentTeamStuck(bool checkCanSwap, bool checkCanAct);
    // Matches first, by the slot of whoever makes them, and before all the one that the player swapped into. Answers
    // that one's character, who must face the enemy; kNoCharacter without a player's swap.
    int SortPendingModificationSetCurrentTeam(bool bDidPlayerSwapTiles);
    bool CompareModificationGroupsInFront(const ModificationGroupPtr& a, const ModificationGroupPtr& b) const;
    // True when a type was drawn again to prevent a cascade.
    bool DropNewTile(TileLocation loc, bool preventCascade);
    bool PickRandomSpecialTileDrop(const GameBoardEventPtr& event, int nTeam, TileLocation loc,
                                   SpecialTileDropEntry& picked);
    void ActivateSpecialTileDrop(const GameBoardEventPtr& event, const SpecialTileDropEntry& drop);
    void SendUIForSettleAndDropTiles();
    // Sets the emphasis. True when a tutorial dictates the cells too.
    bool TakeHintFromTutorial();
    bool TryMoveFront(int nTeam, int nChar, bool bCanTakeAction, bool bValidTarget, bool bSendUI,
                      SetActiveCharContext context);
    template <class Kind>
    Kind* Adopt(std::unique_ptr<Kind> character, std::vector<Kind*>& list);
    // Gives it the next slot among the team's team-ups. Skips one that cannot be loaded.
    void LoadTeamUp(const std::shared_ptr<TeamUpToken>& token, bool isChampion, int nTeam,
                    const std::string& missionId);
    // The dearest first.
    void SortEnemyTeamUps();
    void ShowEnemyTeamUps();
    void HandleEndGameAvA();
    void OnWarRuling(bool success, const ResolveAttackResponse* response, const std::string& message);

    const GameBoardData& data;  // The tiles' drop factors and textures.
    const std::unique_ptr<GameBoardTileBoard> emptyBoard;
    Mission* mission = nullptr;
    std::vector<std::unique_ptr<Character>> ownedChars;
    // What the settling under way has to show: each filled cell, where its tile came from, and the cells of new tiles.
    std::vector<TileLocation> settledTilesOldLocs, settledTilesNewLocs, dropTiles;
    int hopelessShuffleAt = -1;  // The value of `resolves` after a shuffle that found no playable board.
};

}  // namespace tsr
