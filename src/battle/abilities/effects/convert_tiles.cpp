/*
 * Converts the tiles chosen by an input into the types set by a filter, and handles the AP and
 * damage that follow when tiles are destroyed. Convert never writes to the board: it reads each
 * tile, works out the result and adds one modification to run.group. That group is the state
 * shared by the later steps, so all tiles are converted before the count is stored, the
 * cleared-tile effects are applied and the damage is read back from it. Within Convert, the final
 * types are settled first, then the values, then the ownership, since each stage depends on the
 * one before.
 */
#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "app/fx/fx_factory.h"
#include "battle/abilities/ability.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/effects/tile_effects.h"
#include "battle/abilities/inputs/ability_effect_input_tile_list.h"
#include "battle/abilities/inputs/one_for_every.h"
#include "battle/abilities/inputs/tile_type_filter.h"
#include "battle/board/events/game_board_effect.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/match_records.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/health/health_change.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/tile_sub_type.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"

namespace tsr {

namespace {

// What is left of an attempt to clear a tile. True when the tile really goes.
bool Destroy(const TileTypeStruct& old, TileTypeStruct& types) {
    using namespace TileFrozenTypeExtension;
    // With no frozen cover, nothing can hold the tile back.
    if (!old.IsFrozen()) {
        return true;
    }
    // Both states are checked, so a filter that replaces an indestructible cover with another kind
    // gets through it.
    const bool withstands = IsIndestructible(old.frozen) && IsIndestructible(types.frozen);
    // A thaw spends the attempt on the cover: the cover goes and the tile beneath stays. It
    // applies only if the filter left the tile frozen, and never to Dupe.
    const bool thaws =
        !withstands && old.frozen != TileFrozenType::Dupe && IsUnfreezable(old.frozen) && types.IsFrozen();
    // This must come after thaws is worked out, because that test reads types.frozen.
    if (!withstands) {
        types.frozen = TileFrozenType::None;
    }
    // The filter has already set the type to None, so a tile that survives needs its old type and
    // hotPotato back.
    if (withstands || thaws) {
        types.type = old.type;
        types.hotPotato = old.hotPotato;
    }
    return !withstands && !thaws;
}

// Takes away the sub-types that the new type cannot carry, and a countdown that has run out.
void DropStaleSubTypes(const GameBoardTile& tile, TileTypeStruct& types) {
    // The type is judged after Destroy has run, so a tile that survived is tested by its restored
    // type. Auxiliary tiles keep their sub-types only when Trap is among them.
    const bool carriesNone = types.type == TileType::None || types.type == TileType::Crit ||
                             (types.type == TileType::Auxiliary && !types.subTypes.HasSubType(TileSubType::Trap));
    // A Countdown with 2 turns left stays on a converted tile, while one at 0 is removed.
    // Auxiliary tiles are exempt from this test.
    const bool ranOut = types.type != TileType::Auxiliary && types.subTypes.HasSubType(TileSubType::Countdown) &&
                        tile.GetCounterTurnsLeft() == 0;
    if (!carriesNone && !ranOut) {
        return;
    }
    types.subTypes.Clear();
    // A countdown that ran out leaves the display setting alone; only a type that carries no
    // sub-types resets it.
    if (carriesNone) {
        types.subTypeDisplay = TileSubTypeDisplay::Default;
    }
    // This reads the tile as it still is on the board, not the new types, which the filter may
    // have changed.
    if (tile.GetTileTypes().frozen == TileFrozenType::Dupe) {
        types.frozen = TileFrozenType::None;
    }
}

// The tile goes to whoever stands in the owner's place on that team.
void AssignOwner(const EffectRun& run, GameBoardTileModification& mod, int team) {
    // Here -1 means no team, and the character index is cleared along with it.
    if (team == -1) {
        mod.SetAssignOwner(-1, false, false, -1);
        return;
    }
    // The slot is clamped to the team's size: an owner at index 2 facing a team of two gets min(2,
    // 1) = 1. For an empty team the minimum is -1, which is raised to 0, and the pointer test
    // below then decides whether anything is assigned.
    const int slot = std::max(std::min(run.owner.GetCharIndex(), run.board->GetNumCharactersInTeam(team) - 1), 0);
    if (const Character* character = run.board->GetCharacterPointer(team, slot)) {
        mod.SetAssignOwner(team, false, false, character->GetAbsoluteIndex());
    }
}

}  // namespace

// Turns tiles into others. Turning them into no type destroys them, which can give AP and deal damage.
struct ConvertTilesList final : EffectKind<ConvertTilesList> {
    static constexpr std::string_view kInfo = "Convert Tile List";

