/*
 * Turns chosen board tiles into countdowns, repeaters, targets or traps, from settings described
 * by key for the reflection layer. WouldAct answers whether there are tiles to work on. Run walks
 * the tiles of tileInput, fills a tile-mod record and hands it to the ability, which creates the
 * tile. Records are filled in layers: FillShared writes what the four kinds have in common,
 * FillCounting adds what countdowns and repeaters share, and Run writes the rest. Run is const and
 * its record is local, so the effects carry no state from one run to the next.
 */
#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "app/fx/fx_factory.h"
#include "battle/abilities/ability.h"
#include "battle/abilities/ability_constraints.h"
#include "battle/abilities/ability_effect_set.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/effects/tile_effects.h"
#include "battle/abilities/inputs/ability_effect_input_tile_list.h"
#include "battle/board/events/game_board_effect.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/tile_mod_data.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/tile_sub_type.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"

namespace tsr {

using namespace AbilityConstraints;

// What the effects that make special tiles share.
struct TileCreator : Effect {
    bool ContributesToTileModBatching() const override { return true; }
    void PrefetchVfx(Character*, FxFactory* factory) const override {
        Prefetch(factory, activationEffect, effectToPlay);
    }
    // The results object goes along to FindsTiles, so the outcome of the tile search is reported
    // through it. CountingTileCreator replaces this with a looser test.
    bool WouldAct(const EffectRun& run, ActivationResults& results) const override {
        return FindsTiles(run, tileInput, results);
    }

    // A template, so a record needs members of these names but no particular base. The tile name
    // and description copied here are overwritten by FillCounting, which is why this has to run
    // first there. The frozen type is left out because it depends on the tile; Run works it out
    // for each location.
    void FillShared(auto& data) const {
        data.activationContext = activationContext;
        data.activationEffect = activationEffect;
        data.effectToPlay = effectToPlay.ToString();
        data.ownerEffectsData = ownerEffectsData;
        data.locOverrideAbilColor = locOverrideAbilColor;
        data.locOverrideAbilName = locOverrideAbilName.ToString();
        data.locOverrideAbilDesc = locOverrideAbilDesc.ToString();
        data.locOverrideAbilIgnoreFrozen = locOverrideAbilIgnoreFrozen;
        data.locOverrideTileName = locOverrideTileName.ToString();
        data.locOverrideTileDesc = locOverrideTileDesc.ToString();
    }

    // Hands over `this` beside the ability's base data, so the set is tied to this effect as well
    // as to a name. The name is passed on as it stands: an empty one gets no default here.
    AbilityEffectSet Set(const EffectRun& run, HString name, AbilityEffectSetType role) const {
        return {run.ability.baseData, this, name, role};
    }

    // Asked afresh in WouldAct and again in Run, so the two answers may differ if the board has
    // changed in between.
    std::shared_ptr<AbilityEffectInputTileList> tileInput;
    ColorType locOverrideAbilColor = ColorType::None;
    HString locOverrideAbilName;
    HString locOverrideAbilDesc;
    bool locOverrideAbilIgnoreFrozen = false;
    // Not copied into the record. Run passes it to FrozenTypeFor together with the configured
    // frozen type and the location.
    bool overrideTileFrozenType = false;
    EffectContext activationContext = EffectContext::AbilityTile;
    // Starts as None here, but the constructor of CreateTarget raises it to FxStudioEffect.
    EffectType activationEffect = EffectType::None;
    HString effectToPlay;
    std::vector<std::shared_ptr<TileCharacterEffectData>> ownerEffectsData;
};

// The derived types name this one as their base and add their own keys. Keys and members differ in
// places, such as TilesToConvert for tileInput and OwnerEffects for ownerEffectsData, so renaming
// a member does not mean renaming its key.
TSR_TYPE(TileCreator, AbilityEffect) {
    TSR_FIELD(tileInput).Key("TilesToConvert");
    TSR_FIELD(locOverrideAbilColor).Key("OverrideAbilColor");
    TSR_FIELD(locOverrideAbilName).Key("OverrideAbilName");
    TSR_FIELD(locOverrideAbilDesc).Key("OverrideAbilDesc");
    TSR_FIELD(locOverrideAbilIgnoreFrozen).Key("OverrideAbilIgnoreFrozen");
    TSR_FIELD(overrideTileFrozenType).Key("OverrideFrozenType");
    TSR_FIELD(activationContext).Key("ActivationContext");
    TSR_FIELD(activationEffect).Key("ActivationEffect");
    TSR_FIELD(effectToPlay).Key("EffectToPlay");
    TSR_FIELD(ownerEffectsData).Key("OwnerEffects");
}

// What countdowns and repeaters share. A set "by colour" is the usual name and the tile's colour: "bombRed".
struct CountingTileCreator : TileCreator {
    // A run that still waits for its tiles counts as able to act. In that case the search is
    // skipped by the short circuit, so FindsTiles adds nothing to the results.
    bool WouldAct(const EffectRun& run, ActivationResults& results) const override {
        return run.WaitsForTiles(tileInput) || FindsTiles(run, tileInput, results);
    }

