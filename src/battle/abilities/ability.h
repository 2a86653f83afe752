#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/abilities/activation_result.h"
#include "battle/abilities/fwd.h"
#include "content/records/color_type.h"
#include "content/records/tile_location.h"
#include "core/ids/hstring.h"
#include "engine/base/ordered_set.h"
#include "heroes/abilities/ability_base_data.h"

namespace tsr {

// One ability of one battle character. It adds to the shared definition its owner, its levels, its cost on the present
// board, and what the current activation has gathered. Tiles and statuses call back into it, so it never moves.
class Ability {
public:
    // The texts of an ability's tiles that an effect may replace.
    enum class LocOverrideType { Name, Desc, FriendlyPreamble, EnemyPreamble };

    // A request for the banner that announces an ability.
    struct ActivatedMessage {
        std::string characterID;
        std::string abilityName;
        ColorType abilityColor = ColorType::None;
        std::string playOverride;
        TileLocation tileLocation{-1, -1};
        bool setAbilityNameAndLocationFromBoard = true;
        bool isCountdownActivation = false;
        bool isSupportActivation = false;
        bool isEventActivation = false;
        UIInteractionPhase uiIPhase{-1};
        UIInteractionPhase uiIPostPhase{-1};
        float preBannerDelay = 0;
        float postBannerDelay = 0;
    };

    // Outside a battle an ability has no owner to find, and still answers for its values and texts.
    explicit Ability(const AbilityBaseData& baseData, GameModeGameBoard* battle = nullptr)
        : baseData(&baseData), battle(battle) {}
    Ability(const Ability&) = delete;
    Ability& operator=(const Ability&) = delete;

    // Owner and levels

    void SetBattle(GameModeGameBoard* value) { battle = value; }
    void SetOwner(const Character* owner, int slot);
    void SetOwner(const Character* owner);
    void SetOwner(int absoluteIndex, int slot);
    void SetOwner(int absoluteIndex) { ownerCharAbsoluteIndex = absoluteIndex; }
    bool HasOwner() const { return ownerCharAbsoluteIndex != -1; }
    // Null outside a battle.
    Character* GetOwner() const;
    int GetOwnerAbilitySlotIndex() const { return ownerCharAbilitySlot; }

    // The slot's raw level, with what the board adds to it or takes from it.
    int GetUpgradeLevel() const;
    int GetBaseUpgradeLevel() const;
    void SetUpgradeLevel(int level) { upgradeLevel = level; }
    void SetXPLevel(int level) { xpLevel = level; }
    void SetDownLevelScale(float scale) { downLevelScale = scale; }
    bool IsAvailable() const { return isAvailable; }
    void SetIsAvailable(bool value) { isAvailable = value; }
    const std::string& GetMission() const { return currentMission; }
    void SetMission(std::string_view mission) { currentMission = mission; }

    // Named values. A read that fails leaves 0. Without a board, the battle's stored values are not seen.

    bool GetNamedValueAsInt(const GameModeGameBoard* board, HString name, int& value, bool castIfPossible = false,
                            bool castWithRounding = true) const;
    bool GetNamedValueAsFloat(const GameModeGameBoard* board, HString name, float& value,
                              bool useGetNamedValueAsIntFallback = false) const;
    bool GetNamedValueAsString(const GameModeGameBoard* board, HString name, std::string& value) const;
    bool HasNamedValueAsInt(const GameModeGameBoard* board, HString name) const;
    // The plain reads, for expressions: `ability.IntValue(board, name).value_or(0)`.
    std::optional<int> IntValue(const GameModeGameBoard* board, HString name) const;
    std::optional<float> FloatValue(const GameModeGameBoard* board, HString name) const;

    static bool IsReservedIntValueName(HString name);
    static bool IsReservedFloatValueName(HString name) { return IsReservedIntValueName(name); }
    static bool GetReservedIntValue(const GameModeGameBoard* board, const Character* owner, HString name, int& value);
    static bool GetConstReservedFloatValue(HString name, float& value);
    static bool GetReservedFloatValue(const GameModeGameBoard* board, const Character* owner, HString name,
                                      float& value);

