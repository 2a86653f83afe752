#include <algorithm>

#include "content/records/character_stat_type.h"
#include "content/server_time.h"
#include "engine/base/math.h"
#include "heroes/character_base_data.h"
#include "heroes/hero_comics.h"
#include "heroes/hero_reports.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {
namespace {

constexpr float kSecondsPerMinute = 60;

float OncePer(float seconds) {
    return seconds > 0 ? 1 / seconds : 0;
}

}  // namespace

void CharacterProgressData::InitializeHealth() {
    const int maxHealth = WholeMaxHealth();
    health.Initialize(static_cast<float>(maxHealth), HealthRecoveryFactor(), 0, maxHealth, 0, RecoveryType::Percentage);

    float downedSeconds = static_cast<float>(Definition().GetRosterDownedRecoverySeconds());
    if (const HeroComics* comics = wasVIPLastUpdate ? HeroComics::Find() : nullptr) {
        downedSeconds *= comics->GetVipDownedRecoveryTimeMultiplier();
    }
    downed.Initialize(1, OncePer(downedSeconds), 0, 1, 0, RecoveryType::Absolute);
}

// The record's maximum is the MaxHP stat rounded as every health figure is, the maximum that a new record, the screens
// and the battle count: cut toward zero, a level with a fraction of health left a levelled hero a point short of it.
int CharacterProgressData::WholeMaxHealth() const {
    return ConvertStatFloatToUInt(GetCurrentTotalStat(CharacterStatType::MaxHP), true);
}

float CharacterProgressData::HealthRecoveryFactor() const {
    float minutes = GetCurrentTotalStat(CharacterStatType::MinutesForFullHealthRecovery);
    if (const HeroComics* comics = wasVIPLastUpdate ? HeroComics::Find() : nullptr) {
        minutes *= comics->GetVipHealthRecoveryTimeMultiplier();
    }
    return OncePer(minutes * kSecondsPerMinute);
}

void CharacterProgressData::SetHealth(int value) {
    health.ResetCurrentValue(static_cast<float>(value));
    if (IsDescendedCharacter()) {
        health.ScaleOurselvesUsingOtherRecoveredValue(&originProgressData->health);
    }
}

void CharacterProgressData::SetHealthToMax() {
    SetHealth(WholeMaxHealth());
    downed.ResetCurrentValue(1);
}

bool CharacterProgressData::ApplyHealthPack() {
    if (GetHealth() >= WholeMaxHealth()) {
        return false;
    }
    SetHealthToMax();
    for (CharacterProgressData* link = this; link->IsDescendedCharacter(); link = link->originProgressData.get()) {
        link->originProgressData->SetHealthToMax();
    }
    return true;
}

int CharacterProgressData::SecondsUntilFullHealthRecharge() const {
    return TruncateToInt(health.GetSecondsUntilFullRecovery());
}

void CharacterProgressData::ResetHealthAndDownedRegenSeconds(float healthSeconds, float downedSeconds) {
    for (const auto [value, seconds] : {std::pair(&health, healthSeconds), std::pair(&downed, downedSeconds)}) {
        value->ResetCurrentValue(value->InternalGetValueAtCurrentWorldTime());
        value->SetRecoveryFactor(OncePer(seconds));
    }
}

void CharacterProgressData::UpdateHealthAfterEffectiveLevelChange() {
    const int missing = GetMaxHealth() - GetHealth();
    health.SetMaxValue(WholeMaxHealth(), false);
    health.SetRecoveryFactor(HealthRecoveryFactor());
    if (IsRosterDowned()) {
        health.ResetValueAtWorldTime(1, downed.GetMaxValueWorldTime());
    } else {
        SetHealth(GetMaxHealth() - missing);
    }
    HeroReports::Get().TryScheduleTeamRecoveredNotification();
}

// Health set at a moment that the clock has not reached yet is a downed hero's 1, which he gets when his downing
// ends; any other health was set by a clock ahead of this one, and stands as it was set, neither recovered nor lost.
int CharacterProgressData::GetHealth() const {
    if (health.valueTimestamp > server_time::OnDeviceCalendar() && !IsRosterDowned()) {
        const float set = std::clamp(health.value, static_cast<float>(health.minValue),
                                     static_cast<float>(std::max(health.minValue, health.maxValue)));
        return TruncateToInt(set + static_cast<float>(health.overflowValue));
    }
    return health.GetValueAtCurrentWorldTime();
}

// A hero marked whole is whole from that moment on. A clock that has not reached the moment yet, as a device's clock
// behind the server's that stamped the record reads it at a start, would otherwise count him as still recovering from
// a downing that never was: downed, and at his next level given 1 health for all that he had.
bool CharacterProgressData::IsRosterDowned() const {
    if (downed.value >= 1 && downed.valueTimestamp > server_time::OnDeviceCalendar()) {
        return false;
    }
    return downed.GetValueAtCurrentWorldTime() == 0;
}

void CharacterProgressData::MarkRosterDowned(bool isDowned) {
    downed.ResetCurrentValue(isDowned ? 0 : 1);
    if (isDowned && downed.GetRecoveryFactor() != 0) {
        health.ResetValueAtWorldTime(1, downed.GetMaxValueWorldTime());
    } else if (isDowned && health.GetRecoveryFactor() == 0) {
        health.ResetCurrentValue(0);
    }
    if (IsDescendedCharacter()) {
        originProgressData->MarkRosterDowned(isDowned);
    }
}

// A downing or a wound stamped by a clock ahead of this one runs from now, so that the clock put right leaves no more
// than its own length of it: a downed hero rises his downing's time from now, and his 1 health comes with it; a
// patrol ends its own minutes from now at the latest.
void CharacterProgressData::BringRecoveryBackToTheClock() {
    downed.BringStampBackToTheClock();
    if (IsRosterDowned()) {
        health.ResetValueAtWorldTime(health.value, std::min(health.valueTimestamp, downed.GetMaxValueWorldTime()));
    } else {
        health.BringStampBackToTheClock();
    }
    patrolEndTime = std::min(patrolEndTime, server_time::OnDeviceCalendar().AddSeconds(GetMaxRosterPatrolledTime()));
}

float CharacterProgressData::GetRosterPatrolledRemainingTime() const {
    return static_cast<float>(std::max(0.0, (patrolEndTime - server_time::OnDeviceCalendar()).TotalSeconds()));
}

float CharacterProgressData::GetMaxRosterPatrolledTime() const {
    return GetCurrentTotalStat(CharacterStatType::MinutesUntilOffPatrol) * kSecondsPerMinute;
}

void CharacterProgressData::MarkRosterPatrolled(bool patrolled) {
    const float minutes = patrolled ? GetCurrentTotalStat(CharacterStatType::MinutesUntilOffPatrol) : 0;
    patrolEndTime = server_time::OnDeviceCalendar().AddMinutes(minutes);
}

}  // namespace tsr
