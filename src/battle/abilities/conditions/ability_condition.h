#pragma once

#include <memory>
#include <vector>

#include "battle/abilities/fwd.h"
#include "content/records/color_type.h"
#include "core/ids/hstring.h"

namespace tsr {

// A test of the battle's state that content puts before an ability, an input or an effect. The numbers that it compares
// against are named values of the ability; one that cannot be read fails the test.
class AbilityCondition {
public:
    virtual ~AbilityCondition() = default;

    virtual bool Evaluate(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                          Character* owner) const;
    virtual bool PolymorphicCopyFrom(const AbilityCondition& other);

    // These evaluate every condition, also once the answer is known: a condition may draw random numbers.
    static bool AllConditionsPass(const AbilityConditionList& conditions, GameModeGameBoard* board,
                                  const GameBoardEventPtr& event, Ability* ability);
    static int CountPassing(const AbilityConditionList& conditions, GameModeGameBoard* board,
                            const GameBoardEventPtr& event, Ability* ability, Character* owner);

    HString type;
    bool useTempHealth = false;
    bool reportFailure = false;

protected:
    void LogTypeChange(const AbilityCondition& other) const;
};

// A change that an ability makes to the AP costs of some characters while its conditions hold.
class AbilityConditionCostModifier {
public:
    const AbilityConditionList& GetConditions() const { return conditions; }
    const std::vector<ColorType>& GetColors() const { return colors; }
    HString GetModifier() const { return modifier; }
    AbilityEffectInputCharacter* GetCharacterInput() const { return characters.get(); }
    void CopyFrom(const AbilityConditionCostModifier& other) { *this = other; }

    AbilityConditionList conditions;
    std::vector<ColorType> colors;
    HString modifier;  // A named value.
    std::shared_ptr<AbilityEffectInputCharacter> characters;
};

}  // namespace tsr
