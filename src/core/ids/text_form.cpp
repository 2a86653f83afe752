/*
 * Holds the cases of TextForm that need the text and reflection headers; an enum type that
 * FindType does not know prints as its number.
 */
#include "core/ids/text_form.h"

#include "engine/reflect/enum.h"
#include "engine/text/format.h"

namespace tsr::text_form {

std::string Of(bool value) {
    return ToText(value);
}

std::string Of(float value) {
    return ToText(value);
}

std::string Of(double value) {
    return ToText(value);
}

std::string OfEnum(const std::type_info& type, int64_t value) {
    const ValueType* names = FindType(type);
    return names ? names->To<EnumType>()->Format(value) : std::to_string(value);
}

}  // namespace tsr::text_form
