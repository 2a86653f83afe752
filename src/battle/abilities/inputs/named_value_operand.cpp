/*
 * Describes the operand's fields under their keys and builds operand lists with one more in front.
 */
#include "battle/abilities/inputs/named_value_operand.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(NamedValueOperand) {
    TSR_FIELD(namedValueName).Key("NamedValueName");
    TSR_FIELD(namedValueType).Key("NamedValueType");
    TSR_FIELD(negateValue).Key("NegateValue");
}

// Takes the list by value, so the caller's own stays unchanged; the new operand is not negated.
std::vector<NamedValueOperand> NamedValueOperand::InsertOperandAtFront(std::vector<NamedValueOperand> operands,
                                                                       HString name, StoredVariableType type) {
    operands.insert(operands.begin(), NamedValueOperand{name, type});
    return operands;
}

}  // namespace tsr
