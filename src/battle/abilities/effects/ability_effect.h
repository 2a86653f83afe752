#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/abilities/activation_result.h"
#include "battle/abilities/fwd.h"
#include "battle/board/tile_type_struct.h"
#include "content/dynamic_content.h"
#include "core/ids/hstring.h"
#include "engine/base/math.h"

namespace tsr {

// One step of an ability, as its content defines it.
class AbilityEffect : public IDynamicContent {
public:
    HString GetType() const;
    bool DoesMatchTemplate(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                           Ability* templateAbility, Character* owner, Character* templateOwner,
                           const AbilityEffect* templateEffect) const;
    virtual bool PolymorphicCopyFrom(const AbilityEffect& other);
    std::string_view addressableGroupId() const override { return "Characters"; }
    void GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const override {}
    virtual void PrefetchVfx(Character*, FxFactory*) const {}

    virtual bool RequiresBoardResolve() const { return true; }
    virtual bool ContributesToTileModBatching() const { return false; }
    virtual bool IsStoreVariableSoRunDuringWillHaveAnEffect() const { return false; }

    // What becomes of a counting tile that this effect made, when it runs out.
    virtual bool DoesRepeatOnCounterEnd() const { return false; }
    virtual int GetCounterRepeatValue(GameModeGameBoard*, Ability*) const { return 1; }
    virtual bool DoesClearOnCounterEnd() const { return false; }
    virtual TileTypeStruct GetBombClearType() const { return {}; }
    virtual bool HasBombAreaOfEffect() const { return false; }
    virtual TileTypeStruct GetBombAreaOfEffectClearType() const { return {}; }
    virtual Vec2i GetBombAreaOfEffect() const { return {1, 1}; }

    virtual bool WillHaveAnEffect(GameModeGameBoard*, const GameBoardEventPtr&, Ability*, Character* /*owner*/,
                                  ActivationResults&) const {
        return true;
    }
    virtual bool IsAllowedToBeUsed(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                                   Character* owner, ActivationResults& results) const;
    bool EvaluateConditions(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                            Character* owner, ActivationResults& results) const;
    bool MeetsAbilityLevelRequirement(int level) const;
    // Does the effect's work when its conditions hold.
    void Go(GameModeGameBoard* board, GameBoardTileModificationGroup& group, const GameBoardEventPtr& event,
            Ability* ability, Character* owner, Character* originatingOwner, bool boardWillResolve) const;

    // Tokens. Each is empty outside the effect's range of levels.
    std::string GetTileNameOverride(const Ability* ability, const Character* owner) const;
    std::string GetTileDescriptionOverride(const Ability* ability, const Character* owner) const;
    std::string GetTileFriendlyPreambleOverride(const Ability* ability, const Character* owner) const;
    std::string GetTileEnemyPreambleOverride(const Ability* ability, const Character* owner) const;

    HString effectName;
    HString type;
    bool willHaveAnEffectOnItsOwn = false;
    bool willNotHaveAnEffectOnItsOwn = false;
    bool useAsTemplate = false;
    bool useBatching = false;
    bool ignoreAbilityPreventions = false;

protected:
    virtual void InternalGo(GameModeGameBoard*, GameBoardTileModificationGroup&, const GameBoardEventPtr&, Ability*,
                            Character* /*owner*/, Character* /*originatingOwner*/, bool /*boardWillResolve*/) const {}
};

}  // namespace tsr
