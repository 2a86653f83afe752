/*
 * Supplies the base behaviour of conditions and the two ways to judge a list of them.
 * AllConditionsPass rests on CountPassing, which calls the virtual Evaluate of each entry.
 */
#include "battle/abilities/conditions/ability_condition.h"

#include "battle/abilities/ability.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/characters/character.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(AbilityCondition) {
    type.Polymorphic();
    TSR_FIELD(type).Key("Type");
    TSR_FIELD(useTempHealth).Key("UseTempHealth");
    TSR_FIELD(reportFailure).Key("ReportFailure");
}

TSR_TYPE(AbilityConditionCostModifier) {
    TSR_FIELD(conditions).Key("Conditions");
    TSR_FIELD(colors).Key("Colors");
    TSR_FIELD(modifier).Key("Modifier");
    TSR_FIELD(characters).Key("Chars");
}

// A condition that does not override this never holds, so it blocks any list that must pass in
// full.
bool AbilityCondition::Evaluate(GameModeGameBoard*, const GameBoardEventPtr&, Ability*, Character*) const {
    return false;
}

bool AbilityCondition::PolymorphicCopyFrom(const AbilityCondition& other) {
    // Refuses a different type, leaving this object unchanged. The assignment below copies the
    // base fields alone.
    if (type != other.type) {
        return false;
    }
    *this = other;
    return true;
}

void AbilityCondition::LogTypeChange(const AbilityCondition& other) const {
    Log::Info("Detected Update in Polymorphic class: {} != {}", type, other.type);
}

bool AbilityCondition::AllConditionsPass(const AbilityConditionList& conditions, GameModeGameBoard* board,
                                         const GameBoardEventPtr& event, Ability* ability) {
    // Takes the owner from the ability, so an ability is required. An empty list passes, since 0
    // equals 0.
    return CountPassing(conditions, board, event, ability, Deref(ability).GetOwner()) == Count(conditions);
}

int AbilityCondition::CountPassing(const AbilityConditionList& conditions, GameModeGameBoard* board,
                                   const GameBoardEventPtr& event, Ability* ability, Character* owner) {
    int passing = 0;
    for (const auto& condition : conditions) {
        // Entries must not be null.
        passing += condition->Evaluate(board, event, ability, owner) ? 1 : 0;
    }
    return passing;
}

}  // namespace tsr
