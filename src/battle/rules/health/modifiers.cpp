/*
 * Works out how owner effects, boosts, special tiles and target modifiers alter a health change,
 * and writes the result into the change itself. Three amounts are kept apart: the base, the extra
 * from blades and the reduction from shields. Order matters: the special tile step resets the last
 * two, so target modifiers, which add to them, must come after it, and an owner effect can only
 * reduce blade damage that has already been summed. Once isFullReduction is set, later owner
 * effects cannot bring the change back.
 */
#include <algorithm>

#include "battle/abilities/ability.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/game_board_tile_modification.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/health/health_change.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/boosts/game_boost.h"
#include "core/math/math_utils.h"
#include "heroes/abilities/target_damage_modifier.h"

namespace tsr {
namespace {

// Applies the owner effects in play to one change, and notes those that took part.
class OwnerEffectPass {
public:
    // Keeps references to what the caller passed, so a pass must not outlive the call that made
    // it. The increase has to run before the reduction, because a full reduction discards what the
    // increase noted.
    OwnerEffectPass(GameModeGameBoard& battle, const GameBoardEventPtr& event, HealthChange& change,
                    OwnerEffectList& used, const GameBoardTileModificationGroup* group)
        : battle(battle), event(event), change(change), used(used), group(group) {}

    void IncreaseHealthChangeFromBoard() {
        const Type byPercent = change.IsHeal() ? Type::IncreaseHealByPercent : Type::IncreaseDamageByPercent;
        const Type byValue = change.IsHeal() ? Type::IncreaseHealByValue : Type::IncreaseDamageByValue;
        HealthChangeCalculationParameters total{.isIncrease = true};
        // Stays false when ApplyPermanentStatusToDamage is the sole effect: it alters no amount,
        // and ModifyChangeForIncrease would still set minChangeAmount to 1.
        bool increases = false;
        for (const OwnerEffectPtr& effect : Applicable({byPercent, byValue, Type::ApplyPermanentStatusToDamage})) {
            if (effect->GetEffectType() != Type::ApplyPermanentStatusToDamage) {
                increases |= AddUp(effect, effect->GetEffectType() == byPercent, total);
            } else if (!change.IsHeal()) {
                change.alsoModifyMaxHealth = true;
                used.push_back(effect);
            }
        }
        if (increases) {
            GameModeGameBoard::ModifyChangeForIncrease(change, total);
        }
    }

    void ReduceHealthChangeFromBoard() {
        const Type byPercent = change.IsHeal() ? Type::ReduceHealByPercent : Type::ReduceDamageByPercent;
        const Type byValue = change.IsHeal() ? Type::ReduceHealByValue : Type::ReduceDamageByValue;
        const Type entirely = change.IsHeal() ? Type::ReduceHealEntirely : Type::ReduceDamageEntirely;
        HealthChangeCalculationParameters total{.isReduction = true};
        for (const OwnerEffectPtr& effect :
             Applicable({byPercent, byValue, entirely, Type::ReduceDamageToPreventDowned})) {
            const Type type = effect->GetEffectType();
            if (type == entirely) {
                // Nothing else matters once the whole change is gone. The list is replaced rather
                // than added to, so effects noted by the increase or earlier in this loop do not
                // count as used and are not spent.
                total.hasUsedReduceEntirely = true;
                used = {effect};
                break;
            }
            if (type != Type::ReduceDamageToPreventDowned) {
                AddUp(effect, type == byPercent, total);
            } else if (const std::optional<float> health = change.IsHeal() ? std::nullopt : ValueOf(*effect)) {
                // Takes nothing off the amount itself; ModifyChangeForReduction copies this limit
                // to the change. Heals do not get here, as their value is treated as absent.
                total.minHealthValue = *health;
                used.push_back(effect);
            }
        }
        // The list is shared with the increase, so an increase by itself also leads here, and the
        // change then gets its minimum amount and minimum health from this total.
        if (!used.empty()) {
            GameModeGameBoard::ModifyChangeForReduction(change, total);
        }
    }

private:
    using Type = TileCharacterEffectType;

    OwnerEffectList Applicable(std::initializer_list<Type> types) const {
        OwnerEffectList effects = battle.ListOwnerEffects(types, group);
        if (!effects.empty()) {
            // Types that other owner effects switch off for this change are dropped together with
            // effects that do not fit it. With an empty list there is nothing to ask about.
            const EnumSet<Type> ignored = battle.GetIgnorableOwnerEffectsFromOwnerEffects(event, change, group);
            std::erase_if(effects, [&](const OwnerEffectPtr& effect) {
                return ignored.Contains(effect->GetEffectType()) ||
                       !battle.DoesOwnerEffectApplyToHealthChange(event, *effect, change, group);
            });
        }
        return effects;
    }

