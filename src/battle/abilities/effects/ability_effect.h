#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "battle/abilities/activation_result.h"
#include "battle/abilities/fwd.h"
#include "battle/board/tile_type_struct.h"
#include "content/dynamic_content.h"
#include "core/ids/hstring.h"
#include "engine/base/math.h"

namespace tsr {

// One step of an ability, as its content defines it. An effect keeps no state: a run changes only the battle. Derive a
// kind from EffectOf, and give it `TSR_TYPE(Kind, AbilityEffect)`; its class name is then its "Type".
class AbilityEffect : public IDynamicContent {
public:
    static constexpr int kNoLevelBound = std::numeric_limits<int>::max();

    // False, with nothing copied, for an effect of another type.
    virtual bool PolymorphicCopyFrom(const AbilityEffect& other);
    std::string_view addressableGroupId() const override { return "Characters"; }
    void GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const override {}
    virtual void PrefetchVfx(Character*, FxFactory*) const {}
    virtual std::string_view GetInfo() const { return {}; }

    virtual bool RequiresBoardResolve() const { return true; }
    virtual bool ContributesToTileModBatching() const { return false; }
    virtual bool ContributesToHealthBatching() const { return false; }
    virtual bool IsStoreVariableSoRunDuringWillHaveAnEffect() const { return false; }

    // What becomes of a counting tile that this effect made, when it runs out.
    virtual bool DoesRepeatOnCounterEnd() const { return false; }
    virtual int GetCounterRepeatValue(GameModeGameBoard*, Ability*) const { return 1; }
    virtual bool DoesClearOnCounterEnd() const { return false; }
    virtual TileTypeStruct GetBombClearType() const { return {}; }
    virtual bool HasBombAreaOfEffect() const { return false; }
    virtual TileTypeStruct GetBombAreaOfEffectClearType() const { return {}; }
    virtual Vec2i GetBombAreaOfEffect() const { return {1, 1}; }

    // The tests before a run. One that fails may add its reason to the results.
    virtual bool WillHaveAnEffect(GameModeGameBoard*, const GameBoardEventPtr&, Ability*, Character* /*owner*/,
                                  ActivationResults&) const {
        return true;
    }
    virtual bool IsAllowedToBeUsed(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                                   Character* owner, ActivationResults& results) const;
    // For a bare type of effect. Replaces the results.
    static bool IsAllowedToBeUsedTypeOnly(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                                          Character* owner, ActivationResults& results, HString effectType);
    bool EvaluateConditions(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                            Character* owner, ActivationResults& results) const;
    bool EvaluateConditionList(const AbilityConditionList& list, GameModeGameBoard* board,
                               const GameBoardEventPtr& event, Ability* ability, Character* owner,
                               ActivationResults& results) const;
    bool MeetsAbilityLevelRequirement(int level) const;
    // The problem that the content wants reported in place of this one.
    AbilityActivationResult GetActivationProblemOverride(AbilityActivationResult problem) const;

    // Does the effect's work when its conditions hold.
    void Go(GameModeGameBoard* board, GameBoardTileModificationGroup& group, const GameBoardEventPtr& event,
            Ability* ability, Character* owner, Character* originatingOwner, bool boardWillResolve) const;

    // A template never runs: it describes the effects that an owner effect prevents.
    virtual bool DoesMatchTemplate(GameModeGameBoard*, const GameBoardEventPtr&, Ability*, Ability* /*templateAbility*/,
                                   Character* /*owner*/, Character* /*templateOwner*/,
                                   const AbilityEffect* /*templateEffect*/) const {
        return false;
    }
    bool HasTemplateField(std::string_view name) const;
    static bool MeetsTemplateRequirements(const AbilityEffect& templateEffect,
                                          const std::vector<std::string_view>& matchingFields);
    static bool DoesMatchNamedValues(GameModeGameBoard* board, const Ability* leftAbility, const Ability* rightAbility,
                                     HString leftName, HString rightName, StoredVariableType valueType);
    // Whether both filters make the same of the input's first tile.
    static bool DoesMatchModifiedTiles(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                                       Character* owner, const AbilityEffectInputTileList* input,
                                       const AbilityUtilityTileTypeFilter* left,
                                       const AbilityUtilityTileTypeFilter* right);
    bool DoesMatchTileInputs(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                             Character* owner, const AbilityEffectInputTileList* left,
                             const AbilityEffectInputTileList* right) const;
    static bool DoesMatchCharInputs(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                                    Character* owner, const AbilityEffectInputCharacter* left,
                                    const AbilityEffectInputCharacter* right);