    // Cost

    int GetChargeCost() const;
    // Publishes this ability's conditional cost modifier. Every ability does so before any updates its own cost.
    void ResetBoardStateAbilityCostMod(GameModeGameBoard* board);
    void UpdateBoardStateAbilityCostMod(GameModeGameBoard* board);

    // Standing bonuses

    bool GetTileStrengthMultiplierForCharacter(GameModeGameBoard* board, int characterAbsoluteIndex,
                                               TileSubType subType, float& multiplier);
    bool GetTileStrengthMultiplierForTeam(TeamType team, TileSubType subType, float& multiplier) const;
    bool GetTargetDamageModifier(TeamType team, HealthTargetContext context, TargetDamageModifier& modifier) const;
    // The same, passing over the content entries already handed out; `entry` receives the one behind `modifier`.
    bool GetTargetDamageModifier(TeamType team, HealthTargetContext context, TargetDamageModifier& modifier,
                                 std::span<const TargetDamageModifier* const> handedOut,
                                 const TargetDamageModifier*& entry) const;

    // Activation. The character checks and pays the AP.

    ActivationResult TryActivate(const PlayerInputData* input, GameModeGameBoard* board,
                                 const GameBoardEventPtr& event);
    // Everything that TryActivate checks before it acts: Success when the ability would act with these inputs.
    // `suppliedSet` receives the set that the event's comparator named, which a passive activation runs.
    ActivationResult CheckActivation(const PlayerInputData* input, GameModeGameBoard* board,
                                     const GameBoardEventPtr& event, HString& suppliedSet);
    // Whether another's effect, firing it now for free with its choices made for it, would see it act. Draws and
    // changes nothing that the battle keeps.
    bool WouldActIfFiredAtRandom(GameModeGameBoard* board);
    static bool AnyWouldActIfFiredAtRandom(Character& owner, GameModeGameBoard* board);
    void Activate(GameModeGameBoard* board, const AbilityEffectSet& effectSet, Character* overrideOwner,
                  const GameBoardEventPtr& event, bool boardWillResolve);
    // For follow-ups and tiles: runs the set, after a dry run if the definition asks for one.
    ActivationResult ActivateEffectSetWithCheck(GameModeGameBoard* board, const AbilityEffectSet& effectSet,
                                                Character* overrideOwner, const GameBoardEventPtr& event);
    const AbilityEffectList& GetEffectList(HString effectSet) const;
    void RunAbilityEffects(const AbilityEffectList& effects, GameModeGameBoard* board, Character* actingOwner,
                           Character* ownOwner, const GameBoardEventPtr& event, bool boardWillResolve);
    std::vector<GameBoardEventType> GetPassiveEventTypes() const;
    void PrefetchVfx(FxFactory* factory) const;

    bool EvaluateConditions(GameModeGameBoard* board, const GameBoardEventPtr& event);
    bool EvaluateConditionList(const AbilityConditionList& conditions, GameModeGameBoard* board,
                               const GameBoardEventPtr& event, ConditionRequirementType requirement);
    bool IsAbilityBlocked(GameModeGameBoard* board, const GameBoardEventPtr& event, Character* owner,
                          ActivationResult& result);
    bool AreAbilityRequiredEffectTypesPrevented(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                                Character* owner, ActivationResults& results, HString suppliedSet = {});
    bool AreEffectSetRequiredEffectTypesPrevented(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                                  Character* owner, HString effectSet, ActivationResults& results);
    static bool IsAllowedToBeUsedTypeOnly(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                                          Character* owner, ActivationResults& results, HString effectType);
    // The dry runs. They may replace the contents of the owner's stored variables: keep no pointer into those.
    bool WillHaveAnEffect(GameModeGameBoard* board, const GameBoardEventPtr& event, Character* owner,
                          ActivationResults& results, HString suppliedSet = {});
    bool WillEffectSetHaveAnEffect(GameModeGameBoard* board, const GameBoardEventPtr& event, Character* owner,
                                   HString effectSet, ActivationResults& results);
    // While true, an effect that is run must change nothing but the owner's own stored variables.
    bool IsInDryRun() const { return dryRunDepth > 0; }
    static void TryAssignActivationResultFromPriorityList(std::span<const AbilityActivationResult> priorities,
                                                          const ActivationResults& results, ActivationResult& result);

