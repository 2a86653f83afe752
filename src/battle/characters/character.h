#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/abilities/activation_result.h"
#include "battle/abilities/fwd.h"
#include "battle/abilities/status_change.h"
#include "battle/abilities/team_char_index.h"
#include "battle/board/events/game_board_event_type.h"
#include "battle/board/fwd.h"
#include "battle/characters/character_state.h"
#include "battle/characters/ui_value_type.h"
#include "content/records/color_type.h"
#include "content/records/team_type.h"
#include "core/collections/enum_set.h"
#include "engine/base/delegate.h"
#include "heroes/abilities/ability_core_data.h"
#include "heroes/character_base_data.h"
#include "heroes/status_type.h"

namespace tsr {

class CharacterProgressData;
class GenericProgressData;
class HeroLook;
class NotifyCharacterEvent;
class PlayerInputRequest;
class StoredVariables;
class SupportProgressData;
struct TargetDamageModifier;
struct TileMatchSettings;
enum class APChangeContext;

// One hero or enemy in a battle. The battle owns it until it ends, and it owns its abilities. Hazards, supports and
// team-ups are its subclasses.
class Character {
public:
    using Group = GameBoardTileModificationGroup;
    using ExpirationDelegate = Delegate<void(GameModeGameBoard*, int, const AbilityEffectSet&, StatusType, StatusType)>;

    // Joins the team, if there is one. A record without health needs the board: it starts downed.
    Character(std::string_view identifier, std::shared_ptr<GenericProgressData> progressData, Team* team,
              std::string_view missionId, GameModeGameBoard* board);
    virtual ~Character();
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    // Null for an empty identifier.
    static std::unique_ptr<Character> Load(std::string_view identifier, std::shared_ptr<CharacterProgressData> progress,
                                           Team* team, std::string_view missionId, GameModeGameBoard* board);

    // Identity and place.
    static int64_t GenerateUniqueID();
    static void ResetUniqueIDs();
    void SetUniqueID(int64_t id) { uniqueID = id; }
    int64_t GetUniqueID() const { return uniqueID; }
    const std::string& GetIdentifier() const { return identifier; }
    CharacterBaseData* GetCharacterBaseData() const { return baseData; }
    const std::shared_ptr<GenericProgressData>& GetProgressData() const { return progressData; }
    CharacterProgressData* GetCharacterProgressData() const { return characterProgress; }  // Null for a support.
    void SetAbsoluteIndex(int index);
    int GetAbsoluteIndex() const { return absoluteIndex; }
    void SetTeamAndCharIndex(int teamIndex, int characterIndex);
    int GetTeamIndex() const { return teamIndex; }
    int GetCharIndex() const { return characterIndex; }
    TeamCharIndex GetTeamCharIndex() const;
    TeamType GetTeamType() const { return static_cast<TeamType>(teamIndex); }
    bool IsAICharacter() const { return teamIndex == 1; }
    void SetTeam(Team* newTeam);
    Team* GetTeam() const { return team; }
    void SetOpposingTeam(Team* other) { opposingTeam = other; }
    Team* GetOpposingTeam() const { return opposingTeam; }
    // Null leaves the present one.
    void SetNotifyCharacterEvent(std::shared_ptr<NotifyCharacterEvent> notifier);
    void SetPlayerInputRequestInterface(std::shared_ptr<PlayerInputRequest> request);
    PlayerInputRequest* GetPlayerInputReqestInterface() const { return playerInputRequest.get(); }
    void SetShouldBeUsed(bool value) {
        abilityListChanges += shouldBeUsed != value;
        shouldBeUsed = value;
    }
    bool ShouldBeUsed() const { return shouldBeUsed; }
    void SetHordeWave(int wave) { hordeWave = wave; }
    int GetHordeWave() const { return hordeWave; }
    void SetAddedMidBattle(bool value) { addedMidBattle = value; }
    bool AddedMidBattle() const { return addedMidBattle; }

    bool IsTeamUpCharacter() const { return kind == Kind::TeamUp; }
    bool IsHazardCharacter() const { return kind == Kind::Hazard; }
    bool IsSupportCharacter() const { return kind == Kind::Support; }
    bool IsRegularCharacter() const { return kind == Kind::Regular; }
    virtual bool IsUsedUp() const { return false; }
    virtual int GetSupportedCharIndex() const { return -1; }

