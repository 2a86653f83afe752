/*
 * Describes enumerations at run time, so that their values can be stored, printed and parsed
 * without knowing the C++ type. TSR_ENUM or TSR_FLAGS defines a DeclaredEnum and registers it; the
 * templates at the end find it by typeid through EnumTypeOf and cast between E and int64. An
 * enumeration without a declaration still gets an EnumType that can read and write values, but
 * asking it for names throws.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/reflect/value_type.h"

namespace tsr::engine {

enum class NameCase { Exact, Ignore };

// The names of an enumeration. Values travel as int64, whatever the underlying type.
class EnumType : public ValueType {
public:
    static constexpr TypeKind kKind = TypeKind::Enum;

    // The name is a view into the string literal made by the macro. A uint64 value above the int64
    // maximum appears as a negative number.
    struct Entry {
        std::string_view name;
        std::int64_t value;
    };

    constexpr EnumType(const std::type_info& id, std::size_t size, bool isSigned)
        : ValueType(kKind, id), size(size), isSigned(isSigned) {}

    std::int64_t Get(const void* value) const;
    // Doesn't check the range: higher bytes are dropped, so ask Fits first.
    void Set(void* value, std::int64_t number) const;
    bool Fits(std::int64_t number) const;

    // Everything below needs the TSR_ENUM, and throws without it.
    std::span<const Entry> Entries() const;  // In declaration order.
    // Affects Format alone; Parse combines comma-separated names by OR either way.
    bool IsFlags() const;
    // True only for a listed value: with flags 1 and 2 declared, 3 is not defined unless it is
    // listed too.
    bool IsDefined(std::int64_t number) const;
    // The name; for flags the names joined by ", "; otherwise the number.
    std::string Format(std::int64_t number) const;
    // A name, names joined by commas, or a number (which need not be named).
    std::optional<std::int64_t> Parse(std::string_view text, NameCase nameCase = NameCase::Exact) const;

protected:
    struct Table {
        std::vector<Entry> entries;
        bool isFlags = false;
    };

    // Names and values must run in the same order, with `values` an array of elements of the
    // type's size. The table is never freed and its entries point into `names`, which must
    // therefore last as long.
    static const Table* MakeTable(std::string_view names, const void* values, const EnumType& type, bool isFlags);
    virtual const Table& Names() const;

private:
    std::optional<std::int64_t> FindName(std::string_view name, NameCase nameCase) const;

    // In bytes, at most 8, since values pass through 64 bits.
    std::size_t size;
    bool isSigned;
};

// What TSR_ENUM declares.
template <class E, class List>
class DeclaredEnum final : public EnumType {
public:
    // Being constexpr, it needs no table yet; Names() builds that on first use.
    constexpr DeclaredEnum() : EnumType(typeid(E), sizeof(E), std::is_signed_v<std::underlying_type_t<E>>) {}

private:
    const Table& Names() const override {
        static const Table* const table = MakeTable(List::kNames, List::kValues, *this, List::kIsFlags);
        return *table;
    }
};

template <class E>
const EnumType& EnumTypeOf() {
    // Both statics are set on the first call for E and kept. A call made before the TSR_ENUM has
    // registered, such as from another file's static initialiser, would leave E undeclared for the
    // rest of the run.
    static const EnumType undeclared(typeid(E), sizeof(E), std::is_signed_v<std::underlying_type_t<E>>);
    static const ValueType* const declared = FindType(typeid(E));
    return declared ? static_cast<const EnumType&>(*declared) : undeclared;
}

template <class E>
std::string EnumName(E value) {
    return EnumTypeOf<E>().Format(static_cast<std::int64_t>(value));
}

// The cast loses nothing, as Parse refuses numbers that don't fit the underlying type.
template <class E>
std::optional<E> ParseEnum(std::string_view text, NameCase nameCase = NameCase::Exact) {
    const std::optional<std::int64_t> number = EnumTypeOf<E>().Parse(text, nameCase);
    return number ? std::optional(static_cast<E>(*number)) : std::nullopt;
}

template <class E>
bool IsDefined(E value) {
    return EnumTypeOf<E>().IsDefined(static_cast<std::int64_t>(value));
}

// In declaration order.
template <class E>
const std::vector<E>& EnumValues() {
    // Built once. Members that share a value each appear, so the list may hold duplicates.
    static const std::vector<E> values = [] {
        std::vector<E> all;
        for (const EnumType::Entry& entry : EnumTypeOf<E>().Entries()) {
            all.push_back(static_cast<E>(entry.value));
        }
        return all;
    }();
    return values;
}

}  // namespace tsr::engine

// In one .cpp, at namespace scope: TSR_ENUM(ColorType, None, White, Red);
#define TSR_ENUM(Enum, ...) TSR_ENUM_TABLE(TSR_JOIN(EnumList, __COUNTER__), Enum, false, #__VA_ARGS__, __VA_ARGS__)
// The same for an enumeration whose members combine as bits.
#define TSR_FLAGS(Enum, ...) TSR_ENUM_TABLE(TSR_JOIN(EnumList, __COUNTER__), Enum, true, #__VA_ARGS__, __VA_ARGS__)

// The names are the text of the same arguments that fill kValues, which keeps the two in step; so
// each argument must be a bare member name, without an initialiser. `using enum` lets them stand
// unqualified. The type object is defined before the registration that takes it, so it is
// initialised first.
#define TSR_ENUM_TABLE(List, Enum, isFlags, names, ...)                  \
    namespace {                                                          \
    struct List {                                                        \
        using Listed = Enum;                                             \
        using enum Listed;                                               \
        static constexpr Listed kValues[] = {__VA_ARGS__};               \
        static constexpr const char* kNames = names;                     \
        static constexpr bool kIsFlags = isFlags;                        \
    };                                                                   \
    const ::tsr::engine::DeclaredEnum<Enum, List> TSR_JOIN(table, List); \
    }                                                                    \
    static const ::tsr::engine::TypeRegistration TSR_JOIN(registered, List)(TSR_JOIN(table, List))