    // Immediate changes are applied after the current effect, batched ones after the whole set.
    void AddAbilityHealthChange(HealthChangePtr change, bool batched);
    void ApplyAbilityHealthChanges(GameModeGameBoard* board, const GameBoardEventPtr& event, bool batched);
    void ClearBatchedHealthChanges() { batchedHealthChanges.clear(); }
    void ClearImmediateHealthChanges() { immediateHealthChanges.clear(); }

    int GetTileModsCount() const { return tileModsCount; }
    void SetTileModsCount(int count) { tileModsCount = count; }
    void UpdateTileModsCount(int delta) { tileModsCount += delta; }

    // Inputs. False means that the input is missing: there is nothing valid to choose, or the player has been asked.

    bool GetTileInput(const PlayerInputData* input, GameModeGameBoard* board, const GameBoardEventPtr& event,
                      Character* owner, bool& notEnoughValidTiles);
    bool GetCharacterChoiceInput(const PlayerInputData* input, GameModeGameBoard* board, const GameBoardEventPtr& event,
                                 bool& notEnoughValidCharacters);
    bool GetEffectSetChoiceInput(const PlayerInputData* input, GameModeGameBoard* board, const GameBoardEventPtr& event,
                                 bool& notEnoughValidEffectSets);
    bool GetPatternInput(const PlayerInputData* input, GameModeGameBoard* board, const GameBoardEventPtr& event,
                         bool& notEnoughPatternInputChoices);
    bool GetToggleChoiceInput(const PlayerInputData* input, GameModeGameBoard* board);

    int GetNumTileInputs(GameModeGameBoard* board);
    // These two answer whether the definition restricts the choice.
    bool GetValidInputTiles(GameModeGameBoard* board, std::vector<TileLocation>& valid);
    bool GetValidInputCharacters(GameModeGameBoard* board, std::vector<Character*>& valid);
    bool HasEnoughValidTiles(int wanted, int validCount, bool restricts) const;
    bool IsCharacterValidForCharacterInput(GameModeGameBoard* board, const Character& character);
    // Null when no entry applies at this level.
    const AbilityCoreData::TileInputFilter* GetTileTypeFilterForCurrentUpgradeLevel() const;
    const AbilityCoreData::CharacterInputFilter* GetCharacterFilterForCurrentUpgradeLevel() const;

    HString GetEffectSetChoice() const;
    HString GetEffectSetFromPattern(GameModeGameBoard* board, const GameBoardEventPtr& event);
    HString GetRandomEffectSetFromInvalidPattern(GameModeGameBoard* board, const GameBoardEventPtr& event);
    const std::vector<std::string>& GetCharacterChoices() const { return characterChoices; }
    const std::vector<TileLocation>& GetInputTileList() const { return tileInputLocs; }
    void SetForceUseAIInput(bool value) { forceUseAIInput = value; }
    bool GetForcePlayBannerEffects() const { return forcePlayBannerEffects; }
    void SetForcePlayBannerEffects(bool value) { forcePlayBannerEffects = value; }

    // Special tiles. Each creator leaves one more pending modification on the board.

    void CreateSpecialTileMod(GameModeGameBoard* board, const SpecialTileModData& data);
    void CreateBombTileMod(GameModeGameBoard* board, const BombTileModData& data);
    void CreateTrapTileMod(GameModeGameBoard* board, const TrapTileModData& data);
    void CreateStatusTileMod(GameModeGameBoard* board, const StatusTileModData& data);
    void CreateTargetTileMod(GameModeGameBoard* board, const TargetTileModData& data);
    void SetStatusExpirationEffects(Character& character, HString effectSet, StatusType oldStatus,
                                    StatusType newStatus);

