/*
 * Works out how a mission's character buff shifts a hero's level, and what follows for stats and
 * health. A mission ID leads to its chapter, and the chapter together with the hero's recruitment
 * group leads to the buff. The resulting add and multiplier are applied on the display level scale
 * and converted back to an effective level. Missions that cannot be found, and heroes without a
 * buff, leave levels and health as they were.
 */
#include "heroes/definition/mission_buffs.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include "content/progression/display_level_manager.h"
#include "content/records/leaderboard_types.h"
#include "core/math/math_utils.h"
#include "engine/base/math.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hero_missions.h"

namespace tsr {

namespace {

constexpr int kEnemySide = 1;
// The smallest positive float, used to rule out a base of zero before dividing by it.
constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();

const LeaderboardCharacterBuffInfo* FindBuff(std::string_view chapter, std::string_view recruitmentGroup) {
    const HeroMissions* missions = HeroMissions::Find();
    return missions ? missions->FindChapterCharacterBuff(chapter, recruitmentGroup) : nullptr;
}

// What the buffs read of a mission that the content names.
struct MissionBuffFacts {
    HString chapter;
    bool versus = false;  // Fought against another player's team.
};

// Empty when the missions are not available or the ID names no valid one, so callers treat both
// cases alike.
std::optional<MissionBuffFacts> FindMission(std::string_view missionId) {
    const HeroMissions* missions = HeroMissions::Find();
    const Mission* mission = missions ? missions->FindValidMission(missionId) : nullptr;
    if (!mission) {
        return std::nullopt;
    }
    return MissionBuffFacts{.chapter = missions->GetChapter(*mission), .versus = missions->IsPVP(*mission)};
}

}  // namespace

// An unknown mission gives false even for the player's team.
bool DoLevelBuffsApply(std::string_view missionId, bool isPlayerTeam) {
    const std::optional<MissionBuffFacts> mission = FindMission(missionId);
    return mission && (isPlayerTeam || mission->versus);
}

// Both outputs are reset to the neutral 0 and 1 first, so they can be used even when the result is
// false.
bool CharacterBaseData::GetEffectiveLevelModificationForMission(std::string_view missionId, CharacterStatType stat,
                                                                int& add, float& multiplier, int team,
                                                                bool ignoreBuffRestrictions) const {
    add = 0;
    multiplier = 1;
    // The order matters: FindMission is dereferenced without a check on the right, which holds
    // only because DoLevelBuffsApply has just found the same mission.
    return DoLevelBuffsApply(missionId, team != kEnemySide) &&
           GetEffectiveLevelModificationForChapter(FindMission(missionId)->chapter.ToString(), stat, add, multiplier,
                                                   team, ignoreBuffRestrictions);
}

// The team parameter is unnamed because it has no influence here; the team is judged in
// GetEffectiveLevelModificationForMission, and a caller that comes with a chapter gets no such
// check.
bool CharacterBaseData::GetEffectiveLevelModificationForChapter(std::string_view chapter, CharacterStatType stat,
                                                                int& add, float& multiplier, int,
                                                                bool ignoreBuffRestrictions) const {
    add = 0;
    multiplier = 1;
    if (!ignoreBuffRestrictions && !IsBuffValidForStat(stat)) {
        return false;
    }
    const LeaderboardCharacterBuffInfo* buff = FindBuff(chapter, GetCharacterRecruitmentGroup());
    if (!buff) {
        return false;
    }
    add = buff->effectiveLevelDeltaAdd;
    multiplier = buff->effectiveLevelDeltaMult;
    // For ascended heroes the offset replaces both values and is computed from the plain ones, so
    // it has to run after they are set.
    if (isAscended) {
        const AscendedBuffOffset offset = CharacterManager::GetAscendedBuffOffset(add, multiplier, GetRarityValue());
        add = offset.levelBuffAdd;
        multiplier = offset.levelBuffMult;
    }
    // A buff that would change nothing is reported as no buff.
    return multiplier != 1 || add != 0;
}

int CharacterBaseData::ModifyEffectiveLevel(int effectiveLevel, int add, float multiplier) const {
    const float scaled = static_cast<float>(GetDisplayLevelForEffectiveLevel(effectiveLevel)) * multiplier;
    int displayLevel = std::max(MathUtils::RoundToInt(scaled) + add, 1);
    // The curve's maximum is applied only when the curve has a mapping.
    if (DisplayLevelManager::GetDisplayLevelMapping(GetDisplayLevelCurveIdentifier())) {
        displayLevel =
            std::min(displayLevel, DisplayLevelManager::GetMaxDisplayLevel(GetDisplayLevelCurveIdentifier()));
    }
    return std::min(std::max(GetEffectiveLevelForDisplayLevel(displayLevel), 1), GetMaxLoadedEffectiveLevel());
}

// Red strength serves as the sample stat. The buff restrictions count here, unlike in
// GetEffectiveLevelModifiedForMission, so the two can disagree about the same mission.
bool CharacterBaseData::HasMissionBonus(std::string_view missionId, int team) const {
    int add = 0;
    float multiplier = 1;
    return GetEffectiveLevelModificationForMission(missionId, CharacterStatType::StrengthRed, add, multiplier, team,
                                                   false);
}

int CharacterBaseData::GetEffectiveLevelModifiedForMission(std::string_view missionId, int team,
                                                           int effectiveLevel) const {
    int add = 0;
    float multiplier = 1;
    const bool isBuffed =
        GetEffectiveLevelModificationForMission(missionId, CharacterStatType::StrengthRed, add, multiplier, team, true);
    return isBuffed ? ModifyEffectiveLevel(effectiveLevel, add, multiplier) : effectiveLevel;
}

int CharacterBaseData::GetModifiedXPLevelForMission(std::string_view missionId, int effectiveLevel, int xpLevel,
                                                    int team) const {
    if (!HasMissionBonus(missionId, team)) {
        return xpLevel;
    }
    const int buffed = GetEffectiveLevelModifiedForMission(missionId, team, effectiveLevel);
    // Goes through the XP total because that is what ties the two level scales together: the XP
    // needed for the buffed effective level is looked up as an XP level.
    return GetCurrentLevelForXPTotal(XPTotal(GetCumulativeXPToReachEffectiveLevel(buffed)));
}

// Depends only on the mission and the hero's group, with no team check, and is empty when either
// lookup fails.
std::string CharacterBaseData::GetMissionBonusFrameForMission(std::string_view missionId) const {
    const std::optional<MissionBuffFacts> mission = FindMission(missionId);
    const auto* buff = mission ? FindBuff(mission->chapter.ToString(), GetCharacterRecruitmentGroup()) : nullptr;
    return buff ? buff->buffDisplayFrame : std::string();
}

// Compares the hero's maximum health with and without the buff: 1000 against 1200 gives 1.2.
float CharacterBaseData::GetMaxHealthModificationMultiplierForMission(std::string_view missionId, int effectiveLevel,
                                                                      int team) const {
    // The buffed stat below is always computed as for team 0, so an enemy team that gets no buffs
    // has to be turned away here.
    if (!DoLevelBuffsApply(missionId, team == 0)) {
        return 1;
    }
    const float base = GetBaseStatForLevel(effectiveLevel, CharacterStatType::MaxHP);
    const float buffed = GetBaseStatForLevel(effectiveLevel, CharacterStatType::MaxHP, missionId, true, true);
    return base > kSmallestFloat && buffed != base ? buffed / base : 1;
}

int CharacterBaseData::TryModifyPerMissionHealthStat(int health, std::string_view missionId, int effectiveLevel,
                                                     int team) const {
    const float multiplier = GetMaxHealthModificationMultiplierForMission(missionId, effectiveLevel, team);
    // Without this near-equality test, a multiplier a hair above 1 would be rounded up to one
    // extra point of health.
    if (std::abs(1 - multiplier) < 0.000001f * std::max(std::abs(multiplier), 1.0f)) {
        return health;
    }
    // Fractions round up in the hero's favour: 101 health times 1.25 is 126.25 and becomes 127.
    // The small addition keeps the truncation from losing a point.
    return TruncateToInt(std::ceil(multiplier * static_cast<float>(health)) + 0.05f);
}

}  // namespace tsr
