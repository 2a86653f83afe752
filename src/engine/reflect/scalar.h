/*
 * Adapts a plain value type to the ScalarType interface, so that code holding only a void pointer
 * can read, write, copy, compare and hash it. JSON conversion always comes from Form; the optional
 * functions are detected at compile time, with a fallback when Form lacks them. The macros at the
 * end create one constant per type and register it.
 */
#pragma once

#include <string>

#include "engine/json/json.h"
#include "engine/json/json_writer.h"
#include "engine/reflect/value_type.h"

namespace tsr::engine {

// Makes a copyable, comparable T a scalar. `Form` has
//     static T Read(const Json&);
//     static void Write(JsonWriter&, const T&);
// and may add `KeyText(const T&)`, `Hash(const T&)` and `IsDefault(const T&)`; see ScalarType.
template <class T, class Form>
class ScalarOf final : public ScalarType {
public:
    constexpr ScalarOf() : ScalarType(typeid(T)) {}

    void Read(const Json& json, void* value) const override { *static_cast<T*>(value) = Form::Read(json); }
    void Write(JsonWriter& writer, const void* value) const override { Form::Write(writer, Of(value)); }
    void Copy(void* to, const void* from) const override { *static_cast<T*>(to) = Of(from); }
    // Resets to T(), which for numbers is zero, whatever value the enclosing record's constructor
    // would set.
    void Reset(void* value) const override { *static_cast<T*>(value) = T(); }
    bool Equal(const void* a, const void* b) const override { return Of(a) == Of(b); }

    bool IsDefault(const void* value) const override {
        if constexpr (requires { Form::IsDefault(Of(value)); }) {
            return Form::IsDefault(Of(value));
        } else {
            // For a double whose Form has no IsDefault, 0 and -0 both count as default and 0.5
            // does not.
            return Of(value) == T();
        }
    }

    std::string KeyText(const void* value) const override {
        if constexpr (requires { Form::KeyText(Of(value)); }) {
            // The explicit conversion lets a Form return a string_view or a literal as well as a
            // string.
            return std::string(Form::KeyText(Of(value)));
        } else {
            return ScalarType::KeyText(value);
        }
    }

    std::uint64_t Hash(const void* value) const override {
        if constexpr (requires { Form::Hash(Of(value)); }) {
            return static_cast<std::uint64_t>(Form::Hash(Of(value)));
        } else {
            return ScalarType::Hash(value);
        }
    }

private:
    // Nothing checks the type here: the pointer must really lead to a T.
    static const T& Of(const void* value) { return *static_cast<const T*>(value); }
};

}  // namespace tsr::engine

// In one .cpp, at namespace scope: TSR_SCALAR(HString, HStringForm);
#define TSR_SCALAR(Type, Form) TSR_SCALAR_TABLE(TSR_JOIN(scalarType, __COUNTER__), Type, Form)

// The name arrives as a parameter because it is needed twice, and a second __COUNTER__ would give
// a different one. The constant is initialised at compile time, so it is ready when the
// registration runs.
#define TSR_SCALAR_TABLE(name, Type, Form)                     \
    static constexpr ::tsr::engine::ScalarOf<Type, Form> name; \
    static const ::tsr::engine::TypeRegistration TSR_JOIN(name, Registered)(name)
