/*
 * Effects that work out a number and write it to a variable, mostly one of the run's own.
 * NumberStore settles the kind and the sign of what is written, and OperandStore adds the reading
 * of a list of operands. The sum, the product and the reduction take their numbers from Values and
 * end in Signed and Write, and the clamp and the copy of a named value end there too. The count,
 * the random fraction and the two global effects do their own writing. GetGlobalVariable reads
 * from the variables of the battle, and SetGlobalVariable writes to them.
 */
#include "battle/abilities/effects/store_variable_shared.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/effects/effect_run.h"
#include "battle/abilities/inputs/named_value_operand.h"
#include "battle/abilities/inputs/one_for_every.h"
#include "battle/abilities/selector_type.h"
#include "battle/abilities/stored_variable_type.h"
#include "battle/abilities/stored_variables.h"
#include "battle/rules/game_mode_game_board.h"
#include "engine/base/checked.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "engine/scene/random.h"

namespace tsr {

TSR_TYPE(StoreVariableShared, AbilityEffect) {
    TSR_FIELD(storedVariableName).Key("StoredVariableName");
}

// An effect that stores a number. A variable that exists keeps its kind, and an integer takes the number truncated.
struct NumberStore : StoreVariableShared {
    StoredVariableType Kind(const EffectRun& run) const {
        // The type set in the data matters for a variable that doesn't exist yet, with Int as the
        // last resort.
        return run.Variables().GetType(storedVariableName, storedVariableType, StoredVariableType::Int);
    }
    float Signed(float value) const { return negateValue ? -value : value; }

    void Write(const EffectRun& run, float value) const {
        const StoredVariableType kind = Kind(run);
        // A value of 2.7 is written as 2 to an integer and unchanged to a fraction. A name that
        // holds some other kind, such as a set, matches neither branch and isn't touched.
        if (kind == StoredVariableType::Int) {
            run.Variables().OverwriteInt(storedVariableName, TruncateToInt(value));
        } else if (kind == StoredVariableType::Float) {
            run.Variables().OverwriteFloat(storedVariableName, value);
        }
    }

    StoredVariableType storedVariableType = StoredVariableType::None;
    bool negateValue = false;
};

TSR_TYPE(NumberStore, StoreVariableShared) {
    TSR_FIELD(storedVariableType).Key("StoredVariableType");
    TSR_FIELD(negateValue).Key("NegateValue");
}

// An effect that works out a number from a list of named values, which may start with the variable itself.
struct OperandStore : NumberStore {
    std::vector<NamedValueOperand> GetNamedValueOperands() const {
        // The variable has to come first because subtraction and division treat the first operand
        // differently. A variable of 10 with an operand of 4 gives 6 when subtracting, not -6.
        return inPlaceModification
                   ? NamedValueOperand::InsertOperandAtFront(namedValueOperands, storedVariableName, storedVariableType)
                   : namedValueOperands;
    }

    static bool IsNumber(const NamedValueOperand& operand) {
        // An operand that states no type passes as a number, and whether it can be read is decided
        // in Values.
        return operand.namedValueType == StoredVariableType::None ||
               StoredVariableTypeExt::IsNumber(operand.namedValueType);
    }

    // Of the operands that are numbers and can be read.
    std::vector<float> Values(const EffectRun& run) const {
        std::vector<float> values;
        for (const NamedValueOperand& operand : GetNamedValueOperands()) {
            // An operand that fails either test is left out and doesn't count as 0. The later ones
            // then move up, so the second may become the one that the others are subtracted from
            // or divide.
            if (const auto value = run.Number(operand.namedValueName); value && IsNumber(operand)) {
                // This sign belongs to the single operand. The negateValue of the effect is
                // applied later, to the finished result.
                values.push_back(operand.negateValue ? -*value : *value);
            }
        }
        return values;
    }

