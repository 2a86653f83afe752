/*
 * Carries out ability effects that work on the board: swapping tiles, making a match, shuffling,
 * changing counters, setting and ending special drops, laying a fixed board and changing the
 * background. Each effect is a struct whose settings are tied to data keys by the TSR_TYPE block
 * after it. Where an effect has a WouldAct, that tells a dry run whether there is something to
 * work on; Run then does the work through run.board. Counter changes differ: they are collected in
 * run.group as modifications, and Run leaves the tiles themselves alone. Both methods are const,
 * so a run leaves an effect's settings as they were.
 */
#include "battle/abilities/effects/tile_effects.h"
#include "battle/board/grid/modification_groups.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/fx/fx_factory.h"
#include "app/settings/environment_manager.h"
#include "battle/abilities/ability.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/effects/effect_run.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/abilities/inputs/ability_effect_input_tile_list.h"
#include "battle/abilities/inputs/one_for_every.h"
#include "battle/board/events/game_board_effect.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/match_records.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/load_board_util.h"
#include "battle/rules/battle_records.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/environment_type.h"
#include "content/records/mission_records.h"
#include "core/random/pseudo_random.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"

namespace tsr {

// Three things must hold for the present type to stay: no override, None wanted, and a present
// type that can pretend to be unfrozen. Any other wanted type replaces it, and None with
// overrideTile set gives None.
TileFrozenType FrozenTypeFor(const EffectRun& run, TileLocation loc, TileFrozenType wanted, bool overrideTile) {
    const TileFrozenType present = run.board->GetBoard().At(loc).GetTileTypes().frozen;
    const bool keeps =
        !overrideTile && wanted == TileFrozenType::None && TileFrozenTypeExtension::CanPretendToBeUnfrozen(present);
    return keeps ? present : wanted;
}

// Sends one effect for the whole list rather than one for each tile. An empty fxId is not filtered
// here, so the caller checks for it first, as MoveTiles::Run does.
void ShowOnTiles(const EffectRun& run, HString fxId, const std::vector<TileLocation>& tiles) {
    GameBoardEffect effect;
    effect.SetType(EffectType::FxStudioEffect);
    effect.SetContext(EffectContext::AbilityTile);
    effect.SetFxId(fxId.ToString());
    run.board->SendUIForTileEffects(effect, tiles);
}

// Swaps tiles with their destinations or, without any, with one another in pairs.
struct MoveTiles final : EffectKind<MoveTiles> {
    static constexpr std::string_view kInfo = "Move Tiles";

    using Pairs = std::vector<std::pair<TileLocation, TileLocation>>;

    // Uses the same effect type that ShowOnTiles sends, so what is fetched ahead matches what Run
    // shows later.
    void PrefetchVfx(Character*, FxFactory* factory) const override {
        Prefetch(factory, EffectType::FxStudioEffect, moveEffect);
    }

    // The order matters: a random fire still waiting for its tiles counts as acting before any
    // pairs exist, and Refuse is reached only when there are no pairs either, so no reason is
    // given for an effect that can act.
    bool WouldAct(const EffectRun& run, ActivationResults& results) const override {
        return (run.IsRandomFire() && run.WaitsForTiles(tileInput)) || !GetTileMovePairs(run).empty() ||
               Refuse(results, AbilityActivationResult::NotEnoughValidTiles);
    }

    void Run(const EffectRun& run) const override {
        // Worked out once, before anything moves, so that the visuals and the swaps use the same
        // pairs even though the swaps change the board the inputs are read from.
        const Pairs pairs = GetTileMovePairs(run);
        if (pairs.empty()) {
            return;
        }
        if (!moveEffect.IsEmpty()) {
            std::vector<TileLocation> starts, ends;
            for (const auto& [start, end] : pairs) {
                starts.push_back(start);
                ends.push_back(end);
            }
            // Both ends of each pair get the effect, and it is sent ahead of the swap messages
            // below.
            ShowOnTiles(run, moveEffect, starts);
            ShowOnTiles(run, moveEffect, ends);
        }
        // All pairs go to the board and to the screen in one call each. Otherwise every swap is
        // followed by its own message, so the screen gets them one after another in pair order.
        if (moveSimultaneously) {
            run.board->GetBoard().SwapPairs(run.board, pairs);
            run.board->SendUIForSwapPairs(pairs, SwapType::PlayerSwapTap);
            return;
        }
        for (const auto& [start, end] : pairs) {
            run.board->GetBoard().SwapTiles(run.board, start, end);
            run.board->SendUIForSwapTiles(start, end, SwapType::PlayerSwapTap);
        }
    }