    // What is kept of the character that this one replaced, so that it can come back.
    const std::shared_ptr<CharacterProgressData>& GetStoredProgressData() const { return storedProgressData; }
    void SetStoredProgressData(std::shared_ptr<CharacterProgressData> data) { storedProgressData = std::move(data); }
    int GetStoredTempHealth() const { return storedTempHealth; }
    void SetStoredTempHealth(int health) { storedTempHealth = health; }
    int GetStoredRealHealth() const { return storedRealHealth; }
    void SetStoredRealHealth(int health) { storedRealHealth = health; }
    int GetStoredBattleDamageDoneToEnemyTeam() const { return storedBattleDamageDoneToEnemyTeam; }
    void SetStoredBattleDamageDoneToEnemyTeam(int damage) { storedBattleDamageDoneToEnemyTeam = damage; }

    // The variables of ability effects.
    const std::shared_ptr<StoredVariables>& GetStoredVariables() const { return storedVariables; }
    void OverwriteStoredVariables(std::shared_ptr<StoredVariables> store) { storedVariables = std::move(store); }
    std::map<int64_t, std::shared_ptr<StoredVariables>>& GetStoredCharacterVariables() {
        return storedCharacterVariables;
    }
    std::string GenerateStoredValueKey(std::string_view name) const;
    static std::string GenerateStoredValueKey(std::string_view name, const Character* character);

    // Of the definition.
    const std::string& GetName(bool allCaps = false) const { return baseData->GetName(allCaps); }
    const std::string& GetSubtitle(bool allCaps = false) const { return baseData->GetSubtitle(allCaps); }
    bool IsInCategory(HString category) const { return baseData->IsInCategory(category); }
    bool IsInCategory(std::string_view category) const { return baseData->IsInCategory(category); }
    bool IsInVisibleCategory(std::string_view category) const { return baseData->IsInVisibleCategory(category); }
    OrderedSet<std::string> GetCategories() const { return baseData->GetCategories(); }
    const std::vector<HString>& GetVisibleCategories() const { return baseData->GetVisibleCategories(); }
    const OrderedSet<std::string>& GetCharacterPlayGroups() const { return baseData->GetCharacterPlayGroups(); }
    const std::string& GetCharacterRecruitmentGroup() const { return baseData->GetCharacterRecruitmentGroup(); }
    bool IsMinion() const { return baseData->IsMinion(); }
    bool IsShapeshifter() const { return baseData->IsShapeshifter(); }
    int GetNumAbilities() const { return baseData->GetNumAbilitySlots(); }

    // Stats and levels. A stat slot orders the colours from the strongest.
    int GetUIValue(UIValueType type) const;
    float GetBaseStat(CharacterStatType type) const;
    float GetBaseColorStrength(ColorType color) const;
    int GetUIValueStatNForColor(ColorType color) const;
    static UIValueType GetUIValueTypeForNthStatValue(int n) { return UIValueType::Stat1Value + n; }
    static UIValueType GetUIValueTypeForNthStatColorIndex(int n) { return UIValueType::Stat1ColorIndex + n; }
    CharacterStatType GetCharacterStatTypeForNthStatValue(int n) const;
    int GetCurrentXPLevel() const { return Value(UIValueType::XPLevel); }  // The display level.
    int GetCurrentEffectiveLevel() const;
    static int GetAverageEffectiveLevel(std::span<Character* const> characters);
    int GetActionPointCharge(ColorType color) const;

    void ConditionallyCallNotifyDowned();
    void ConditionallyCallNotifyUIValueChanged(UIValueType type);
    void ConditionallyCallNotifyUIValueChanged(const std::vector<UIValueType>& types);
    void ConditionallyCallNotifyTakingAction();

