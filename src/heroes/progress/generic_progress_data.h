/*
 * An abstract base that holds no data: identity, levels, stats, health and ability slots are
 * answered by the derived record, and the load hook is the one query or command with a body here.
 * Callers work through a pointer or reference, since copying is left to the derived classes.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tsr {

enum class CharacterStatType;

// What the progress of a character and that of a support have in common: all that a battle asks of either.
class GenericProgressData {
public:
    virtual ~GenericProgressData() = default;

    virtual const std::string& GetIdentifier() const = 0;
    virtual std::string ToStringShort() const = 0;
    // Optional, unlike the pure virtual methods: a derived class with nothing to do after a load
    // can leave it out.
    virtual void OnPostLoad() {}

    virtual int GetXPLevel() const = 0;
    virtual int GetCurrentEffectiveLevel() const = 0;
    virtual int GetCurrentDisplayLevel() const = 0;
    virtual int GetCurrentEffectiveLevelModifiedForMission(std::string_view missionId, int team) const = 0;
    virtual int64_t GetXPToNextEffectiveLevel() const = 0;
    virtual bool HasAbilityLevelsToBoostXP() const = 0;
    virtual bool IsChampionStatusUnlocked() const = 0;
    virtual bool IsAscended() const = 0;

    // Default arguments of a virtual call come from the static type, so an override that states
    // other defaults would answer differently through this base.
    virtual float GetCurrentTotalStat(CharacterStatType stat, std::string_view missionId = {},
                                      bool allowModification = false, bool ignoreBuffRestrictions = false) const = 0;
    virtual float GetDifficultyAdjustmentLevelScore() const = 0;
    virtual int GetHealth() const = 0;
    virtual int GetMaxHealth() const = 0;
    virtual void SetHealth(int value) = 0;
    virtual void MarkRosterDowned(bool isDowned) = 0;

    virtual bool IsAbilityPresent(int slot) const = 0;
    virtual int GetAbilitySlotUpgradeLevel(int slot) const = 0;
    virtual void SetAbilitySlotUpgradeLevel(int slot, int level) = 0;
    virtual int GetStartingAbilitySetForSlot(int slot) const = 0;
    virtual float GetDownLevelAbilityScale(std::string_view missionId, int team) const = 0;

protected:
    // Protected, so that a derived record can be copied whole while code that knows just the base
    // cannot slice one.
    GenericProgressData() = default;
    GenericProgressData(const GenericProgressData&) = default;
    GenericProgressData& operator=(const GenericProgressData&) = default;
};

}  // namespace tsr