    // Without destinations, neighbours in the input list pair up: A, B, C, D, E gives (A, B) and
    // (C, D). With destinations, each free input takes the next free output: inputs A, B and
    // outputs C, A, D give (A, C) and (B, D), because A is already used when B looks for a
    // partner.
    Pairs GetTileMovePairs(const EffectRun& run) const {
        const std::vector<TileLocation> inputs = run.Tiles(tileInput);
        Pairs pairs;
        if (!tileDestinations || inputs.empty()) {
            // Starting at 1 and stepping by 2 drops an odd last tile and gives no pairs for fewer
            // than two. Empty input also ends here when destinations are set, before tileInput is
            // dereferenced below.
            for (size_t i = 1; i < inputs.size(); i += 2) {
                pairs.emplace_back(inputs[i - 1], inputs[i]);
            }
            return pairs;
        }
        TileRetrievalInfo info;
        // Keeps inputs out of the destination query itself. Without this an input may come back as
        // a destination, and isFree merely stops it from serving in two pairs.
        if (excludeInputFromDestinations) {
            info.tileExclusions = tileInput->GetTileHashSet(inputs);
        }
        const std::vector<TileLocation> outputs =
            tileDestinations->GetTiles(run.board, run.event, &run.group, &run.ability, &run.owner, info);
        // Looks at both ends of every pair made so far, since a tile used as a destination can
        // also stand later in the input list.
        const auto isFree = [&](TileLocation loc) {
            return std::ranges::none_of(pairs,
                                        [&](const auto& pair) { return pair.first == loc || pair.second == loc; });
        };
        auto input = inputs.begin();
        auto output = outputs.begin();
        // Neither iterator is advanced after a pair is added: the new pair makes both tiles
        // unfree, so the next search steps past them. Tiles passed over stay unfree because pairs
        // only grows. The loop ends when either list runs out, leaving the rest unpaired.
        while ((input = std::find_if(input, inputs.end(), isFree)) != inputs.end() &&
               (output = std::find_if(output, outputs.end(), isFree)) != outputs.end()) {
            pairs.emplace_back(*input, *output);
        }
        return pairs;
    }

    std::shared_ptr<AbilityEffectInputTileList> tileInput;
    // Null switches GetTileMovePairs to pairing the inputs with one another.
    std::shared_ptr<AbilityEffectInputTileList> tileDestinations;
    // Read only when there are destinations.
    bool excludeInputFromDestinations = false;
    bool moveSimultaneously = false;
    HString moveEffect;
};

TSR_TYPE(MoveTiles, AbilityEffect) {
    TSR_FIELD(tileInput).Key("TilesToMove");
    TSR_FIELD(tileDestinations).Key("DestinationTiles");
    TSR_FIELD(excludeInputFromDestinations).Key("ExcludeInputFromDestinations");
    TSR_FIELD(moveSimultaneously).Key("MoveSimultaneously");
    TSR_FIELD(moveEffect).Key("MoveEffect");
}

// Makes the best swap on the board for the owner's team.
struct MakeTileMatch final : EffectKind<MakeTileMatch> {
    static constexpr std::string_view kInfo = "Make Tile Match";

    void Run(const EffectRun& run) const override {
        // Both flags are set before the swap starts, so they are in place while it resolves. When
        // endTurnAfter is false they are left as they are, not cleared.
        if (endTurnAfter) {
            run.board->SetEndSwappingAfterResolvingSwap(true);
            run.board->SetEndTurnAfterAbility(true);
        }
        // Marks the swap as made by an ability and rules out extra turns whatever the recipe says;
        // the other settings come from the fields below.
        run.board->DoAutomaticTileSwap(run.OwnTeam(),
                                       TileMatchSettings{.didAbilitySwapTiles = true,
                                                         .endTurnAfter = endTurnAfter,
                                                         .allowExtraTurns = false,
                                                         .clearedTilesGenerateAP = clearedTilesGenerateAP,
                                                         .clearedTilesGenerateDamage = clearedTilesGenerateDamage,
                                                         .rotateMatchCharacters = rotateMatchCharacters});
        // Comes after the swap because cleared tiles may have given the team AP that its display
        // does not show yet.
        run.board->UpdateTeamUIValues(run.OwnTeam());
    }