    // Health. "Min" is the regular health; the temporary total adds what damage takes first.
    int GetHealthMin() const { return Value(UIValueType::HealthMin); }
    void SetHealthMin(int health) { Value(UIValueType::HealthMin) = health; }
    int GetHealthMax() const { return Value(UIValueType::HealthMax); }
    void SetHealthMax(int health) { Value(UIValueType::HealthMax) = health; }
    int GetCumulativeHealthMax() const { return Value(UIValueType::CumulativeHealthMax); }
    void SetCumulativeHealthMax(int health) { Value(UIValueType::CumulativeHealthMax) = health; }
    int GetTempTotalHealth() const { return Value(UIValueType::TempTotalHealth); }
    void SetTempTotalHealth(int health) { Value(UIValueType::TempTotalHealth) = health; }
    int GetOriginalHealthMax() const;
    float GetCurrentHealthPercent() const;  // From 0 to 1.
    float GetPercentOfMaxHealth(float percent) const;
    float GetPercentOfOriginalMaxHealth(float percent) const;
    float GetPercentOfCumulativeMaxHealth(float percent) const;
    bool IsAtMaxHealth(bool useTemporary) const;
    bool CanHeal(bool useTemporary) const { return !IsDowned() && !IsAtMaxHealth(useTemporary); }
    bool CanBeRevived(bool /*useTemporary*/) const { return IsDowned(); }
    bool CanRevive(bool useTemporary) const;
    bool CanModifyMaxHealth() const { return !IsDowned(); }
    bool CanTakeDamage(bool isAOE, bool isSelf, bool isRandomTarget,
                       std::span<const StatusType> forcedStatuses = {}) const;
    bool WillBeDowned(GameModeGameBoard* board, HealthChange& damage) const;  // Caps the damage, as taking it would.
    void SetNewTemporaryHealth(int health);
    void SetNewRegularHealth(int health);
    void SetCurrentHealthToMaxHealth();
    bool ModifyHealthMax(int maxDelta, int currentDelta);
    void AddHealthBattleDamaged(int amount) { Value(UIValueType::HealthBattleDamaged) += amount; }
    // The three phases of `Damage`; the board runs its events between them.
    bool DoHealthChangesFromDamage(GameModeGameBoard* board, HealthChange& damage, bool forceAbsoluteDamage);
    bool DoStatusChangesFromDamage(GameModeGameBoard* board, const HealthChange& damage, bool forceStatusChange);
    bool DoUIChangesFromDamage(GameModeGameBoard* board, const HealthChange& damage);
    bool Damage(GameModeGameBoard* board, HealthChange& damage, bool force);
    bool Heal(GameModeGameBoard* board, HealthChange& heal);
    void UpdateBattleDamageDoneToEnemyTeam(const HealthChange& damage);
    int GetBattleDamageDoneToEnemyTeam() const { return battleDamageDoneToEnemyTeam; }
    void SetBattleDamageDoneToEnemyTeam(int damage) { battleDamageDoneToEnemyTeam = damage; }

    // Health as the roster keeps it.
    int GetHealthMinWithoutStatModifiers() const;
    int GetHealthAfterRetreatPenaltyWithoutStatModifiers() const;
    void WriteToProgress();
    void ForceWriteHealthToProgressData(int health, bool modifyForMissionBonus);
    bool ModifyHealthForMissionBonus(int& health, int maxHealth, int effectiveLevel) const;

    // Guarding and redirection.
    void SetGuarding(bool value) { isGuarding = value; }
    bool IsGuarding() const { return isGuarding; }
    bool CanGuard() const { return status <= StatusType::None || status > StatusType::Away; }
    bool CanProtect() const { return CanGuard(); }
    void SetRedirect(std::vector<int> targetAbsoluteIndices, float multiplier, bool splitEqually, bool redirectAOE);
    void ClearRedirect() { isRedirecting = false; }
    bool IsRedirecting() const { return isRedirecting; }
    const RedirectInfo& GetRedirectInfo() const { return redirectInfo; }

    // Each is answered by the first available ability that has one.
    bool GetTargetDamageModifier(TeamType teamType, HealthTargetContext context, TargetDamageModifier& modifier) const;
    bool GetTargetDamageModifiers(TeamType teamType, std::vector<TargetDamageModifier>& modifiers) const;
    // False when no definition of its abilities, available or not, has a target damage modifier for that side, so that
    // the look-up can only come back empty. Few characters have any, and every blow asks each character on the field.
    bool MayHaveTargetDamageModifiers(TeamType teamType) const { return targetDamageModifierSides.Contains(teamType); }
    bool GetTileStrengthMultiplierForCharacter(GameModeGameBoard* board, int characterAbsoluteIndex,
                                               TileSubType subType, float& multiplier) const;
    bool GetTileStrengthMultiplierForTeam(TeamType teamType, TileSubType subType, float& multiplier) const;

