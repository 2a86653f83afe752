/*
 * Runs the side of a tile that needs the battle around it: its owner, its owner effects, its texts
 * and its delegates for counters, targets and freezing. The delegate paths first pass ReadyOwner,
 * which finds the owner's ability and queues the tile for clearing if that ability is unavailable.
 * Counter and tick then run their delegate and have the board react as to a fired ability, while a
 * target is queued for removal and the board resolved. Character lookups go through absolute
 * indices into the board, so a tile holds no character pointer for its owner or target.
 */
#include <algorithm>
#include <optional>

#include "battle/abilities/ability.h"
#include "battle/board/events/game_board_event.h"
#include "battle/board/grid/game_board_tile.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/character.h"
#include "battle/rules/battle_records.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/localization/localization_manager.h"
#include "core/collections/lists.h"
#include "engine/text/strings.h"

namespace tsr {

namespace {

using PostFire = GameModeGameBoard::PostAbilityFireActivation;
using CharacterQuery = std::vector<int> (TileCharacterEffect::*)(GameModeGameBoard*) const;

// The query is a member pointer, so one loop serves both the causing and the affected characters.
// An index named by several effects is listed once.
std::vector<int> IndicesNamedBy(const OwnerEffectList& effects, GameModeGameBoard* board, CharacterQuery query) {
    std::vector<int> indices;
    for (const OwnerEffectPtr& effect : effects) {
        ListExtension::AddUniqueRange(indices, (Deref(effect).*query)(board));
    }
    return indices;
}

// Indices that the board cannot resolve are dropped, so the result may be shorter than the input
// and positions need not correspond. A null board gives an empty list.
std::vector<Character*> ToCharacters(const std::vector<int>& indices, GameModeGameBoard* board) {
    std::vector<Character*> characters;
    for (const int index : indices) {
        if (Character* character = board ? board->GetAbsoluteCharacter(index) : nullptr) {
            characters.push_back(character);
        }
    }
    return characters;
}

// Copies what the later activation needs out of the owner and the effect set. A slot past the
// owner's abilities gives no record, and the caller then still reacts but adds no activation.
std::optional<PostFire> MakePostFire(Character& owner, int slot, const AbilityEffectSet& effectSet) {
    if (slot >= owner.GetNumAbilities()) {
        return std::nullopt;
    }
    PostFire record;
    record.sourceTeamIndex = owner.GetTeamIndex();
    record.sourceCharIndex = owner.GetCharIndex();
    record.sourceCharAbsoluteIndex = owner.GetAbsoluteIndex();
    record.sourceIsTeamUp = owner.IsTeamUpCharacter();
    record.sourceIsHazard = owner.IsHazardCharacter();
    record.abilityColor = owner.GetAbilityColor(slot);
    record.abilityEffectSet = effectSet;
    return record;
}

void ReactAsToAFiredAbility(GameModeGameBoard& board, const std::optional<PostFire>& record) {
    board.DoAbilityAndMatchReaction(false, GameBoardEvent::MakeEvent(GameBoardEventType::AbilityTriggered, nullptr));
    if (record) {
        board.AddPostAbilityFireActivation(*record);
    }
}

}  // namespace

Character* GameBoardTile::GetOwnerCharacter(GameModeGameBoard* board) const {
    return board ? board->GetAbsoluteCharacter(ownerCharAbsoluteIndex) : nullptr;
}

Character* GameBoardTile::GetTargetCharacter(GameModeGameBoard* board) const {
    return board ? board->GetAbsoluteCharacter(targetCharAbsoluteIndex) : nullptr;
}

// A tile without a resolvable owner is inactive, whatever its own state.
bool GameBoardTile::IsActive(GameModeGameBoard* board) const {
    const Character* owner = GetOwnerCharacter(board);
    return owner && owner->CanAdvanceCountdownTiles() && !IsActionFrozen();
}

// Replaces the tile's list but leaves the earlier effects registered with the board, so
// UnregisterOwnerEffects has to come first if they should go.
void GameBoardTile::SetOwnerEffects(GameModeGameBoard* board, OwnerEffectList effects) {
    ownerEffects = effects;
    for (const OwnerEffectPtr& effect : effects) {
        Deref(board).AddCurrentOwnerEffect(effect);
    }
}

void GameBoardTile::UnregisterOwnerEffects(GameModeGameBoard* board) {
    // Walks a copy, so that a change to ownerEffects during a removal cannot upset the loop.
    for (const OwnerEffectPtr& effect : OwnerEffectList(ownerEffects)) {
        Deref(board).RemoveCurrentOwnerEffect(effect);
    }
    ownerEffects.clear();
}

std::vector<int> GameBoardTile::GetTagOwnerEffectCausedByCharIndices(GameModeGameBoard* board) const {
    return IndicesNamedBy(GetOwnerEffectsOfType(TileCharacterEffectType::TagOnly), board,
                          &TileCharacterEffect::GetCausedByChars);
}

std::vector<int> GameBoardTile::GetTagOwnerEffectAffectedCharIndices(GameModeGameBoard* board) const {
    return IndicesNamedBy(GetOwnerEffectsOfType(TileCharacterEffectType::TagOnly), board,
                          &TileCharacterEffect::GetAffectedChars);
}

std::vector<Character*> GameBoardTile::GetTagOwnerEffectCausedByChars(GameModeGameBoard* board) const {
    return ToCharacters(GetTagOwnerEffectCausedByCharIndices(board), board);
}

std::vector<Character*> GameBoardTile::GetTagOwnerEffectAffectedChars(GameModeGameBoard* board) const {
    return ToCharacters(GetTagOwnerEffectAffectedCharIndices(board), board);
}

std::string GameBoardTile::GetLocalizedOverrideTileName(const Ability*) const {
    return LocalizationManager::GetString(GetLocOverrideTileName());
}

std::string GameBoardTile::GetLocalizedOverrideTileDescription(GameModeGameBoard* board, Ability* ability) const {
    // The ability's values go in first, then the tile's own are substituted into the same text in
    // place.
    std::string text = Deref(ability).LocalizeAndSubstituteAbilityValues(board, GetLocOverrideTileDesc());
    ability->SubstituteTileValues(board, *this, text);
    return text;
}

std::string GameBoardTile::GetSubstitutedOwnerEffectsTokens(GameModeGameBoard* board, std::string text) const {
    const auto substitute = [&](std::string_view token, const OwnerEffectList& effects, CharacterQuery query) {
        // Looking for the token first spares the queries over the effects for text that does not
        // use it.
        if (text.find(token) == std::string::npos) {
            return;
        }
        std::vector<TeamCharIndex> named;
        for (const Character* character : ToCharacters(IndicesNamedBy(effects, board, query), board)) {
            ListExtension::AddIfUnique(named, character->GetTeamCharIndex());
        }
        // With no character found the token stays in the text as it is. A null board finds none,
        // so the call on board below is reached only with a real one.
        if (!named.empty()) {
            text = ReplaceAll(text, token, board->ToString(named));
        }
    };
    const OwnerEffectList tags = GetOwnerEffectsOfType(TileCharacterEffectType::TagOnly);
    // Each token is matched with its opening brace, so the plain one is not found inside its Tag
    // counterpart and the order of these four does not matter.
    substitute("${OwnerEffectAffectedChars}", ownerEffects, &TileCharacterEffect::GetAffectedChars);
    substitute("${TagOwnerEffectAffectedChars}", tags, &TileCharacterEffect::GetAffectedChars);
    substitute("${OwnerEffectCausedByChars}", ownerEffects, &TileCharacterEffect::GetCausedByChars);
    substitute("${TagOwnerEffectCausedByChars}", tags, &TileCharacterEffect::GetCausedByChars);
    return text;
}

// More than a lookup: an unavailable ability queues the tile for clearing, so callers test for a
// delegate before they call. A non-null result also proves that board is not null.
Character* GameBoardTile::ReadyOwner(GameModeGameBoard* board, TileLocation loc) const {
    Character* owner = GetOwnerCharacter(board);
    const Ability* ability = owner ? owner->GetAbility(relatedAbilitySlot) : nullptr;
    if (!ability) {
        return nullptr;
    }
    if (!ability->IsAvailable()) {
        board->AddPendingTileRemoval({.reason = PendingTileRemovalReason::UnavailableAbility,
                                      .characterAbsoluteIndex = ownerCharAbsoluteIndex,
                                      .tileLoc = loc,
                                      .clearTile = true,
                                      .resolveQuietly = true});
        return nullptr;
    }
    return owner;
}

// Counts down, then offers the tick and after it the end. If the count stands at 2 afterwards,
// only the tick can fire; at 0 the tick runs but reports false, and the end delegate follows and
// reports true.
bool GameBoardTile::AdvanceCounter(GameModeGameBoard* board, TileLocation loc, int turns) {
    if (!types.subTypes.IsCountingSubType() || counterTurnsLeft <= 0) {
        return false;
    }
    ApplyCounterTurnsDelta(-turns);
    Deref(board).SendUIForUpdateTileCounterText(loc, std::to_string(counterTurnsLeft), counterVisible);
    const bool ticked = ActivateCounterTickDelegateIfReady(board, loc);
    // The tick may have changed the tile.
    const bool ranOut = types.subTypes.IsCountingSubType() && ActivateCounterDelegateIfReady(board, loc);
    return ticked || ranOut;
}

bool GameBoardTile::ActivateCounterDelegateIfReady(GameModeGameBoard* board, TileLocation loc) {
    // The owner is checked before the turns, so an unavailable ability clears the tile even while
    // turns remain. A trap delegate alone is enough for this check, though only a counter delegate
    // goes on to fire.
    Character* owner = counterDelegate || trapDelegate ? ReadyOwner(board, loc) : nullptr;
    if (!owner || counterTurnsLeft > 0 || !counterDelegate) {
        return false;
    }
    // Taken before the delegate runs, because the slot and the effect set are fields of this tile,
    // which the delegate may change.
    const auto record = MakePostFire(*owner, relatedAbilitySlot, counterEffectSet);
    ActivateCounterDelegate(board, ownerCharAbsoluteIndex, loc, false);
    ReactAsToAFiredAbility(*board, record);
    return true;
}

bool GameBoardTile::ActivateCounterTickDelegateIfReady(GameModeGameBoard* board, TileLocation loc) {
    Character* owner = counterTickDelegate ? ReadyOwner(board, loc) : nullptr;
    // A count of exactly 0 still ticks; one that has gone below 0 does not.
    if (!owner || !counterTickEffectSet.IsSet() || counterTurnsLeft < 0) {
        return false;
    }
    const auto record = MakePostFire(*owner, relatedAbilitySlot, counterTickEffectSet);
    ActivateCounterTickDelegate(board, ownerCharAbsoluteIndex, loc);
    // The last tick leaves the reaction to the counter's end.
    if (counterTurnsLeft <= 0) {
        return false;
    }
    ReactAsToAFiredAbility(*board, record);
    return true;
}

bool GameBoardTile::AdvanceTarget(GameModeGameBoard* board, TileLocation loc) {
    if (!types.subTypes.HasSubType(TileSubType::Target)) {
        return false;
    }
    // Content gives the number of a lone row or column alike as the target's y.
    const bool reached = targetUseColOnly   ? loc.x == targetLoc.y
                         : targetUseRowOnly ? loc.y == targetLoc.y
                                            : loc == targetLoc;
    // For a lone column with a target y of 3, any tile at x 3 has arrived, whatever its row. The
    // column flag is tested first and wins if both are set.
    return reached && ActivateTargetDelegateIfReady(board, loc);
}

bool GameBoardTile::ActivateTargetDelegateIfReady(GameModeGameBoard* board, TileLocation loc) {
    if (!targetDelegate || !ReadyOwner(board, loc)) {
        return false;
    }
    // Queued ahead of the delegate, so the removal is already pending when the delegate's own
    // changes are resolved below.
    board->AddPendingTileRemoval(
        {.characterAbsoluteIndex = ownerCharAbsoluteIndex, .tileLoc = loc, .removeTile = true, .resolveQuietly = true});
    ActivateTargetDelegate(board, ownerCharAbsoluteIndex, loc);
    board->ResolveModifications();
    board->ResolveBoard(false);
    return true;
}

// True means that the tile has some freezing effect and a ready owner, not that a delegate ran:
// with only the frozen set, a thaw returns true and runs nothing.
bool GameBoardTile::ActivateFrozenDelegateIfReady(GameModeGameBoard* board, TileLocation loc, bool isFrozen) {
    if (!frozenDelegate || !ReadyOwner(board, loc) ||
        (!tileFrozenEffectSet.IsSet() && !tileUnfrozenEffectSet.IsSet())) {
        return false;
    }
    if (isFrozen && tileFrozenEffectSet.IsSet()) {
        ActivateFrozenDelegate(board, ownerCharAbsoluteIndex, loc);
    } else if (!isFrozen && tileUnfrozenEffectSet.IsSet()) {
        ActivateUnfrozenDelegate(board, ownerCharAbsoluteIndex, loc);
    }
    return true;
}

// Works from the values held in this record, not from the tile. Without a delegate nothing
// happens, and resolveBoard is then ignored too.
void GameBoardTileCounterActivation::Activate(GameModeGameBoard* board) const {
    if (counterDelegate) {
        counterDelegate(board, ownerAbsoluteIndex, loc, effectSet, true);
        if (resolveBoard) {
            Deref(board).ResolveModifications();
        }
    }
}

void GameBoardTileTrapActivation::Activate(GameModeGameBoard* board) const {
    if (trapDelegate) {
        trapDelegate(board, ownerAbsoluteIndex, loc, effectSet);
        // Resolves the pending modifications only; ResolveBoard is not called here.
        if (resolveBoard) {
            Deref(board).ResolveModifications();
        }
    }
}

}  // namespace tsr
