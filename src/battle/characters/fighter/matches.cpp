/*
 * Turns the tiles cleared from the board into damage, action points and triggered abilities.
 * ApplyEffectsOfClearedTiles leads: it works out damage from colour strength, match size, cascade
 * and crits, passes it through the board's modifiers, then fills the team's pools and last fires
 * match effects and analytics. Tiles of the match and tiles cleared along with it are kept apart
 * throughout, as they follow different rules for both damage and AP. The same strength formulas
 * also supply the figures shown in stat descriptions.
 */
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include "battle/abilities/ability.h"
#include "battle/board/events/game_board_effect.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/game_board_tile_modification.h"
#include "battle/board/grid/match_records.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/health/health_change.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "core/collections/lists.h"
#include "core/math/math_utils.h"
#include "engine/base/block_pool.h"
#include "engine/text/format.h"
#include "heroes/character_base_data.h"
#include "services/analytics/analytics.h"

namespace tsr {

namespace {

using ColorSwaps = std::map<ColorType, ColorType>;

// Also decides which colours deal damage in CalcResultsForClearedTiles, so a change here affects
// more than AP.
bool HasAPPool(ColorType color) {
    return ColorTypeExtension::IsBasicColor(color) || color == ColorType::Auxiliary;
}

bool IsUnfrozenBy(const GameBoardTile& tile, const GameBoardTileModification& mod) {
    return tile.IsFrozen() && !mod.convertToTypes.IsFrozen();
}

// A tile that is removed counts. One that turns into a crit tile counts if its freeze permits
// match damage or it lies outside the match. A frozen tile that is merely released, whatever it
// becomes, counts only if its freeze permits match damage.
bool CountsForDamage(const GameBoardTile& tile, const GameBoardTileModification& mod) {
    const bool holdAllowsDamage = TileFrozenTypeExtension::DoesFrozenTypeApplyMatchDamage(tile.GetFrozenType());
    const TileType becomes = mod.convertToTypes.type;
    return becomes == TileType::None || (becomes == TileType::Crit && (holdAllowsDamage || !mod.isMatchTile)) ||
           (holdAllowsDamage && IsUnfrozenBy(tile, mod));
}

// More lenient than the damage rule: turning into a crit tile always yields AP, whatever the
// freeze. A released tile depends on whether its freeze type generates AP.
bool CountsForAP(const GameBoardTile& tile, const GameBoardTileModification& mod) {
    const TileType becomes = mod.convertToTypes.type;
    return becomes == TileType::None || becomes == TileType::Crit ||
           (TileFrozenTypeExtension::DoesFrozenTypeGenerateAP(tile.GetFrozenType()) && IsUnfrozenBy(tile, mod));
}

// An amount added to the cascade multiplier, not a factor of its own. A match of 3 adds nothing, 4
// adds a fixed amount, and 7 adds the base for five plus two steps.
float SizeBonus(int matchSize) {
    const auto& tuning = GameSettingsManager::settings();
    if (matchSize >= 5) {
        return tuning.GetMatchDamageMatch5Base() +
               tuning.GetMatchDamageMatch5Multiplier() * static_cast<float>(matchSize - 5);
    }
    return matchSize == 4 ? tuning.GetMatchDamageMatch4Multiplier() : 0;
}

float CritBonus(float precision) {
    const auto& tuning = GameSettingsManager::settings();
    return tuning.GetMatchDamageCritBase() + tuning.GetMatchDamageCritPrecisionMultiplier() * precision;
}

}  // namespace

// Reads the UI value, which ModifyColorStrength changes during battle, and not the base stat.
int Character::GetModifiedColorStrength(ColorType color) const {
    return Value(GetUIValueTypeForNthStatValue(GetUIValueStatNForColor(color)));
}

void Character::ModifyColorStrength(ColorType color, int difference) {
    const UIValueType type = GetUIValueTypeForNthStatValue(GetUIValueStatNForColor(color));
    Value(type) += difference;
    ConditionallyCallNotifyUIValueChanged(type);
}

float Character::StrengthToDamage(float strength) {
    const auto& tuning = GameSettingsManager::settings();
    return tuning.GetMatchDamageBase() + tuning.GetMatchDamageStrengthMultiplier() * strength;
}

// Inverse of StrengthToDamage, so the two must change together. With a base of 10 and a multiplier
// of 2, strength 30 gives 70 damage, and (70 - 10) / 2 leads back to 30. The strength multiplier
// must not be 0.
float Character::DamageToStrength(float damage) {
    const auto& tuning = GameSettingsManager::settings();
    return (damage - tuning.GetMatchDamageBase()) / tuning.GetMatchDamageStrengthMultiplier();
}

float Character::GetModifiedColorDamage(ColorType color) const {
    return StrengthToDamage(static_cast<float>(GetModifiedColorStrength(color)));
}

// The mission multiplier scales the precision part alone; the team's boost is added unscaled.
float Character::CalcCritMultiplier(GameModeGameBoard*, float perMissionMultiplier) const {
    return Deref(team).GetBoostCritDamageModifier() +
           CritBonus(static_cast<float>(GetModifiedPrecision())) * perMissionMultiplier;
}

int Character::GetDamageFromColorStrength(float strength, float multiplier) {
    return MathUtils::RoundToInt(StrengthToDamage(strength) * multiplier);
}

std::string Character::GetDamageDescriptionFromColorStrength(float strength, float multiplier) {
    return LocalizationManager::FormatNumber(GetDamageFromColorStrength(strength, multiplier));
}

// The crit bonus comes on top of the normal hit, so 1 is added for display: a bonus of 1.5 with
// multiplier 1 is shown as 2.5 followed by "x".
std::string Character::GetCritDescriptionFromPrecision(float precision, float multiplier) {
    return LocalizationManager::FormatDecimal(CritBonus(precision) * multiplier + 1, 1) + "x";
}

// Relies on the order of the stat types: those before Precision are colour strengths shown as
// damage, and those after it have no description and give an empty string.
std::string Character::GetValueDescriptionFromStat(CharacterStatType stat, float strength, float multiplier) {
    if (stat == CharacterStatType::Precision) {
        return GetCritDescriptionFromPrecision(strength, multiplier);
    }
    return stat < CharacterStatType::Precision ? GetDamageDescriptionFromColorStrength(strength, multiplier)
                                               : std::string();
}

std::string CharacterBaseData::GetValueDescriptionFromStat(CharacterStatType stat, float strength, float multiplier) {
    return Character::GetValueDescriptionFromStat(stat, strength, multiplier);
}

// Stores the total in the group as well as returning it. Nothing is dealt here, and the target
// plays no part in the figure.
int Character::CalcResultsForClearedTiles(GameModeGameBoard* board, Group& group) const {
    const float cascade = Deref(board).GetCurrentCascadeMultiplier();
    const Character* hero =
        IsSupportCharacter() ? board->GetCharacterPointer(teamIndex, GetSupportedCharIndex()) : nullptr;
    // A support character strikes with the colour damage of the fighter it supports, or with its
    // own when the board finds no such fighter.
    const Character& striker = hero ? *hero : *this;
    // The striker's damage for a colour is the same for each of its tiles.
    std::array<std::optional<float>, static_cast<size_t>(ColorType::Count)> damageByColor;
    const auto damageOf = [&](const GameBoardTile& tile, ColorType color) {
        std::optional<float>& ofColor = At(damageByColor, static_cast<int>(color));
        if (!ofColor) {
            // Rounded per tile before summing, so the total is built from whole tile values: three
            // tiles of 70.4 make 210, not 211.
            ofColor = MathUtils::Round(striker.GetModifiedColorDamage(color));
        }
        const float damage = *ofColor;
        if (!tile.GetSubTypes().HasSubType(TileSubType::Charged)) {
            return damage;
        }
        // The charge multiplier is a percentage: at 300, a tile worth 70 counts as 210.
        return MathUtils::Round(damage * static_cast<float>(board->GetPercentMultiplierForChargedTile(tile)) / 100);
    };

    float sum = 0;
    if (group.isMatch && HasAPPool(group.matchColor)) {
        for (const ModificationPtr& mod : group.mods) {
            const GameBoardTile& tile = board->GetBoard().At(mod->loc);
            // Every tile of the match uses the match colour, not its own, so tiles of another
            // colour that complete the match hit with the same strength.
            if (mod->isMatchTile && mod->convertTypes && CountsForDamage(tile, *mod)) {
                sum += damageOf(tile, group.matchColor);
            }
        }
        // Grows with the number of crit tiles matched: two of them add the crit multiplier twice.
        const float crit =
            group.IsCritMatch() ? CalcCritMultiplier(board, 1) * static_cast<float>(group.matchedCritTiles) : 0;
        // The bonuses are added to the cascade multiplier before anything is multiplied. Four
        // tiles of 70 with cascade 2 and a size bonus of 0.5 give 280 * 2.5 = 700; multiplying the
        // factors one by one would give 840.
        sum *= cascade + SizeBonus(group.match) + crit;
    }
    // Tiles cleared outside the match use their own colour and the cascade multiplier, without
    // size or crit bonuses. This also runs for groups that are not a match.
    for (const ModificationPtr& mod : group.mods) {
        const GameBoardTile& tile = board->GetBoard().At(mod->loc);
        if (!mod->isMatchTile && HasAPPool(tile.GetColor()) && CountsForDamage(tile, *mod)) {
            sum += cascade * damageOf(tile, tile.GetColor());
        }
    }
    group.damage = MathUtils::RoundToInt(sum);
    return group.damage;
}

// Only counts what the tiles are worth per colour; the pools change later in
// AdjustTeamActionPointsCharge.
Character::ClearedTilesCharges Character::CalcAbilityChargeForClearedTiles(GameModeGameBoard* board,
                                                                           const Group& group) const {
    ClearedTilesCharges charges;
    ColorSwaps swaps;
    Deref(board).GetAPGainColorSwaps(swaps, APChangeContext::Match, absoluteIndex, &group);
    for (const ModificationPtr& mod : group.mods) {
        const GameBoardTile& tile = board->GetBoard().At(mod->loc);
        // Colour swaps apply to match tiles alone, so the others charge the colour they show.
        const auto swap = mod->isMatchTile ? swaps.find(tile.GetColor()) : swaps.end();
        const ColorType color = swap != swaps.end() ? swap->second : tile.GetColor();
        // The colour tested is the one after the swap, so a tile swapped to None yields nothing.
        if (color == ColorType::None || !CountsForAP(tile, *mod) || tile.GetSubTypes().HasSubType(TileSubType::Abyss)) {
            continue;
        }
        const int extra =
            tile.GetSubTypes().HasSubType(TileSubType::Charged) ? board->GetExtraAPForChargedTile(tile) : 0;
        // A tile gives 1 point plus its charge. Three match tiles swapped to the same colour, one
        // of them charged for 2 extra, add 5 to fromMatches of that colour.
        ClearedTilesCharge& charge = At(charges, static_cast<int>(color));
        (mod->isMatchTile ? charge.fromMatches : charge.fromOther) += 1 + extra;
    }
    return charges;
}

// Returns the gain after board effects have adjusted it. The pool is not read back, so this is the
// amount requested, not a measure of what the pool took.
int Character::AdjustTeamActionPointsCharge(GameModeGameBoard* board, const Group& group, APChangeContext context,
                                            ColorType color, int fromMatches, int fromOther) {
    const int gain =
        Deref(board).AdjustAPMatchGainFromEffects(context, absoluteIndex, fromMatches, fromOther, color, &group);
    // Passive Minion charging is treated as a match gain when the pool is updated.
    const bool isFromMatch = context == APChangeContext::Match || context == APChangeContext::Minion;
    Deref(team).SetTeamActionPointsForColor(color, GetActionPointCharge(color) + gain, isFromMatch,
                                            context != APChangeContext::ActivateAbility);
    return gain;
}

void Character::NotifyMatch(GameModeGameBoard* board, const GameBoardEventPtr& event, Group& group,
                            const TileMatchSettings& settings) {
    ApplyEffectsOfClearedTiles(board, event, group, settings);
}

void Character::ApplyEffectsOfClearedTiles(GameModeGameBoard* board, const GameBoardEventPtr& event, Group& group,
                                           const TileMatchSettings& settings) {
    if (group.IsEmpty()) {
        return;
    }
    int dealt = 0;
    // The calculation comes before the settings test so that group.damage is filled in even when
    // these tiles are not meant to deal damage.
    if (const int base = CalcResultsForClearedTiles(board, group); base > 0 && settings.clearedTilesGenerateDamage) {
        const auto damage = MakePooled<HealthChange>(HealthChangeType::Damage);
        const Character* target = board->GetTargetCharacterPointer(teamIndex);
        damage->SetBaseChangeAmount(base);
        damage->SetSourceCharacter(this);
        damage->SetTargetCharacter(target);
        damage->SetInitialTargetCharacter(target);
        damage->AddChangeContext(HealthChangeContext::TileClearing);
        DealClearedTileDamage(board, event, group, damage, settings.applyDamageInstantly);
        dealt = damage->GetFinalChangeAmount();
    }
    if (settings.clearedTilesGenerateAP) {
        const ClearedTilesCharges charges = CalcAbilityChargeForClearedTiles(board, group);
        for (const ColorType color : ColorTypeC::kAPColors) {
            const ClearedTilesCharge& charge = At(charges, static_cast<int>(color));
            // No board effect turns nothing into AP, so such a pool would only be set to what it holds.
            if (charge.fromMatches == 0 && charge.fromOther == 0 && Deref(team).IsActionPointPoolSettled(color)) {
                continue;
            }
            // The gain still goes through board effects when the tiles gave nothing, as long as
            // the pool is not settled.
            AdjustTeamActionPointsCharge(board, group, APChangeContext::Match, color, charge.fromMatches,
                                         charge.fromOther);
        }
    }
    // Stays last because analytics needs the damage figure after the board's modifiers have worked
    // on it.
    if (group.isMatch) {
        TriggerMatchEffects(board, group);
        Analytics::OnMatch(teamIndex, baseData->GetCharacterRecruitmentGroup(), group.matchColor, dealt);
    }
}

// Changes the damage object in place, and the caller reads its final amount afterwards. The order
// matters: modifiers first, then the message and effect, and the hit itself last.
void Character::DealClearedTileDamage(GameModeGameBoard* board, const GameBoardEventPtr& event, Group& group,
                                      const HealthChangePtr& damage, bool instantly) {
    // Only the player has boosts; they weaken the enemy's matches too.
    const int boostedTeam = Deref(team).isPlayerControlled ? team->team : board->GetOpposingTeam(team->team);
    board->ModifyHealthChangeByMatchBoosts(boostedTeam, &group, *damage);
    if (group.isMatch) {
        // Special tiles and the target's modifiers affect matches only; other cleared tiles get
        // just the boosts above.
        board->ModifyHealthChangeBySpecialTiles(&group, *damage);
        board->ModifyHealthChangeByTargetModifiers(*damage);
    }
    const ModificationPtr center = group.GetMatchCenterMod();
    // Written before WillBeDowned caps the damage, so the number shown can be higher than the
    // health the target had left.
    if (instantly) {
        Deref(center).AddMessage(-damage->GetFinalChangeAmount(), {});
    }
    if (group.isMatch) {
        // Until this point the change carries the TileClearing context, which is what the
        // modifiers above see. From here a match is labelled Match alone, while other groups keep
        // TileClearing.
        damage->ResetChangeContexts();
        damage->AddChangeContext(HealthChangeContext::Match);
        if (const std::string& fx = baseData->GetAttackTileEffect(teamIndex, board->cascade); !fx.empty()) {
            GameBoardEffect effect;
            effect.effect = EffectType::FxStudioEffect;
            effect.context = EffectContext::Attack;
            effect.loc = Deref(center).loc;
            effect.fxId = fx;
            board->DisplayEffect(effect);
        }
    }
    // When damage is not instant, the group and the damage object hold the result but no health
    // changes here.
    if (!instantly || damage->GetFinalChangeAmount() <= 0) {
        return;
    }
    // A target whose trap is in the match gets to spring it before going down.
    const Character* target = board->GetTargetCharacter();
    // WillBeDowned is asked before the match and trap tests, so the damage is capped for any
    // target that can be hurt. Only a lethal match that contains the target's own trap is queued;
    // everything else lands at once.
    if (target && target->WillBeDowned(board, *damage) && group.isMatch && !damage->trapLocs.empty() &&
        ListExtension::Contains(damage->trapChars, target->GetTeamCharIndex())) {
        board->QueueCharacterDamage(damage, event, &group);
    } else {
        board->DamageCharacter(damage, event, &group);
    }
}

// Fires this fighter's match effects, at most one per tag. If two of its effects share a tag, the
// first in the board's list is used and the second is skipped.
void Character::TriggerMatchEffects(GameModeGameBoard* board, const Group& group) const {
    OwnerEffectList effects;
    board->GetCurrentOwnerEffects({TileCharacterEffectType::MatchTrigger}, effects, &group);
    std::vector<HString> triggeredTags;
    for (const OwnerEffectPtr& effect : effects) {
        const Character* owner = Deref(effect->GetAbility()).GetOwner();
        // The list can hold effects of other fighters, so ownership is checked by absolute index.
        if (owner && owner->absoluteIndex == absoluteIndex &&
            !ListExtension::Contains(triggeredTags, effect->GetTagName())) {
            triggeredTags.push_back(effect->GetTagName());
            board->AddOwnerEffectActivation(effect, effect->GetGeneralEffectSet(),
                                            GameBoardEventType::AbilityTriggered);
        }
    }
}

// Gives each affinity colour a base of one point and records the result for the caller, even when
// board effects reduce the gain to 0. A fighter with two affinities adds two entries.
void Character::DoColorAffinityAPCharging(GameModeGameBoard* board, std::vector<PassiveAPCharge>& charges) {
    if (!CanDoPassiveTurn()) {
        return;
    }
    for (const ColorType color : baseData->GetColorAffinities()) {
        // There are no tiles behind this gain, so the group is empty and the point is passed as
        // coming from outside a match.
        const int gain = AdjustTeamActionPointsCharge(board, Group(), APChangeContext::Minion, color, 0, 1);
        charges.push_back({color, gain, absoluteIndex});
    }
}

}  // namespace tsr