    // What those tiles and statuses call. `character` is an absolute index.
    void BombDelegate(GameModeGameBoard* board, int character, TileLocation location, const AbilityEffectSet& effectSet,
                      bool activatedEarly);
    void BombTickDelegate(GameModeGameBoard* board, int character, TileLocation location,
                          const AbilityEffectSet& effectSet, bool unused);
    void BombDefusedDelegate(GameModeGameBoard* board, int character, TileLocation location,
                             const AbilityEffectSet& effectSet);
    void BombExplodedDelegate(GameModeGameBoard* board, int character, TileLocation location,
                              const AbilityEffectSet& effectSet);
    void FrozenDelegate(GameModeGameBoard* board, int character, TileLocation location,
                        const AbilityEffectSet& effectSet, int frozenCount);
    void TrapDelegate(GameModeGameBoard* board, int character, TileLocation location,
                      const AbilityEffectSet& effectSet);
    void TargetDelegate(GameModeGameBoard* board, int character, TileLocation location,
                        const AbilityEffectSet& effectSet);
    void StatusExpirationDelegate(GameModeGameBoard* board, int character, const AbilityEffectSet& effectSet,
                                  StatusType oldStatus, StatusType newStatus);

    TileLocation GetBombLoc() const { return bombLoc; }
    void SetBombLoc(TileLocation location) { bombLoc = location; }
    TileLocation GetTrapLoc() const { return trapLoc; }
    void SetTrapLoc(TileLocation location) { trapLoc = location; }
    TileLocation GetTargetLoc() const { return targetLoc; }
    void SetTargetLoc(TileLocation location) { targetLoc = location; }
    const OrderedSet<int>& GetBombCausedByCharIndices() const { return bombCausedByCharIndices; }
    void SetBombCausedByCharIndices(const OrderedSet<int>& indices) { bombCausedByCharIndices = indices; }
    const OrderedSet<int>& GetBombAffectedCharIndices() const { return bombAffectedCharIndices; }
    void SetBombAffectedCharIndices(const OrderedSet<int>& indices) { bombAffectedCharIndices = indices; }

    // Texts. Those without "Loc" in their name are tokens.

    const std::string& GetName() const { return baseData->GetName(); }
    std::string GetLocName() const { return baseData->GetLocName(); }
    const std::string& GetBoardName() const;
    std::string GetLocBoardName() const;
    std::string GetLocOverrideTileName() const;
    std::string GetLocDescription(GameModeGameBoard* board) const;
    std::string GetLocDescription(GameModeGameBoard* board, std::string_view token) const;
    std::string GetLocAlternateTileDescription(GameModeGameBoard* board) const;
    std::string GetLocOverrideTileDescription(GameModeGameBoard* board) const;
    std::string GetLocTrapDescriptionAllyMatch(GameModeGameBoard* board) const;
    std::string GetLocTrapDescriptionEnemyMatch(GameModeGameBoard* board) const;
    std::string GetBoardDescription() const;
    std::string GetBoardDescriptionOverride() const;
    std::string GetLocBoardDescription(GameModeGameBoard* board) const;
    std::string GetEffectLocOverride(LocOverrideType type) const;
    // True when a tile on the board gives this ability another name or description.
    bool GetFinalAbilityNameFromBoard(GameModeGameBoard* board, GameBoardTileBoard& grid, std::string& name) const;
    bool GetFinalAbilityDescFromBoard(GameModeGameBoard* board, GameBoardTileBoard& grid, std::string& text) const;
    std::string LocalizeAndSubstituteAbilityValues(GameModeGameBoard* board, std::string_view token,
                                                   const ActivationContext* context = nullptr) const;
    void SubstituteTileValues(GameModeGameBoard* board, const GameBoardTile& tile, std::string& text) const {
        baseData->SubstituteTileValues(board, tile, text);
    }
    // False when the outcome has no message.
    bool GetLocErrorMessage(GameModeGameBoard* board, std::string& title, std::string& body,
                            const ActivationResult& result) const;
    void ShowActivatedMessage(GameModeGameBoard* board, const GameBoardEventPtr& event, Character* owner,
                              ActivatedMessage& message) const;
    void OverrideSetAbilityName(std::string_view token) { overrideBoardName = token; }
    void OverrideSetAbilityDesc(std::string_view token) { overrideBoardDescription = token; }

