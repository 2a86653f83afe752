/*
 * Turns board cells into tiles that belong to an ability, and runs that ability's effect sets when
 * the tiles call back later. The Create methods fill a SpecialTileBuilder, which starts from the
 * cell's present types, and finish with Place, which gives the modification to the board.
 * Counters, traps and targets are bound to delegates on the same Ability, so it must stay alive as
 * long as they can fire. The bomb, trap and target delegates record the tile's location on the
 * ability before they run the set. Status expiry also calls back into the ability, but sends board
 * events before its set runs.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "battle/abilities/ability.h"
#include "battle/abilities/ability_constraints.h"
#include "battle/abilities/ability_effect_set.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/match_records.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/grid/tile_mod_data.h"
#include "battle/board/health/health_change.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/tile_sub_type.h"
#include "engine/base/checked.h"
#include "heroes/status_type.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {

namespace {

// Builds the modification that turns one cell into a special tile of an ability.
class SpecialTileBuilder {
public:
    // Starts from the types the cell has now, so whatever a Create method does not overwrite
    // carries over to the new tile. The board must not be null, since it is read here.
    SpecialTileBuilder(Ability& ability, GameModeGameBoard* board, TileLocation loc)
        : ability(ability),
          board(board),
          owner(Deref(ability.GetOwner())),
          mod(std::make_shared<GameBoardTileModification>(loc)),
          types(board->GetBoard().At(loc).GetTileTypes()) {}

    GameBoardTileModification& Mod() { return *mod; }
    TileTypeStruct& Types() { return types; }
    // The team index the tile is meant for: the owner's own team, or the one opposing it.
    int Side(bool enemy) const { return enemy ? board->GetOpposingTeam(owner.GetTeamIndex()) : owner.GetTeamIndex(); }

    void SetLook(TileSubType subType, TileSubTypeDisplay display, TileFrozenType frozen, bool cloaked) {
        // The cell's earlier sub types are dropped first; otherwise the new tile would keep them
        // next to its own.
        types.subTypes.Clear();
        types.subTypes.AddSubType(subType);
        types.subTypeDisplay = display;
        types.frozen = frozen;
        types.cloakSubType = cloaked;
    }

    void SetTexts(const TileTextOverrides& texts) {
        mod->SetLocOverrideAbilNameAndDescription(texts.locOverrideAbilColor, texts.locOverrideAbilName,
                                                  texts.locOverrideAbilDesc, texts.locOverrideAbilIgnoreFrozen);
        mod->SetLocOverrideTileNameAndDescription(texts.locOverrideTileName, texts.locOverrideTileDesc);
    }

    // Takes any data that has the two trap sets and the destroyed set, which lets both plain traps
    // and counters with a trap effect use it.
    void SetTrap(const auto& data) {
        mod->SetNewTrap(data.allyTrapEffectSet, data.enemyTrapEffectSet, data.tileDestroyedEffectSet,
                        {&ability, &Ability::TrapDelegate});
    }

    // The end and tick sets come as arguments because bombs and other special tiles keep them
    // under different field names, while the rest is read from the shared base data.
    void SetCounter(const CountingTileModData& data, ColorType color, int turns, const AbilityEffectSet& endSet,
                    const AbilityEffectSet& tickSet, bool visible) {
        types.type = ColorTypeExtension::GetBasicTileTypeForColor(color);
        types.customDisplayIndex = data.customDisplayIndex;
        mod->SetNewCounter(turns, endSet, tickSet, data.tileDestroyedEffectSet, data.allyTileDestroyedEffectSet,
                           data.enemyTileDestroyedEffectSet, data.tileFrozenEffectSet, data.tileUnfrozenEffectSet,
                           {&ability, &Ability::BombDelegate}, {&ability, &Ability::BombTickDelegate},
                           {&ability, &Ability::FrozenDelegate});
        mod->SetCounterTurnsVisible(visible);
        mod->SetCounterText(std::to_string(turns));
        // A counter also becomes a trap when at least one of its owner effects is of the Trap
        // type. Null entries in the list are skipped.
        if (std::ranges::any_of(data.ownerEffectsData, [](const auto& effect) {
                return effect && effect->GetEffectType() == TileCharacterEffectType::Trap;
            })) {
            SetTrap(data);
        }
        SetTexts(data);
        mod->SetLocOverrideTilePreamble(data.locOverrideTileFriendlyPreamble, data.locOverrideTileEnemyPreamble);
        mod->SetKeepAlive(data.keepTileAlive);
        mod->SetKeepAdvancing(data.keepTileAdvancing);
    }

    // Hands the tile to the board.
    void Place(const TileModData& data, bool enemyOwned = false, bool showCreation = true) {
        // The id is requested with the finished types and is then part of what goes into the
        // modification, so changes through Types() have to come before Place.
        types.id = board->GetUniqueTileID(types);
        mod->SetConvertToTypes(types);
        mod->SetRelatedAbilityInfo(ability.GetColorType(), ability.ownerCharAbilitySlot, owner.IsTeamUpCharacter());
        if (!data.ownerEffectsData.empty()) {
            mod->CreateOwnerEffects(data.ownerEffectsData, board, &ability);
        }
        // A hidden tile must not give itself away, so callers pass showCreation as false to leave
        // out the effect that would mark its cell.
        if (showCreation && data.activationEffect != EffectType::None) {
            GameBoardEffect& effect = *mod->CreateEffect();
            effect.SetInstigator(owner.GetTeamIndex(), owner.GetCharIndex(), ability.ownerCharAbilitySlot);
            effect.SetLoc(mod->loc);
            effect.SetType(data.activationEffect);
            effect.SetContext(data.activationContext);
            effect.SetFxId(data.effectToPlay);
        }
        // Ownership is set before the modification goes to the board, so the tile never arrives
        // there without an owner.
        mod->SetAssignOwner(Side(enemyOwned), owner.IsTeamUpCharacter(), owner.IsHazardCharacter(),
                            owner.GetAbsoluteIndex());
        board->AddModification(mod);
        board->LogTileCreation({board->totalTurnsSinceInit, types.id});
    }

private:
    Ability& ability;
    GameModeGameBoard* board;
    const Character& owner;
    ModificationPtr mod;
    TileTypeStruct types;
};

// Hidden wins over the requested display, so a hidden tile with a special display still ends up as
// Hidden.
TileSubTypeDisplay HiddenIf(bool hidden, TileSubTypeDisplay display = TileSubTypeDisplay::Default) {
    return hidden ? TileSubTypeDisplay::Hidden : display;
}

void NoteFirstCountdown() {
    PlayerData* player = CurrentPlayerOrNull();
    // The exchange sets the flag and returns its old value, so the game is saved only the first
    // time. With no current player nothing happens.
    if (player && !std::exchange(player->tutorialAnalyticsTrackingData.firstCountdownTileSeen, true)) {
        player->SaveToSaveGame();
    }
}

// The character is an absolute index, looked up again here, and each run gets an event of its own.
void RunSet(Ability& ability, GameModeGameBoard* board, int character, AbilityEffectSet set) {
    // The set is a copy, since running it may replace the tile that holds it.
    ability.ActivateEffectSetWithCheck(board, set, board->GetAbsoluteCharacter(character),
                                       std::make_shared<GameBoardEventAbilityTriggered>());
}

// Reads the tile at the location, so it has to run before any modification that could replace that
// tile. The lists are cleared first, or characters from an earlier bomb would remain in them.
void RememberBomb(Ability& ability, GameModeGameBoard* board, TileLocation location) {
    const GameBoardTile& tile = board->GetBoard().At(location);
    ability.bombLoc = location;
    ability.bombCausedByCharIndices.Clear();
    ability.bombCausedByCharIndices.AddAll(tile.GetTagOwnerEffectCausedByCharIndices(board));
    ability.bombAffectedCharIndices.Clear();
    ability.bombAffectedCharIndices.AddAll(tile.GetTagOwnerEffectAffectedCharIndices(board));
}

// Creates the group on first use and stores it in the caller's pointer, so a pointer that is still
// null means nothing was added. The returned reference is to the modification just added, which
// the group holds.
GameBoardTileModification& AddMod(ModificationGroupPtr& group, TileLocation loc) {
    if (!group) {
        group = std::make_shared<GameBoardTileModificationGroup>();
    }
    group->Add(std::make_shared<GameBoardTileModification>(loc));
    return *group->mods.back();
}

// Clears the cells around a bomb, for their AP and damage. An even size acts as the next odd one.
ModificationGroupPtr Blast(Ability& ability, GameModeGameBoard* board, TileLocation center, const AbilityEffect& bomb) {
    auto group = std::make_shared<GameBoardTileModificationGroup>();
    // Halving rounds down and the loops run from minus reach to plus reach. A size of 3 gives
    // reach 1 and 3 cells, while a size of 4 gives reach 2 and 5 cells.
    const Vec2i reach = bomb.GetBombAreaOfEffect() / 2;
    for (int y = -reach.y; y <= reach.y; ++y) {
        for (int x = -reach.x; x <= reach.x; ++x) {
            const TileLocation loc = center + Vec2(x, y);
            // The bomb's own cell is left out because the caller decides separately whether to
            // clear or restart it.
            if (loc != center && board->GetBoard().At(loc).IsValid()) {
                AddMod(group, loc).SetConvertToTypes(bomb.GetBombAreaOfEffectClearType());
            }
        }
    }

    Character& owner = Deref(ability.GetOwner());
    // Has to come before group->damage is read below. Damage is not applied instantly here; it
    // goes out as the ability's own health change instead.
    owner.ApplyEffectsOfClearedTiles(board, std::make_shared<GameBoardEventAbilityTriggered>(), *group,
                                     TileMatchSettings{.applyDamageInstantly = false});
    // Cleared cells are enough to create the health change, even if their damage is 0. With no
    // cells cleared, the damage has to be at least 1.
    if (!group->IsEmpty() || group->damage >= 1) {
        auto damage = std::make_shared<HealthChange>(HealthChangeType::Damage);
        const Character* target = board->GetTargetCharacterPointer(-1);
        damage->SetBaseChangeAmount(group->damage);
        damage->SetSourceCharacter(&owner);
        damage->SetTargetCharacter(target);
        damage->SetInitialTargetCharacter(target);
        damage->AddChangeContext(HealthChangeContext::Ability);
        ability.AddAbilityHealthChange(std::move(damage), bomb.useBatching);
    }
    // The group is not on the board yet; the caller may still add changes for the centre cell
    // before handing it over.
    return group;
}

// Tells `changed` of everyone's status, team by team, until one of its abilities answers.
void OfferStatuses(GameModeGameBoard* board, const Character& changed, StatusType oldStatus, StatusType newStatus) {
    for (const int team : board->GetOrderedTeams()) {
        for (int slot = 0; slot < board->GetNumCharactersInTeam(team); ++slot) {
            const Character* subject = board->GetCharacter(team, slot);
            if (!subject) {
                continue;
            }
            const auto facts = GameBoardEventParameters::Make();
            facts->team = team;
            facts->character = slot;
            facts->charAbsoluteIndex = subject->GetAbsoluteIndex();
            facts->attackingTeam = -1;
            facts->attackingChar = -1;
            // Only the changed character gets a real transition. For everyone else the old and new
            // status are the same, so an ability can tell a change from a status that was already
            // there.
            facts->previousStatus = subject == &changed ? oldStatus : subject->GetStatus();
            facts->newStatus = subject == &changed ? newStatus : subject->GetStatus();
            if (board->ActivateEventAbilities(GameBoardEventType::StatusChanged, facts, changed.GetTeamIndex(),
                                              changed.GetCharIndex(), false)) {
                // Leaves only the slots of this team; the next team in the order is still offered.
                break;
            }
        }
    }
}

}  // namespace

// The creation effect is tied to the final display, so it is left out both when data.hidden is set
// and when data.display is itself Hidden. The counter's visibility follows data.hidden and
// data.hideCounter instead.
void Ability::CreateSpecialTileMod(GameModeGameBoard* board, const SpecialTileModData& data) {
    const TileSubTypeDisplay display = HiddenIf(data.hidden, data.display);
    SpecialTileBuilder tile(*this, board, data.loc);
    tile.SetLook(TileSubType::None, display, data.frozenType, data.hidden);
    // Replaces the None placeholder from SetLook with the full list from the data.
    tile.Types().subTypes.ReplaceSubTypes(data.subTypes);
    tile.SetCounter(data, data.color, data.turns, data.endEffectSet, data.tickEffectSet,
                    !data.hideCounter && !data.hidden);
    tile.Place(data, data.enemyOwner, display != TileSubTypeDisplay::Hidden);
    NoteFirstCountdown();
}

void Ability::CreateBombTileMod(GameModeGameBoard* board, const BombTileModData& data) {
    SpecialTileBuilder tile(*this, board, data.bombLoc);
    tile.SetLook(TileSubType::Countdown, data.bombDisplay, data.bombFrozenType, false);
    tile.Types().hotPotato = data.hotPotato;
    tile.SetCounter(data, data.bombColor, data.bombTurns, data.bombEffectSet, data.bombTickEffectSet,
                    !data.hideCounter);
    // Changes only the side the bomb is shown for. The real owner is set in Place from enemyOwner,
    // so the two can differ.
    if (data.displayAsEnemyOwner) {
        tile.Mod().SetAssignDisplayAsOwner(tile.Side(true));
    }
    tile.Place(data, data.enemyOwner);
    NoteFirstCountdown();
}

// Visibility and cloaking are separate settings: trapIsVisible decides the display and the
// creation effect, while cloakTrap only marks the sub type as cloaked.
void Ability::CreateTrapTileMod(GameModeGameBoard* board, const TrapTileModData& data) {
    SpecialTileBuilder tile(*this, board, data.trapLoc);
    tile.SetLook(TileSubType::Trap, HiddenIf(!data.trapIsVisible), data.trapFrozenType, data.cloakTrap);
    tile.SetTrap(data);
    tile.SetTexts(data);
    tile.Mod().SetKeepAlive(data.keepTileAlive);
    tile.Place(data, data.makeEnemyOwned, data.trapIsVisible);
}

void Ability::CreateStatusTileMod(GameModeGameBoard* board, const StatusTileModData& data) {
    SpecialTileBuilder tile(*this, board, data.statusLoc);
    tile.SetLook(data.statusSubType, data.statusSubTypeDisplay, data.statusFrozenType, false);
    tile.Types().customDisplayIndex = data.customDisplayIndex;
    // The target is given by team and slot in the data but stored by absolute index, which is
    // converted here.
    tile.Mod().SetAssignTarget(data.targetTeamIndex, false,
                               board->GetAbsoluteIndex(data.targetTeamIndex, data.targetCharIndex));
    tile.Place(data);
}

// The tile is placed at startLoc, while targetLoc is only handed over as its goal. A cloaked
// target is displayed as hidden, yet Place still runs with the creation effect allowed.
void Ability::CreateTargetTileMod(GameModeGameBoard* board, const TargetTileModData& data) {
    SpecialTileBuilder tile(*this, board, data.startLoc);
    tile.SetLook(TileSubType::Target, HiddenIf(data.cloakSubType), data.targetFrozenType, data.cloakSubType);
    tile.Mod().SetNewTarget(data.targetLoc, data.targetUseRowOnly, data.targetUseColOnly, data.targetReachedEffectSet,
                            {this, &Ability::TargetDelegate});
    tile.SetTexts(data);
    tile.Place(data);
}

// A counter set off early only runs its set. One that ran out can also blast, clear its cell or
// restart.
void Ability::BombDelegate(GameModeGameBoard* board, int character, TileLocation location,
                           const AbilityEffectSet& effectSet, bool activatedEarly) {
    if (activatedEarly) {
        BombDefusedDelegate(board, character, location, effectSet);
    } else {
        BombExplodedDelegate(board, character, location, effectSet);
    }
}

// A tick needs the same steps as a defused bomb: remember the tile, then run the set, with no
// blast, clear or restart.
void Ability::BombTickDelegate(GameModeGameBoard* board, int character, TileLocation location,
                               const AbilityEffectSet& effectSet, bool) {
    BombDefusedDelegate(board, character, location, effectSet);
}

void Ability::BombDefusedDelegate(GameModeGameBoard* board, int character, TileLocation location,
                                  const AbilityEffectSet& effectSet) {
    RememberBomb(*this, board, location);
    RunSet(*this, board, character, effectSet);
}

void Ability::BombExplodedDelegate(GameModeGameBoard* board, int character, TileLocation location,
                                   const AbilityEffectSet& effectSet) {
    RememberBomb(*this, board, location);
    const AbilityEffectSet set = effectSet;  // The blast may replace the tile that holds it.
    const AbilityEffect* bomb = set.sourceAbilityEffect;
    // Without a source effect there is nothing to say how the bomb ends, so the whole explosion
    // stops here, including the effect set. The remembered location has already been updated by
    // then.
    if (!bomb) {
        return;
    }
    ModificationGroupPtr group = bomb->HasBombAreaOfEffect() ? Blast(*this, board, location, *bomb) : nullptr;
    if (bomb->DoesClearOnCounterEnd()) {
        AddMod(group, location).SetConvertToTypes(bomb->GetBombClearType());
    }
    // Clearing and repeating are independent. If both apply, the clear is added before the
    // restart, and both target the same cell.
    if (bomb->DoesRepeatOnCounterEnd()) {
        const int turns = bomb->GetCounterRepeatValue(board, this);
        GameBoardTileModification& restart = AddMod(group, location);
        restart.SetCounterTurns(turns);
        // Visibility is taken from the tile as it is now, before the group is handed to the board.
        restart.SetCounterTurnsVisible(board->GetBoard().At(location).IsCounterVisible());
        // The text never goes below 0: a repeat value of -1 is set as the counter's turns but
        // shown as "0".
        restart.SetCounterText(std::to_string(std::max(turns, 0)));
    }
    // The group is null when there was no blast, clear or repeat, and then the board gets no group
    // at all.
    if (group) {
        group->modifyingCharacterAbsoluteIndex = character;
        board->AddModificationGroup(group);
    }
    // The effects come last, after the blast and any restart have been handed to the board.
    RunSet(*this, board, character, set);
}

// One delegate serves both the frozen and the unfrozen set; the set passed in tells them apart.
// Unlike the bomb delegates it leaves bombLoc alone.
void Ability::FrozenDelegate(GameModeGameBoard* board, int character, TileLocation, const AbilityEffectSet& effectSet,
                             int) {
    RunSet(*this, board, character, effectSet);
}

void Ability::TrapDelegate(GameModeGameBoard* board, int character, TileLocation location,
                           const AbilityEffectSet& effectSet) {
    // Stored before the set runs, so the location is already current while the effects are carried
    // out.
    trapLoc = location;
    RunSet(*this, board, character, effectSet);
}

void Ability::TargetDelegate(GameModeGameBoard* board, int character, TileLocation location,
                             const AbilityEffectSet& effectSet) {
    targetLoc = location;
    RunSet(*this, board, character, effectSet);
}

// Registers the callback for when a status runs out. The set is given by name here and reaches the
// delegate as a resolved AbilityEffectSet, along with the same two statuses.
void Ability::SetStatusExpirationEffects(Character& character, HString effectSet, StatusType oldStatus,
                                         StatusType newStatus) {
    character.SetStatusExpirationDelegate({this, &Ability::StatusExpirationDelegate},
                                          StatusExpirationInfo(effectSet, oldStatus, newStatus));
}

// The order matters: abilities first hear of the status change, then the character and the
// opposing team get their action events, and only then does the expiry set run.
void Ability::StatusExpirationDelegate(GameModeGameBoard* board, int character, const AbilityEffectSet& effectSet,
                                       StatusType oldStatus, StatusType newStatus) {
    const Character& changed = Deref(board->GetAbsoluteCharacter(character));
    const int team = changed.GetTeamIndex();
    OfferStatuses(board, changed, oldStatus, newStatus);
    board->ActivateEventAbilities(GameBoardEventType::ActionAllowed, team, changed.GetCharIndex(), false);
    board->ActivateEventAbilities(GameBoardEventType::EnemyActionAllowed, board->GetOpposingTeam(team), -1, false);
    RunSet(*this, board, character, effectSet);
}

}  // namespace tsr
