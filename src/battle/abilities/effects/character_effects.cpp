/*
 * Holds four ability effects that work on characters and the board state around them: who stands
 * in front, which pictures and which ability set the owner uses, and effects tied to no tile. Each
 * effect's fields are bound to string keys in the TSR_TYPE block under it, and Run and WouldAct
 * only read them. WouldAct forecasts from those fields whether a run would matter, while Run makes
 * the change through the owner or the board. Where Run changes the owner first, the board is told
 * afterwards, so that it works from the new state.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/effects/effect_run.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "battle/rules/rules_support.h"
#include "core/json/texture_converters.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"

namespace tsr {

// Brings characters to the front of their teams.
struct MoveToFront final : EffectKind<MoveToFront> {
    static constexpr std::string_view kInfo = "Move To Front";

    bool WouldAct(const EffectRun& run, ActivationResults&) const override {
        // One character out of front is enough, and an empty selection gives false. The comparison
        // uses absolute indices, whereas Run passes the place within the team.
        return std::ranges::any_of(run.Characters(charInput), [&](const Character* character) {
            return character->GetAbsoluteIndex() !=
                   run.board->GetActiveCharAbsoluteIndexForTeam(character->GetTeamIndex());
        });
    }

    void Run(const EffectRun& run) const override {
        for (const Character* character : run.Characters(charInput)) {
            run.board->CycleActiveCharIndex(character->GetTeamIndex(), character->GetCharIndex(), true, true);
        }
    }

    // Selects the characters for both the forecast and the run.
    std::shared_ptr<AbilityEffectInputCharacter> charInput;
};

TSR_TYPE(MoveToFront, AbilityEffect) {
    TSR_FIELD(charInput).Key("Char");
}

// Gives the owner another look, or its own again. The pictures are listed by costume.
struct SetCharacterForm final : EffectKind<SetCharacterForm> {
    static constexpr std::string_view kInfo = "Set Character Form";

    using FilePathTable = SerializableDictionary<HString, FilePath>;

    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> label) const override {
        // Pictures for every costume in all four tables are listed, not only those for the costume
        // being worn. The label must hold a value, because it is dereferenced on each pass.
        for (const FilePathTable* forms :
             {&newAttackForm, &newAttackFormFlipped, &newPortraitForm, &newPortraitFormFlipped}) {
            AddPictures(outList, Deref(label), forms->Values());
        }
    }

    bool WouldAct(const EffectRun& run, ActivationResults&) const override {
        // Only the plain tables are required, since Run falls back on them when a flipped picture
        // is missing. The costume itself is not looked up until Run.
        return !run.owner.IsTeamUpCharacter() && !newAttackForm.IsEmpty() && !newPortraitForm.IsEmpty();
    }

    void Run(const EffectRun& run) const override {
        static const HString sDefaultCostume("Default");
        Character& owner = run.owner;
        if (owner.IsTeamUpCharacter()) {
            return;
        }
        if (!resetForm) {
            // An owner without a costume ID is looked up under "Default", so the tables need that
            // key to serve it.
            const HString costume = owner.GetCostumeID().IsEmpty() ? sDefaultCostume : owner.GetCostumeID();
            // Both plain pictures must exist before anything is changed. If either is missing, the
            // owner keeps its look and the UI gets no message.
            if (!newAttackForm.ContainsKey(costume) || !newPortraitForm.ContainsKey(costume)) {
                return;
            }
            // The flipped picture is used only off the player's team and only if it lists this
            // costume. Attack and portrait are decided separately, so an enemy with just a flipped
            // attack picture gets that one plus the plain portrait. The plain lookup relies on the
            // key check above.
            const auto pick = [&](const FilePathTable& plain, const FilePathTable& flipped) {
                return (run.OwnTeam() != kPlayerTeam && flipped.ContainsKey(costume) ? flipped : plain)[costume].Get();
            };
            owner.SetShapeshiftState(run.OwnTeam(), owner.GetCharIndex(), false,
                                     pick(newAttackForm, newAttackFormFlipped),
                                     pick(newPortraitForm, newPortraitFormFlipped));
        }
        // A reset skips the block above and reaches the board only through the false passed as the
        // last argument.
        run.board->SendUIForUpdateShapeshiftAppearance(run.OwnTeam(), owner.GetCharIndex(), !resetForm);
    }

    // When true, Run reads none of the four tables.
    bool resetForm = false;
    // Like the three tables after it, this is keyed by costume ID.
    FilePathTable newAttackForm;
    FilePathTable newAttackFormFlipped;
    FilePathTable newPortraitForm;
    FilePathTable newPortraitFormFlipped;
};

TSR_TYPE(SetCharacterForm, AbilityEffect) {
    TSR_FIELD(resetForm).Key("ResetForm");
    TSR_FIELD(newAttackForm).Key("NewAttackForm").With(AssetLocatorConverter(TextureType::Ability));
    TSR_FIELD(newAttackFormFlipped).Key("NewAttackFormFlipped").With(AssetLocatorConverter(TextureType::Ability));
    TSR_FIELD(newPortraitForm).Key("NewPortraitForm").With(AssetLocatorConverter(TextureType::Ability));
    TSR_FIELD(newPortraitFormFlipped).Key("NewPortraitFormFlipped").With(AssetLocatorConverter(TextureType::Ability));
}

// Switches the owner to another set of abilities: a fixed one, a named one or a random one.
struct UpdateAbilitySet final : EffectKind<UpdateAbilitySet> {
    static constexpr std::string_view kInfo = "Update Ability Set";

    bool WouldAct(const EffectRun& run, ActivationResults&) const override {
        // A name without a stored number counts as newAbilitySet, the same fallback that Run uses.
        const auto isValid = [&](HString name) {
            return run.owner.IsAbilitySetIndexValid(run.Int(name).value_or(newAbilitySet));
        };
        // The random pick is not known yet, so every candidate has to be valid. An empty list
        // passes.
        return !run.owner.IsTeamUpCharacter() && run.owner.IsAbilitySetIndexValid(newAbilitySet) &&
               isValid(newAbilitySetValueName) && std::ranges::all_of(randomAbilitySets, isValid);
    }

    void Run(const EffectRun& run) const override {
        if (run.owner.IsTeamUpCharacter() && !ignoreTeamUpWarning) {
            return;
        }
        HString name = newAbilitySetValueName;
        // A draw takes place only if no name is set and every listed name has a number. With two
        // names holding 2 and 3, either set may come up; if one has no number, the name stays
        // empty and newAbilitySet is used. The emptiness test is needed because all_of is true for
        // an empty list, which would leave nothing to draw from.
        if (name.IsEmpty() && !randomAbilitySets.empty() &&
            std::ranges::all_of(randomAbilitySets, [&](HString each) { return run.Int(each).has_value(); })) {
            name = randomAbilitySets[DrawIndex(Count(randomAbilitySets))];
        }
        const int set = run.Int(name).value_or(newAbilitySet);
        if (thisAbilitySlotOnly) {
            run.owner.SetCurrentAbilitySetIndexForSlot(set, run.ability.ownerCharAbilitySlot);
        } else {
            run.owner.SetCurrentAbilitySetIndexForAllSlots(set);
        }
        // These follow the switch so that the board refreshes from the new set.
        run.board->RefreshAbilities();
        run.board->UpdateTeamColorAbilities(run.OwnTeam());
    }

    int newAbilitySet = 0;
    HString newAbilitySetValueName;
    bool thisAbilitySlotOnly = false;
    std::vector<HString> randomAbilitySets;
    bool ignoreTeamUpWarning = false;
};

TSR_TYPE(UpdateAbilitySet, AbilityEffect) {
    TSR_FIELD(newAbilitySet).Key("NewAbilitySet");
    TSR_FIELD(newAbilitySetValueName).Key("NewAbilitySetValueName");
    TSR_FIELD(thisAbilitySlotOnly).Key("ThisAbilitySlotOnly");
    TSR_FIELD(randomAbilitySets).Key("RandomAbilitySets");
    TSR_FIELD(ignoreTeamUpWarning).Key("IgnoreTeamUpWarning");
}

// Puts lasting effects into play that ride on no tile.
struct AddOwnerEffects final : EffectKind<AddOwnerEffects> {
    static constexpr std::string_view kInfo = "Add Owner Effects";

    void Run(const EffectRun& run) const override {
        for (const auto& definition : ownerEffects) {
            // The invalid location marks the effect as belonging to no tile. The definition is
            // passed by address and remains owned by ownerEffects, whose entries must not be null.
            run.board->AddCurrentOwnerEffect(std::make_shared<TileCharacterEffect>(
                run.board, &run.ability, &Deref(definition), TileLocation::CreateInvalid()));
        }
    }

    std::vector<std::shared_ptr<TileCharacterEffectData>> ownerEffects;
};

TSR_TYPE(AddOwnerEffects, AbilityEffect) {
    TSR_FIELD(ownerEffects).Key("OwnerEffects");
}

}  // namespace tsr