    // What the definition says

    const AbilityBaseData* GetBaseData() const { return baseData; }
    ActivationType GetActivationType() const { return baseData->activationType; }
    bool IsPassivelyActivated() const { return GetActivationType() == ActivationType::OnGameBoardEvent; }
    ColorType GetColorType() const { return baseData->color; }
    AbilityChargeType GetChargeType() const { return baseData->chargeType; }
    int GetAbilitySetIndex() const { return baseData->abilitySetIndex; }
    EffectSetChoiceInputType GetEffectSetInputType() const { return baseData->GetEffectSetChoiceInputType(); }
    PatternInputType GetPatternInputType() const { return baseData->GetPatternInputType(); }
    CharacterChoiceInputType GetCharacterChoiceInputType() const { return baseData->GetCharacterChoiceInputType(); }
    bool GetDisplayRuckusPointInfo() const { return baseData->GetToggleInputType() == ToggleInputType::Ruckus; }
    bool IsTeamUpEligible() const { return baseData->IsTeamUpEligible(); }
    bool IsRandomFireEligible() const { return baseData->IsRandomFireEligible(); }
    bool IsGuardingEligible() const { return baseData->IsGuardingEligible(); }
    bool AllowsStatusImmunity() const { return baseData->AllowsStatusImmunity(); }
    bool AllowsReviving() const { return baseData->AllowsReviving(); }
    bool DoesChangeAbilityLevels() const { return baseData->DoesChangeAbilityLevels(); }
    bool DoesChangeAbilityCosts() const { return baseData->DoesChangeAbilityCosts(); }
    bool DoesChangeAbilityNamesAndDescriptions() const { return baseData->DoesChangeAbilityNamesAndDescriptions(); }
    bool DoesPreventAbilityEffects() const { return baseData->DoesPreventAbilityEffects(); }
    bool DoesResetAbilitySetWhenUnavailable() const { return baseData->DoesResetAbilitySetWhenUnavailable(); }
    bool GetDisableTIPPreamble() const { return baseData->GetDisableTIPPreamble(); }
    bool CheckIfFollowUpsWillHaveAnEffect() const { return baseData->CheckIfFollowUpsWillHaveAnEffect(); }
    bool IgnoreGameOverChecksInEffectSet() const { return baseData->IgnoreGameOverChecksInEffectSet(); }
    bool CheckAllAbilityEffects() const { return baseData->CheckAllAbilityEffects(); }
    bool IgnoreGameOverChecksInEffectSet(HString set) const { return baseData->IgnoreGameOverChecksInEffectSet(set); }
    bool CheckAllAbilityEffects(HString set) const { return baseData->CheckAllAbilityEffects(set); }
    bool CheckIfEffectSetWillHaveAnEffect(HString set) const { return baseData->CheckIfEffectSetWillHaveAnEffect(set); }
    const auto& GetRequiredAbilityEffectsAND(HString set) const { return baseData->GetRequiredAbilityEffectsAND(set); }
    const auto& GetRequiredAbilityEffectsOR(HString set) const { return baseData->GetRequiredAbilityEffectsOR(set); }
    const auto& GetRequiredAbilityEffectTypesAND(HString set) const {
        return baseData->GetRequiredAbilityEffectTypesAND(set);
    }
    const auto& GetRequiredAbilityEffectTypesOR(HString set) const {
        return baseData->GetRequiredAbilityEffectTypesOR(set);
    }
    bool AllowsFiringWhileStatused(StatusType status) const { return baseData->AllowsFiringWhileStatused(status); }
    const auto& GetCustomStatusExpirations() const { return baseData->GetCustomStatusExpirations(); }
    const auto& GetActivationProblemPriorities() const { return baseData->GetActivationProblemPriorities(); }
    GameBoardEventComparator* GetGameBoardEventComparator(GameBoardEventType type) const {
        return baseData->GetGameBoardEventComparator(type);
    }
    EnumSet<GameBoardEventType> GetAnsweredEventTypes() const { return baseData->GetAnsweredEventTypes(); }
    bool IsValidPatternInput(std::vector<int>& pattern, HString& effectSet) const {
        return baseData->IsValidPatternInput(pattern, effectSet);
    }