    bool endTurnAfter = false;
    // By default the cleared tiles count in full, giving AP and damage; a recipe has to switch
    // these off by key.
    bool clearedTilesGenerateAP = true;
    bool clearedTilesGenerateDamage = true;
    bool rotateMatchCharacters = true;
};

TSR_TYPE(MakeTileMatch, AbilityEffect) {
    TSR_FIELD(endTurnAfter).Key("EndTurnAfter");
    TSR_FIELD(clearedTilesGenerateAP).Key("GenerateAP");
    TSR_FIELD(clearedTilesGenerateDamage).Key("GenerateDamage");
    TSR_FIELD(rotateMatchCharacters).Key("RotateMatchCharacters");
}

// Shuffles the board.
struct ShuffleBoard final : EffectKind<ShuffleBoard> {
    static constexpr std::string_view kInfo = "Shuffle Board";

    void Run(const EffectRun& run) const override { run.board->ShuffleBoard(allowMatches); }

    bool allowMatches = false;
};

TSR_TYPE(ShuffleBoard, AbilityEffect) {
    TSR_FIELD(allowMatches).Key("AllowMatches");
}

// Moves or sets the counters of countdowns and repeaters.
struct UpdateTileCounter final : EffectKind<UpdateTileCounter> {
    static constexpr std::string_view kInfo = "Update Tile Counter";

    // True because Run hands its changes to run.group instead of writing to the tiles.
    bool ContributesToTileModBatching() const override { return true; }
    // Judges by the tiles alone; the named values are not read until Run.
    bool WouldAct(const EffectRun& run, ActivationResults& results) const override {
        return FindsTiles(run, tileInput, results);
    }

    void Run(const EffectRun& run) const override {
        const std::vector<TileLocation> tiles = run.Tiles(tileInput);
        // A delta name wins over an absolute one when both are set.
        const bool isDelta = !counterDeltaValueName.IsEmpty();
        const HString name = isDelta ? counterDeltaValueName : counterAbsoluteValueName;
        // A name that yields no value stops the effect before any tile is touched, whereas having
        // no name at all counts as 0 and goes on.
        const std::optional<int> amount = name.IsEmpty() ? 0 : run.Int(name);
        if (!amount) {
            return;
        }
        // The named value and the counted extra add up: a value of -1 with a count of 3 gives a
        // delta of 2, so a counter at 4 shows 6. Both totals are formed, but each tile uses at
        // most one.
        const int delta = *amount + run.Count(counterDeltaPlusOneForEvery);
        const int absolute = *amount + run.Count(counterAbsolutePlusOneForEvery);
        for (const TileLocation loc : tiles) {
            const GameBoardTile& tile = run.board->GetBoard().At(loc);
            // Every tile needs its own modification, because the text depends on the turns that
            // tile has left.
            const auto mod = std::make_shared<GameBoardTileModification>(loc);
            int shown = 0;
            if (isDelta) {
                mod->SetCounterTurnsDelta(delta);
                shown = tile.GetCounterTurnsLeft() + delta;
            } else if (!name.IsEmpty()) {
                mod->SetCounterTurns(absolute);
                shown = absolute;
            }
            // Carried over from the tile, so a hidden counter stays hidden after the change.
            mod->SetCounterTurnsVisible(tile.IsCounterVisible());
            // The text stops at 0 while the modification keeps the full delta: a counter at 1 with
            // a delta of -3 shows 0. The sum is worked out here because the tile still holds its
            // old count.
            mod->SetCounterText(std::to_string(std::max(shown, 0)));
            run.group.Add(mod);
        }
    }

    std::shared_ptr<AbilityEffectInputTileList> tileInput;
    HString counterDeltaValueName;
    HString counterAbsoluteValueName;
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> counterDeltaPlusOneForEvery;
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> counterAbsolutePlusOneForEvery;
};

TSR_TYPE(UpdateTileCounter, AbilityEffect) {
    TSR_FIELD(tileInput).Key("Tiles");
    TSR_FIELD(counterDeltaValueName).Key("CounterDeltaValueName");
    TSR_FIELD(counterAbsoluteValueName).Key("CounterAbsoluteValueName");
    TSR_FIELD(counterDeltaPlusOneForEvery).Key("CounterDeltaPlusOneForEvery");
    TSR_FIELD(counterAbsolutePlusOneForEvery).Key("CounterAbsolutePlusOneForEvery");
}

// For some turns, gives new tiles a chance of having an effect set run on them.
struct SetTileDrop final : EffectKind<SetTileDrop> {
    static constexpr std::string_view kInfo = "Set Tile Drop";