    std::vector<NamedValueOperand> namedValueOperands;
    bool inPlaceModification = false;
};

TSR_TYPE(OperandStore, NumberStore) {
    TSR_FIELD(namedValueOperands).Key("NamedValueOperands");
    TSR_FIELD(inPlaceModification).Key("InPlaceModification");
}

// The sum of the operands, or the first less the others.
struct StoreVariableAddition final : EffectKind<StoreVariableAddition, OperandStore> {
    static constexpr std::string_view kInfo = "Store Variable Addition";

    void Store(const EffectRun& run) const override {
        float sum = 0;
        bool first = true;
        for (const float value : Values(run)) {
            // The first value is always added. With 10, 3 and 2, subtraction gives 10 - 3 - 2 = 5,
            // and negateValue turns that into -5. Without any values, 0 is written.
            sum += doSubtraction && !first ? -value : value;
            first = false;
        }
        Write(run, Signed(sum));
    }

    bool doSubtraction = false;
};

TSR_TYPE(StoreVariableAddition, OperandStore) {
    TSR_FIELD(doSubtraction).Key("DoSubtraction");
}

// The product of the operands, or the first divided by the others. A divisor of 0 stores nothing.
struct StoreVariableMultiplication final : EffectKind<StoreVariableMultiplication, OperandStore> {
    static constexpr std::string_view kInfo = "Store Variable Multiplication";

    void Store(const EffectRun& run) const override {
        // One operand of a type that isn't a number stops the whole effect here, while the sum and
        // the reduction just skip it through Values.
        if (!std::ranges::all_of(GetNamedValueOperands(), IsNumber)) {
            return;
        }
        const std::vector<float> values = Values(run);
        // Without any values the product is 0, not 1. The loop starts at the second value since
        // the first is already in the product.
        float product = values.empty() ? 0 : values.front();
        for (size_t i = 1; i < values.size(); ++i) {
            // The comparison allows for the inexactness of fractions, so a divisor very close to 0
            // counts as 0 too. Returning here skips Write, and the variable keeps its old value.
            if (doDivision && Approximately(values[i], 0)) {
                return;
            }
            product = doDivision ? product / values[i] : product * values[i];
        }
        // The constants are added after the sign is applied, so negateValue doesn't turn them
        // round. Operands 2 and 3 with negateValue and a plus constant of 10 give -6 + 10 = 4. A
        // constant that can't be read counts as 0.
        Write(run, Signed(product) + run.Number(plusConstantValueName).value_or(0) -
                       run.Number(minusConstantValueName).value_or(0));
    }

    HString plusConstantValueName;
    HString minusConstantValueName;
    bool doDivision = false;
};

TSR_TYPE(StoreVariableMultiplication, OperandStore) {
    TSR_FIELD(plusConstantValueName).Key("PlusConstantValueName");
    TSR_FIELD(minusConstantValueName).Key("MinusConstantValueName");
    TSR_FIELD(doDivision).Key("DoDivision");
}

// The least, the greatest or the sum of the operands. For the first two, 0 counts as nothing chosen yet.
struct StoreVariableReduce final : EffectKind<StoreVariableReduce, OperandStore> {
    static constexpr std::string_view kInfo = "Store Variable Reduce";

    void Store(const EffectRun& run) const override {
        float result = 0;
        for (const float value : Values(run)) {
            if (selectorType == SelectorType::Sum) {
                // The sum has to be tested for first, since the branch below would replace the
                // result instead of adding to it.
                result += value;
            } else if (Approximately(result, 0) ||
                       (selectorType == SelectorType::Max ? result < value : result > value)) {
                // Taking the first value while the result is still 0 is what lets a maximum be
                // negative: -4 and -2 give -4 and then -2. Compared with the starting 0 alone,
                // neither would be chosen.
                result = value;
            }
        }
        Write(run, Signed(result));
    }

    SelectorType selectorType = SelectorType::Min;
};

TSR_TYPE(StoreVariableReduce, OperandStore) {
    TSR_FIELD(selectorType).Key("SelectorType");
}

// Keeps a value, or the variable itself, between bounds. Where they cross, the upper one wins.
struct StoreVariableClamp final : EffectKind<StoreVariableClamp, NumberStore> {
    static constexpr std::string_view kInfo = "Store Variable Clamp";

