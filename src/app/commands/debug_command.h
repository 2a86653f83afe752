/*
 * Builds a CommandInfo from a method's pointer, so that the console can call methods of different
 * shapes in one way. Signature splits the pointer into its class and plain argument types, Param
 * adds the name, default and choices, and GetDebugMethodInfo joins the two and hides the types
 * behind CommandValue. When the command runs, FromValue turns each value back into the method's
 * type and Call passes them on, with the component if the method has one. Without TSR_DEVELOPER
 * the macro registers nothing.
 */
#pragma once

// Makes a public method of a component, or a static function, a developer command. One statement at namespace scope,
// which a release build drops: the class, the method, how it is listed, and then each parameter in order.
//
//     TSR_COMMAND(Wallet, Empty, {DebugCategory::Currency});
//     TSR_COMMAND(Wallet, Grant, {DebugCategory::Currency, "Grant currency"},
//                 Param("type"), Param("amount", 100), Param("reason").Choices<&Wallet::Reasons>());
//
// A script runs it with `command Grant Orix 500`. A command that is a routine is started.
#if TSR_DEVELOPER

#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "app/commands/debug_console_utility.h"
#include "engine/reflect/enum.h"
#include "engine/scene/component.h"

// The counter gives each variable its own name, so one file can register many commands. Commas
// inside the braces of the attribute split it into several macro arguments, and __VA_ARGS__ puts
// them back together. The method must not be overloaded, as its address alone has to identify it.
#define TSR_COMMAND(Class, Method, ...)                                                                           \
    [[maybe_unused]] static const bool TSR_JOIN(command, __COUNTER__) = ::tsr::DebugConsoleUtility::Register([] { \
        using ::tsr::commands::Param;                                                                             \
        return ::tsr::commands::GetDebugMethodInfo<&Class::Method>(#Class, #Method, __VA_ARGS__);                 \
    })

namespace tsr::commands {

// Empty for a type that the console cannot enter.
template <class T>
CommandValue ToValue(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return CommandEnumValue{&EnumTypeOf<T>(), static_cast<int64_t>(value)};
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        return std::string(value);
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool>) {
        // Only these exact types match; a double or an int64_t falls through to the empty value.
        return value;
    } else {
        return {};
    }
}

// The reverse of ToValue. std::get throws when the value holds another kind, and a type that the
// console cannot enter gets a default-made T.
template <class T>
T FromValue(const CommandValue& value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(std::get<CommandEnumValue>(value).number);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        // A string_view made here points into the value's own string, so it lasts only as long as
        // the argument list.
        return std::get<std::string>(value);
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool>) {
        return std::get<T>(value);
    } else {
        return T{};
    }
}

template <class Owner>
Owner* Target() {
    // The cast is unchecked, so the type id and the finder must both stand for Owner.
    return static_cast<Owner*>(
        DebugConsoleUtility::FindComponentTarget(typeid(Owner), []() -> Component* { return FindInScene<Owner>(); }));
}

// The class and the parameters of a method; a static function has no class.
template <class Pointer>
struct Signature;

// References and const are dropped so that the values can be stored: for void (*)(const
// std::string&, int), Arguments is a tuple of std::string and int.
template <class Result, class... Params>
struct Signature<Result (*)(Params...)> {
    using Owner = void;
    using Arguments = std::tuple<std::remove_cvref_t<Params>...>;
};

template <class Result, class Class, class... Params>
struct Signature<Result (Class::*)(Params...)> : Signature<Result (*)(Params...)> {
    using Owner = Class;
};

template <class Result, class Class, class... Params>
struct Signature<Result (Class::*)(Params...) const> : Signature<Result (Class::*)(Params...)> {};

template <auto method, class... Args>
auto Call(Component* target, Args... arguments) {
    using Owner = typename Signature<decltype(method)>::Owner;
    if constexpr (std::is_void_v<Owner>) {
        return method(std::move(arguments)...);
    } else {
        // The target must not be null here; CommandInfo::Invoke and Choices both check before they
        // call.
        return (static_cast<Owner*>(target)->*method)(std::move(arguments)...);
    }
}

// A parameter's name, its default if it has one, and the method that lists its choices.
struct Param {
    explicit Param(std::string name) { info.name = std::move(name); }
    template <class T>
    Param(std::string name, const T& defaultValue) : Param(std::move(name)) {
        info.defaultValue = ToValue(defaultValue);
    }