    bool ContributesToTileModBatching() const override { return true; }
    bool ContributesToHealthBatching() const override { return true; }
    void PrefetchVfx(Character*, FxFactory* factory) const override {
        Prefetch(factory, EffectType::FxStudioEffect, playTileEffect ? FxId() : HString());
    }

    bool DoesMatchTemplate(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability, Ability*,
                           Character* owner, Character*, const AbilityEffect* templateEffect) const override {
        // A template of another kind gives null here, and so no match.
        const auto* other = As<ConvertTilesList>(templateEffect);
        return other &&
               MatchesFields(
                   *other, {
                               {"TilesToConvert",
                                [&] {
                                    return DoesMatchTileInputs(board, event, ability, owner, tileInput.get(),
                                                               other->tileInput.get());
                                }},
                               {"DestTileFilter",
                                [&] {
                                    return DoesMatchModifiedTiles(board, event, ability, owner, tileInput.get(),
                                                                  tileTypeFilter.get(), other->tileTypeFilter.get());
                                }},
                               {"GenerateAP", [&] { return clearedTilesGenerateAP == other->clearedTilesGenerateAP; }},
                               {"GenerateDamage",
                                [&] { return clearedTilesGenerateDamage == other->clearedTilesGenerateDamage; }},
                           });
    }

    bool WouldAct(const EffectRun& run, ActivationResults& results) const override {
        // Run passes the same flag to its tile search, so forecast and run select under the same
        // condition.
        return FindsTiles(run, tileInput, results, !Filter().DoesClearTiles());
    }

    void Run(const EffectRun& run) const override {
        run.group.SetIsConvertGroup();
        const std::vector<TileLocation> tiles = run.Tiles(tileInput, !Filter().DoesClearTiles());
        // The event's parameters are looked at only when there is something to show.
        if (playTileEffect && !tiles.empty() && !run.event->GetParams()->blocksTileModifyUI) {
            ShowOnTiles(run, FxId(), tiles);
        }
        bool destroyedAny = false;
        for (const TileLocation loc : tiles) {
            // The |= operator does not short-circuit, so Convert runs for every tile. Writing
            // destroyedAny || Convert(...) would stop converting after the first destroyed tile.
            destroyedAny |= Convert(run, loc);
        }
        // This is the size of the group, not the number destroyed. If the group starts empty and
        // one of three tiles withstands, the result is still 3.
        run.Output(outputAffectedTileCountStoredVariableName, run.group.GetSize());

        // Damage needs at least one tile that really went, so a run that only changes colours
        // deals none.
        const bool hurts = clearedTilesGenerateDamage && destroyedAny;
        // Instant damage is turned off because DealDamage takes the amount from the group and
        // applies its own multipliers, so this call has to come first.
        run.owner.ApplyEffectsOfClearedTiles(run.board, run.event, run.group,
                                             TileMatchSettings{.clearedTilesGenerateAP = clearedTilesGenerateAP,
                                                               .clearedTilesGenerateDamage = hurts,
                                                               .applyDamageInstantly = false});
        if (hurts) {
            DealDamage(run);
        }
    }

    // True when it destroys the tile.
    bool Convert(const EffectRun& run, TileLocation loc) const {
        const GameBoardTile& tile = run.board->GetBoard().At(loc);
        // The filter changes types in place, so this copy keeps the earlier state for Destroy and
        // for the sub-type comparison further down.
        const TileTypeStruct old = tile.GetTileTypes();
        TileTypeStruct types = old;
        int team = tile.GetOwnerTeamIndex();
        int shownTeam = tile.GetDisplayAsOwnerTeamIndex();
        Filter().Modify(&run.owner, types, team, shownTeam, run.board, &run.ability);

        const auto mod = std::make_shared<GameBoardTileModification>(loc);
        mod->SetIsConvertedTile(true);
        // Turning an already empty tile into None is not an attempt. The flag is set before
        // Destroy runs, so it stays true even if the tile survives.
        mod->SetIsDestructionAttempt(types.type == TileType::None && old.type != TileType::None);
        // Destroy may rewrite types, and the short-circuit keeps it away from ordinary
        // conversions, whose frozen state stays as the filter left it.
        const bool destroyed = mod->IsDestructionAttempt() && Destroy(old, types);
        // Stale sub-types have to go before the types are stored in the modification.
        DropStaleSubTypes(tile, types);
        mod->SetConvertToTypes(types);

        // Only special tiles have an owner and receive the named values; others lose both the real
        // and the displayed team.
        if (types.IsSpecial()) {
            team = IsClaimed(run, tile) ? run.OwnTeam() : team;
            SetValues(run, *mod);
        } else {
            team = shownTeam = -1;
        }
        // This comes after SetValues because it builds on a value set there.
        AdjustValue(run, *mod, tile);
        // A value belonging to the old sub-types must not pass to the new ones. If a tile holding
        // 5 changes sub-type and no step above set a value, it gets 0, unless retainSubtypeValue
        // is on.
        if (old.subTypes != types.subTypes && !mod->DoesSetSubtypeValue() && !retainSubtypeValue) {
            mod->SetSubtypeValue(0);
        }
        // Ownership is written when it differs from the board or when the filter handles owners,
        // even if the result is the same team.
        if (team != tile.GetOwnerTeamIndex() || Filter().DoesModifyOwner()) {
            AssignOwner(run, *mod, team);
        }
        if (shownTeam != tile.GetDisplayAsOwnerTeamIndex() || Filter().DoesModifyDisplayAsOwner()) {
            mod->SetAssignDisplayAsOwner(shownTeam);
        }
        mod->SetResolveQuietly(resolveQuietly);
        if (!ownerEffectsData.empty()) {
            mod->CreateOwnerEffects(ownerEffectsData, run.board, &run.ability);
        }
        run.group.Add(mod);
        return destroyed;
    }