    // Picks the colour of the new tile in a fixed order: the configured colour, then the tile's
    // own if it may be taken, then the ability's. With a blue ability on a green tile the result
    // is blue, or green if keepTileColor is set. With a colourless ability on a green tile it is
    // green. With a colourless ability on a wild tile it is None, because a wild colour is not
    // taken over.
    ColorType ColorFor(const EffectRun& run, TileLocation loc, ColorType configured) const {
        // A configured colour wins even over keepTileColor, and the board is not looked at.
        if (configured != ColorType::None) {
            return configured;
        }
        const ColorType ofAbility = run.ability.GetColorType();
        // Reads the tile as it is now, so this has to be called before the tile mod for the same
        // location is created.
        const ColorType ofTile = run.board->GetBoard().At(loc).GetColor();
        const bool takesTiles =
            (keepTileColor || ofAbility == ColorType::None) && ofTile != ColorType::None && ofTile != ColorType::Wild;
        return takesTiles ? ofTile : ofAbility;
    }

    // With byColor set, the configured name is dropped altogether and the name is built from the
    // usual one. The colour is appended with no separator, unlike the texts in FillCounting.
    static HString SetName(HString name, bool byColor, HString usualName, ColorType color) {
        return byColor ? HString::Create(usualName.ToString() + EnumName(color)) : name;
    }

    // Fills the part of the record that countdowns and repeaters share. The colour is used here
    // for texts and set names but is not stored, so the caller must still write it into its own
    // colour field. It should be the colour that ColorFor gave for the same tile, or names and
    // tile would disagree.
    void FillCounting(const EffectRun& run, CountingTileModData& data, ColorType color) const {
        // Adds the colour to a text key after an underscore: "TILE" with red becomes "TILE_Red".
        // With the flag off the text passes through unchanged. With the flag on, an empty text
        // still gets the underscore and the colour.
        const auto token = [&](HString text, bool withColor) {
            return withColor ? fmt::format("{}_{}", text, EnumName(color)) : text.ToString();
        };
        // Must come before the next two assignments. It writes the plain tile name and
        // description, and would wipe out the coloured ones if it ran after them.
        FillShared(data);
        data.locOverrideTileName = token(locOverrideTileName, locOverrideApplyTileColorToTileName);
        data.locOverrideTileDesc = token(locOverrideTileDesc, locOverrideApplyTileColorToTileDesc);
        // One flag governs both preambles, so the friendly and the enemy text take the colour
        // together or not at all.
        data.locOverrideTileFriendlyPreamble =
            token(locOverrideTileFriendlyPreamble, locOverrideApplyTileColorToTilePreamble);
        data.locOverrideTileEnemyPreamble =
            token(locOverrideTileEnemyPreamble, locOverrideApplyTileColorToTilePreamble);

        // Joins the two steps of naming and building, so that a by-colour flag swaps the name
        // while the role stays as configured.
        const auto set = [&](HString name, bool byColor, HString usualName, AbilityEffectSetType role) {
            return Set(run, SetName(name, byColor, usualName, color), role);
        };
        data.allyTrapEffectSet =
            set(allyTrapEffectSet, useAllyTrapEffectSetByColor, kEffectSetTrapActivatedByAlly, allyTrapEffectSetType);
        data.enemyTrapEffectSet = set(enemyTrapEffectSet, useEnemyTrapEffectSetByColor, kEffectSetTrapActivatedByEnemy,
                                      enemyTrapEffectSetType);
        data.tileDestroyedEffectSet = set(tileDestroyedEffectSet, useTileDestroyedEffectSetByColor,
                                          kEffectSetTileDestroyed, tileDestroyedEffectSetType);
        data.allyTileDestroyedEffectSet = set(allyTileDestroyedEffectSet, useAllyTileDestroyedEffectSetByColor,
                                              kEffectSetAllyTileDestroyed, allyTileDestroyedEffectSetType);
        data.enemyTileDestroyedEffectSet = set(enemyTileDestroyedEffectSet, useEnemyTileDestroyedEffectSetByColor,
                                               kEffectSetEnemyTileDestroyed, enemyTileDestroyedEffectSetType);
        // Freezing and thawing have no by-colour flag, so these two names are used as configured.
        data.tileFrozenEffectSet = Set(run, tileFrozenEffectSet, tileFrozenEffectSetType);
        data.tileUnfrozenEffectSet = Set(run, tileUnfrozenEffectSet, tileUnfrozenEffectSetType);

        // From here on the settings are copied as they are. The setting keepTileColor is not among
        // them, since its work is done once ColorFor has chosen the colour.
        data.customDisplayIndex = customDisplayIndex;
        data.keepTileAlive = keepTileAlive;
        data.keepTileAdvancing = keepTileAdvancing;
        data.enemyOwner = enemyOwner;
        data.hideCounter = hideCounter;
    }