    // Status.
    StatusType GetStatus() const { return status; }
    TeamType GetStatusSource() const { return statusSource; }  // Friendly when its own team caused it.
    bool IsStatusTiedToTile() const { return statusTiedToTile; }
    bool IsStatusIndefinite() const { return statusIndefinite; }
    int GetStatusDurationTurns() const { return Value(UIValueType::StatusDurationTurns); }
    bool IsStunned() const { return status == StatusType::Stunned; }
    bool IsDowned() const { return status == StatusType::Downed; }
    bool IsAirborne() const { return status == StatusType::Airborne; }
    bool IsAway() const { return status == StatusType::Away; }
    bool IsInvisible() const { return status == StatusType::Invisible || status == StatusType::InvisibleNoTile; }
    bool CanTakeAction() const { return !IsStunned() && !IsDowned() && !IsAirborne() && !IsAway(); }
    bool CanDoPassiveTurn() const { return CanTakeAction(); }
    virtual bool CanSwapTiles() const { return CanTakeAction() && baseData->CanSwapTiles(); }
    bool CanBeSelectedAsTarget() const { return IsRegularCharacter() && !ShouldSwapFromStatusChange(); }
    bool ShouldSwapFromStatusChange() const { return IsDowned() || IsInvisible() || IsAirborne() || IsAway(); }
    bool CanChargeAbility(const Ability* = nullptr) const { return !IsStunned() && !IsDowned() && !IsAway(); }
    bool CanAdvanceCountdownTiles() const { return CanTakeAction() && shouldBeUsed; }
    bool CanDecrementStatus() const { return status != StatusType::None && !IsDowned(); }
    bool CanSetStatus(const StatusChange& change, StatusChangeDenialReason& reason, GameModeGameBoard* board) const;
    // False when the change is refused and not forced.
    bool SetStatus(GameModeGameBoard* board, StatusChange change, bool force);
    virtual void InternalForceStatus(StatusType) {}
    void DecrementStatusDuration(GameModeGameBoard* board);
    void TruncateOutOfBattleStatus();
    void SetStatusExpirationDelegate(ExpirationDelegate callback, const StatusExpirationInfo& info);
    void ClearStatusExpirationDelegate();
    void ActivateStatusExpirationDelegate(GameModeGameBoard* board);
    std::vector<AbilityCoreData::CustomStatusExpiration> GetCustomStatusExpirations(StatusType from,
                                                                                    StatusType to) const;

    // Match damage and AP.
    int GetModifiedColorStrength(ColorType color) const;
    void ModifyColorStrength(ColorType color, int difference);
    int GetModifiedPrecision() const { return GetModifiedColorStrength(ColorType::Wild); }
    static float StrengthToDamage(float strength);
    static float DamageToStrength(float damage);
    float GetBaseColorDamage(ColorType color) const { return StrengthToDamage(GetBaseColorStrength(color)); }
    float GetModifiedColorDamage(ColorType color) const;
    float CalcCritMultiplier(GameModeGameBoard* board, float perMissionMultiplier) const;
    static std::string GetDamageDescriptionFromColorStrength(float strength, float multiplier);
    // The damage figure that the description writes.
    static int GetDamageFromColorStrength(float strength, float multiplier);
    static std::string GetCritDescriptionFromPrecision(float precision, float multiplier);
    static std::string GetValueDescriptionFromStat(CharacterStatType stat, float strength, float multiplier);
    void NotifyMatch(GameModeGameBoard* board, const GameBoardEventPtr& event, Group& group,
                     const TileMatchSettings& settings);
    void ApplyEffectsOfClearedTiles(GameModeGameBoard* board, const GameBoardEventPtr& event, Group& group,
                                    const TileMatchSettings& settings);
    int CalcResultsForClearedTiles(GameModeGameBoard* board, Group& group) const;  // Also stores it in the group.
    // The AP that the group's tiles give each colour, from its matched tiles and from the others.
    struct ClearedTilesCharge {
        int fromMatches = 0;
        int fromOther = 0;
    };
    using ClearedTilesCharges = std::array<ClearedTilesCharge, static_cast<size_t>(ColorType::Count)>;
    ClearedTilesCharges CalcAbilityChargeForClearedTiles(GameModeGameBoard* board, const Group& group) const;
    // Returns the AP that the board's effects let through.
    int AdjustTeamActionPointsCharge(GameModeGameBoard* board, const Group& group, APChangeContext context,
                                     ColorType color, int fromMatches, int fromOther);
    void DoColorAffinityAPCharging(GameModeGameBoard* board, std::vector<PassiveAPCharge>& charges);

