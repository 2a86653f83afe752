#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/json/converter.h"
#include "engine/reflect/arg.h"
#include "engine/reflect/enum.h"
#include "engine/reflect/record_type.h"
#include "engine/reflect/type_of.h"

// A class lists its members once, in its .cpp and in its own namespace:
//
//     TSR_TYPE(Hero, Unit) {
//         type.Alias("Unit_", "Hero");
//         TSR_FIELD(level).Key("Level");
//         TSR_FIELD(color).With(EnumConverter());
//         TSR_FIELD(cache).NotStored();
//         type.Property<&Hero::Title, &Hero::SetTitle>("title");
//         TSR_METHOD(OnClick);
//         type.AfterRead(&Hero::PostLoad);
//     }
//
// The base is optional, and needs a table of its own. Private members need TSR_REFLECTED(Hero) in the class.

namespace tsr::engine {

// The parameters and result of a method.
template <class Pointer>
struct MethodShape;

template <class R, class C, class... Params>
struct MethodShape<R (C::*)(Params...)> {
    static constexpr std::size_t kCount = sizeof...(Params);

    template <auto method, class T, std::size_t... I>
    static void Call(T& owner, [[maybe_unused]] const Arg* arguments, std::index_sequence<I...>) {
        (void)(owner.*method)(arguments[I].template Get<std::remove_cvref_t<Params>>()...);
    }
};

template <class R, class C, class... Params>
struct MethodShape<R (C::*)(Params...) const> : MethodShape<R (C::*)(Params...)> {};

template <class R, class C, class Param>
std::remove_cvref_t<Param> SetterParameter(R (C::*)(Param));

// The `type` of a TSR_TYPE's body.
template <class T>
class TypeBuilder {
public:
    using Self = T;

    explicit TypeBuilder(RecordTable& table) : table(table) {}

    // Stored under "Type" as prefix + suffix; also read from the suffix alone.
    void Alias(std::string_view prefix, std::string_view suffix) { table.AddAlias(prefix, suffix); }
    void Alias(std::string_view alias) { table.AddAlias({}, alias); }
    // A pointer to this class or a subclass always stores "Type". Implied by an abstract base or an aliased subclass.
    void Polymorphic() { table.isPolymorphic = true; }

    // A method, or a lambda that takes the record. A base's hooks run first.
    template <class F>
    void BeforeRead(F hook) {
        table.beforeRead.push_back({Erase(hook)});
    }
    template <class F>
    void AfterRead(F hook) {
        table.afterRead.push_back({Erase(hook)});
    }

    // A member behind methods. A Getter is only written, a Setter only read.
    template <auto get, auto set>
    Member& Property(std::string_view name) {
        using Value = std::remove_cvref_t<std::invoke_result_t<decltype(get), const T&>>;
        return table.AddProperty(name, kTypeGetter<Value>, &Look<get>, [](void* owner, Callback<void*> change) {
            Value value = (static_cast<T*>(owner)->*get)();
            change(&value);
            (static_cast<T*>(owner)->*set)(std::move(value));
        });
    }

    template <auto get>
    Member& Getter(std::string_view name) {
        using Value = std::remove_cvref_t<std::invoke_result_t<decltype(get), const T&>>;
        return table.AddProperty(name, kTypeGetter<Value>, &Look<get>, nullptr);
    }

    template <auto set>
    Member& Setter(std::string_view name) {
        using Parameter = decltype(SetterParameter(set));
        using Value = std::conditional_t<std::is_same_v<Parameter, std::string_view>, std::string, Parameter>;
        return table.AddProperty(name, kTypeGetter<Value>, nullptr, [](void* owner, Callback<void*> change) {
            Value value{};
            change(&value);
            (static_cast<T*>(owner)->*set)(std::move(value));
        });
    }

    template <auto method>
    void Method(std::string_view name) {
        using Shape = MethodShape<decltype(method)>;
        table.AddMethod({name, Shape::kCount, [](void* owner, const Arg* arguments) {
                             Shape::template Call<method>(*static_cast<T*>(owner), arguments,
                                                          std::make_index_sequence<Shape::kCount>());
                         }});
    }

    RecordTable& table;

private:
    template <class F>
    static auto Erase(F hook) {
        return [hook](void* record) { std::invoke(hook, *static_cast<T*>(record)); };
    }