    // Tokens. Each is empty outside the effect's range of levels.
    std::string GetTileNameOverride(const Ability* ability, const Character* owner) const;
    std::string GetTileDescriptionOverride(const Ability* ability, const Character* owner) const;
    std::string GetTileFriendlyPreambleOverride(const Ability* ability, const Character* owner) const;
    std::string GetTileEnemyPreambleOverride(const Ability* ability, const Character* owner) const;

    HString GetType() const { return type; }
    const std::string& GetName() const { return effectName.ToString(); }
    bool UseTempHealth() const;
    bool UseBatching() const { return useBatching; }
    bool IgnoreAbilityPreventions() const { return ignoreAbilityPreventions; }
    bool UseAsTemplate() const { return useAsTemplate; }
    bool WillHaveAnEffectOnItsOwn() const { return willHaveAnEffectOnItsOwn; }
    bool WillNotHaveAnEffectOnItsOwn() const { return willNotHaveAnEffectOnItsOwn; }

    HString effectName;
    HString type;
    HString locOverrideTileName;
    HString locOverrideTileDesc;
    HString locOverrideTileFriendlyPreamble;
    HString locOverrideTileEnemyPreamble;
    AbilityConditionList conditions;
    bool requireAllConditions = true;  // With neither of these two, the conditions are ignored.
    bool requireOneCondition = false;
    int minAbilityLevel = 1;
    int maxAbilityLevel = kNoLevelBound;
    std::optional<bool> useTempHealth;  // The game settings decide when it is unset.
    bool willHaveAnEffectOnItsOwn = false;
    bool willNotHaveAnEffectOnItsOwn = false;
    AbilityActivationResult activationProblemIfOverriding = AbilityActivationResult::None;
    AbilityActivationResult activationProblemIfConditionsFail = AbilityActivationResult::None;
    bool useAsTemplate = false;
    bool useBatching = false;
    bool ignoreAbilityPreventions = false;
    std::vector<HString> templateFieldsAny;
    std::vector<HString> templateFieldsAll;  // When there are any, they alone decide.
    bool templateTileInputCompareTileLocations = false;
    bool templateTileInputCompareTileTypes = false;

protected:
    virtual void InternalGo(GameModeGameBoard*, GameBoardTileModificationGroup&, const GameBoardEventPtr&, Ability*,
                            Character* /*owner*/, Character* /*originatingOwner*/, bool /*boardWillResolve*/) const {}

    // A shapeshifter that plants a Shapeshift effect takes the look of the enemy in front.
    static void CheckForAndDoShapeshift(GameModeGameBoard* board, OwnerEffectDefinitions definitions, Character* owner);
    void LogTypeChange(const AbilityEffect& other) const;

private:
    std::string TokenAtLevel(HString token, const Ability* ability) const;
};

// Gives a kind of effect its copy.
template <class Kind, class Base = AbilityEffect, bool kLogsTypeChange = true>
class EffectOf : public Base {
public:
    bool PolymorphicCopyFrom(const AbilityEffect& other) override {
        if (typeid(other) != typeid(*this) || other.type != this->type) {
            if (kLogsTypeChange) {
                this->LogTypeChange(other);
            }
            return false;
        }
        static_cast<Kind&>(*this) = static_cast<const Kind&>(other);
        return true;
    }
};

}  // namespace tsr