    // Abilities and their sets.
    void InitAbilities(std::string_view missionId);
    void SetCurrentMission(std::string_view missionId);
    // Unbinds them. They live as long as the character, since tiles and queued commands may still use them.
    void RemoveAbilities();
    virtual Ability* GetAbility(int slot) const;
    Ability* GetAbilityBySlotAndSet(int slot, int set) const;
    const std::vector<Ability*>& GetAllAbilities() const { return abilities; }
    std::vector<Ability*> GetAbilitiesBySet(int set) const;
    std::vector<Ability*> GetAbilitiesBySlot(int slot) const;
    ColorType GetAbilityColor(int slot) const;  // Auxiliary for all but regular characters.
    virtual int GetAbilityCost(int slot) const;
    bool GetAbilityIndexByColor(ColorType color, int& internalIndex, int& visibleIndex) const;
    int GetCurrentAbilitySetIndexForSlot(int slot) const;
    const std::vector<int>& GetCurrentAbilitySetIndexForAllSlots() const { return currentAbilitySetIndex; }
    bool IsAbilitySetIndexValid(int set) const;
    bool IsAbilitySetIndexValidForSlot(int set, int slot) const;
    void PublicSetCurrentAbilitySetIndexForSlot(int set, int slot);
    void SetCurrentAbilitySetIndexForSlot(int set, int slot);
    void SetCurrentAbilitySetIndexForAllSlots(int set);  // Only regular characters change.

    // The slots' UI values. None of them tells the notifier.
    void SetNthAbilitySlotShowsSets(int slot, int value);
    void SetNthAbilitySlotCurrentActive(int slot, int value);
    void SetNthAbilitySlotReady(int slot, int value);
    void SetNthAbilitySlotUpgradeLevel(int slot, int value);
    void SetNthAbilitySlotShowRuckusPoints(int slot, int value);
    int GetNthAbilitySlotReady(int slot) const;
    int GetNthAbilitySlotUpgradeLevel(int slot) const;
    int GetNthAbilitySlotShowRuckusPoints(int slot) const;
    static UIValueType GetUIValueTypeForNthAbilitySlotShowsSets(int slot);
    static UIValueType GetUIValueTypeForNthAbilitySlotCurrentActive(int slot);
    static UIValueType GetUIValueTypeForNthAbilitySlotReady(int slot);
    static UIValueType GetUIValueTypeForNthAbilitySlotUpgradeLevel(int slot);
    static UIValueType GetUIValueTypeForNthAbilitySlotShowRuckusPoints(int slot);

    // An ability is available while its slot's level, with the board's changes, is above 0. Scaled levels are shown
    // ones.
    void SetAbilityAvailable(Ability* ability, int slot);
    // The only way to change whether an ability of the character is available, so that the types it answers follow.
    void SetAbilityAvailable(Ability& ability, bool available);
    void ResetAvailableAbilities(GameModeGameBoard* board);
    void ResetAvailableAbilities(GameModeGameBoard* board, std::vector<GameBoardEventType>& gainedPassiveTypes,
                                 std::vector<GameBoardEventType>& lostPassiveTypes);
    void AddGainedAbility(Ability* ability) { gainedAbilities.push_back(ability); }
    void AddLostAbility(Ability* ability) { lostAbilities.push_back(ability); }
    const std::vector<Ability*>& GetGainedAbilities() const { return gainedAbilities; }
    const std::vector<Ability*>& GetLostAbilities() const { return lostAbilities; }
    void ClearGainedAbilities() { gainedAbilities.clear(); }
    void ClearLostAbilities() { lostAbilities.clear(); }
    int GetBaseAbilityUpgradeLevelBySlot(int slot) const;
    int GetAbilityUpgradeLevelBySlot(int slot) const;
    int GetScaledAbilityUpgradeLevelBySlot(int slot) const;
    int GetBaseAbilityUpgradeLevelByColor(ColorType color) const;
    int GetAbilityUpgradeLevelByColor(ColorType color) const;
    int GetScaledAbilityUpgradeLevelByColor(ColorType color) const;
    int GetDeltaModifiedAbilityUpgradeLevel(ColorType color, int level, bool levelIsScaled) const;
    int GetAbilityLevelDelta(ColorType color) const;
    void SetAbilityLevelDelta(int delta, ColorType color);
    void ResetBoardStateAbilityLevelMod(GameModeGameBoard* board);
    void UpdateBoardStateAbilityLevelMod(GameModeGameBoard* board);
    void ResetBoardStateAbilityCostMod(GameModeGameBoard* board);
    void UpdateBoardStateAbilityCostMod(GameModeGameBoard* board);
    bool HasMaxedAbilities() const;
    bool HasMinnedAbilities() const;