    template <auto get>
    static void Look(const void* owner, Callback<const void*> look) {
        const auto& value = (static_cast<const T*>(owner)->*get)();
        look(&value);
    }
};

// The facts of T, for TSR_TYPE. A class template makes its table in the Get() of its TypeTrait, from a function
// `static void Describe(TypeBuilder<Range<T>>& type)`:
//     static const RecordType type(RecordFacts<Range<T>, Describe>("Range"));
template <class T, auto describe, class Base = void>
constexpr RecordType::Facts RecordFacts(std::string_view name) {
    RecordType::Facts facts{.id = typeid(T), .name = name, .isPolymorphic = std::is_polymorphic_v<T>};
    facts.describe = [](RecordTable& table, const void*) {
        TypeBuilder<T> type(table);
        describe(type);
    };
    if constexpr (std::is_default_constructible_v<T>) {
        facts.create = []() -> void* { return new T(); };
        facts.destroy = [](void* record) { std::default_delete<T>()(static_cast<T*>(record)); };
    }
    if constexpr (!std::is_void_v<Base>) {
        static_assert(requires(Base* base) { static_cast<T*>(base); }, "name a public, non-virtual base");
        facts.base = &typeid(Base);
        facts.baseOffset = [] {
            constexpr std::intptr_t kAnyAddress = 0x10000;
            return reinterpret_cast<std::intptr_t>(static_cast<Base*>(reinterpret_cast<T*>(kAnyAddress))) - kAnyAddress;
        };
    }
    return facts;
}

}  // namespace tsr::engine

#define TSR_TYPE(Class, ...) TSR_TYPE_TABLE(TSR_JOIN(recordType, __COUNTER__), Class __VA_OPT__(, ) __VA_ARGS__)

#define TSR_TYPE_TABLE(name, Class, ...)                                                                          \
    void DescribeType(::tsr::engine::TypeBuilder<Class>&);                                                        \
    static constinit const ::tsr::engine::RecordType name(                                                        \
        ::tsr::engine::RecordFacts<Class, static_cast<void (*)(::tsr::engine::TypeBuilder<Class>&)>(DescribeType) \
                                              __VA_OPT__(, ) __VA_ARGS__>(#Class));                               \
    static const ::tsr::engine::TypeRegistration TSR_JOIN(name, Registered)(name);                                \
    void DescribeType([[maybe_unused]] ::tsr::engine::TypeBuilder<Class>& type)

#define TSR_SELF std::remove_reference_t<decltype(type)>::Self

// An offset costs the compiler nothing, unlike a template for each member, and is exact without virtual bases.
// clang-format off
#define TSR_FIELD(field)                                                                    \
    _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Winvalid-offsetof\"") \
    type.table.AddField(#field, __builtin_offsetof(typename TSR_SELF, field),               \
                        ::tsr::engine::kTypeGetter<decltype(TSR_SELF::field)>)              \
    _Pragma("clang diagnostic pop")
// clang-format on

#define TSR_METHOD(method) type.template Method<&TSR_SELF::method>(#method)

// Many fields on one line, for a screen with hundreds of them: TSR_FIELDS(title, body, btnOk). Each is as TSR_FIELD;
// TSR_OPTIONAL_FIELDS makes each Optional(). Up to 256 names a line.
#define TSR_FIELDS(...) __VA_OPT__(TSR_EACH(TSR_FIELD_STATEMENT, __VA_ARGS__))
#define TSR_OPTIONAL_FIELDS(...) __VA_OPT__(TSR_EACH(TSR_OPTIONAL_FIELD_STATEMENT, __VA_ARGS__))
#define TSR_FIELD_STATEMENT(field) TSR_FIELD(field);
#define TSR_OPTIONAL_FIELD_STATEMENT(field) TSR_FIELD(field).Optional();

// TSR_EACH(M, a, b, c) is M(a) M(b) M(c): a rescan for each name, and 4^4 of them.
#define TSR_EACH(macro, ...) __VA_OPT__(TSR_RESCAN(TSR_EACH_STEP(macro, __VA_ARGS__)))
#define TSR_EACH_STEP(macro, first, ...) macro(first) __VA_OPT__(TSR_EACH_AGAIN TSR_EMPTY_PARENS(macro, __VA_ARGS__))
#define TSR_EACH_AGAIN() TSR_EACH_STEP
#define TSR_EMPTY_PARENS ()
#define TSR_RESCAN(...) TSR_RESCAN4(TSR_RESCAN4(TSR_RESCAN4(TSR_RESCAN4(__VA_ARGS__))))
#define TSR_RESCAN4(...) TSR_RESCAN3(TSR_RESCAN3(TSR_RESCAN3(TSR_RESCAN3(__VA_ARGS__))))
#define TSR_RESCAN3(...) TSR_RESCAN2(TSR_RESCAN2(TSR_RESCAN2(TSR_RESCAN2(__VA_ARGS__))))
#define TSR_RESCAN2(...) TSR_RESCAN1(TSR_RESCAN1(TSR_RESCAN1(TSR_RESCAN1(__VA_ARGS__))))
#define TSR_RESCAN1(...) __VA_ARGS__
