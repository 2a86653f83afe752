/*
 * Gives effects one short way to read their named values and targets, and joins it to the virtual
 * interface of AbilityEffect. WillHaveAnEffect and InternalGo are the two ways in: each packs its
 * arguments into an EffectRun and hands that to the subclass, the first to WouldAct for a dry run,
 * the second to Run for the real one. The readers of EffectRun pass the stored board, event,
 * ability and owner on to the ability and the input objects. Refuse and FindsTiles serve the dry
 * run by adding to the caller's list of results.
 */
#include "battle/abilities/effects/effect_run.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/fx/fx_factory.h"
#include "battle/abilities/ability.h"
#include "battle/abilities/conditions/condition_of.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/abilities/inputs/ability_effect_input_tile_list.h"
#include "battle/abilities/inputs/one_for_every.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/events/game_board_effect.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/teams/color_info.h"
#include "battle/characters/character.h"
#include "core/math/math_utils.h"
#include "engine/base/checked.h"
#include "engine/base/math.h"
#include "engine/scene/random.h"

namespace tsr {

std::optional<int> EffectRun::Int(HString name) const {
    return ability.IntValue(board, name);
}

std::optional<float> EffectRun::Float(HString name) const {
    return ability.FloatValue(board, name);
}

std::optional<float> EffectRun::Number(HString name) const {
    float value = 0;
    // The empty name is tested first, so it never reaches the lookup.
    if (name.IsEmpty() || !ability.GetNamedValueAsFloat(board, name, value, true)) {
        return std::nullopt;
    }
    // A whole number of the ability's levels that its upgrade scales into a fraction is worked with as its text writes
    // it, rounded, so that a blow deals what the text says: 21 an AP, not 21.1.
    const auto& entry = Deref(ability.GetBaseData()).GetNamedValuesTable()[name];
    // Three things must hold: the table has the entry as an integer, the value carries a fraction,
    // and the integer read succeeds. A 0.5 from an entry that is not an integer therefore comes
    // back as 0.5.
    if (int whole = 0;
        entry && entry->IsIntValue() && value != std::trunc(value) && ability.GetNamedValueAsInt(board, name, whole)) {
        return static_cast<float>(whole);
    }
    return value;
}

int EffectRun::Count(const std::shared_ptr<AbilityEffectInputUtilityOneForEvery>& counter) const {
    return counter ? counter->GetCount(&ability, &owner, board, event) : 0;
}

std::vector<int> EffectRun::AbsoluteIndices(const std::shared_ptr<AbilityEffectInputCharacter>& input) const {
    std::vector<TeamCharIndex> teamChars;
    std::vector<int> indices;
    if (input) {
        // GetChars fills both lists, but only the absolute indices are wanted here.
        input->GetChars(board, teamChars, indices, &ability, &owner);
    }
    return indices;
}

std::vector<Character*> EffectRun::Characters(const std::shared_ptr<AbilityEffectInputCharacter>& input) const {
    std::vector<Character*> characters = ConditionQuery{board, event, &ability, &owner}.Characters(input.get());
    // A dry run's pick is not the one that acts.
    if (input && input->GetIsRandomTarget() && !ability.IsInDryRun()) {
        ability.ShowPendingFlash(*input, characters);
    }
    return characters;
}

Character* EffectRun::OnlyCharacter(const std::shared_ptr<AbilityEffectInputCharacter>& input) const {
    const std::vector<Character*> characters = Characters(input);
    // Several matches count as none, so that a caller never acts on an arbitrary first one.
    return characters.size() == 1 ? characters.front() : nullptr;
}

std::vector<TileLocation> EffectRun::Tiles(const std::shared_ptr<AbilityEffectInputTileList>& input,
                                           bool excludeFrozen) const {
    return input ? input->GetTiles(board, event, &group, &ability, &owner, excludeFrozen) : std::vector<TileLocation>();
}

bool EffectRun::WaitsForTiles(const std::shared_ptr<AbilityEffectInputTileList>& input) const {
    return input && input->DoesRelySolelyOnUserInput(board, event, &group, &ability, &owner, true);
}

std::vector<ColorType> EffectRun::Colors(const std::shared_ptr<ColorInfo>& rule, int team) const {
    std::vector<ColorType> colors;
    if (rule) {
        rule->GetColors(board, team, colors, &owner, &ability, &effect);
    }
    return colors;
}

int EffectRun::OwnTeam() const {
    return owner.GetTeamIndex();
}

bool EffectRun::IsRandomFire() const {
    return event->type == GameBoardEventType::RandomFire;
}

StoredVariables& EffectRun::Variables() const {
    return Deref(owner.GetStoredVariables());
}

void EffectRun::Output(HString name, int value) const {
    if (!name.IsEmpty()) {
        Variables().OverwriteInt(name, value);
    }
}

bool Effect::WillHaveAnEffect(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                              Character* owner, ActivationResults& results) const {
    // A dry run changes no tiles, so it gets an empty group that lives only for this call.
    // EffectRun holds references to it and to the arguments, so it must not be kept after the
    // return.
    GameBoardTileModificationGroup nothingPending;
    return ability && owner &&
           WouldAct({*this, board, nothingPending, event, *ability, *owner, *owner, false}, results);
}

void Effect::InternalGo(GameModeGameBoard* board, GameBoardTileModificationGroup& group, const GameBoardEventPtr& event,
                        Ability* ability, Character* owner, Character* originatingOwner, bool boardWillResolve) const {
    if (ability && owner) {
        // Without an originating owner the chain is taken to have started with the owner, which
        // lets `originator` be a reference.
        Run({*this, board, group, event, *ability, *owner, originatingOwner ? *originatingOwner : *owner,
             boardWillResolve});
    }
}

bool Effect::Refuse(ActivationResults& results, AbilityActivationResult problem, ActivationContext context) const {
    // The list may gather several problems. The fixed false lets a dry run report and decline in
    // one `return Refuse(...)`.
    results.emplace_back(GetActivationProblemOverride(problem), std::move(context));
    return false;
}

bool Effect::FindsTiles(const EffectRun& run, const std::shared_ptr<AbilityEffectInputTileList>& input,
                        ActivationResults& results, bool excludeFrozen) const {
    // The order matters: tiles are looked up only if the random fire exception does not apply, and
    // the refusal is recorded only when both tests before it have failed.
    return (run.IsRandomFire() && run.WaitsForTiles(input)) || !run.Tiles(input, excludeFrozen).empty() ||
           Refuse(results, AbilityActivationResult::NotEnoughValidTiles);
}

bool Effect::MatchesFields(const AbilityEffect& templateEffect, std::initializer_list<TemplateField> fields) const {
    std::vector<std::string_view> matches;
    for (const TemplateField& field : fields) {
        // `agrees` is not called for a field that the template does not list. The names that pass
        // are kept as views, not copies.
        if (templateEffect.HasTemplateField(field.name) && field.agrees()) {
            matches.emplace_back(field.name);
        }
    }
    return MeetsTemplateRequirements(templateEffect, matches);
}

void Effect::Prefetch(FxFactory* factory, EffectType kind, HString fxId) {
    if (factory && kind == EffectType::FxStudioEffect && !fxId.IsEmpty()) {
        factory->Prefetch(fxId.ToString());
    }
}

int RoundAmount(float amount) {
    // Rounding comes first, for truncation alone would turn 20.7 into 20 instead of 21.
    return TruncateToInt(MathUtils::Round(amount));
}

}  // namespace tsr
