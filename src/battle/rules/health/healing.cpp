/*
 * Restores health, revives characters, changes maximum health, and runs the phase in which tiles
 * and effects damage or heal over time. A heal is announced with a preview, changed by owner
 * effects, carried out and then reported, with the target checked again after abilities have
 * answered. The phase first gathers its changes and messages in one HealthChangeOverTimeInfo
 * without touching any health. It then queues the display, deals the damages through
 * DamageCharacter and the heals through HealCharacter, and finally counts down the effects used.
 */
#include "battle/abilities/status_change.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/health/health_change.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "battle/rules/health/health_events.h"
#include "battle/rules/rules_support.h"
#include "engine/base/block_pool.h"

namespace tsr {
namespace {

// Tells of the heal as it would land now, without spending any owner effect.
void DoHealCharacterAboutToBeHealedEvents(GameModeGameBoard& battle, HealthChange preview, const Character& target,
                                          const GameBoardEventPtr& event) {
    // The preview is passed by value and this list is dropped, so the heal itself stays unchanged
    // until HealCharacter applies and spends the owner effects.
    OwnerEffectList unspent;
    battle.ModifyHealthChangeByOwnerEffects(event, preview, unspent, nullptr);
    // Checked only after the owner effects are worked in, because the unheard event is raised with
    // the resulting preview too.
    if (!battle.MayBeHeard(GameBoardEventType::AboutToBeHealed, -1, -1)) {
        RaiseUnheardHealthEvent(battle, GameBoardEventType::AboutToBeHealed, preview);
        return;
    }
    if (const GameBoardEventParametersPtr facts = DescribeHealthChange(battle, preview)) {
        facts->isTargeted = IsAimedAtOpposingFront(battle, preview);
        facts->isAOE = preview.IsAOEChange();
        facts->pendingHealAmount = preview.GetFinalChangeAmount();
        facts->percentOfMaxHealth = ShareOfMaxHealth(preview, target);
        facts->targetHealth = target.GetTempTotalHealth();
        battle.ActivateEventAbilities(GameBoardEventType::AboutToBeHealed, facts, -1, -1, false);
    }
}

void DoHealCharacterHealedEvents(GameModeGameBoard& battle, const HealthChange& heal, const Character& target) {
    if (!battle.MayBeHeard(GameBoardEventType::Healed, -1, -1)) {
        RaiseUnheardHealthEvent(battle, GameBoardEventType::Healed, heal);
        return;
    }
    if (const GameBoardEventParametersPtr facts = DescribeHealthChange(battle, heal)) {
        facts->isTargeted = IsAimedAtOpposingFront(battle, heal);
        // Uses the health delta, where the announcement gave the pending change amount, as Heal
        // has already run on this change.
        facts->healAmount = heal.GetFinalHealthDelta();
        facts->percentOfMaxHealth = ShareOfMaxHealth(heal, target);
        battle.ActivateEventAbilities(GameBoardEventType::Healed, facts, -1, -1, false);
    }
}

// Target and initial target start out the same. Guard and redirect handling later set only the
// target, so the initial one still tells whom the change was meant for.
HealthChangePtr MakeChange(HealthChangeType type, int amount, const Character* source, const Character& target,
                           HealthChangeContexts contexts) {
    auto change = std::make_shared<HealthChange>(type);
    change->baseChangeAmount = amount;
    change->SetSourceCharacter(source);
    change->SetTargetCharacter(&target);
    change->SetInitialTargetCharacter(&target);
    change->changeContexts = contexts;
    return change;
}

// The sign of the change tells the display what happened: callers pass damage as negative and
// healing as positive.
void AddMessage(HealthChangeOverTimeInfo& info, TileLocation from, int change, const Character& target) {
    info.messages.push_back({from, change, target.GetTeamIndex(), target.GetCharIndex(), {}});
}

void ApplyTilesAndTargetModifiers(GameModeGameBoard& battle, HealthChange& damage) {
    // No tile modification lies behind this damage, so the modifiers get an empty group.
    const GameBoardTileModificationGroup noTiles;
    battle.ModifyHealthChangeBySpecialTiles(&noTiles, damage);
    battle.ModifyHealthChangeByTargetModifiers(damage);
}

// The acting team's tiles of one kind strike the opposing front together.
void GetHealthChangeOverTimeTileData(GameModeGameBoard& battle, HealthChangeOverTimeInfo& info, TileSubType subType) {
    // If the opposing front is missing or cannot take damage, neither a change nor a message is
    // added for these tiles.
    const Character* target = battle.GetTargetCharacter();
    if (!target || !target->CanTakeDamage(false, false, false)) {
        return;
    }
    const bool minions = subType == TileSubType::Minion;
    // Nothing below changes the board or the turn, and most tiles have no sub-type.
    const std::span<const GameBoardTilePtr> tiles = battle.board->Tiles();
    const std::vector<TileLocation>& locations = battle.board->Locations();
    const int team = battle.curTeam;
    int total = 0;
    // The callback returns false even for a tile that counts, so that the walk goes on over the
    // remaining special cells and the total is complete.
    battle.board->AnySpecialCell([&](int n) {
        const GameBoardTile& tile = *tiles[n];
        if (tile.ownerTeam != team || !tile.GetSubTypes().HasSubType(subType) || tile.IsActionFrozen()) {
            return false;
        }
        const TileLocation loc = locations[n];
        const int index = target->GetAbsoluteIndex();
        const int strength = minions ? battle.GetDamageForMinionTileWithMultipliers(tile, index)
                                     : battle.GetDamageForDamageOverTimeTileWithMultipliers(tile, index);
        // Each tile gets a message of its own, although the strengths are dealt as one sum. Tiles
        // of 3 and 4 give messages of -3 and -4 and a single damage with a base of 7.
        AddMessage(info, loc, -strength, *target);
        total += strength;
        return false;
    });
    if (total > 0) {
        const HealthChangeContext context = minions ? HealthChangeContext::Minion : HealthChangeContext::DamageOverTime;
        // A single change for the sum means one pass through DamageCharacter, so abilities and
        // guards answer the tiles as one hit.
        info.damages.push_back(
            MakeChange(HealthChangeType::Damage, total, battle.GetActiveCharacter(), *target, {context}));
        // The modifiers work on the sum, after the messages were written, so the messages hold the
        // tile strengths before this step.
        ApplyTilesAndTargetModifiers(battle, *info.damages.back());
    }
}

// The effect's tile has to be active and belong to the acting team, and its value must be an
// integer. An owner is required because the changes built from the effect name it as their source.
bool ActsThisPhase(GameModeGameBoard& battle, const TileCharacterEffect& effect) {
    const GameBoardTile& tile = battle.board->At(effect.tileLocation);
    return effect.CanOwnerActivateAbilities() && !effect.IsExpired() && tile.ownerTeam == battle.curTeam &&
           tile.IsActive(&battle) && effect.IsIntValue() && effect.GetOwner();
}

void GetHealthChangeOverTimeEffectData(GameModeGameBoard& battle, HealthChangeOverTimeInfo& info,
                                       TileCharacterEffectType type) {
    using Context = HealthChangeContext;
    const bool heals = type == TileCharacterEffectType::GrantHealing;
    for (const OwnerEffectPtr& effect : battle.ListOwnerEffects({type}, nullptr)) {
        // The value is asked for only if the effect acts now. One that does not act and one worth
        // 0 are skipped alike, and so do not enter usedEffects.
        const int amount = ActsThisPhase(battle, *effect) ? effect->GetIntValue(&battle) : 0;
        if (amount == 0) {
            continue;
        }
        // The amount is not divided: an effect of 5 on three characters makes three changes of 5.
        for (const int index : effect->GetAffectedChars(&battle)) {
            const Character* target = battle.GetAbsoluteCharacter(index);
            // Healing and damage have different conditions. A character who fails the one that
            // applies gets neither a change nor a message.
            if (!target || !(heals ? target->CanHeal(false) : target->CanTakeDamage(false, false, false))) {
                continue;
            }
            if (heals) {
                info.heals.push_back(MakeChange(HealthChangeType::Healing, amount, effect->GetOwner(), *target,
                                                {Context::HealOverTime, Context::Ability}));
            } else {
                info.damages.push_back(MakeChange(HealthChangeType::Damage, amount, effect->GetOwner(), *target,
                                                  {Context::DamageOverTime, Context::Ability}));
                // Only damage is adjusted by special tiles and target modifiers, and only if the
                // effect allows its value to be modified. Heals go into the list with the plain
                // amount.
                if (effect->DoesAllowValueModification()) {
                    ApplyTilesAndTargetModifiers(battle, *info.damages.back());
                }
            }
            info.usedEffects.push_back(effect);
            AddMessage(info, effect->tileLocation, heals ? amount : -amount, *target);
        }
    }
}

}  // namespace

void GameModeGameBoard::HealCharacter(const HealthChangePtr& heal, const GameBoardEventPtr& event) {
    Character* target = heal ? FindTarget(*this, *heal) : nullptr;
    // Decided before the announcement, so a heal that cannot take place raises no events and
    // spends no owner effects.
    if (!target || !target->CanHeal(heal->useTemporaryHealth)) {
        return;
    }
    DoHealCharacterAboutToBeHealedEvents(*this, *heal, *target, event);
    // An ability that answers the announcement may have removed the target. Stopping here keeps
    // the owner effects from being spent on nothing.
    if (!FindTarget(*this, *heal)) {
        return;
    }
    ApplyAndSpendOwnerEffects(*this, *heal, event, nullptr);
    // The Healed event follows only if Heal reports that it did something.
    if (target->Heal(this, *heal)) {
        DoHealCharacterHealedEvents(*this, *heal, *target);
    }
}

void GameModeGameBoard::ReviveCharacter(const HealthChangePtr& revive, const GameBoardEventPtr& event) {
    Character* target = revive ? FindTarget(*this, *revive) : nullptr;
    // Someone who cannot be revived is left alone before any owner effect is spent. The two heal
    // events that HealCharacter raises are not raised from here.
    if (!target || !target->CanBeRevived(revive->useTemporaryHealth)) {
        return;
    }
    ApplyAndSpendOwnerEffects(*this, *revive, event, nullptr);
    StatusChange recovery(StatusType::None);
    recovery.notifyUI = true;
    // The old status is replaced before the health is given back, so the heal is applied to a
    // character who is already out of it.
    target->SetStatus(this, recovery, false);
    target->Heal(this, *revive);

    const int team = target->GetTeamIndex();
    // Effects, ability levels, costs, texts and icons can depend on who is standing, so they are
    // refreshed after the heal, when the character counts again.
    UpdateOwnerEffectCharacters();
    UpdateAbilityLevels(team, target->GetCharIndex(), target->IsTeamUpCharacter());
    UpdateAbilityCosts(team, target->GetCharIndex(), target->IsTeamUpCharacter());
    UpdateAbilityNamesAndDescriptions(team);
    RefreshTileIcons(*this, team);
}

void GameModeGameBoard::ModifyCharacterMaxHealth(const HealthChangePtr& change) {
    Character* target = change ? FindTarget(*this, *change) : nullptr;
    if (target && target->CanModifyMaxHealth()) {
        // Both amounts are taken from the change as they are. No event is raised here and no owner
        // effects are applied.
        target->ModifyHealthMax(change->GetFinalChangeAmount(), change->currentHealthChangeAmount);
    }
}

void GameModeGameBoard::DoHealthChangeOverTimePhase() {
    // One event serves the whole phase: all its damages and heals carry it, and so does the
    // reaction at the end.
    const GameBoardEventPtr event = MakePooled<GameBoardEventHealthChangedOverTime>();
    HealthChangeOverTimeInfo info;
    // Everything is gathered before anything is dealt, so an early hit cannot alter the amounts or
    // targets of a later one. DamageCharacter and HealCharacter look up the target again, since it
    // may be gone by its turn.
    GetHealthChangeOverTimeTileData(*this, info, TileSubType::DamageOverTime);
    GetHealthChangeOverTimeTileData(*this, info, TileSubType::Minion);
    GetHealthChangeOverTimeEffectData(*this, info, TileCharacterEffectType::GrantDamaging);
    GetHealthChangeOverTimeEffectData(*this, info, TileCharacterEffectType::GrantHealing);

    // A change is never gathered without a message, so an empty message list means there is
    // nothing to deal.
    if (!info.messages.empty()) {
        UI->QueueDamageOverTimeEffect(info.messages, damageOverTimeFxId);
        // Damages go first, so each heal is applied to the health that they have left.
        for (const HealthChangePtr& damage : info.damages) {
            DamageCharacter(damage, event, nullptr);
        }
        for (const HealthChangePtr& heal : info.heals) {
            HealCharacter(heal, event);
        }
        UI->QueuePostDamageOverTimeResolutionEffect();
        IncrementResolveCounter();
    }
    // The effects are counted down only after their changes have been dealt, so they remain in
    // force during the phase. The reaction below follows even if nothing was dealt.
    DecrementOwnerEffects(info.usedEffects);
    DoAbilityAndMatchReaction(false, event);
}

}  // namespace tsr