    // These three affect the text keys and not the colour of the tile. Each adds the colour suffix
    // to its own text.
    bool locOverrideApplyTileColorToTileName = false;
    bool locOverrideApplyTileColorToTileDesc = false;
    bool locOverrideApplyTileColorToTilePreamble = false;
    int customDisplayIndex = 0;
    // Lets the tile's colour win over the ability's. It has no effect when a colour is configured,
    // or when the tile's colour is None or Wild.
    bool keepTileColor = false;
    bool keepTileAlive = false;
    bool keepTileAdvancing = false;
    bool enemyOwner = false;
    bool hideCounter = false;
    // The defaults are the same usual names that FillCounting gives to SetName. Data that sets
    // another name changes the set that is looked up, unless the matching by-colour flag is on, in
    // which case the name here is ignored.
    HString allyTrapEffectSet = AbilityConstraints::kEffectSetTrapActivatedByAlly;
    HString enemyTrapEffectSet = AbilityConstraints::kEffectSetTrapActivatedByEnemy;
    HString tileDestroyedEffectSet = AbilityConstraints::kEffectSetTileDestroyed;
    HString allyTileDestroyedEffectSet = AbilityConstraints::kEffectSetAllyTileDestroyed;
    HString enemyTileDestroyedEffectSet = AbilityConstraints::kEffectSetEnemyTileDestroyed;
    HString tileFrozenEffectSet = AbilityConstraints::kEffectSetTileFrozen;
    HString tileUnfrozenEffectSet = AbilityConstraints::kEffectSetTileUnfrozen;
    // The roles are kept apart from the names, so data can point a role at a differently named
    // set, or give a set another role.
    AbilityEffectSetType allyTrapEffectSetType = AbilityEffectSetType::AllyTrapMatched;
    AbilityEffectSetType enemyTrapEffectSetType = AbilityEffectSetType::EnemyTrapMatched;
    AbilityEffectSetType tileDestroyedEffectSetType = AbilityEffectSetType::TileDestroyed;
    AbilityEffectSetType allyTileDestroyedEffectSetType = AbilityEffectSetType::AllyTileDestroyed;
    AbilityEffectSetType enemyTileDestroyedEffectSetType = AbilityEffectSetType::EnemyTileDestroyed;
    AbilityEffectSetType tileFrozenEffectSetType = AbilityEffectSetType::TileFrozen;
    AbilityEffectSetType tileUnfrozenEffectSetType = AbilityEffectSetType::TileUnfrozen;
    // Each of these replaces one configured name above with the usual name plus the tile's colour.
    // One effect can thus lead to a different set for each colour of tile it lands on.
    bool useAllyTrapEffectSetByColor = false;
    bool useEnemyTrapEffectSetByColor = false;
    bool useTileDestroyedEffectSetByColor = false;
    bool useAllyTileDestroyedEffectSetByColor = false;
    bool useEnemyTileDestroyedEffectSetByColor = false;
};

// Names TileCreator as its base, so the shared keys need not be repeated here. Text settings lose
// their "loc" prefix in the key, as in OverrideApplyTileColorToTileName.
TSR_TYPE(CountingTileCreator, TileCreator) {
    TSR_FIELD(locOverrideApplyTileColorToTileName).Key("OverrideApplyTileColorToTileName");
    TSR_FIELD(locOverrideApplyTileColorToTileDesc).Key("OverrideApplyTileColorToTileDesc");
    TSR_FIELD(locOverrideApplyTileColorToTilePreamble).Key("OverrideApplyTileColorToTilePreamble");
    TSR_FIELD(customDisplayIndex).Key("CustomDisplayIndex");
    TSR_FIELD(keepTileColor).Key("KeepTileColor");
    TSR_FIELD(keepTileAlive).Key("KeepTileAlive");
    TSR_FIELD(keepTileAdvancing).Key("KeepTileAdvancing");
    TSR_FIELD(enemyOwner).Key("EnemyOwner");
    TSR_FIELD(hideCounter).Key("HideCounter");
    TSR_FIELD(allyTrapEffectSet).Key("AllyTrapEffectSet");
    TSR_FIELD(enemyTrapEffectSet).Key("EnemyTrapEffectSet");
    TSR_FIELD(tileDestroyedEffectSet).Key("TileDestroyedEffectSet");
    TSR_FIELD(allyTileDestroyedEffectSet).Key("AllyTileDestroyedEffectSet");
    TSR_FIELD(enemyTileDestroyedEffectSet).Key("EnemyTileDestroyedEffectSet");
    TSR_FIELD(tileFrozenEffectSet).Key("TileFrozenEffectSet");
    TSR_FIELD(tileUnfrozenEffectSet).Key("TileUnfrozenEffectSet");
    TSR_FIELD(allyTrapEffectSetType).Key("AllyTrapEffectSetType");
    TSR_FIELD(enemyTrapEffectSetType).Key("EnemyTrapEffectSetType");
    TSR_FIELD(tileDestroyedEffectSetType).Key("TileDestroyedEffectSetType");
    TSR_FIELD(allyTileDestroyedEffectSetType).Key("AllyTileDestroyedEffectSetType");
    TSR_FIELD(enemyTileDestroyedEffectSetType).Key("EnemyTileDestroyedEffectSetType");
    TSR_FIELD(tileFrozenEffectSetType).Key("TileFrozenEffectSetType");
    TSR_FIELD(tileUnfrozenEffectSetType).Key("TileUnfrozenEffectSetType");
    TSR_FIELD(useAllyTrapEffectSetByColor).Key("UseAllyTrapEffectSetByColor");
    TSR_FIELD(useEnemyTrapEffectSetByColor).Key("UseEnemyTrapEffectSetByColor");
    TSR_FIELD(useTileDestroyedEffectSetByColor).Key("UseTileDestroyedEffectSetByColor");
    TSR_FIELD(useAllyTileDestroyedEffectSetByColor).Key("UseAllyTileDestroyedEffectSetByColor");
    TSR_FIELD(useEnemyTileDestroyedEffectSetByColor).Key("UseEnemyTileDestroyedEffectSetByColor");
}

// Makes countdown tiles, which run an effect set and go when their turns are up.
struct CreateBomb final : EffectKind<CreateBomb, CountingTileCreator> {
    static constexpr std::string_view kInfo = "Create Bomb";