    // Of the slots' current abilities; these five count only available ones.
    bool HasReviveUnlockingAbility() const;
    bool HasGuardingAbility() const;
    bool HasStatusImmunityUnlockingAbility() const;
    bool HasFireWhileStatusedAbility(StatusType whileStatus) const;
    bool HasRandomFireAbility() const;
    bool HasAbilityCostChangingAbility() const;
    bool HasAbilityNameAndDescriptionChangingAbility() const;
    bool HasAbilityEffectPreventionAbility() const;
    bool HasAbilityLevelChangingAbility() const;  // In any set.

    // Whether abilities may fire.
    virtual bool CanActivateAbilities() const { return CanTakeAction(); }
    bool CanActivateAbilities(GameModeGameBoard* board, const GameBoardEvent* event) const;
    bool CanActivateAbilities(std::span<const StatusType> allowedStatuses) const;
    virtual bool CanActivateAbilitiesThroughStatus() const;
    virtual bool CanAbilitiesHaveAnEffect() const { return CanActivateAbilities(); }
    virtual bool CanActivateAbility(int slot) const;
    virtual bool CanActivateAbilityFollowUps(std::span<const StatusType> allowedStatuses) const;
    bool IsAbilityCharged(int slot) const;
    bool IsAbilityFireableThroughStatus(int slot) const;
    std::vector<const GameBoardEventComparator*> GetEventComparators(GameBoardEventType type) const;
    // Whether some available ability of its slot's current set answers the type. The rules ask it of every event.
    bool HasEventComparators(GameBoardEventType type) const { return answeredEventTypes.Contains(type); }
    // False while no character has yet answered the type, which spares the rules the walk of every team for most of
    // the events that they raise: then nobody answers it now.
    static bool MayAnyAnswer(GameBoardEventType type) { return everAnsweredEventTypes.Contains(type); }
    // A new stamp whenever an ability came or went, switched sets or became available or not. All characters draw
    // their stamps from one sequence, so that one stamp stands for one character as its abilities then were.
    std::uint64_t GetAbilityListStamp() const { return abilityListStamp; }
    // Grows with every new stamp and every change of whether a character is used, of any character: while it stands,
    // each character's stamp and use are as they were.
    static std::uint64_t GetAbilityListChanges() { return abilityListChanges; }

    // Firing.
    ActivationResult ActivateAbility(int slot, const PlayerInputData* input, GameModeGameBoard* board,
                                     const GameBoardEventPtr& event);
    ActivationResult ActivateAbilityIgnoringAP(int slot, const PlayerInputData* input, GameModeGameBoard* board,
                                               const GameBoardEventPtr& event);
    virtual bool ActivateEventAbilities(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                        bool skipBoardResolve);
    bool ActivateEventAbility(int slot, Ability& ability, GameModeGameBoard* board, const GameBoardEventPtr& event,
                              bool skipBoardResolve);
    bool WouldActivateEventAbilities(GameModeGameBoard* board, const GameBoardEventPtr& event);
    bool HasAlreadyFiredEventAbilityInThisCallStackFromEvent(const Ability& ability, const GameBoardEvent& event) const;
    void MarkAbilityFiredByEventInCurrentResolveStack(Ability& ability, const GameBoardEvent& event);
    void MarkEventAbilityFullyResolvedInCurrentResolveStack(Ability& ability, const GameBoardEvent& event);
    std::vector<Ability*> GetAbilitiesFiredByEvent(const GameBoardEvent& event) const;
    ActivationResult ActivateFollowUpEffectSetOnAbility(GameModeGameBoard* board, std::string_view effectSetName,
                                                        Character* overrideOwner, int slot,
                                                        const GameBoardEventPtr& event);
    virtual void NotifyAbilityActivated(int /*slot*/) {}
    void GetAbilityLocErrorMessage(GameModeGameBoard* board, std::string& title, std::string& body, int slot,
                                   const ActivationResult& result) const;
    std::string DebugGetAbilityDescription(int slot) const;
    virtual ActivationResult DebugActivateAbilityBypassCharge(int slot, const PlayerInputData* input,
                                                              GameModeGameBoard* board);

