#pragma once

#include <optional>
#include <typeinfo>
#include <vector>

#include "battle/abilities/conditions/ability_condition.h"
#include "core/values/compare_type.h"
#include "engine/base/ordered_set.h"

namespace tsr {

// What a condition is being asked about. Ability and owner may be null.
struct ConditionQuery {
    std::optional<int> Int(HString name) const;
    std::optional<float> Float(HString name) const;
    // `actual` against the named integer; false when that cannot be read.
    bool Compare(int actual, CompareType type, HString name) const;

    // These give nothing for an absent input, filter or rule.
    std::vector<Character*> Characters(const AbilityEffectInputCharacter* input) const;
    std::vector<Character*> Characters(const AbilityUtilityCharacterFilter* filter) const;
    std::vector<ColorType> Colors(const ColorInfo* rule) const;
    // The team of the input's only character, or the owner's when there is no input.
    std::optional<int> TeamOf(const AbilityEffectInputCharacter* input) const;

    GameModeGameBoard* board;
    const GameBoardEventPtr& event;
    Ability* ability;
    Character* owner;
};

template <class T>
OrderedSet<T> SetOf(const std::vector<T>& list) {
    OrderedSet<T> set;
    set.AddAll(list);
    return set;
}

// The base of each kind of condition, which adds its members and `bool Holds(const ConditionQuery&) const`.
template <class Kind>
class ConditionOf : public AbilityCondition {
public:
    bool Evaluate(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                  Character* owner) const final {
        return static_cast<const Kind&>(*this).Holds({board, event, ability, owner});
    }

    bool PolymorphicCopyFrom(const AbilityCondition& other) final {
        if (typeid(other) != typeid(Kind) || !AbilityCondition::PolymorphicCopyFrom(other)) {
            LogTypeChange(other);
            return false;
        }
        static_cast<Kind&>(*this) = static_cast<const Kind&>(other);
        return true;
    }
};

}  // namespace tsr