    // This is what parts a countdown from a repeater at the end of the count: CreateRepeater
    // overrides DoesRepeatOnCounterEnd instead.
    bool DoesClearOnCounterEnd() const override { return true; }
    bool HasBombAreaOfEffect() const override { return true; }

    // Builds one bomb per tile. Nothing is reported back: if the input gives no tiles, the loop is
    // passed over and just the shapeshift check remains.
    void Run(const EffectRun& run) const override {
        for (const TileLocation loc : run.Tiles(tileInput)) {
            const ColorType color = ColorFor(run, loc, bombColor);
            // A fresh record for each tile, because the colour, and with it the texts and set
            // names, can change from one tile to the next.
            BombTileModData data;
            FillCounting(run, data, color);
            // Location and colour are written after the shared part, which does not set them.
            data.bombLoc = loc;
            data.bombColor = color;
            data.bombDisplay = bombDisplay;
            data.bombFrozenType = FrozenTypeFor(run, loc, bombFrozenType, overrideTileFrozenType);
            // The named value is added to the configured turns, and a missing value adds nothing.
            // The result is held to at least 1, so a countdown cannot start already finished. For
            // example 3 with a modifier of -1 gives 2, while 2 with -5 gives -3 and is raised to
            // 1. The unconfigured -1 with no modifier also becomes 1.
            data.bombTurns = std::max(numBombTurns + run.Int(numBombTurnsModifierNamedValue).value_or(0), 1);
            data.bombEffectSet =
                Set(run, SetName(bombEffectSet, useBombEffectSetByColor, kEffectSetBomb, color), bombEffectSetType);
            // The tick set has no default name. Unless the data names one or turns on the
            // by-colour flag, the set is built with an empty name.
            data.bombTickEffectSet =
                Set(run, SetName(bombTickEffectSet, useBombTickEffectSetByColor, kEffectSetBombTick, color),
                    bombTickEffectSetType);
            data.makeNeutral = makeNeutral;
            data.displayAsEnemyOwner = displayAsEnemyOwner;
            data.hotPotato = hotPotato;
            // The record has to be complete by now, as it is not touched again after this call.
            run.ability.CreateBombTileMod(run.board, data);
        }
        // Comes after the loop, so it runs once per use and not once per tile, and sees the board
        // with the new tiles made. It also runs when there were no tiles.
        CheckForAndDoShapeshift(run.board, ownerEffectsData, &run.owner);
    }