    // The texts that the battle screen shows.
    std::string GetUIValue(GameModeGameBoard* board, UIValueType type, std::string_view missionId,
                           int teamNumber) const;
    // The whole number that the shown value writes, taken where the text is made from rather than read back from it
    // (a figure of a thousand or more is grouped as the language writes it); none for a word or a multiplier.
    std::optional<int> GetUIValueNumber(GameModeGameBoard* board, UIValueType type, std::string_view missionId,
                                        int teamNumber) const;
    void GetUIValues(GameModeGameBoard* board, std::string_view missionId, int teamNumber,
                     std::vector<CharacterUIValuePair>& values) const;
    void UpdateUIValues(GameModeGameBoard* board);
    std::string GetUIAbilityValue(GameModeGameBoard* board, UIAbilityValueType type, int slot, int set) const;
    static int GetAbilityIndexForUIValueType(UIValueType type);
    bool HasAbilityForUIValueType(UIValueType type) const;
    std::shared_ptr<SupportProgressData> GetEquippedSupportProgressData(GameModeGameBoard* board) const;

    // Borrowed looks. Setting one changes nothing on screen until it is applied.
    void SetShapeshiftState(int sourceTeam, int sourceCharacter, bool isTeamUp, const SpriteReference& attackPose,
                            const SpriteReference& portrait);
    void SetShapeshiftState(const Character& source);
    void SetShapeshiftArtOverride(const SpriteReference& attackPose, const SpriteReference& portrait);
    void SetShapeshiftArtOverride(const Character& source);
    const ShapeshiftState& GetShapeshiftState() const { return shapeshiftState; }
    void RemoveShapeshiftAppearance();
    bool HasShapeshiftAppearance() const;
    void SetStatusOverrideState(const SpriteReference& attackPose, const SpriteReference& portrait);
    void ResetStatusArtOverride();
    bool HasStatusArtOverrideAppearance() const;
    bool IsStatusOverridingShapeshift() const;
    bool IsRemovingStatusArtOverride() const { return statusArtOverrideState.removingState; }
    void ApplyShapeshiftAppearance();
    void ApplyStatusOverrideAppearance() { artOverride = statusArtOverrideState.statusArtOverride; }
    void ResetArtOverride();

    // Pictures and effects, in the character's costume.
    HString GetCostumeID() const;
    HeroLook GetLook() const;
    const SpriteReference& GetGameBoardAttackPoseFilePath(bool flipped) const;
    const SpriteReference& GetGameBoardPortraitFilePath(bool flipped) const;
    std::string GetFXToUse(std::string_view effectName) const;
    bool HasAlternateInfoPanelArt() const;
    const SpriteReference& GetAlternateInfoPanelPortraitFilePath() const;
    const SpriteReference& GetFullBodyPortraitFilePath(bool flipped) const;
    const SpriteReference& GetMissionInfoPortraitFilePath() const;
    const SpriteReference& GetCharacterSelectPortraitFilePath(bool flipped = false) const;
    // The worn costume's, when it has one.
    const SpriteReference& GetIcon() const;
    const SpriteReference& GetTileAbilityIconFilePath(ColorType color) const;
    const SpriteReference& GetTileAbilityIcon(ColorType color) const { return baseData->GetTileAbilityIcon(color); }
    void PrefetchVfx(FxFactory* factory) const;

protected:
    enum class Kind { Regular, Hazard, Support, TeamUp };

    Character(Kind kind, std::string_view identifier, std::shared_ptr<GenericProgressData> progressData, Team* team,
              std::string_view missionId, GameModeGameBoard* board);

    StatusType status = StatusType::None;

private:
    static constexpr size_t kNumUIValues = static_cast<size_t>(UIValueType::Count);