    bool WouldAct(const EffectRun&, ActivationResults& results) const override {
        // Asks whether the recipe has an owner input, without looking up whom it finds.
        return charInputOwner || Refuse(results, AbilityActivationResult::NotEnoughValidTargets);
    }

    void Run(const EffectRun& run) const override {
        // Uses just the first character an input finds; further ones are ignored.
        const auto nameFirst = [&](const auto& input, int& team, int& absoluteIndex) {
            const std::vector<Character*> characters = run.Characters(input);
            team = characters.empty() ? 0 : characters.front()->GetTeamIndex();
            absoluteIndex = characters.empty() ? 0 : characters.front()->GetAbsoluteIndex();
        };
        GameModeGameBoard::SpecialTileDropEntry entry;
        entry.ID = run.owner.GetIdentifier();
        // The entry points at this effect's own list and makes no copy, so the effect must outlive
        // the entry and the list must not change meanwhile.
        entry.allowedTypes = &allowedTypes;
        // The originator is the character running the ability, while owner and target come from
        // the two inputs and may be others.
        entry.originatorTeamIndex = run.OwnTeam();
        entry.originatorCharAbsoluteIndex = run.owner.GetAbsoluteIndex();
        entry.originatorAbilityIndex = run.ability.ownerCharAbilitySlot;
        nameFirst(charInputOwner, entry.ownerTeamIndex, entry.ownerCharAbsoluteIndex);
        nameFirst(charInputTarget, entry.targetTeamIndex, entry.targetCharAbsoluteIndex);
        // Both values are read now, so later changes to the variables do not reach an entry
        // already added. A missing value counts as 0.
        entry.numTurnsToMaintain = run.Int(numTurnsToMaintainValueName).value_or(0);
        entry.chanceToDrop = run.Float(chanceToDropValueName).value_or(0);
        entry.dropEffectSet = dropEffectSet.ToString();
        entry.activateOnEnemyTurn = activateOnEnemyTurn;
        entry.activateOnFriendlyTurn = activateOnFriendlyTurn;
        run.board->AddSpecialTileDropEntry(entry);
    }

    std::vector<TileType> allowedTypes;
    std::shared_ptr<AbilityEffectInputCharacter> charInputOwner;
    std::shared_ptr<AbilityEffectInputCharacter> charInputTarget;
    HString numTurnsToMaintainValueName;
    HString chanceToDropValueName;
    HString dropEffectSet;
    // With these defaults the drop works on friendly turns and not on enemy ones.
    bool activateOnEnemyTurn = false;
    bool activateOnFriendlyTurn = true;
};

TSR_TYPE(SetTileDrop, AbilityEffect) {
    TSR_FIELD(allowedTypes).Key("AllowedTypes");
    TSR_FIELD(charInputOwner).Key("OwnerChar");
    TSR_FIELD(charInputTarget).Key("TargetChar");
    TSR_FIELD(numTurnsToMaintainValueName).Key("NumTurnsToMaintainValueName");
    TSR_FIELD(chanceToDropValueName).Key("ChanceToDropValueName");
    TSR_FIELD(dropEffectSet).Key("DropEffectSet");
    TSR_FIELD(activateOnEnemyTurn).Key("ActivateOnEnemyTurn");
    TSR_FIELD(activateOnFriendlyTurn).Key("ActivateOnFriendlyTurn");
}

// Ends the special drops of a team or, without one, of some characters.
struct ClearTileDrop final : EffectKind<ClearTileDrop> {
    static constexpr std::string_view kInfo = "Clear Tile Drop";

    bool WouldAct(const EffectRun& run, ActivationResults& results) const override {
        return affectedChars || TeamOf(run) != -1 || Refuse(results, AbilityActivationResult::NotEnoughValidTargets);
    }

    void Run(const EffectRun& run) const override {
        // A team takes precedence: when one is named, affectedChars is not looked at.
        if (TeamOf(run) != -1) {
            run.board->ClearTileDropEntries(TeamOf(run));
            return;
        }
        for (const Character* character : run.Characters(affectedChars)) {
            run.board->ClearTileDropEntries(character);
        }
    }

    // Reads affectedTeam relative to the owner's team. Both callers take -1 to mean that no team
    // is named.
    int TeamOf(const EffectRun& run) const {
        return TeamTypeExtension::TranslateToTeamIndex(affectedTeam, run.OwnTeam());
    }