    // The starting value of -1 is not a real count. Run lifts it to 1 if nothing is configured,
    // but it still takes part in the sum: with a modifier of 4 the count is 3, not 4.
    int numBombTurns = -1;
    HString numBombTurnsModifierNamedValue;
    TileTypeStruct bombClearType;
    TileTypeStruct bombAreaOfEffectClearType;
    Vec2 bombAreaOfEffect = {1, 1};
    // None leaves the choice to ColorFor. Another value gives the same colour to the bombs on all
    // tiles of the run.
    ColorType bombColor = ColorType::None;
    TileSubTypeDisplay bombDisplay = TileSubTypeDisplay::Default;
    TileFrozenType bombFrozenType = TileFrozenType::None;
    HString bombEffectSet = AbilityConstraints::kEffectSetBomb;
    HString bombTickEffectSet;
    AbilityEffectSetType bombEffectSetType = AbilityEffectSetType::CountdownExpired;
    AbilityEffectSetType bombTickEffectSetType = AbilityEffectSetType::CountdownTick;
    // When set, the name in bombEffectSet is ignored in favour of the usual bomb name with the
    // colour added.
    bool useBombEffectSetByColor = false;
    bool useBombTickEffectSetByColor = false;
    bool makeNeutral = false;
    bool displayAsEnemyOwner = false;
    bool hotPotato = false;
};

// The turn keys drop the "num" of their members: BombTurns fills numBombTurns.
TSR_TYPE(CreateBomb, CountingTileCreator) {
    TSR_FIELD(numBombTurns).Key("BombTurns");
    TSR_FIELD(numBombTurnsModifierNamedValue).Key("BombTurnsModifierNamedValue");
    TSR_FIELD(bombClearType).Key("BombClearType");
    TSR_FIELD(bombAreaOfEffectClearType).Key("BombAreaOfEffectClearType");
    TSR_FIELD(bombAreaOfEffect).Key("BombAreaOfEffect");
    TSR_FIELD(bombColor).Key("BombColor");
    TSR_FIELD(bombDisplay).Key("BombDisplay");
    TSR_FIELD(bombFrozenType).Key("BombFrozenType");
    TSR_FIELD(bombEffectSet).Key("BombEffectSet");
    TSR_FIELD(bombTickEffectSet).Key("BombTickEffectSet");
    TSR_FIELD(bombEffectSetType).Key("BombEffectSetType");
    TSR_FIELD(bombTickEffectSetType).Key("BombTickEffectSetType");
    TSR_FIELD(useBombEffectSetByColor).Key("UseBombEffectSetByColor");
    TSR_FIELD(useBombTickEffectSetByColor).Key("UseBombTickEffectSetByColor");
    TSR_FIELD(makeNeutral).Key("MakeNeutral");
    TSR_FIELD(displayAsEnemyOwner).Key("DisplayAsEnemyOwner");
    TSR_FIELD(hotPotato).Key("HotPotato");
}

// Makes tiles that run an effect set every so many turns.
struct CreateRepeater final : EffectKind<CreateRepeater, CountingTileCreator> {
    static constexpr std::string_view kInfo = "Create Repeater";

