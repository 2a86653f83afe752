/*
 * Decides whether a character may take on a status, applies it, counts its turns down and reports
 * it. SetStatus is the centre: it skips a change that would alter nothing, asks CanSetStatus,
 * stores the new state, updates art and shown values, and then informs the board, the event
 * abilities and outside listeners. When the turns run out, the recovery is requested through the
 * board. A single expiration callback is stored separately and is cleared before it runs.
 */
#include "battle/abilities/ability_effect_set.h"
#include "battle/board/events/game_board_event.h"
#include "battle/board/teams/team.h"
#include "battle/characters/battle_missions.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/script_events.h"
#include "core/collections/lists.h"
#include "core/events/event_dispatcher.h"

namespace tsr {

namespace {

const EventDispatcher::EventId kStatusApplied{ScriptEventComparatorConstants::kOnStatusAppliedScriptEvent};

std::vector<std::string> LeaderboardChainOf(std::string_view missionId) {
    const BattleMissions* missions = BattleMissions::Find();
    // The mission can only be found when the mission table exists, which is why the next line
    // tests the mission alone. An unknown mission gives an empty chain.
    const auto mission = missions ? missions->FindMissionInfo(missionId) : std::nullopt;
    return mission ? missions->GetChapterLeaderboardChain(mission->chapter.ToString()) : std::vector<std::string>();
}

}  // namespace

// The checks run from strongest to weakest: the board's veto, immunity, the forced list, then the
// rules of the current status. A forced change therefore gets past the last of these only. A
// refusal by the switch sets no reason of its own.
bool Character::CanSetStatus(const StatusChange& change, StatusChangeDenialReason& reason,
                             GameModeGameBoard* board) const {
    reason = StatusChangeDenialReason::None;
    if (board && board->StatusChangeOwnerEffectsWouldDenyStatus(change, reason)) {
        return false;
    }
    const StatusType next = change.newStatus;
    // Immunity needs both the listed status and the ability that unlocks it, and it is not
    // considered while the character is downed.
    if (!IsDowned() && ListExtension::Contains(baseData->statusImmunities, next) &&
        HasStatusImmunityUnlockingAbility()) {
        reason = StatusChangeDenialReason::Immune;
        return false;
    }
    // The list is matched against the status that the character has now, not the one it is about
    // to get.
    if (ListExtension::Contains(change.forceApplyToStatuses, status)) {
        return true;
    }
    switch (status) {
        // A stun gives way to a different status or to a longer stun. With 2 turns left, a new
        // stun of 3 turns is accepted and one of 2 is refused.
        case StatusType::Stunned: return next != StatusType::Stunned || change.newTurns > GetStatusDurationTurns();
        // Both can only be left by way of None, so a downed character has to recover before it can
        // be stunned or sent away.
        case StatusType::Downed:
        case StatusType::Away: return next == StatusType::None;
        case StatusType::Airborne: return next == StatusType::None || next == StatusType::Downed;
        case StatusType::Invisible:
        case StatusType::InvisibleNoTile:
            // Such a change does not single out its target, so invisibility is no protection from
            // it, whatever the new status is.
            if (change.isAOE || change.isRandomTarget) {
                return true;
            }
            // Only the character's own team can send it airborne or away while it is invisible.
            if (next == StatusType::Airborne || next == StatusType::Away) {
                return change.sourceTeamIndex == teamIndex;
            }
            return next == StatusType::None || next == StatusType::Downed || next == StatusType::Invisible ||
                   next == StatusType::InvisibleNoTile;
        default: return true;
    }
}

// Returns true when the character already had exactly this status, in which case nothing is
// notified. With force set, a refusal by CanSetStatus is overridden, but not that early return.
bool Character::SetStatus(GameModeGameBoard* board, StatusChange change, bool force) {
    if (IsStatusAlready(change)) {
        return true;
    }
    if (StatusChangeDenialReason reason{}; !CanSetStatus(change, reason, board) && !force) {
        return false;
    }
    if (board) {
        board->ApplyStatusChangeOwnerEffects(change);
        // A support in the same position takes on the status too, so that the pair stay in step.
        if (Character* support = board->GetCharacterPointer(teamIndex, characterIndex, false, false, true)) {
            support->InternalForceStatus(change.newStatus);
        }
    }

    // The previous status is kept because the field is overwritten here, while the event further
    // down has to name both.
    const StatusType oldStatus = std::exchange(status, change.newStatus);
    isStatusLabelOverriden = change.isOverrideLabel;
    statusLabelOverride = change.labelOverride;
    ApplyStatusArt(board, change);
    statusTiedToTile = change.tieToTile;
    statusIndefinite = change.indefinite;
    // Friendly is relative to this character and not to the player: an enemy that is stunned by
    // the player's team records Enemy.
    statusSource = change.sourceTeamIndex == teamIndex ? TeamType::Friendly : TeamType::Enemy;
    if (change.notifyUI && IsDowned()) {
        ConditionallyCallNotifyDowned();
    }
    Value(UIValueType::Status) = static_cast<int>(change.newStatus);
    Value(UIValueType::StatusDurationTurns) = change.newTurns;
    if (change.notifyUI) {
        ConditionallyCallNotifyUIValueChanged({UIValueType::Status, UIValueType::StatusLabel,
                                               UIValueType::StatusDurationTurns, UIValueType::StatusSubtitle});
    }
    // Without a board the character's own state has still been changed in full. What follows
    // concerns the rest of the battle.
    if (!board) {
        return true;
    }

    if (team) {
        board->UpdateTeamTileColorIcons(team->team);
    }
    // Lengthening a stun from 2 turns to 3 keeps the same status and raises no event, yet the
    // broadcast below still goes out for it.
    if (change.newStatus != oldStatus) {
        RaiseStatusChanged(board, change, oldStatus);
    }
    board->UpdateCharacterPositionFromStatus(this);
    if (change.newStatus != StatusType::None) {
        BroadcastStatusApplied(board, change);
    }
    return true;
}

bool Character::IsStatusAlready(const StatusChange& change) const {
    // Two states without an art override count as the same art, whatever sprites the change
    // carries.
    const ArtOverride& art = statusArtOverrideState.statusArtOverride;
    const bool hasSameArt = change.shouldOverrideArt == HasStatusArtOverrideAppearance() &&
                            (!change.shouldOverrideArt || (art.gameBoardAttackPoseOverride == change.newAttackForm &&
                                                           art.gameBoardPortraitOverride == change.newPortraitForm));
    return hasSameArt && change.newStatus == status && change.newTurns == GetStatusDurationTurns() &&
           change.tieToTile == statusTiedToTile && change.indefinite == statusIndefinite;
}

// Either new art is set, or old art is taken off, or there was none on either side and the
// interface is not told anything.
void Character::ApplyStatusArt(GameModeGameBoard* board, const StatusChange& change) {
    if (change.shouldOverrideArt) {
        const auto facing = [this](const SpriteReference& plain, const SpriteReference& flipped) {
            // The flipped sprite is for teams other than the player's, and the plain one serves
            // when no flipped one is set.
            return teamIndex != kPlayerTeam && flipped.IsSet() ? flipped : plain;
        };
        SetStatusOverrideState(facing(change.newAttackForm, change.newAttackFormFlipped),
                               facing(change.newPortraitForm, change.newPortraitFormFlipped));
    } else if (HasStatusArtOverrideAppearance()) {
        ResetStatusArtOverride();
    } else {
        return;
    }
    if (board) {
        // When the override is taken off, a character that is shapeshifted still reports a changed
        // appearance.
        board->SendUIForUpdateShapeshiftAppearance(teamIndex, characterIndex,
                                                   change.shouldOverrideArt || shapeshiftState.isSet);
    }
}

void Character::RaiseStatusChanged(GameModeGameBoard* board, const StatusChange& change, StatusType oldStatus) {
    // A change that the event itself causes raises no second one.
    if (!std::exchange(statusChangeCausedEventAbilities, true)) {
        // By now the character holds the new status, so the old one has to come in as an argument.
        auto facts = GameBoardEventParameters::Make();
        facts->team = teamIndex;
        facts->character = characterIndex;
        facts->charAbsoluteIndex = absoluteIndex;
        facts->isTeamUp = IsTeamUpCharacter();
        facts->isHazard = IsHazardCharacter();
        facts->attackingTeam = change.sourceTeamIndex;
        facts->attackingChar = change.sourceCharacterIndex;
        facts->previousStatus = oldStatus;
        facts->newStatus = change.newStatus;
        board->ActivateEventAbilities(GameBoardEventType::StatusChanged, std::move(facts), -1, -1, true);
    }
    statusChangeCausedEventAbilities = false;
}

void Character::BroadcastStatusApplied(GameModeGameBoard* board, const StatusChange& change) const {
    // Its arguments take lists and texts to make, so they are made only for a listener.
    if (!EventDispatcher::HasSubscribers(kStatusApplied)) {
        return;
    }
    std::vector<std::string> sourceCharacters;
    // A source team of -1 stands for no source and leaves the list empty. Team-ups are left out of
    // the list, but hazards are not.
    if (const Team* sourceTeam = change.sourceTeamIndex == -1 ? nullptr : board->GetTeam(change.sourceTeamIndex)) {
        for (const Character* member : sourceTeam->characters) {
            if (!member->IsTeamUpCharacter()) {
                sourceCharacters.push_back(member->identifier);
            }
        }
    }
    const std::string& mission = board->GetMissionIdentifier();
    EventDispatcher::Invoke(kStatusApplied, {change.newStatus, TeamNumber(), identifier, mission,
                                             LeaderboardChainOf(mission), std::move(sourceCharacters)});
}

// Starting from 2 turns, the first call leaves 1 and stops there; the second reaches 0 and ends
// the status. The board is needed only for that last step.
void Character::DecrementStatusDuration(GameModeGameBoard* board) {
    if (statusTiedToTile || statusIndefinite) {
        return;
    }
    --Value(UIValueType::StatusDurationTurns);
    ConditionallyCallNotifyUIValueChanged(UIValueType::StatusDurationTurns);
    if (GetStatusDurationTurns() > 0) {
        return;
    }
    // Remembered before the recovery replaces it, because the expiry notice has to name the status
    // that ran out.
    const StatusType expired = status;
    StatusChange recovery(StatusType::None);
    recovery.notifyUI = true;
    Deref(board).ApplyCharacterStatus(this, recovery);
    board->NotifyStatusExpired(teamIndex, characterIndex, expired);
}

// Shortens the absence instead of ending it: 3 remaining turns become 1, so that the next
// countdown brings the character back unless the status is tied to a tile or indefinite.
void Character::TruncateOutOfBattleStatus() {
    if ((IsAirborne() || IsAway()) && GetStatusDurationTurns() > 1) {
        Value(UIValueType::StatusDurationTurns) = 1;
        ConditionallyCallNotifyUIValueChanged(UIValueType::StatusDurationTurns);
    }
}

// There is room for one callback only, so a later call replaces the earlier one together with its
// info.
void Character::SetStatusExpirationDelegate(ExpirationDelegate callback, const StatusExpirationInfo& info) {
    statusExpirationDelegate = std::move(callback);
    statusExpirationInfo = info;
}

void Character::ClearStatusExpirationDelegate() {
    SetStatusExpirationDelegate({}, StatusExpirationInfo(StatusType::None, StatusType::None));
}

void Character::ActivateStatusExpirationDelegate(GameModeGameBoard* board) {
    if (!statusExpirationDelegate) {
        return;
    }
    // Cleared first, since the callback may leave a new one.
    const ExpirationDelegate callback = statusExpirationDelegate;
    // Copied for the same reason, since clearing resets both statuses in the stored info to None.
    const StatusExpirationInfo info = statusExpirationInfo;
    ClearStatusExpirationDelegate();
    callback(board, absoluteIndex, AbilityEffectSet(info.statusExpirationEffectSet, AbilityEffectSetType::None),
             info.oldStatus, info.newStatus);
}

}  // namespace tsr