    std::optional<float> ValueOf(const TileCharacterEffect& effect) const {
        return effect.ability->FloatValue(&battle, effect.GetEffectValueName());
    }

    // False for an effect whose ability lacks its value.
    bool AddUp(const OwnerEffectPtr& effect, bool isPercent, HealthChangeCalculationParameters& total) {
        std::optional<float> value = ValueOf(*effect);
        if (!value) {
            return false;
        }
        // Scaling changes the value in place, so it has to come before the value is summed or
        // compared.
        effect->ScaleValueByOneForEvery(effect->ability, effect->GetOwner(), &battle, event, *value);
        used.push_back(effect);
        // Stacking effects add up, while the others compete and the largest counts. From totals of
        // 0, stacking effects of 10 and 15 percent and a separate one of 20 leave stackedPercent
        // at 25 and maxPercent at 20.
        if (effect->DoesValueStack()) {
            (isPercent ? total.stackedPercent : total.stackedValue) += *value;
        } else {
            float& largest = isPercent ? total.maxPercent : total.maxValue;
            largest = std::max(largest, *value);
        }
        return true;
    }

    GameModeGameBoard& battle;
    const GameBoardEventPtr& event;
    HealthChange& change;
    OwnerEffectList& used;
    const GameBoardTileModificationGroup* const group;
};

// What the percentage and the flat value come to for an amount.
int PartOf(int amount, const HealthChangeCalculationParameters& param) {
    // The stacked and the largest single value are not added together: the greater one counts,
    // separately for the percentage and the flat value. With 25 percent and a flat 5, an amount of
    // 200 gives 0.25 * 200 + 5 = 55. The flat value counts even for an amount of 0.
    const float share = std::max(param.maxPercent, param.stackedPercent) / 100;
    return MathUtils::RoundToInt(share * static_cast<float>(amount) + std::max(param.maxValue, param.stackedValue));
}

// Tells whether a pending modification will turn the tile into types that are not special. Its
// blade or shield is then left out, although the board still has it. Null groups are passed over.
bool IsAboutToBecomePlain(const GameBoardTileModificationSet& pending, TileLocation loc) {
    return std::ranges::any_of(pending.mods, [&](const ModificationGroupPtr& group) {
        return group && std::ranges::any_of(group->mods, [&](const ModificationPtr& mod) {
                   return mod->loc == loc && mod->DoesConvertToTypes() && !mod->convertToTypes.IsSpecial();
               });
    });
}

// A matched tile is a trap through an owner effect on it or through its subtype. Location and
// owner are pushed together so that trapLocs and trapChars stay in step by index; a trap without
// an owner character is left out of both.
void NoteTraps(GameModeGameBoard& battle, const GameBoardTileModificationGroup& match, HealthChange& damage) {
    for (const ModificationPtr& mod : match.mods) {
        const GameBoardTile& tile = battle.board->At(mod->loc);
        if (!tile.HasOwnerEffectOfType(TileCharacterEffectType::Trap) &&
            !tile.GetSubTypes().HasSubType(TileSubType::Trap)) {
            continue;
        }
        if (const Character* owner = tile.GetOwnerCharacter(&battle)) {
            damage.trapLocs.push_back(mod->loc);
            damage.trapChars.push_back(owner->GetTeamCharIndex());
        }
    }
}

// Self or AreaOfEffect in the exclude list rejects damage of that kind. In the include list it
// restricts the modifier only as the sole entry: with just AreaOfEffect there, other damage is
// refused, but with both listed, damage that is neither still passes. None in either list turns
// the modifier off. Damage within one team counts as Self.
bool Concerns(const TargetDamageModifier& modifier, const HealthChange& damage) {
    using enum HealthTargetContext;
    const auto includesOnly = [&](HealthTargetContext context) {
        return modifier.includeTargetTypes.size() == 1 && modifier.includeTargetTypes.front() == context;
    };
    const auto included = EnumSet<HealthTargetContext>::Of(modifier.includeTargetTypes);
    const auto excluded = EnumSet<HealthTargetContext>::Of(modifier.excludeTargetTypes);
    const auto allows = [&](HealthTargetContext context, bool isSo) {
        return isSo ? !excluded.Contains(context) : !includesOnly(context);
    };
    return !(modifier.onlyApplyToNonHazardDamage && damage.sourceIsHazard) && !included.Contains(None) &&
           !excluded.Contains(None) && allows(Self, damage.IsSelfChange() || damage.sourceTeam == damage.targetTeam) &&
           allows(AreaOfEffect, damage.IsAOEChange());
}

}  // namespace

// Base and extra are reduced separately, each stopping at 0. With 50 percent and a flat 10, a base
// of 100 loses 60 and keeps 40, and an extra of 30 loses 25 and keeps 5. A full reduction lasts:
// once the flag is set, later calls zero the amounts again whatever their parameters.
void GameModeGameBoard::ModifyChangeForReduction(HealthChange& change, const HealthChangeCalculationParameters& param) {
    if (param.hasUsedReduceEntirely || change.isFullReduction) {
        change.isFullReduction = true;
        change.baseChangeAmount = change.extraChangeAmount = change.minChangeAmount = 0;
        return;
    }
    // A flat value comes off both.
    for (int* amount : {&change.baseChangeAmount, &change.extraChangeAmount}) {
        *amount = std::max(*amount - PartOf(*amount, param), 0);
    }
    change.minChangeAmount = 1;
    change.minHealthValue = MathUtils::RoundToInt(param.minHealthValue);
}

// Raises the base alone, so the extra from blades gains nothing: a base of 200 with 25 percent and
// a flat 5 becomes 255.
void GameModeGameBoard::ModifyChangeForIncrease(HealthChange& change, const HealthChangeCalculationParameters& param) {
    if (!change.isFullReduction) {
        change.baseChangeAmount += PartOf(change.baseChangeAmount, param);
        change.minChangeAmount = 1;
    }
}

// The reduction works on the raised amount: 100 with a flat 50 added and 50 percent off gives 75,
// where the other order would give 100. The base ends at 1 or more unless the change was removed
// entirely. Returns whether the list holds anything, which tells the caller that there are uses to
// spend.
bool GameModeGameBoard::ModifyHealthChangeByOwnerEffects(const GameBoardEventPtr& event, HealthChange& change,
                                                         OwnerEffectList& used,
                                                         const GameBoardTileModificationGroup* group) {
    OwnerEffectPass pass(*this, event, change, used, group);
    pass.IncreaseHealthChangeFromBoard();
    pass.ReduceHealthChangeFromBoard();
    if (!change.isFullReduction) {
        change.baseChangeAmount = std::max(change.baseChangeAmount, 1);
    }
    return !used.empty();
}

// Uses the boosts of the source's team. Deltas are worked out from the base as it was on entry, so
// boosts do not compound: two that each answer 10 for a base of 100 give 120. A missing source
// skips only its own part. True means that the boosts were gone through, even if the amount stayed
// the same.
bool GameModeGameBoard::ModifyHealthChangeByCharacterBoosts(HealthChange& damage) const {
    const Team* team = GetTeam(damage.sourceTeam);
    const Character* target = GetAbsoluteCharacter(damage.targetCharAbsoluteIndex);
    if (!damage.IsDamage() || !team || !target) {
        return false;
    }
    const Character* source = GetAbsoluteCharacter(damage.sourceCharAbsoluteIndex);
    const int base = damage.baseChangeAmount;
    for (const auto& [boost, stackSize] : team->activeBoosts) {
        damage.baseChangeAmount += boost->GetDamageDeltaAgainstCharacter(target, base, stackSize);
        if (source) {
            damage.baseChangeAmount += boost->GetDamageDeltaFromCharacter(source, base, stackSize);
        }
    }
    return true;
}

bool GameModeGameBoard::ModifyHealthChangeByMatchBoosts(int nTeam, const GameBoardTileModificationGroup* group,
                                                        HealthChange& damage) const {
    const Team* team = GetTeam(nTeam);
    if (!damage.IsDamage() || !group || !group->isMatch || !team) {
        return false;
    }
    // Gathered apart from the change so that each boost sees the unboosted amount. The team need
    // not be the one dealing the damage; the boost is told whether it is.
    int boosted = damage.baseChangeAmount;
    for (const auto& [boost, stackSize] : team->activeBoosts) {
        boosted +=
            boost->GetDamageDelta(group->matchColor, damage.baseChangeAmount, nTeam == damage.sourceTeam, stackSize);
    }
    damage.baseChangeAmount = std::max(boosted, 1);
    return true;
}

bool GameModeGameBoard::ModifyHealthChangeBySpecialTiles(const GameBoardTileModificationGroup* group,
                                                         HealthChange& damage) {
    const int attackers = damage.sourceTeam;
    const int defenders = GetOpposingTeam(attackers);
    const bool hitsOtherSide = attackers != damage.targetTeam && !damage.IsSelfChange();
    if (!damage.IsDamage() || !(hitsOtherSide || damage.allowSelfToBeModified)) {
        return false;
    }
    EnumSet<TileSubType> ignored = GetIgnorableSubTypesFromOwnerEffects(damage, group);
    ignored.AddAll(damage.ignorableSubTypes);
    // For damage to oneself that may be modified, blades and shields of either team count.
    const bool bothSidesCount = damage.IsSelfChange() && damage.allowSelfToBeModified;

    // Starting afresh keeps a second call from counting tiles twice. It also wipes what target
    // modifiers have added before.
    damage.extraChangeAmount = damage.changeReductionAmount = 0;
    damage.bladeLocs.clear();
    damage.shieldLocs.clear();
    damage.trapLocs.clear();
    damage.trapChars.clear();
    const int target = damage.targetCharAbsoluteIndex;
    constexpr EnumSet<TileSubType> kModifying = {TileSubType::Blade, TileSubType::Shield};
    // Most tiles are plain.
    board->AnySpecialCell([&](int n) {
        const GameBoardTile& tile = *board->Tiles()[n];
        if (!tile.GetSubTypes().GetMembers().Overlaps(kModifying)) {
            return false;
        }
        const TileLocation loc = board->Locations()[n];
        // Frozen tiles and tiles about to be converted do not count, nor do subtypes that an owner
        // effect or the change itself says to ignore.
        const auto counts = [&](TileSubType subType, int side) {
            return tile.GetSubTypes().HasSubType(subType) && !ignored.Contains(subType) &&
                   (tile.ownerTeam == side || (bothSidesCount && tile.ownerTeam == GetOpposingTeam(side))) &&
                   !tile.IsActionFrozen() && !IsAboutToBecomePlain(*pendingTileMods, loc);
        };
        if (counts(TileSubType::Blade, attackers)) {
            damage.bladeLocs.push_back(loc);
            damage.extraChangeAmount += GetDamageIncreaseForBladeTileWithMultipliers(tile, target);
        }
        if (counts(TileSubType::Shield, defenders)) {
            damage.shieldLocs.push_back(loc);
            damage.changeReductionAmount += GetDamageReductionForShieldTileWithMultipliers(tile, target);
        }
        // Answering false throughout keeps the search going over the special cells instead of
        // ending at the first blade or shield.
        return false;
    });
    if (group && group->isMatch) {
        NoteTraps(*this, *group, damage);
    }
    return true;
}

// Goes by the target's team: a character's modifiers are asked for as Friendly when it stands on
// the target's side, and as Enemy otherwise. Their values join what the special tiles gave, as if
// they were further shields or blades.
bool GameModeGameBoard::ModifyHealthChangeByTargetModifiers(HealthChange& damage) const {
    if (!damage.IsDamage()) {
        return false;
    }
    const auto isSide = [](int team) { return team == kPlayerTeam || team == kEnemyTeam; };
    std::vector<TargetDamageModifier> modifiers;
    for (const Character* character : absoluteChars) {
        const int team = character->GetTeamIndex();
        if (!isSide(team) || !isSide(damage.targetTeam)) {
            continue;
        }
        const TeamType side = team == damage.targetTeam ? TeamType::Friendly : TeamType::Enemy;
        if (!character->MayHaveTargetDamageModifiers(side) || !character->ShouldBeUsed() ||
            !character->CanTakeAction()) {
            continue;
        }
        // One list serves the whole loop and is emptied each time, so that the modifiers of the
        // character before do not count again.
        modifiers.clear();
        character->GetTargetDamageModifiers(side, modifiers);
        for (const TargetDamageModifier& modifier : modifiers) {
            if (!Concerns(modifier, damage)) {
                continue;
            }
            // Even a modifier that acts as neither shield nor blade sets this, and the last one
            // that concerns the damage decides.
            damage.minChangeAmount = modifier.minDamageOverride;
            if (modifier.actAsShield) {
                damage.changeReductionAmount += modifier.modifierValue;
            } else if (modifier.actAsBlade) {
                damage.extraChangeAmount += modifier.modifierValue;
            }
        }
    }
    return true;
}

}  // namespace tsr
