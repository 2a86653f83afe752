/*
 * Gives characters their statuses and carries out what follows from gaining or losing one.
 * ApplyCharacterStatus asks the character to take a status and reports a refusal; owner effects
 * have their say through the functions that deny a change or alter its turns, which share one
 * filtered list. Expiry takes a separate path: NotifyStatusExpired only records it in
 * statusExpirations, and that list is later emptied from its end, either with the consequences by
 * HandleStatusExpirations or without them by ClearStatusExpirations.
 */
#include <algorithm>

#include "battle/abilities/ability.h"
#include "battle/abilities/status_change.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/battle_records.h"
#include "battle/rules/game_mode_game_board.h"
#include "battle/rules/rules_support.h"
#include "core/collections/lists.h"
#include "engine/base/block_pool.h"

namespace tsr {
namespace {

// An empty list of causes means that a status from anybody is concerned. The affected status types
// have no such wildcard: an empty list there matches nothing. Both source and target must still
// exist.
bool Concerns(GameModeGameBoard& battle, const TileCharacterEffect& effect, const StatusChange& change) {
    const int source = change.sourceCharacterAbsoluteIndex;
    const int target = change.targetCharacterAbsoluteIndex;
    if (effect.IsExpired() || !effect.CanOwnerAbilitiesHaveAnEffect() || !battle.IsOwnerEffectActiveForTile(&effect) ||
        !battle.GetAbsoluteCharacter(source) || !battle.GetAbsoluteCharacter(target) ||
        !ListExtension::Contains(effect.GetAffectedChars(&battle), target)) {
        return false;
    }
    const std::vector<int> causes = effect.GetCausedByChars(&battle);
    return (causes.empty() || ListExtension::Contains(causes, source)) &&
           ListExtension::Contains(effect.GetAffectedStatusTypes(), change.newStatus);
}

OwnerEffectList GetApplicableStatusChangeOwnerEffects(GameModeGameBoard& battle, const StatusChange& change) {
    using enum TileCharacterEffectType;
    OwnerEffectList effects = battle.ListOwnerEffects({StatusChangeImmunity, ModifyStatusChangeTurns}, nullptr);
    std::erase_if(effects, [&](const OwnerEffectPtr& effect) { return !Concerns(battle, *effect, change); });
    return effects;
}

// How long a status lasts under the effect; nothing when the effect has no say in that.
std::optional<int> ModifiedTurns(const GameModeGameBoard& battle, const TileCharacterEffect& effect, int turns) {
    if (effect.GetEffectType() != TileCharacterEffectType::ModifyStatusChangeTurns) {
        return std::nullopt;
    }
    const std::optional<int> delta = effect.ability->IntValue(&battle, effect.GetEffectValueName());
    // Despite its name, minTurnsValueName is itself a number, the fewest turns that the effect can
    // leave. With 3 turns, a delta of -5 and a minimum of 1 the answer is 1; with a minimum of 0
    // it is 0, which counts as a refusal.
    return delta ? std::optional(std::max(turns + *delta, effect.minTurnsValueName)) : std::nullopt;
}

// Refused by an immunity or an owner effect, rather than by the status that the character has.
bool IsWardedOff(GameModeGameBoard& battle, const Character& character, const StatusChange& change) {
    StatusChangeDenialReason reason = change.denialReason;
    // A reason already noted on the change stands. Otherwise CanSetStatus is called just for the
    // reason it fills in, so its answer is dropped.
    if (reason == StatusChangeDenialReason::None) {
        character.CanSetStatus(change, reason, &battle);
    }
    return reason == StatusChangeDenialReason::Immune || reason == StatusChangeDenialReason::ZeroTurns;
}

// A change that the screen shows, made by the character's own team.
StatusChange OwnTeamChange(StatusType status, int team) {
    StatusChange change(status);
    change.notifyUI = true;
    change.sourceTeamIndex = team;
    return change;
}

bool IsHiddenByTile(const GameBoardTileBoard& grid, const Character& character) {
    return grid.AnySpecialCell([&](int index) {
        const GameBoardTile& tile = *grid.Tiles()[index];
        // The tile must name the character by both absolute index and team, and a frozen tile
        // hides nobody.
        return tile.targetCharAbsoluteIndex == character.GetAbsoluteIndex() &&
               tile.targetTeam == character.GetTeamIndex() && tile.GetSubTypes().HasSubType(TileSubType::Invisible) &&
               !tile.IsActionFrozen();
    });
}

// Of the expiration that was recorded last, which is struck off. Null when the character has left.
Character* TakeLastExpiration(GameModeGameBoard& battle) {
    // The list must not be empty. The entry is copied and struck off before anything is done about
    // it, so an expiration recorded meanwhile simply becomes the next to be taken.
    const GameModeGameBoard::StatusExpiration last = battle.statusExpirations.back();
    battle.statusExpirations.pop_back();
    return battle.GetCharacter(last.team, last.character);
}

}  // namespace

bool GameModeGameBoard::ApplyCharacterStatus(Character* character, const StatusChange& change) {
    if (!character) {
        return false;
    }
    const int team = character->GetTeamIndex();
    // Has to be read before SetStatus, which may change the answer. The team's tile icons are
    // redone only when it flips.
    const bool couldActivate = character->CanActivateAbilities();
    const bool applied = character->SetStatus(this, change, false);
    if (!applied && change.notifyUI && IsWardedOff(*this, *character, change)) {
        UI->QueueStatusImmunityMessage(team, character->GetCharIndex(), change.newStatus);
        // The refusal costs the effects concerned a use, but only when the change is one to show
        // on screen and IsWardedOff confirms the cause.
        DecrementOwnerEffects(GetApplicableStatusChangeOwnerEffects(*this, change));
    }
    if (character->CanActivateAbilities() != couldActivate) {
        RefreshTileIcons(*this, team);
    }
    UI->UpdateAbilityListCostsAndActiveStatus(team);
    return applied;
}

// The first effect that refuses decides the reason. Turn modifiers are judged one at a time
// against the turns asked for, and the change itself is left as it was.
bool GameModeGameBoard::StatusChangeOwnerEffectsWouldDenyStatus(const StatusChange& change,
                                                                StatusChangeDenialReason& reason) {
    reason = StatusChangeDenialReason::None;
    for (const OwnerEffectPtr& effect : GetApplicableStatusChangeOwnerEffects(*this, change)) {
        if (effect->GetEffectType() == TileCharacterEffectType::StatusChangeImmunity) {
            reason = StatusChangeDenialReason::Immune;
            return true;
        }
        if (const std::optional<int> turns = ModifiedTurns(*this, *effect, change.newTurns); turns && *turns <= 0) {
            reason = StatusChangeDenialReason::ZeroTurns;
            return true;
        }
    }
    return false;
}

void GameModeGameBoard::ApplyStatusChangeOwnerEffects(StatusChange& change) {
    for (const OwnerEffectPtr& effect : GetApplicableStatusChangeOwnerEffects(*this, change)) {
        // Effects build on one another: 3 turns with deltas of -1 and then 2 become 2 and then 4,
        // if no minimum steps in. An effect that gives no number leaves the turns alone.
        change.newTurns = ModifiedTurns(*this, *effect, change.newTurns).value_or(change.newTurns);
    }
}

void GameModeGameBoard::UpdateCharacterPositionFromStatus(Character* character) {
    if (!character) {
        return;
    }
    const int team = character->GetTeamIndex();
    // Kept to tell afterwards whether somebody took over. If the index is still the same, the
    // screen is not told of a swap.
    const int formerFront = GetActiveCharIndex(team);
    const Character* front = GetCharacter(team, formerFront);
    // The front must give way, and either has just been told so or has just got someone to give way to.
    if (!front || !front->ShouldSwapFromStatusChange() ||
        (character != front && character->ShouldSwapFromStatusChange())) {
        return;
    }
    SetNextValidCharActive(team, false);
    if (GetActiveCharIndex(team) != formerFront) {
        SendUIForActiveCharacter(team, GetActiveCharIndex(team), formerFront, SetActiveCharContext::None, true);
        RefreshAbilityTexts();
    }
    // Checked whether or not the front changed, since the one now standing there may be downed.
    if (IsCharacterInFrontDowned(team)) {
        AdvanceActiveCharToNextCharNotDowned(team, true, SetActiveCharContext::None);
    }
}

// Keeps invisibility in line with the tiles. A character hidden by a tile gets the status if able
// to act. Once no tile hides it, only invisibility that is tied to a tile and not indefinite is
// taken away; tieToTile is the mark that tells the two kinds apart, so invisibility from elsewhere
// stays.
void GameModeGameBoard::UpdateCharacterInvisibility(Character* character) {
    if (!character) {
        return;
    }
    if (IsHiddenByTile(*board, *character)) {
        if (character->CanTakeAction()) {
            StatusChange vanish = OwnTeamChange(StatusType::Invisible, character->GetTeamIndex());
            vanish.tieToTile = true;
            ApplyCharacterStatus(character, vanish);
        }
    } else if (character->IsInvisible() && character->IsStatusTiedToTile() && !character->IsStatusIndefinite()) {
        ApplyCharacterStatus(character, OwnTeamChange(StatusType::None, character->GetTeamIndex()));
    }
}

void GameModeGameBoard::UpdateCharacterShapeshift(Character* character) {
    if (character && character->IsShapeshifter() && !character->IsTeamUpCharacter()) {
        SendUIForUpdateShapeshiftAppearance(
            character->GetTeamIndex(), character->GetCharIndex(),
            CheckBoardForTileCharacterEffect(character, TileCharacterEffectType::Shapeshift, false));
    }
}

void GameModeGameBoard::SendUIForUpdateShapeshiftAppearance(int nTeam, int nChar, bool bEnabling) {
    UI->QueueUpdateShapeshiftAppearance(nTeam, nChar, bEnabling);
}

void GameModeGameBoard::NotifyStatusExpired(int nTeam, int nChar, StatusType status) {
    statusExpirations.push_back({nTeam, nChar, status});
}

// Takes the newest expiration first and goes on until none is left, including those that the
// reactions add. For a character that has left there is no delegate to call, yet the reaction and
// the refresh still run. If the game ends midway, the remaining entries stay recorded.
void GameModeGameBoard::HandleStatusExpirations() {
    while (!statusExpirations.empty()) {
        if (Character* character = TakeLastExpiration(*this)) {
            UpdateCharacterInvisibility(character);
            character->ActivateStatusExpirationDelegate(this);
        }
        DoAbilityAndMatchReaction(false, MakePooled<GameBoardEventAbilityTriggered>());
        if (CheckForAndHandleEndGame()) {
            return;
        }
        RefreshAbilities();
    }
}

// Delegates are dropped instead of called, and there is neither a reaction nor a check for the end
// of the game.
void GameModeGameBoard::ClearStatusExpirations() {
    while (!statusExpirations.empty()) {
        if (Character* character = TakeLastExpiration(*this)) {
            character->ClearStatusExpirationDelegate();
            UpdateCharacterInvisibility(character);
        }
        RefreshAbilities();
    }
}

void GameModeGameBoard::UpdateCharacterStatus(Character* character) {
    if (character) {
        // A minimum health of 0 gives Downed, 1 or more gives None. Going straight to SetStatus
        // skips the immunity message, the spending of effects and the refreshes in
        // ApplyCharacterStatus.
        const StatusType status = character->GetHealthMin() < 1 ? StatusType::Downed : StatusType::None;
        character->SetStatus(this, StatusChange(status), false);
    }
}

void GameModeGameBoard::DebugSetCharacterStatus(int nTeam, int nChar, StatusType status, int nTurns) {
    // An index at or past the team's size is ignored, and ApplyCharacterStatus turns away a null
    // character.
    if (GetTeam(nTeam) && nChar < GetNumCharactersInTeam(nTeam)) {
        StatusChange change = OwnTeamChange(status, nTeam);
        change.newTurns = nTurns;
        ApplyCharacterStatus(GetCharacter(nTeam, nChar), change);
    }
}

}  // namespace tsr