    // A repeater starts its count again where a bomb is cleared; the length of the new count comes
    // from GetCounterRepeatValue.
    bool DoesRepeatOnCounterEnd() const override { return true; }

    // Works like the turn count of a bomb: configured turns plus the named value, held to at least
    // 1. So 4 with a modifier of 1 gives 5, and 2 with -3 gives 1. The named value is read anew on
    // each call, so later counts can differ from the first. The ability is dereferenced and must
    // not be null, even if no modifier is named.
    int GetCounterRepeatValue(GameModeGameBoard* board, Ability* ability) const override {
        return std::max(
            numRepeaterTurns + Deref(ability).IntValue(board, numRepeaterTurnsModifierNamedValue).value_or(0), 1);
    }

    // Follows the same steps as CreateBomb, but fills the general special-tile record, whose field
    // names carry no "bomb" prefix.
    void Run(const EffectRun& run) const override {
        for (const TileLocation loc : run.Tiles(tileInput)) {
            const ColorType color = ColorFor(run, loc, repeaterColor);
            SpecialTileModData data;
            FillCounting(run, data, color);
            data.loc = loc;
            data.color = color;
            // The record serves special tiles in general, so the subtype has to be added to mark
            // this one as a repeater.
            data.subTypes.AddSubType(TileSubType::Repeater);
            data.display = repeaterDisplay;
            data.frozenType = FrozenTypeFor(run, loc, repeaterFrozenType, overrideTileFrozenType);
            // Uses the same method that serves later repeats, so the first count and the following
            // ones keep to one formula.
            data.turns = GetCounterRepeatValue(run.board, &run.ability);
            // For a repeater the end of the count is a pulse and not the end of the tile, hence
            // the default names with Repeat where a bomb has its own.
            data.endEffectSet =
                Set(run, SetName(repeaterEffectSet, useRepeaterEffectSetByColor, kEffectSetRepeat, color),
                    repeaterEffectSetType);
            data.tickEffectSet =
                Set(run, SetName(repeaterTickEffectSet, useRepeaterTickEffectSetByColor, kEffectSetRepeatTick, color),
                    repeaterTickEffectSetType);
            // Hiding takes effect for repeaters of other teams alone. With hidden set, one made by
            // the player's team is shown and one made by the opposing team is not; with hidden
            // off, both are shown.
            data.hidden = hidden && run.OwnTeam() != kPlayerTeam;  // Players see their own.
            run.ability.CreateSpecialTileMod(run.board, data);
        }
        // Done once after the last tile, as for bombs.
        CheckForAndDoShapeshift(run.board, ownerEffectsData, &run.owner);
    }

    // As with bombs, -1 means not configured and ends up as 1 unless a modifier raises the sum
    // further.
    int numRepeaterTurns = -1;
    HString numRepeaterTurnsModifierNamedValue;
    ColorType repeaterColor = ColorType::None;
    TileSubTypeDisplay repeaterDisplay = TileSubTypeDisplay::Default;
    TileFrozenType repeaterFrozenType = TileFrozenType::None;
    HString repeaterEffectSet = AbilityConstraints::kEffectSetRepeat;
    // Empty by default, so ticks have a named set only if the data gives one or asks for the
    // by-colour name.
    HString repeaterTickEffectSet;
    AbilityEffectSetType repeaterEffectSetType = AbilityEffectSetType::RepeaterExpired;
    AbilityEffectSetType repeaterTickEffectSetType = AbilityEffectSetType::RepeaterTick;
    bool useRepeaterEffectSetByColor = false;
    bool useRepeaterTickEffectSetByColor = false;
    // A request, not the final word: Run turns it off for the player's own team.
    bool hidden = false;
};

TSR_TYPE(CreateRepeater, CountingTileCreator) {
    TSR_FIELD(numRepeaterTurns).Key("RepeaterTurns");
    TSR_FIELD(numRepeaterTurnsModifierNamedValue).Key("RepeaterTurnsModifierNamedValue");
    TSR_FIELD(repeaterColor).Key("RepeaterColor");
    TSR_FIELD(repeaterDisplay).Key("RepeaterDisplay");
    TSR_FIELD(repeaterFrozenType).Key("RepeaterFrozenType");
    TSR_FIELD(repeaterEffectSet).Key("RepeaterEffectSet");
    TSR_FIELD(repeaterTickEffectSet).Key("RepeaterTickEffectSet");
    TSR_FIELD(repeaterEffectSetType).Key("RepeaterEffectSetType");
    TSR_FIELD(repeaterTickEffectSetType).Key("RepeaterTickEffectSetType");
    TSR_FIELD(useRepeaterEffectSetByColor).Key("UseRepeaterEffectSetByColor");
    TSR_FIELD(useRepeaterTickEffectSetByColor).Key("UseRepeaterTickEffectSetByColor");
    TSR_FIELD(hidden).Key("Hidden");
}

// Makes tiles that run an effect set when they reach a place.
struct CreateTarget final : EffectKind<CreateTarget, TileCreator> {
    static constexpr std::string_view kInfo = "Create Target";