    TeamType affectedTeam = TeamType::None;
    std::shared_ptr<AbilityEffectInputCharacter> affectedChars;
};

TSR_TYPE(ClearTileDrop, AbilityEffect) {
    TSR_FIELD(affectedTeam).Key("AffectedTeam");
    TSR_FIELD(affectedChars).Key("AffectedChars");
}

// Replaces the whole board with a fixed one.
struct LoadStaticBoardFile final : EffectKind<LoadStaticBoardFile> {
    static constexpr std::string_view kInfo = "Load Static Board File";

    void Run(const EffectRun& run) const override {
        // This reference is used again after ResetBoard, so the reset has to refill the same board
        // object and not put another in its place.
        GameBoardTileBoard& grid = run.board->GetBoard();
        // The new gems are laid under the special tiles, which stay where they are. Laying a colour winds a counter
        // down to nothing, which would set every countdown off at once, so each keeps the turns it had.
        std::vector<std::pair<TileLocation, int>> counters;
        for (const TileLocation loc : grid.Locations()) {
            if (const GameBoardTile& tile = grid.At(loc); tile.GetSubTypes().IsCountingSubType()) {
                counters.emplace_back(loc, tile.GetCounterTurnsLeft());
            }
        }
        // Must come before ResetBoard, which builds from the layout loaded here. Deref needs
        // staticBoardFile to be set.
        LoadBoardUtil::LoadStaticBoardInfoFromFile(Deref(staticBoardFile));
        run.board->ResetBoard();
        // The saved locations still fit because the special tiles did not move. A countdown with 3
        // turns left is saved as 3, loses them in the reset and gets 3 back here, before the loop
        // below reads it for its text.
        for (const auto& [loc, turns] : counters) {
            grid.At(loc).SetCounterTurns(turns);
        }
        // The gems drop in anew on screen, without their badges.
        BattleFlow& ui = Deref(run.board->UI);
        for (const TileLocation loc : grid.Locations()) {
            const GameBoardTile& tile = grid.At(loc);
            ui.QueueAssignTileOwner(loc, tile.ownerTeam);
            ui.QueueAssignTileDisplayAsOwner(loc, tile.displayAsOwnerTeam);
            // A counter with no turns left gets no text.
            if (tile.GetSubTypes().IsCountingSubType() && tile.GetCounterTurnsLeft() > 0) {
                ui.QueueSetTileCounterText(loc, std::to_string(tile.GetCounterTurnsLeft()), tile.IsCounterVisible());
            }
        }
    }

    std::optional<StaticBoard> staticBoardFile;
};

TSR_TYPE(LoadStaticBoardFile, AbilityEffect) {
    TSR_FIELD(staticBoardFile).Key("LoadStaticBoardFile");
}

// Changes the background, or brings back the mission's own.
struct ModifyEnvironment final : EffectKind<ModifyEnvironment> {
    static constexpr std::string_view kInfo = "Modify Environment";

    // Without a reset this makes the same test as Run. It records no reason in the results when it
    // answers no.
    bool WouldAct(const EffectRun&, ActivationResults&) const override {
        return reset ? newEnvironmentName.IsEmpty() : IsKnown();
    }

    void Run(const EffectRun& run) const override {
        if (reset) {
            run.board->SendUIForUpdateEnvironment(EnvironmentManager::GetEnvironmentTypeForCurrentMission());
        } else if (IsKnown()) {
            EnvironmentType environment =
                EnvironmentManager::GetEnvironmentTypeFromString(newEnvironmentName.ToString());
            // RandomEnvironment's own value is the upper bound of the draw, so the pick comes from
            // the values before it. It must therefore stay after every environment that may be
            // drawn; one added behind it would never come up.
            if (environment == EnvironmentType::RandomEnvironment) {
                environment = static_cast<EnvironmentType>(
                    GlobalRandom::UniformRandomUInt32n(static_cast<unsigned>(environment)));
            }
            run.board->SendUIForUpdateEnvironment(environment);
        }
    }

    // Guards the conversion from text in Run, so an unknown name changes nothing.
    bool IsKnown() const { return EnvironmentManager::DoesEnvironmentExistFromString(newEnvironmentName.ToString()); }

    HString newEnvironmentName;
    bool reset = false;
};

TSR_TYPE(ModifyEnvironment, AbilityEffect) {
    TSR_FIELD(newEnvironmentName).Key("NewEnvironmentName");
    TSR_FIELD(reset).Key("Reset");
}

}  // namespace tsr