    void Store(const EffectRun& run) const override {
        std::optional<float> value = run.Number(compareValueName);
        // The variable itself steps in both when no compare name is given and when the named value
        // can't be read.
        value = value ? value : run.Number(storedVariableName);
        // Without a single bound nothing is written, so negateValue alone doesn't change the
        // variable either.
        if (!value || (minResultName.IsEmpty() && maxResultName.IsEmpty())) {
            return;
        }
        // A bound that can't be read is replaced by the value itself and so has no effect. With
        // bounds 5 and 10, a value of 12 stays 12 here and becomes 10 below. With crossed bounds 8
        // and 6, a value of 7 is raised to 8 and ends as 6.
        const float raised = std::max(*value, run.Number(minResultName).value_or(*value));
        // The sign is applied after the bounds, so a result held at 10 is stored as -10 when
        // negateValue is on.
        Write(run, Signed(std::min(raised, run.Number(maxResultName).value_or(raised))));
    }

    HString minResultName;
    HString maxResultName;
    HString compareValueName;
};

TSR_TYPE(StoreVariableClamp, NumberStore) {
    TSR_FIELD(minResultName).Key("MinResultName");
    TSR_FIELD(maxResultName).Key("MaxResultName");
    TSR_FIELD(compareValueName).Key("CompareValueName");
}

// Copies a named value.
struct StoreVariableNamedValue final : EffectKind<StoreVariableNamedValue, NumberStore> {
    static constexpr std::string_view kInfo = "Store Variable Named Value";

    void Store(const EffectRun& run) const override {
        const std::optional<float> value = run.Number(namedValueName);
        // The question is put for the kind that Write would use, so that both agree on what counts
        // as set. A source that can't be read writes nothing.
        if (value && !(onlySetIfUnset && run.Variables().Has(Kind(run), storedVariableName))) {
            Write(run, Signed(*value));
        }
    }

    HString namedValueName;
    bool onlySetIfUnset = false;
};

TSR_TYPE(StoreVariableNamedValue, NumberStore) {
    TSR_FIELD(namedValueName).Key("NamedValueName");
    TSR_FIELD(onlySetIfUnset).Key("OnlySetIfUnset");
}

// Stores a count of something in the battle.
struct StoreVariableOneForEvery final : EffectKind<StoreVariableOneForEvery, StoreVariableShared> {
    static constexpr std::string_view kInfo = "Store Variable One For Every";

    void Store(const EffectRun& run) const override {
        if (!oneForEvery) {
            return;
        }
        using enum StoredVariableType;
        const int count = negateValue ? -run.Count(oneForEvery) : run.Count(oneForEvery);
        // The flag only proposes a kind, in the way the type of NumberStore does, and Int is again
        // the last resort.
        const StoredVariableType kind = run.Variables().GetType(storedVariableName, storeAsFloat ? Float : Int, Int);
        // As in NumberStore, a variable of any other kind is left alone.
        if (kind == Int) {
            run.Variables().OverwriteInt(storedVariableName, count);
        } else if (kind == Float) {
            run.Variables().OverwriteFloat(storedVariableName, static_cast<float>(count));
        }
    }

    bool negateValue = false;
    bool storeAsFloat = false;
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> oneForEvery;
};

TSR_TYPE(StoreVariableOneForEvery, StoreVariableShared) {
    TSR_FIELD(negateValue).Key("NegateValue");
    TSR_FIELD(storeAsFloat).Key("StoreAsFloat");
    TSR_FIELD(oneForEvery).Key("OneForEvery");
}

// Draws a fraction between two bounds, both included.
struct StoreVariableRandomFloat final : EffectKind<StoreVariableRandomFloat, StoreVariableShared> {
    static constexpr std::string_view kInfo = "Store Variable Random Float";