    // Works only on a temporary Param, as written inside TSR_COMMAND, and moves it on as the next
    // argument. The list is fetched each time the data source is called, not when the command is
    // registered.
    template <auto list>
    Param Choices() && {
        info.dataSource = []() -> std::optional<std::vector<CommandValue>> {
            using Owner = typename Signature<decltype(list)>::Owner;
            Component* target = nullptr;
            if constexpr (!std::is_void_v<Owner>) {
                target = Target<Owner>();
                if (!target) {
                    return std::nullopt;
                }
            }
            const auto listed = Call<list>(target);
            const auto choicesOf = [](const auto& sequence) {
                std::vector<CommandValue> choices;
                for (const auto& choice : sequence) {
                    choices.push_back(ToValue(choice));
                }
                return choices;
            };
            // A list that may be absent leaves the parameter its plain input.
            if constexpr (requires { listed.has_value(); }) {
                return listed ? std::optional(choicesOf(*listed)) : std::nullopt;
            } else {
                return choicesOf(listed);
            }
        };
        return std::move(*this);
    }

    CommandParameterInfo info;
};

template <class T>
CommandParameterInfo GetDebugParameterInfo(CommandParameterInfo info) {
    const CommandValue sample = ToValue(T{});
    // The variant and CommandParameterType share their order, so the index is the type: an int
    // sits at index 2, which is Int, and a type that the console cannot enter gives 0, which is
    // Invalid.
    info.type = static_cast<CommandParameterType>(sample.index());
    if constexpr (std::is_enum_v<T>) {
        info.enumType = &EnumTypeOf<T>();
    } else if constexpr (std::is_same_v<T, float>) {
        // A default written as 100 is stored as an int, and std::get<float> would throw on it when
        // the command runs, so it becomes 100.0f here.
        if (const std::optional<int> whole = info.TryGetDefaultValue<int>()) {
            info.defaultValue = static_cast<float>(*whole);
        }
    }
    return info;
}

template <auto method, std::same_as<Param>... Params>
CommandInfo GetDebugMethodInfo(const char* className, const char* methodName, DebugCommandAttribute attribute,
                               Params... params) {
    using Owner = typename Signature<decltype(method)>::Owner;
    using Arguments = typename Signature<decltype(method)>::Arguments;
    static_assert(sizeof...(Params) == std::tuple_size_v<Arguments>, "give one Param for each parameter");

    CommandInfo command;
    command.category = attribute.category == DebugCategory::Empty ? className : EnumName(attribute.category);
    command.name = attribute.name.empty() ? methodName : attribute.name;
    command.methodName = methodName;
    // Moved last, because the lines above still read the category and the name.
    command.attribute = std::move(attribute);
    if constexpr (!std::is_void_v<Owner>) {
        command.targetGetter = []() -> Component* {
            Owner* target = Target<Owner>();
            // A component that is found but inactive counts as none, which makes CanRun false.
            return target && target->IsActiveAndEnabled() ? target : nullptr;
        };
    }
    [&]<size_t... I>(std::index_sequence<I...>) {
        // The type comes from the method's signature and the rest from the Param at the same
        // position, so the Params must follow the method's own order.
        command.parameters = {GetDebugParameterInfo<std::tuple_element_t<I, Arguments>>(std::move(params.info))...};
        command.method = [](Component* target, [[maybe_unused]] const std::vector<CommandValue>& values) {
            const auto call = [&] {
                // The checked at() throws when the list is shorter than the parameters.
                return Call<method>(target, FromValue<std::tuple_element_t<I, Arguments>>(values.at(I))...);
            };
            // decltype only asks for the result's type and does not run the method, so it is
            // called once, in the branch below.
            if constexpr (std::is_same_v<decltype(call()), Routine>) {
                Routines::Run(call());
            } else {
                call();
            }
        };
    }(std::index_sequence_for<Params...>());
    return command;
}

}  // namespace tsr::commands

#else

// Still a declaration that takes the closing semicolon, so each use compiles unchanged. The
// arguments are discarded, and the names in them need not exist in this build.
#define TSR_COMMAND(...) static_assert(true)

#endif
