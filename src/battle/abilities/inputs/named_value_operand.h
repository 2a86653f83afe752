/*
 * Names a stored variable, its type and whether it is negated, and can put such an operand at the
 * front of a list.
 */
#pragma once

#include <vector>
#include "battle/abilities/stored_variable_type.h"
#include "core/ids/hstring.h"

namespace tsr {

// One operand of the arithmetic on stored variables.
struct NamedValueOperand {
    // Reads an unset type as Int, while the field itself keeps None.
    StoredVariableType GetNamedValueType() const {
        return namedValueType == StoredVariableType::None ? StoredVariableType::Int : namedValueType;
    }
    static std::vector<NamedValueOperand> InsertOperandAtFront(std::vector<NamedValueOperand> operands, HString name,
                                                               StoredVariableType type);
    void CopyFrom(const NamedValueOperand& other) { *this = other; }

    HString namedValueName;
    StoredVariableType namedValueType = StoredVariableType::None;
    bool negateValue = false;
};

}  // namespace tsr
