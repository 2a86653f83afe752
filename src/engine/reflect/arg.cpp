/*
 * Reads, prints and compares the value in an Arg, going by its kind tag. Numbers, bools and
 * enumerations sit in the union, while text, lists and records lie behind the shared `held`
 * pointer, so the kind is checked before either is read, and a getter that can't serve the request
 * ends in ThrowMismatch. The header's Get<T> picks the getter and adds what depends on T, such as
 * the range check after Integer.
 */
#include "engine/reflect/arg.h"

#include <fmt/format.h>

#include "engine/base/checked.h"
#include "engine/reflect/enum.h"

namespace tsr::engine {

Arg::Arg(std::string text) : kind(Kind::Text), held(std::make_shared<std::string>(std::move(text))) {}

Arg::Arg(std::vector<Arg> items) : kind(Kind::List), held(std::make_shared<std::vector<Arg>>(std::move(items))) {}

const std::string& Arg::Text() const {
    // None reads as empty text. It is static because a reference to it is returned.
    static const std::string empty;
    if (kind != Kind::Text && !IsNone()) {
        ThrowMismatch(typeid(std::string));
    }
    return IsNone() ? empty : *static_cast<const std::string*>(held.get());
}

const std::vector<Arg>& Arg::Items() const {
    static const std::vector<Arg> empty;
    if (kind != Kind::List && !IsNone()) {
        ThrowMismatch(typeid(std::vector<Arg>));
    }
    return IsNone() ? empty : *static_cast<const std::vector<Arg>*>(held.get());
}

bool Arg::Bool() const {
    if (kind != Kind::Bool) {
        ThrowMismatch(typeid(bool));
    }
    return integer != 0;
}

double Arg::Real() const {
    // Widening is exact up to 2^53 in magnitude; a larger Int64 may be rounded.
    if (kind == Kind::Int || kind == Kind::Int64) {
        return static_cast<double>(integer);
    }
    if (kind != Kind::Float && kind != Kind::Double) {
        ThrowMismatch(typeid(float));
    }
    return real;
}

std::int64_t Arg::Integer(const std::type_info& wanted, bool wantsEnum) const {
    // An enumeration serves any plain integer, but among enumerations only its own type; Int and
    // Int64 serve both, Bool neither. Whether the number fits is left to Get: 300 asked for as
    // int8 casts to 44, which differs, so it throws.
    const bool serves = kind == Kind::Enum ? !wantsEnum || *type == wanted : kind == Kind::Int || kind == Kind::Int64;
    if (!serves) {
        ThrowMismatch(wanted);
    }
    return integer;
}

// The exact type match is what makes the caller's cast of the returned pointer valid.
const void* Arg::Record(const std::type_info& wanted) const {
    if (kind != Kind::Record || *type != wanted) {
        ThrowMismatch(wanted);
    }
    return held.get();
}

void* Arg::TargetAs(const std::type_info& wanted) const {
    // The kind must be tested before Target(), because `target` shares its storage with the
    // numbers. None and a stored empty pointer give null, while text or a number goes on to throw.
    if (IsNone() || (kind == Kind::Record && !Target())) {
        return nullptr;
    }
    void* object = kind == Kind::Record ? Target().As(wanted) : nullptr;
    if (!object) {
        ThrowMismatch(wanted);
    }
    return object;
}

void Arg::ThrowMismatch(const std::type_info& wanted) const {
    throw Misuse(fmt::format("The argument '{}' is no {}", ToString(), ReadableName(wanted)));
}

std::string Arg::ToString() const {
    switch (kind) {
        case Kind::None: return "";
        case Kind::Bool: return integer ? "True" : "False";
        case Kind::Int:
        case Kind::Int64: return std::to_string(integer);
        // Narrowed back first, so that 0.1f prints as 0.1 and not with the digits of its double.
        case Kind::Float: return fmt::format("{}", static_cast<float>(real));
        case Kind::Double: return fmt::format("{}", real);
        case Kind::Text: return Text();
        case Kind::Enum: {
            const ValueType* names = FindType(*type);
            return names ? names->To<EnumType>()->Format(integer) : std::to_string(integer);
        }
        case Kind::List: {
            std::string text;
            for (const Arg& item : Items()) {
                text += (&item == Items().data() ? "" : ", ") + item.ToString();
            }
            return "[" + text + "]";
        }
        case Kind::Record: break;
    }
    // Only records get here: a scalar type prints its value, anything else just its class name.
    const ValueType* declared = FindType(*type);
    const ScalarType* scalar = declared ? declared->To<ScalarType>() : nullptr;
    return scalar ? scalar->KeyText(held.get()) : ReadableName(*type);
}

bool Arg::operator==(const Arg& other) const {
    // No conversion between kinds, so an Int 1 differs from an Int64 1.
    if (kind != other.kind) {
        return false;
    }
    switch (kind) {
        case Kind::Float:
        case Kind::Double: return real == other.real;
        case Kind::Enum: return *type == *other.type && integer == other.integer;
        case Kind::Text: return Text() == other.Text();
        case Kind::List: return Items() == other.Items();
        case Kind::Record: break;
        default: return integer == other.integer;
    }
    // Scalars of one type compare by value. Otherwise the addresses decide, also across pointer
    // types.
    const ValueType* declared = *type == *other.type ? FindType(*type) : nullptr;
    const ScalarType* scalar = declared ? declared->To<ScalarType>() : nullptr;
    return scalar ? scalar->Equal(held.get(), other.held.get()) : Target().address == other.Target().address;
}

}  // namespace tsr::engine