    const AbilityBaseData* baseData;  // Never null.
    bool isAvailable = false;
    int ownerCharAbsoluteIndex = -1;
    int ownerCharAbilitySlot = 0;
    int xpLevel = 0;
    float downLevelScale = 1;
    int upgradeLevel = 0;  // Counts only where no slot of an owner gives the level.
    int boardStateCostMod = 0;
    std::string currentMission;
    std::string overrideBoardName;
    std::string overrideBoardDescription;

    // Where a tile last called back.
    TileLocation bombLoc{-1, -1};
    TileLocation trapLoc{-1, -1};
    TileLocation targetLoc{-1, -1};
    OrderedSet<int> bombCausedByCharIndices;
    OrderedSet<int> bombAffectedCharIndices;

    // The current activation.
    int tileModsCount = 0;
    bool toggleInputChoice = false;
    std::string effectSetChoice;                // An index.
    std::vector<std::string> characterChoices;  // Slots. Where any character may be chosen, team 1 starts at 3.
    std::vector<TileLocation> tileInputLocs;
    std::vector<int> patternInput;
    bool forceUseAIInput = false;
    bool forcePlayBannerEffects = false;
    bool onlyAsking = false;  // The inputs are gathered for a check: the player's answers under way are kept.

    // A flash at characters picked at random waits, within one run of a list of effects, for the next effect of the
    // list that picks by the same recipe, and shows on the characters that that one picked. One that nothing claims
    // shows on its own pick as the list ends.
    struct PendingFlash {
        std::shared_ptr<AbilityEffectInputCharacter> recipe;
        std::vector<Character*> ownPick;
        std::function<void(const std::vector<Character*>&)> show;
    };
    void AddPendingFlash(PendingFlash flash) { pendingFlashes.push_back(std::move(flash)); }
    // Called with each random pick that an effect makes for itself.
    void ShowPendingFlash(const AbilityEffectInputCharacter& recipe, const std::vector<Character*>& picked);

private:
    void ShowUnclaimedFlashes();

    std::vector<PendingFlash> pendingFlashes;

    // Asks of any character, but about this ability's slot.
    bool CanOwnerFireThroughStatus(const Character& owner) const;
    int GetBoardStateAbilityCostModByOneForEvery(GameModeGameBoard* board);
    int GetBoardStateAbilityCostModByAbilityConditions(GameModeGameBoard* board) const;
    int GetBoardStateAbilityCostModByOwnerEffects(GameModeGameBoard* board) const;
    bool HaveMinAbilityCostMod() const { return !baseData->GetMinAbilityCostModValueName().IsEmpty(); }
    bool HaveMaxAbilityCostMod() const { return !baseData->GetMaxAbilityCostModValueName().IsEmpty(); }

    void SetTileInputLocs(std::span<const TileLocation> tiles, const PlayerInputData* input);
    void SetCharacterChoices(std::vector<std::string> picked, const PlayerInputData* input, bool isAIInput,
                             bool useAllMatchingChars);

    GameModeGameBoard* battle;
    std::vector<HealthChangePtr> immediateHealthChanges;
    std::vector<HealthChangePtr> batchedHealthChanges;
    int dryRunDepth = 0;
};

}  // namespace tsr
