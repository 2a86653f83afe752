/*
 * Keeps a fighter's health during battle and carries it back to the progress record. HealthMin is
 * the regular health; TempTotalHealth can stand above it by the temporary health, which damage
 * uses up first. Damage runs in three steps, health, downed status and UI, where the later ones
 * depend on what the first has stored. Changes are also reported to the source fighter's tallies
 * and variables. On the way out, battle changes to the maximum and the mission's multiplier are
 * removed before the value is saved.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include "battle/abilities/stored_variables.h"
#include "battle/board/health/health_change.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/events/event_dispatcher.h"
#include "engine/base/math.h"
#include "heroes/progress/character_progress_data.h"
#include "save/game_state_data.h"

namespace tsr {

namespace {

// Asked about for every hit.
const EventDispatcher::EventId kDamaged{"SCRIPT_OnCharacterDamaged"};

// The percentage is on a 0 to 100 scale and the result is not rounded: 25 percent of 410 is 102.5.
float PercentOf(float percent, int amount) {
    return percent / 100 * static_cast<float>(amount);
}

// A change can ask that the health it moved be counted in one of its source's variables.
void AddToSourceVariable(const Character& source, const HealthChange& change, int delta) {
    const std::string& name = change.GetAddDeltaToStoredVariableNameOnSourceChar();
    if (StoredVariables* variables = source.GetStoredVariables().get(); variables && !name.empty()) {
        const HString key = HString::Create(name);
        // Starts at 0 so that the sum has a defined base if the lookup leaves it untouched.
        int value = 0;
        variables->GetInt(key, value);
        variables->OverwriteInt(key, value + delta);
    }
}

}  // namespace

int Character::GetOriginalHealthMax() const {
    return TruncateToInt(GetBaseStat(CharacterStatType::MaxHP));
}

// Despite the name this is a fraction, not a 0 to 100 figure: 150 of 200 gives 0.75. A maximum
// below 1 reads as full health, which avoids dividing by zero.
float Character::GetCurrentHealthPercent() const {
    return GetHealthMax() < 1 ? 1 : static_cast<float>(GetTempTotalHealth()) / static_cast<float>(GetHealthMax());
}

float Character::GetPercentOfMaxHealth(float percent) const {
    return PercentOf(percent, GetHealthMax());
}

float Character::GetPercentOfOriginalMaxHealth(float percent) const {
    return PercentOf(percent, GetOriginalHealthMax());
}

float Character::GetPercentOfCumulativeMaxHealth(float percent) const {
    return PercentOf(percent, GetCumulativeHealthMax());
}

bool Character::IsAtMaxHealth(bool useTemporary) const {
    return (useTemporary ? GetTempTotalHealth() : GetHealthMin()) == GetHealthMax();
}

// Reviving and healing exclude each other: a fighter who can still be healed cannot be revived,
// even with an unlocking ability.
bool Character::CanRevive(bool useTemporary) const {
    return !CanHeal(useTemporary) && HasReviveUnlockingAbility();
}

bool Character::CanTakeDamage(bool isAOE, bool isSelf, bool isRandomTarget,
                              std::span<const StatusType> forcedStatuses) const {
    // A change that names the fighter's current status gets through before any other test, so it
    // can reach even a downed or invisible one.
    if (std::ranges::find(forcedStatuses, status) != forcedStatuses.end()) {
        return true;
    }
    // An invisible fighter cannot be picked out by an ordinary aimed hit unless it is guarding.
    // This branch returns at once, so the tests below do not apply to it.
    if (IsInvisible()) {
        return isAOE || isSelf || isRandomTarget || isGuarding;
    }
    return !IsDowned() && !IsAirborne() && !IsAway();
}

// Limits the damage to the health that is left, or to one point less when the board must keep this
// team's last standing fighter alive. With 300 total health the cap is 300 or 299. The limit is
// written into the damage object and stays there for later readers.
void Character::CapDamage(GameModeGameBoard* board, HealthChange& damage) const {
    const GameStateData* state = GameStateData::GetInstance();
    const bool keepsLastAlive = state && ((teamIndex == kPlayerTeam && state->gameBoardKeepLastCharacterAlive) ||
                                          (teamIndex == kEnemyTeam && state->gameBoardKeepEnemyLastCharacterAlive));
    const bool mustSurvive = keepsLastAlive && Deref(board).IsOnlyNonDownedCharacter(*this);
    damage.SetMaxChangeAmount(GetTempTotalHealth() - (mustSurvive ? 1 : 0));
}

// Predicts the outcome without touching the fighter, but it does change the damage, because
// CapDamage stores its limit there.
bool Character::WillBeDowned(GameModeGameBoard* board, HealthChange& damage) const {
    if (!CanTakeDamage(damage.isAOE, damage.isSelf, damage.isRandomTarget, damage.forceApplyToStatuses)) {
        return false;
    }
    CapDamage(board, damage);
    // The lower of the two figures decides, as SetNewTemporaryHealth never leaves regular health
    // above a non-negative total.
    return std::min(GetHealthMin(), GetTempTotalHealth()) - damage.GetFinalChangeAmount() < 1;
}

// Regular health is pulled down only once the total falls below it. With regular 100 and total
// 150, a new total of 120 leaves regular at 100, while 80 brings both to 80. A negative total does
// not touch the regular value.
void Character::SetNewTemporaryHealth(int health) {
    SetTempTotalHealth(health);
    if (health >= 0 && health < GetHealthMin()) {
        SetHealthMin(health);
    }
}

// The total moves by the same amount as regular health, so temporary health is kept up to the
// maximum. With regular 100, total 150 and maximum 200, setting 170 would take the total to 220,
// so it stops at 200. A negative argument leaves regular health alone.
void Character::SetNewRegularHealth(int health) {
    const int before = GetHealthMin();
    if (health >= 0) {
        SetHealthMin(health);
    }
    SetTempTotalHealth(std::min(GetTempTotalHealth() + GetHealthMin() - before, GetHealthMax()));
}

void Character::SetCurrentHealthToMaxHealth() {
    SetHealthMin(GetHealthMax());
    SetTempTotalHealth(GetHealthMax());
    Value(UIValueType::HealthBattleDamaged) = 0;
}

// A downed fighter is refused, and neither maximum can drop below 1.
bool Character::ModifyHealthMax(int maxDelta, int currentDelta) {
    if (IsDowned()) {
        return false;
    }
    SetHealthMax(std::max(GetHealthMax() + maxDelta, 1));
    if (maxDelta > 0) {
        SetCumulativeHealthMax(std::max(GetCumulativeHealthMax() + maxDelta, 1));
    }
    // Comes after the new maximum is stored, because that maximum is the limit here. Lowering 200
    // to 150 cuts a regular health of 180 to 150 even when currentDelta is 0.
    SetNewRegularHealth(std::min(GetHealthMin() + currentDelta, GetHealthMax()));
    ConditionallyCallNotifyUIValueChanged({UIValueType::HealthMax, UIValueType::TempTotalHealth, UIValueType::HealthMin,
                                           UIValueType::CumulativeHealthMax});
    return true;
}

// Forcing skips the CanTakeDamage test but not the cap, so a protected last fighter still keeps
// one point.
bool Character::DoHealthChangesFromDamage(GameModeGameBoard* board, HealthChange& damage, bool forceAbsoluteDamage) {
    if (!forceAbsoluteDamage &&
        !CanTakeDamage(damage.isAOE, damage.isSelf, damage.isRandomTarget, damage.forceApplyToStatuses)) {
        return false;
    }
    CapDamage(board, damage);
    const int amount = damage.GetFinalChangeAmount();
    SetNewTemporaryHealth(GetTempTotalHealth() - amount);
    if (damage.alsoModifyMaxHealth) {
        ModifyHealthMax(-amount, 0);
    }
    // Both flags are taken after the health has moved and before the Downed status is set, so a
    // fighter at zero is marked here while IsDowned is still false.
    damage.willGameEnd = Deref(board).WillGameEnd();
    damage.willBeDowned = GetHealthMin() < 1;
    // Its arguments are a list and a text to make, so they are made only for a listener.
    if (EventDispatcher::HasSubscribers(kDamaged)) {
        EventDispatcher::Invoke(kDamaged, {teamIndex, amount, identifier});
    }
    if (damage.isBattleDamage) {
        AddHealthBattleDamaged(amount);
    }
    if (Character* source =
            damage.IsSourceCharacterValid() ? board->GetAbsoluteCharacter(damage.sourceCharAbsoluteIndex) : nullptr) {
        source->UpdateBattleDamageDoneToEnemyTeam(damage);
        // Damage is recorded as a negative delta and healing as a positive one: a hit for 40
        // lowers the source's variable by 40.
        AddToSourceVariable(*source, damage, -amount);
    }
    return true;
}

bool Character::DoStatusChangesFromDamage(GameModeGameBoard* board, const HealthChange& damage,
                                          bool forceStatusChange) {
    // The second test keeps the status from being set again when an already downed fighter is hit.
    if (GetHealthMin() > 0 || IsDowned()) {
        return false;
    }
    StatusChange downed(StatusType::Downed);
    downed.notifyUI = true;
    downed.sourceTeamIndex = damage.sourceTeam;
    SetStatus(board, std::move(downed), forceStatusChange);
    return true;
}

bool Character::DoUIChangesFromDamage(GameModeGameBoard*, const HealthChange& damage) {
    ConditionallyCallNotifyUIValueChanged(UIValueType::HealthMin);
    ConditionallyCallNotifyUIValueChanged(UIValueType::TempTotalHealth);
    if (damage.isBattleDamage) {
        ConditionallyCallNotifyUIValueChanged(UIValueType::HealthBattleDamaged);
    }
    return true;
}

// The steps must keep this order, since the status follows from the new health and listeners
// should read final values. The result comes from the UI step, which returns true in every case,
// so it does not tell whether the hit landed.
bool Character::Damage(GameModeGameBoard* board, HealthChange& damage, bool force) {
    DoHealthChangesFromDamage(board, damage, force);
    DoStatusChangesFromDamage(board, damage, force);
    return DoUIChangesFromDamage(board, damage);
}

bool Character::Heal(GameModeGameBoard* board, HealthChange& heal) {
    if (!CanHeal(heal.useTemporaryHealth)) {
        return false;
    }
    const int before = GetTempTotalHealth();
    const auto raised = [&](int health) {
        // The gain stops at the maximum: 180 of 200 healed by 50 becomes 200.
        return health + std::min(heal.GetFinalChangeAmount(), GetHealthMax() - health);
    };
    if (heal.useTemporaryHealth) {
        SetNewTemporaryHealth(raised(before));
    } else {
        SetNewRegularHealth(raised(GetHealthMin()));
    }
    ConditionallyCallNotifyUIValueChanged(UIValueType::HealthMin);
    ConditionallyCallNotifyUIValueChanged(UIValueType::TempTotalHealth);
    // The recorded delta is the change in the total, which can be less than the gain in regular
    // health. With regular 100, total 190 and maximum 200, a heal of 50 brings regular to 150 but
    // the total only to 200, so the delta is 10.
    heal.SetFinalHealthDelta(GetTempTotalHealth() - before);
    if (const Character* source = Deref(board).GetAbsoluteCharacter(heal.sourceCharAbsoluteIndex)) {
        AddToSourceVariable(*source, heal, heal.GetFinalHealthDelta());
    }
    return true;
}

// Counts direct damage to the other team: team-ups, damage over time and hits on oneself or one's
// own side stay out of the tally.
void Character::UpdateBattleDamageDoneToEnemyTeam(const HealthChange& damage) {
    if (!IsTeamUpCharacter() && !damage.sourceIsTeamUp &&
        !damage.changeContexts.Contains(HealthChangeContext::DamageOverTime) &&
        damage.sourceTeam != damage.targetTeam && !damage.isSelf) {
        battleDamageDoneToEnemyTeam += damage.GetFinalChangeAmount();
    }
}

void Character::SetRedirect(std::vector<int> targetAbsoluteIndices, float multiplier, bool splitEqually,
                            bool redirectAOE) {
    redirectInfo = {std::move(targetAbsoluteIndices), multiplier, splitEqually, redirectAOE};
    isRedirecting = true;
}

// Carries the share of health over to the original maximum: 300 of a boosted 600 stands for 200 of
// an original 400. Anyone above 0 keeps at least 1, so that rounding cannot turn a living fighter
// into a downed one.
int Character::GetHealthMinWithoutStatModifiers() const {
    if (GetHealthMin() == 0) {
        return 0;
    }
    const float share = static_cast<float>(GetHealthMin()) / static_cast<float>(GetHealthMax());
    return std::max(
        CharacterProgressData::ConvertStatFloatToUInt(share * static_cast<float>(GetOriginalHealthMax()), true), 1);
}

// The penalty is a share of the MaxHP stat, cut to a whole number: 0.25 of 410 takes off 102, so
// 200 becomes 98. Unlike the method above, this can bring a living fighter to 0.
int Character::GetHealthAfterRetreatPenaltyWithoutStatModifiers() const {
    const float penalty =
        GameSettingsManager::settings().GetRetreatHealthReduction() * GetBaseStat(CharacterStatType::MaxHP);
    return std::max(GetHealthMinWithoutStatModifiers() - TruncateToInt(penalty), 0);
}

void Character::WriteToProgress() {
    int health = GetHealthMinWithoutStatModifiers();
    ModifyHealthForMissionBonus(health, progressData->GetMaxHealth(), GetCurrentEffectiveLevel());
    progressData->SetHealth(health);
    // The mark is set but not cleared here; ForceWriteHealthToProgressData writes it both ways.
    if (IsDowned()) {
        progressData->MarkRosterDowned(true);
    }
}

void Character::ForceWriteHealthToProgressData(int health, bool) {
    ModifyHealthForMissionBonus(health, progressData->GetMaxHealth(), GetCurrentEffectiveLevel());
    progressData->SetHealth(health);
    progressData->MarkRosterDowned(health == 0);
}

// Undoes the mission's health multiplier in place: with 1.5, a health of 300 goes back to 200 and
// 301 rounds up to 201. The result stays between 1 and maxHealth as long as that maximum is at
// least 1. False means the health was left as it was.
bool Character::ModifyHealthForMissionBonus(int& health, int maxHealth, int effectiveLevel) const {
    const std::string_view mission = CurrentBattleMission();
    if (health <= 0 || !baseData->HasMissionBonus(mission, TeamNumber())) {
        return false;
    }
    const float multiplier =
        baseData->GetMaxHealthModificationMultiplierForMission(mission, effectiveLevel, TeamNumber());
    // Zero and negative multipliers stop here, ahead of the division.
    if (multiplier <= std::numeric_limits<float>::denorm_min()) {
        return false;
    }
    health = std::min(std::max(CeilToInt(static_cast<float>(health) / multiplier), 1), maxHealth);
    return true;
}

// The view borrows the state's text, so it must not be kept after that text changes. Without a
// state it is empty.
std::string_view Character::CurrentBattleMission() {
    const GameStateData* state = GameStateData::GetInstance();
    return state ? std::string_view(state->gameBoardMission) : std::string_view();
}

}  // namespace tsr
