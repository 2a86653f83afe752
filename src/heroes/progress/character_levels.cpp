/*
 * Moves a hero through his effective levels and keeps three figures in step: the level, the total
 * XP awarded and the XP still missing to the next level. AwardXP fills at most the current level,
 * and AwardXPToLevel repeats it for a longer climb, within limits set by ability levels and Orix.
 * InitializeXPTotals puts the figures of a new or loaded record in order, first bringing an older
 * record to the present version of the levels. Orix is only compared with prices here, never
 * taken.
 */
#include <algorithm>

#include "content/records/currency_type.h"
#include "content/records/script_events.h"
#include "content/server_time.h"
#include "content/ui_requests.h"
#include "engine/base/math.h"
#include "heroes/character_base_data.h"
#include "heroes/hero_game_state.h"
#include "heroes/hero_owner.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {
namespace {

using XPTotal = CharacterBaseData::XPTotal;

int64_t OrixBalance() {
    return HeroOwner::Current().GetCurrency(CurrencyType::Orix);
}

}  // namespace

int CharacterProgressData::GetCurrentDisplayLevel() const {
    return Definition().GetDisplayLevelForEffectiveLevel(effectiveLevel);
}

int CharacterProgressData::GetCurrentEffectiveLevelModifiedForMission(std::string_view missionId, int team) const {
    return Definition().GetEffectiveLevelModifiedForMission(missionId, team, effectiveLevel);
}

bool CharacterProgressData::AtMaxEffectiveLevel() const {
    return effectiveLevel >= Definition().GetMaxEffectiveLevel();
}

// The highest level of all, where AtMaxEffectiveLevel asks about the regular cap that ascended
// heroes start from.
bool CharacterProgressData::AtMaxPossibleEffectiveLevel() const {
    return effectiveLevel >= Definition().GetMaxPossibleEffectiveLevel();
}

// The cap rests on the ability levels, so it has to be asked again after one is raised.
int CharacterProgressData::LevelCapFromAbilities() const {
    return Definition().GetMaxEffectiveLevelForAbilityLevelSum(GetTotalAbilityLevels(false),
                                                               GetTotalAbilityLevels(true));
}

// Never negative: a level at 5000 XP is 800 away for a hero with 4200, and 0 away for one with
// 5200.
int64_t CharacterProgressData::XPMissingTo(int level) const {
    return std::max<int64_t>(0, Definition().GetCumulativeXPToReachEffectiveLevel(level) - xpAwarded);
}

float CharacterProgressData::GetDownLevelAbilityScale(std::string_view missionId, int team) const {
    // The scale is 1 unless the record may stand below the lowest level and does. The hero's own
    // level decides this, even when a mission changes the level used below.
    if (!allowUnderAndOverLeveling || effectiveLevel >= Definition().GetMinEffectiveLevel()) {
        return 1;
    }
    return Definition().GetDownLevelAbilityScale(
        missionId.empty() ? effectiveLevel : GetCurrentEffectiveLevelModifiedForMission(missionId, team));
}

// The price is the missing XP, one Orix for one XP. A hero at or above the cap gets the cap at a
// price of 0, so the level returned can be lower than his own.
CharacterProgressData::LevelAndCost CharacterProgressData::GetLevelJumpInfo() const {
    const int cap = LevelCapFromAbilities();
    return {cap, effectiveLevel < cap ? XPMissingTo(cap) : 0};
}

CharacterProgressData::LevelAndCost CharacterProgressData::GetHighestReachableLevel() const {
    const LevelAndCost jump = GetLevelJumpInfo();
    if (effectiveLevel >= jump.effectiveLevel || OrixBalance() >= jump.orix) {
        return jump;
    }
    // The balance counts as XP on top of what he has: 1200 awarded and 800 Orix look up the level
    // for a total of 2000. The price is then worked out for that level alone, so Orix left over is
    // not part of it.
    const int affordable = Definition().GetCurrentEffectiveLevelForXPTotal(XPTotal(OrixBalance() + xpAwarded));
    const int level = std::min(jump.effectiveLevel, affordable);
    return {level, XPMissingTo(level)};
}

void CharacterProgressData::AwardXP(int64_t amount, int levelCap, bool fromChampionLevels) {
    // An amount larger than the rest of the level is refused whole, not split. With 100 missing,
    // 40 leaves 60, 100 raises the level and 101 does nothing.
    if (amount == 0 || amount > xpToNextEffectiveLevel || effectiveLevel >= levelCap) {
        return;
    }
    // The total must grow before EffectiveLevelUp, which measures the next level's span from it.
    xpAwarded += amount;
    lastAwardedXPAt = server_time::Now();
    if (amount == xpToNextEffectiveLevel) {
        const int shownBefore = GetCurrentDisplayLevel();
        EffectiveLevelUp();
        ui_requests::BroadcastEvent(ScriptEventComparatorConstants::kOnCharacterLeveledUpScriptEvent,
                                    {GetCurrentDisplayLevel() - shownBefore, fromChampionLevels, GetRarityValue()});
    } else {
        xpToNextEffectiveLevel -= amount;
    }
    xpLevel = Definition().GetCurrentLevelForXPTotal(XPTotal(xpAwarded));
}