    int& Value(UIValueType type) { return uiValues.at(static_cast<size_t>(type)); }
    int Value(UIValueType type) const { return uiValues.at(static_cast<size_t>(type)); }
    void SetSlotValue(UIValueType firstSlot, int slot, int value);
    int TeamNumber() const;
    static std::string_view CurrentBattleMission();
    void ReadProgress(std::string_view missionId);
    void CapDamage(GameModeGameBoard* board, HealthChange& damage) const;
    bool IsStatusAlready(const StatusChange& change) const;
    void ApplyStatusArt(GameModeGameBoard* board, const StatusChange& change);
    void RaiseStatusChanged(GameModeGameBoard* board, const StatusChange& change, StatusType oldStatus);
    void BroadcastStatusApplied(GameModeGameBoard* board, const StatusChange& change) const;
    void DealClearedTileDamage(GameModeGameBoard* board, const GameBoardEventPtr& event, Group& group,
                               const HealthChangePtr& damage, bool instantly);
    void TriggerMatchEffects(GameModeGameBoard* board, const Group& group) const;
    Ability& CreateAbility(int slot, int abilityId);
    int AddAbility(Ability& ability, int slot);
    Ability* AvailableAbility(int slot) const;
    // After an ability came or went, switched sets or became available or not.
    void RefreshAnsweredEventTypes();
    void StampAbilityList();
    template <class Test>
    bool AnyAbility(Test test) const;
    template <class Test>
    bool AnyAvailableAbility(Test test) const;
    std::string GetUIValueOfRun(GameModeGameBoard* board, UIValueType type, std::string_view missionId,
                                int teamNumber) const;
    int GetShownLevel(std::string_view missionId, int teamNumber) const;
    bool IsStatSupported(GameModeGameBoard* board, CharacterStatType type, std::string_view missionId,
                         int teamNumber) const;

    const Kind kind;
    std::string identifier;
    CharacterBaseData* baseData;
    std::shared_ptr<GenericProgressData> progressData;
    CharacterProgressData* characterProgress;
    int64_t uniqueID = 0;
    int absoluteIndex = -1;
    int teamIndex = -1;
    int characterIndex = -1;
    int hordeWave = 0;
    bool shouldBeUsed = true;
    bool addedMidBattle = false;
    GameModeGameBoard* battle;
    Team* team;
    Team* opposingTeam = nullptr;
    std::shared_ptr<NotifyCharacterEvent> notifyCharacterEvent;
    std::shared_ptr<PlayerInputRequest> playerInputRequest;

    std::array<int, kNumUIValues> uiValues = {};
    std::array<float, static_cast<size_t>(CharacterStatType::Count)> stat = {};
    int battleDamageDoneToEnemyTeam = 0;
    bool isGuarding = false;
    bool isRedirecting = false;
    RedirectInfo redirectInfo;

    TeamType statusSource = TeamType::None;
    bool statusTiedToTile = false;
    bool statusIndefinite = false;
    bool statusChangeCausedEventAbilities = false;
    bool isStatusLabelOverriden = false;
    std::string statusLabelOverride;
    ExpirationDelegate statusExpirationDelegate;
    StatusExpirationInfo statusExpirationInfo;

    std::vector<std::unique_ptr<Ability>> ownedAbilities;
    std::vector<Ability*> abilities;  // Each slot's base ability, then those of the further sets.
    std::vector<int> currentAbilitySetIndex;
    EnumSet<GameBoardEventType> answeredEventTypes;  // Of the abilities that AvailableAbility gives.
    EnumSet<TeamType> targetDamageModifierSides;     // Of every ability it holds.
    // By any character, since the game started.
    static inline EnumSet<GameBoardEventType> everAnsweredEventTypes;
    std::uint64_t abilityListStamp = 0;
    static inline std::uint64_t abilityListChanges = 0;
    std::array<int, static_cast<size_t>(ColorType::Count) + 1> abilityLevelDelta = {};  // By colour, from None.
    std::vector<Ability*> gainedAbilities;
    std::vector<Ability*> lostAbilities;
    std::vector<std::pair<GameBoardEventType, Ability*>> abilitiesFiredThisResolveCallStack;

    std::shared_ptr<StoredVariables> storedVariables;
    std::map<int64_t, std::shared_ptr<StoredVariables>> storedCharacterVariables;

    std::shared_ptr<CharacterProgressData> storedProgressData;
    int storedTempHealth = 0;
    int storedRealHealth = 0;
    int storedBattleDamageDoneToEnemyTeam = 0;

    ShapeshiftState shapeshiftState;
    StatusArtOverrideState statusArtOverrideState;
    ArtOverride artOverride;
};

// The order of a team's characters: by slot, team and unique id, with team-ups after the others and gaps last.
struct CharacterIndicesComparator {
    static int Compare(const Character* a, const Character* b);
    bool operator()(const Character* a, const Character* b) const { return Compare(a, b) < 0; }
};

}  // namespace tsr
