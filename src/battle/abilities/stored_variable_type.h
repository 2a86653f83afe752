#pragma once

namespace tsr {

// The kind of an ability's variable.
enum class StoredVariableType { None, Int, Float, CharacterSet, ColorSet, TileList };

namespace StoredVariableTypeExt {

constexpr bool IsNumber(StoredVariableType type) {
    return type == StoredVariableType::Int || type == StoredVariableType::Float;
}

}  // namespace StoredVariableTypeExt

}  // namespace tsr