    // A special tile goes to its maker's team when it was nobody's, or looked so.
    bool IsClaimed(const EffectRun& run, const GameBoardTile& tile) const {
        // A tile owned by a hazard also has team -1 but does not count as unowned.
        const bool unowned = tile.GetOwnerTeamIndex() == -1 && !tile.GetOwnerIsHazard();
        // Judged by what the maker's own team sees, which can differ from the tile's real
        // sub-types.
        const bool lookedPlain = tile.GetSubTypeAppearanceToTeam(run.OwnTeam()).HasSubType(TileSubType::None);
        return !Filter().DoesModifyOwner() && (unowned || (lookedPlain && Filter().DoesModifySubType()));
    }

    void SetValues(const EffectRun& run, GameBoardTileModification& mod) const {
        // A name left empty leaves the modification untouched, while a name without a stored
        // number writes 0. The fields below follow the same rule.
        if (!subtypeValueName.IsEmpty()) {
            mod.SetSubtypeValue(run.Int(subtypeValueName).value_or(0));
        }
        // The base value also sets the current strength, so the separate strength name must be
        // handled after it. Base 10 with strength 4 ends as 10 and 4; base 10 alone gives 10 and
        // 10.
        if (!minionBaseStrengthValueName.IsEmpty()) {
            const int strength = run.Int(minionBaseStrengthValueName).value_or(0);
            mod.SetMinionBaseStrengthValue(strength);
            mod.SetMinionStrengthValue(strength);
        }
        if (!minionStrengthValueName.IsEmpty()) {
            mod.SetMinionStrengthValue(run.Int(minionStrengthValueName).value_or(0));
        }
        if (!minionPercentStrengthDamageValueName.IsEmpty()) {
            mod.SetMinionPercentStrengthDamageValue(run.Float(minionPercentStrengthDamageValueName).value_or(0));
        }
        if (!minionDecayValueName.IsEmpty()) {
            mod.SetMinionDecayValue(run.Int(minionDecayValueName).value_or(0));
        }
    }

    void AdjustValue(const EffectRun& run, GameBoardTileModification& mod, const GameBoardTile& tile) const {
        // Evaluated afresh at each step, so the steps chain. A tile value of 4 with multiplier
        // 1.5, constant 2 and a count of 3 goes 6, 8, 11.
        const auto current = [&] { return mod.DoesSetSubtypeValue() ? mod.GetSubtypeValue() : tile.GetSubtypeValue(); };
        if (const auto multiplier = run.Number(subtypeMultiplierValueName)) {
            mod.SetSubtypeValue(std::max(RoundAmount(*multiplier * static_cast<float>(current())), 1));
        }
        // The result is held at 1 or more: a value of 3 with constant -5 gives 1, not -2. The
        // multiplier has the same floor.
        if (const auto constant = run.Int(subtypePlusConstantValueName)) {
            mod.SetSubtypeValue(std::max(current() + *constant, 1));
        }
        if (subtypePlusConstantOneForEvery) {
            mod.SetSubtypeValue(current() + run.Count(subtypePlusConstantOneForEvery));
        }
    }