    // The field belongs to TileCreator, so its default is changed in the constructor body. Data
    // that sets ActivationEffect is applied to the finished object and still wins.
    CreateTarget() { activationEffect = EffectType::FxStudioEffect; }
    // Fills the inherited tileInput, so the Tiles key below and the base's TilesToConvert lead to
    // the same member.
    void SetTiles(std::shared_ptr<AbilityEffectInputTileList> input) { tileInput = std::move(input); }

    // Targets take no colour, so nearly everything is the same for all tiles. One record is filled
    // before the loop, and just the start and the frozen type are rewritten for each tile.
    void Run(const EffectRun& run) const override {
        TargetTileModData data;
        FillShared(data);
        // The place is made of entries 0 and 1 of the list, and later entries are not read. Both
        // are taken even when one of the flags below limits the target to a row or a column.
        data.targetLoc = {At(targetLocation, 0), At(targetLocation, 1)};
        data.targetUseRowOnly = targetUseRowOnly;
        data.targetUseColOnly = targetUseColOnly;
        data.targetReachedEffectSet = Set(run, targetReachedEffectSet, targetReachedEffectSetType);
        data.cloakSubType = cloakSubType;
        // Both fields written here must be set again on every pass, or a tile would be created
        // with the values of the one before.
        for (const TileLocation loc : run.Tiles(tileInput)) {
            data.startLoc = loc;
            data.targetFrozenType = FrozenTypeFor(run, loc, targetFrozenType, overrideTileFrozenType);
            run.ability.CreateTargetTileMod(run.board, data);
        }
    }

    // Expected to hold a pair of numbers. It starts empty, so the data has to provide it.
    std::vector<int> targetLocation;
    bool targetUseRowOnly = false;
    bool targetUseColOnly = false;
    // Has no usual name to fall back on, unlike the sets of traps and countdowns.
    HString targetReachedEffectSet;
    AbilityEffectSetType targetReachedEffectSetType = AbilityEffectSetType::TargetReached;
    TileFrozenType targetFrozenType = TileFrozenType::None;
    bool cloakSubType = false;
};

TSR_TYPE(CreateTarget, TileCreator) {
    TSR_FIELD(targetLocation).Key("TargetLocation");
    TSR_FIELD(targetUseRowOnly).Key("TargetUseRowOnly");
    TSR_FIELD(targetUseColOnly).Key("TargetUseColOnly");
    TSR_FIELD(targetReachedEffectSet).Key("TargetReachedEffectSet");
    TSR_FIELD(targetReachedEffectSetType).Key("TargetReachedEffectSetType");
    TSR_FIELD(targetFrozenType).Key("TargetFrozenType");
    TSR_FIELD(cloakSubType).Key("CloakSubType");
    // A second way in for the tiles, next to the inherited key. If both are given, the one applied
    // last stands, since each overwrites tileInput.
    type.Setter<&CreateTarget::SetTiles>("Tiles");
}

// Makes tiles that run an effect set when they are matched. Of the hidden ones, players see only their own.
struct SetTrap final : EffectKind<SetTrap, TileCreator> {
    static constexpr std::string_view kInfo = "Set Trap";