    void Store(const EffectRun& run) const override {
        // Bounds that cross leave the variable as it was, and no number is drawn from the
        // generator for them. Equal bounds are allowed and still draw.
        if (upperBound >= lowerBound) {
            run.Variables().OverwriteFloat(storedVariableName, Random::Rules().Range(lowerBound, upperBound));
        }
    }

    float upperBound = 1;
    float lowerBound = 0;
};

TSR_TYPE(StoreVariableRandomFloat, StoreVariableShared) {
    TSR_FIELD(upperBound).Key("UpperBound");
    TSR_FIELD(lowerBound).Key("LowerBound");
}

// Copies a variable of the battle's, or a default, into one of the owner's.
struct GetGlobalVariable final : EffectKind<GetGlobalVariable, StoreVariableShared> {
    static constexpr std::string_view kInfo = "";

    void Store(const EffectRun& run) const override {
        if (globalVariableName.IsEmpty()) {
            return;
        }
        int whole = 0;
        float fraction = 0;
        if (storedVariableType == StoredVariableType::Int) {
            // A global that is found counts even when it is 0. Only if it isn't found is the
            // default looked up by its name, and if that can't be read either, nothing is stored.
            if (const auto value =
                    run.board->GetGlobalValueAsInt(globalVariableName, whole) ? whole : run.Int(defaultValueName)) {
                run.Variables().OverwriteInt(storedVariableName, *value);
            }
        } else if (storedVariableType == StoredVariableType::Float) {
            if (const auto value = run.board->GetGlobalValueAsFloat(globalVariableName, fraction)
                                       ? fraction
                                       : run.Float(defaultValueName)) {
                run.Variables().OverwriteFloat(storedVariableName, *value);
            }
        }
    }

    HString globalVariableName;
    HString defaultValueName;
    // Has to be set to Int or Float, since with any other type the effect copies nothing.
    StoredVariableType storedVariableType = StoredVariableType::None;
};

TSR_TYPE(GetGlobalVariable, StoreVariableShared) {
    TSR_FIELD(globalVariableName).Key("GlobalVariableName");
    TSR_FIELD(defaultValueName).Key("DefaultValueName");
    TSR_FIELD(storedVariableType).Key("StoredVariableType");
}

// Writes a named value into a variable of the battle's. No dry run does, since it could not take that back.
struct SetGlobalVariable final : EffectKind<SetGlobalVariable> {
    static constexpr std::string_view kInfo = "";

    bool RequiresBoardResolve() const override { return false; }

    void Run(const EffectRun& run) const override {
        // This is a reference to the battle's own variables, so the writes below take effect there
        // at once.
        StoredVariables& globals = run.board->GetGlobalVariables();
        if (globalVariableName.IsEmpty() || (onlySetIfUnset && globals.Has(storedVariableType, globalVariableName))) {
            return;
        }
        // The value and the type are tested together. For a fraction this test fails on the type,
        // and the value is read again as a float in the next branch. If it can't be read in the
        // wanted form, the global isn't changed.
        if (const auto whole = run.Int(namedValueName); whole && storedVariableType == StoredVariableType::Int) {
            globals.OverwriteInt(globalVariableName, *whole);
        } else if (const auto fraction = run.Float(namedValueName);
                   fraction && storedVariableType == StoredVariableType::Float) {
            globals.OverwriteFloat(globalVariableName, *fraction);
        }
    }

    HString globalVariableName;
    StoredVariableType storedVariableType = StoredVariableType::None;
    HString namedValueName;
    bool onlySetIfUnset = false;
};

TSR_TYPE(SetGlobalVariable, AbilityEffect) {
    TSR_FIELD(globalVariableName).Key("GlobalVariableName");
    TSR_FIELD(storedVariableType).Key("StoredVariableType");
    TSR_FIELD(namedValueName).Key("NamedValueName");
    TSR_FIELD(onlySetIfUnset).Key("OnlySetIfUnset");
}

}  // namespace tsr
