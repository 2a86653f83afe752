#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/base/checked.h"

namespace tsr {
namespace text_form {

std::string Of(bool value);
std::string Of(float value);
std::string Of(double value);
std::string OfEnum(const std::type_info& type, int64_t value);

}  // namespace text_form

// A value as messages show it: a text itself, a number's digits, an enumerator's name, the result of `ToString()`,
// nothing for what is absent, and the name of the type for anything else.
template <class T>
std::string TextForm(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T>) {
        return text_form::Of(value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_enum_v<T>) {
        return text_form::OfEnum(typeid(T), static_cast<int64_t>(value));
    } else if constexpr (requires { value.ToString(); }) {
        return std::string(value.ToString());
    } else if constexpr (requires { value->ToString(); }) {
        return value ? std::string(value->ToString()) : std::string();
    } else if constexpr (requires { !value, *value; }) {
        return value ? ReadableName(typeid(T)) : std::string();
    } else {
        return ReadableName(typeid(T));
    }
}

}  // namespace tsr