// Returns the XP given, which is also its price in Orix. The target is held to levelCap, so
// AwardXP never refuses a step and the loop always moves on.
int64_t CharacterProgressData::AwardXPToLevel(int targetLevel, int levelCap, bool fromChampionLevels,
                                              bool checkAbilityLevels, bool checkOrix) {
    const int lastLevel = std::min(targetLevel, levelCap);
    if (xpToNextEffectiveLevel == 0 || effectiveLevel >= lastLevel) {
        return 0;
    }
    if (checkOrix) {
        HeroGameState::Current().RefreshPlayerCurrency();
    }
    int64_t given = 0;
    while (xpToNextEffectiveLevel > 0 && effectiveLevel < lastLevel) {
        const int64_t step = xpToNextEffectiveLevel;
        // The balance does not fall during the loop, so it is compared with the whole sum. A
        // balance of 250 against steps of 100, 120 and 140 gives 220 and stops, as 360 is too
        // much. The ability levels are asked again because the hero's level has just risen.
        if ((checkAbilityLevels && !HasAbilityLevelsToBoostXP()) || (checkOrix && OrixBalance() < given + step)) {
            break;
        }
        AwardXP(step, levelCap, fromChampionLevels);
        given += step;
    }
    return given;
}

// The level changes first, since the span, the maximum health and the owner's figures are all
// worked out from it.
void CharacterProgressData::EffectiveLevelUp() {
    effectiveLevel = Definition().GetNextEffectiveLevel(effectiveLevel);
    StartLevelSpan(Definition().GetXPToNextEffectiveLevel(effectiveLevel, XPTotal(xpAwarded)));
    UpdateHealthAfterEffectiveLevelChange();
    NotifyLevelChanged();
}

void CharacterProgressData::NotifyLevelChanged() {
    if (HeroOwner* player = HeroOwner::Find()) {
        player->ResetHasMaxedCharacterCache();
        player->QueuePlayerPowerCalculation();
    }
}

void CharacterProgressData::InitializeXPTotals() {
    const CharacterBaseData& definition = Definition();
    // Comes first, so that the checks below see a level that fits the present version.
    SynchronizeEffectiveLevelVersion(definition);

    const int lowest = definition.GetMinEffectiveLevel();
    if (effectiveLevel < lowest && !allowUnderAndOverLeveling) {
        const int baseDisplayLevel = definition.GetBaseDisplayLevel();
        effectiveLevel = baseDisplayLevel < 1 ? lowest : definition.GetEffectiveLevelForDisplayLevel(baseDisplayLevel);
        xpAwarded = 0;
    }
    if (isAscended && !definition.IsValidEffectiveLevel(effectiveLevel)) {
        effectiveLevel = lowest;
        xpAwarded = 0;
    }
    // A span of 0 belongs to a new record or one with no next level. Its total is taken from its
    // level, so a hero set up at a given level also has the XP for it.
    if (xpToNextEffectiveLevel == 0) {
        xpAwarded = definition.GetCumulativeXPToReachEffectiveLevel(effectiveLevel);
    }
    xpLevel = definition.GetCurrentLevelForXPTotal(XPTotal(xpAwarded));
    StartLevelSpan(definition.GetXPToNextEffectiveLevel(XPTotal(xpAwarded)));
}

void CharacterProgressData::SynchronizeEffectiveLevelVersion(const CharacterBaseData& definition) {
    if (effectiveLevelVersion >= definition.GetLatestEffectiveLevelVersion()) {
        return;
    }
    const int abilityCap = LevelCapFromAbilities();
    const int cap = isChampion ? definition.GetMaxPossibleEffectiveChampionLevel() : abilityCap;
    xpLevel = Clamp(xpLevel, 1, definition.GetMaxLevel());
    // The lowest level wins over the cap: a cap of 20 with a lowest level of 30 gives 30.
    effectiveLevel = std::max(std::min(effectiveLevel, cap), definition.GetMinEffectiveLevel());

    // If the next level starts at 5000, the total becomes 4999. A hero held by his ability levels
    // gets just the XP of his own level instead.
    if (definition.IsValidEffectiveLevel(effectiveLevel + 1)) {
        // The XP paid towards the next level cannot be carried over exactly, so the player is given all but one.
        xpAwarded = effectiveLevel < abilityCap
                        ? definition.GetCumulativeXPToReachEffectiveLevel(effectiveLevel + 1) - 1
                        : definition.GetCumulativeXPToReachEffectiveLevel(effectiveLevel);
        StartLevelSpan(definition.GetXPToNextEffectiveLevel(XPTotal(xpAwarded)));
    } else {
        xpToNextEffectiveLevel = 0;
    }
    // Stamped last, after which the early return above keeps the change from being made twice.
    effectiveLevelVersion = definition.GetLatestEffectiveLevelVersion();
}

bool CharacterProgressData::HasFutureEffectiveLevelVersion() const {
    return IsValid() && HasFutureEffectiveLevelVersion(Definition().GetLatestEffectiveLevelVersion());
}

// Sets the level outright, with exactly the XP it begins at. No level event is sent and the owner
// is not notified, unlike a level gained through AwardXP.
void CharacterProgressData::InternalMigrationOnlySetDisplayLevel(int displayLevel) {
    effectiveLevel = Definition().GetEffectiveLevelForDisplayLevel(displayLevel);
    xpAwarded = Definition().GetCumulativeXPToReachEffectiveLevel(effectiveLevel);
    StartLevelSpan(Definition().GetXPToNextEffectiveLevel(effectiveLevel, XPTotal(xpAwarded)));
    UpdateHealthAfterEffectiveLevelChange();
}

}  // namespace tsr
