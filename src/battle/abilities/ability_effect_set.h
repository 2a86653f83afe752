#pragma once

#include "core/ids/hstring.h"

namespace tsr {

class AbilityBaseData;
class AbilityEffect;

// The role in which an effect set fires.
enum class AbilityEffectSetType {
    None,
    Base,
    CountdownTick,
    CountdownExpired,
    RepeaterTick,
    RepeaterExpired,
    AllyTrapMatched,
    EnemyTrapMatched,
    TargetReached,
    TileDestroyed,
    AllyTileDestroyed,
    EnemyTileDestroyed,
    TileFrozen,
    TileUnfrozen,
    FollowUp,
    Passive,
    SpecialClass1,
    SpecialClass2,
    SpecialClass3,
    SpecialClass4,
    SpecialClass5
};

// Refers from a tile, an owner effect or an event back to a named effect set of a definition. One without a name stands
// for no set.
struct AbilityEffectSet {
    AbilityEffectSet() = default;
    AbilityEffectSet(HString name, AbilityEffectSetType type) : name(name), type(type) {}
    AbilityEffectSet(const AbilityBaseData* baseData, const AbilityEffect* effect, HString name,
                     AbilityEffectSetType type)
        : name(name), type(type), sourceAbilityEffect(effect), sourceAbilityBaseData(baseData) {}

    bool IsSet() const { return !name.IsEmpty(); }
    HString GetName() const { return name; }
    const AbilityEffect* GetSourceAbilityEffect() const { return sourceAbilityEffect; }
    AbilityEffectSetType GetType() const { return type; }

    HString name;
    AbilityEffectSetType type = AbilityEffectSetType::None;
    const AbilityEffect* sourceAbilityEffect = nullptr;
    const AbilityBaseData* sourceAbilityBaseData = nullptr;
};

// What an owner effect blocks: every effect of a type, or only those that match a template of its own ability.
struct AbilityEffectPrevention {
    void CopyFrom(const AbilityEffectPrevention& other) { *this = other; }

    HString abilityEffectType;
    HString abilityEffectTemplateName;
};

}  // namespace tsr