    // This and the next setter write inherited fields, so that traps can use "placement" keys for
    // what the base calls activation.
    void SetPlacementContext(EffectContext context) { activationContext = context; }
    void SetPlacementType(EffectType kind) { activationEffect = kind; }

    // Fills one record for all tiles, as CreateTarget does, since who may see the trap and which
    // sets it runs do not depend on the tile.
    void Run(const EffectRun& run) const override {
        TrapTileModData data;
        FillShared(data);
        // An uncloaked trap is visible to the player whoever set it. A cloaked one is visible if
        // it ends up on the player's side: set by the player and not handed over, or set by the
        // enemy with makeEnemyOwned. Set by the player with makeEnemyOwned, it is hidden, because
        // the two conditions are then both true and so equal.
        data.trapIsVisible = !cloakTrap || (run.OwnTeam() == kPlayerTeam) != makeEnemyOwned;
        data.cloakTrap = cloakTrap;
        // Traps have no by-colour names, so the configured names go straight to Set.
        data.allyTrapEffectSet = Set(run, allyTrapEffectSet, allyTrapEffectSetType);
        data.enemyTrapEffectSet = Set(run, enemyTrapEffectSet, enemyTrapEffectSetType);
        data.tileDestroyedEffectSet = Set(run, tileDestroyedEffectSet, tileDestroyedEffectSetType);
        data.makeEnemyOwned = makeEnemyOwned;
        data.keepTileAlive = keepTileAlive;
        // The location and the frozen type are the two fields that change between tiles.
        for (const TileLocation loc : run.Tiles(tileInput)) {
            data.trapLoc = loc;
            data.trapFrozenType = FrozenTypeFor(run, loc, trapFrozenType, overrideTileFrozenType);
            run.ability.CreateTrapTileMod(run.board, data);
        }
        // Placed after the loop so that it runs once, when the traps are on the board.
        CheckForAndDoShapeshift(run.board, ownerEffectsData, &run.owner);
    }

    TileFrozenType trapFrozenType = TileFrozenType::None;
    // Traps are cloaked unless the data says otherwise.
    bool cloakTrap = true;
    HString allyTrapEffectSet = AbilityConstraints::kEffectSetTrapActivatedByAlly;
    HString enemyTrapEffectSet = AbilityConstraints::kEffectSetTrapActivatedByEnemy;
    // Empty by default, whereas the counting tiles start with the usual name for a destroyed tile.
    HString tileDestroyedEffectSet;
    AbilityEffectSetType allyTrapEffectSetType = AbilityEffectSetType::AllyTrapMatched;
    AbilityEffectSetType enemyTrapEffectSetType = AbilityEffectSetType::EnemyTrapMatched;
    AbilityEffectSetType tileDestroyedEffectSetType = AbilityEffectSetType::TileDestroyed;
    // Also reverses who can see a cloaked trap, as worked out in Run.
    bool makeEnemyOwned = false;
    bool keepTileAlive = false;
};

TSR_TYPE(SetTrap, TileCreator) {
    TSR_FIELD(trapFrozenType).Key("TrapFrozenType");
    // The key differs from the member. As the member starts as true, a trap that both sides should
    // see needs Hidden set to false explicitly.
    TSR_FIELD(cloakTrap).Key("Hidden");
    TSR_FIELD(allyTrapEffectSet).Key("AllyTrapEffectSet");
    TSR_FIELD(enemyTrapEffectSet).Key("EnemyTrapEffectSet");
    TSR_FIELD(tileDestroyedEffectSet).Key("TileDestroyedEffectSet");
    TSR_FIELD(allyTrapEffectSetType).Key("AllyTrapEffectSetType");
    TSR_FIELD(enemyTrapEffectSetType).Key("EnemyTrapEffectSetType");
    TSR_FIELD(tileDestroyedEffectSetType).Key("TileDestroyedEffectSetType");
    TSR_FIELD(makeEnemyOwned).Key("MakeEnemyOwned");
    TSR_FIELD(keepTileAlive).Key("KeepTileAlive");
    // These two keys fill the same members as ActivationContext and ActivationEffect of the base,
    // so giving both forms leaves whichever is applied last.
    type.Setter<&SetTrap::SetPlacementContext>("PlacementEffectContext");
    type.Setter<&SetTrap::SetPlacementType>("PlacementEffectType");
}

}  // namespace tsr