    void DealDamage(const EffectRun& run) const {
        // Without a stored integer the factor is 1. Group damage of 12 with factors 2 and 0.5
        // becomes 24, then 12, and rounding happens only in the second step.
        int amount = run.group.GetDamage() * run.Int(generatedDamageIntMultiplierValueName).value_or(1);
        if (const auto multiplier = run.Number(generatedDamageFloatMultiplierValueName)) {
            amount = RoundAmount(*multiplier * static_cast<float>(amount));
        }
        const Character* target = run.board->GetTargetCharacterPointer(run.originator.GetTeamIndex());
        // With no target the damage is dropped, though the cleared-tile effects have already been
        // applied.
        if (!target) {
            return;
        }
        auto damage = std::make_shared<HealthChange>(HealthChangeType::Damage);
        damage->SetBaseChangeAmount(amount);
        // The damage is credited to the originator, while the cleared-tile effects above go
        // through the owner.
        damage->SetSourceCharacter(&run.originator);
        damage->SetTargetCharacter(target);
        damage->SetInitialTargetCharacter(target);
        damage->SetIgnorableSubtypes(ignorableSubTypesForClearedTileDamage);
        damage->AddChangeContext(HealthChangeContext::TileClearing);
        run.ability.AddAbilityHealthChange(std::move(damage), useBatching);
    }

    // The filter must be set, since both WouldAct and Run dereference it.
    const AbilityUtilityTileTypeFilter& Filter() const { return Deref(tileTypeFilter); }
    // Prefetch and display both take the ID from here, so the effect that is loaded is the one
    // shown.
    HString FxId() const { return convertTileEffectID.IsEmpty() ? kDefaultTileFx : convertTileEffectID; }

    std::shared_ptr<AbilityEffectInputTileList> tileInput;
    std::shared_ptr<AbilityUtilityTileTypeFilter> tileTypeFilter;
    bool clearedTilesGenerateAP = true;
    bool clearedTilesGenerateDamage = true;
    HString subtypeValueName;
    HString subtypeMultiplierValueName;
    HString subtypePlusConstantValueName;
    // May be null, in which case nothing is added per count.
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> subtypePlusConstantOneForEvery;
    bool retainSubtypeValue = false;
    HString generatedDamageIntMultiplierValueName;
    HString generatedDamageFloatMultiplierValueName;
    HString convertTileEffectID;
    bool playTileEffect = true;
    // Copied unchanged onto every modification; its key below words the setting in terms of traps.
    bool resolveQuietly = false;
    std::vector<std::shared_ptr<TileCharacterEffectData>> ownerEffectsData;
    HString outputAffectedTileCountStoredVariableName;
    std::vector<TileSubType> ignorableSubTypesForClearedTileDamage;
    HString minionBaseStrengthValueName;
    HString minionStrengthValueName;
    HString minionPercentStrengthDamageValueName;
    HString minionDecayValueName;
};

// Several keys differ from their field names, for example TilesToConvert for tileInput. The key is
// the name the data uses, so a field can be renamed alone but a key cannot.
TSR_TYPE(ConvertTilesList, AbilityEffect) {
    TSR_FIELD(tileInput).Key("TilesToConvert");
    TSR_FIELD(tileTypeFilter).Key("DestTileFilter");
    TSR_FIELD(clearedTilesGenerateAP).Key("GenerateAP");
    TSR_FIELD(clearedTilesGenerateDamage).Key("GenerateDamage");
    TSR_FIELD(subtypeValueName).Key("SubtypeValueName");
    TSR_FIELD(subtypeMultiplierValueName).Key("SubtypeMultiplierValueName");
    TSR_FIELD(subtypePlusConstantValueName).Key("SubtypePlusConstantValueName");
    TSR_FIELD(subtypePlusConstantOneForEvery).Key("SubtypePlusOneForEvery");
    TSR_FIELD(retainSubtypeValue).Key("RetainSubtypeValue");
    TSR_FIELD(generatedDamageIntMultiplierValueName).Key("GeneratedDamageIntMultiplierValueName");
    TSR_FIELD(generatedDamageFloatMultiplierValueName).Key("GeneratedDamageFloatMultiplierValueName");
    TSR_FIELD(convertTileEffectID).Key("ConvertTileEffect");
    TSR_FIELD(playTileEffect).Key("PlayTileEffect");
    TSR_FIELD(resolveQuietly).Key("DoesNotDisarmTargetTraps");
    TSR_FIELD(ownerEffectsData).Key("OwnerEffects");
    TSR_FIELD(outputAffectedTileCountStoredVariableName).Key("OutputAffectedTileCountStoredVariableName");
    TSR_FIELD(ignorableSubTypesForClearedTileDamage).Key("IgnorableSubTypesForClearedTileDamage");
    TSR_FIELD(minionBaseStrengthValueName).Key("MinionBaseStrengthValueName");
    TSR_FIELD(minionStrengthValueName).Key("MinionStrengthValueName");
    TSR_FIELD(minionPercentStrengthDamageValueName).Key("MinionPercentStrengthDamageValueName");
    TSR_FIELD(minionDecayValueName).Key("MnionStrengthDecayValueName");
}

}  // namespace tsr
