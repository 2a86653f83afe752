#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/reflect/instance.h"

namespace tsr::engine {

template <class T>
class Ref;

// One argument of an event or of a method called by name: any copyable value, tagged with what it is. Copies share
// the text, list or record, which never changes. A pointer's class must be complete where the Arg is made.
class Arg {
public:
    enum class Kind : std::uint8_t { None, Bool, Int, Int64, Float, Double, Enum, Text, List, Record };

    Arg() = default;
    Arg(std::nullptr_t) {}
    Arg(std::string text);
    Arg(std::string_view text) : Arg(std::string(text)) {}
    Arg(const char* text) : Arg(std::string(text)) {}
    Arg(std::vector<Arg> items);

    template <class T>
        requires(!std::is_same_v<T, Arg> && !std::is_convertible_v<T, std::string_view> &&
                 std::is_copy_constructible_v<T>)
    Arg(T value) : kind(KindOf<T>()) {
        if constexpr (std::is_floating_point_v<T>) {
            real = value;
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            integer = static_cast<std::int64_t>(value);
            type = &typeid(T);
        } else if constexpr (kIsList<T>) {
            *this = Arg(std::vector<Arg>(value.begin(), value.end()));
        } else {
            type = &typeid(T);
            held = std::make_shared<T>(std::move(value));
            target = [](const void* stored) { return TargetOf(*static_cast<const T*>(stored)); };
        }
    }

    Kind GetKind() const { return kind; }
    bool IsNone() const { return kind == Kind::None; }

    // Whether it holds exactly a T: an int is no int64 and no enumeration. A pointer is any of its object's classes.
    template <class T>
    bool Is() const {
        if constexpr (kIsList<T>) {
            bool all = kind == Kind::List;
            for (std::size_t i = 0; all && i < Items().size(); ++i) {
                all = Items()[i].template Is<typename T::value_type>();
            }
            return all;
        } else if constexpr (!std::is_void_v<Pointee<T>>) {
            return kind == Kind::Record && (*type == typeid(T) || Target().As(typeid(Pointee<T>)));
        } else if constexpr (std::is_same_v<T, Arg>) {
            return true;
        } else {
            return kind == KindOf<T>() && ((kind != Kind::Enum && kind != Kind::Record) || *type == typeid(T));
        }
    }

    // The value, or a Misuse. Beyond Is: an integer serves any number or enumeration that it fits, an enumeration an
    // integer, and nothing at all an empty pointer, text or list.
    template <class T>
    T Get() const {
        if constexpr (std::is_same_v<T, Arg>) {
            return *this;
        } else if constexpr (std::is_same_v<T, bool>) {
            return Bool();
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(Real());
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            const std::int64_t number = Integer(typeid(T), std::is_enum_v<T>);
            if (static_cast<std::int64_t>(static_cast<T>(number)) != number) {
                ThrowMismatch(typeid(T));
            }
            return static_cast<T>(number);
        } else if constexpr (KindOf<T>() == Kind::Text) {
            return Text();
        } else if constexpr (kIsList<T>) {
            T list;
            for (const Arg& item : Items()) {
                list.push_back(item.Get<typename T::value_type>());
            }
            return list;
        } else if constexpr (std::is_void_v<Pointee<T>>) {
            return *static_cast<const T*>(Record(typeid(T)));
        } else {
            return GetPointer<T>();
        }
    }

    const std::string& Text() const;
    const std::vector<Arg>& Items() const;

    // For logs and the console.
    std::string ToString() const;

    // Same kind and value; records and pointers by the identity of their object.
    bool operator==(const Arg& other) const;

private:
    template <class T>
    static constexpr bool kIsList = false;
    template <class T>
    static constexpr bool kIsList<std::vector<T>> = true;

    template <class T>
    static T* PointeeOf(T* const*);
    template <class T>
    static T* PointeeOf(const std::shared_ptr<T>*);
    template <class T>
    static T* PointeeOf(const Ref<T>*);
    static void* PointeeOf(const void*);
    template <class T>
    using Pointee = std::remove_pointer_t<decltype(PointeeOf(static_cast<const T*>(nullptr)))>;

    template <class T>
    static constexpr Kind KindOf() {
        if constexpr (std::is_same_v<T, bool>) {
            return Kind::Bool;
        } else if constexpr (std::is_integral_v<T>) {
            return sizeof(T) < sizeof(int) || std::is_same_v<T, int> ? Kind::Int : Kind::Int64;
        } else if constexpr (std::is_floating_point_v<T>) {
            return std::is_same_v<T, float> ? Kind::Float : Kind::Double;
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
            return Kind::Text;
        } else {
            return std::is_enum_v<T> ? Kind::Enum : Kind::Record;
        }
    }

    template <class T>
    static Instance TargetOf(const T& value) {
        if constexpr (std::is_void_v<Pointee<T>>) {
            return Instance::Of(&value);
        } else {
            return Instance::Of(value ? &*value : nullptr);
        }
    }

    template <class T>
    T GetPointer() const {
        if (kind == Kind::Record && *type == typeid(T)) {
            return *static_cast<const T*>(held.get());
        }
        auto* object = static_cast<Pointee<T>*>(TargetAs(typeid(Pointee<T>)));
        if constexpr (std::is_same_v<T, std::shared_ptr<Pointee<T>>>) {
            return object ? T(held, object) : T();
        } else {
            return object;
        }
    }

    bool Bool() const;
    double Real() const;
    std::int64_t Integer(const std::type_info& wanted, bool wantsEnum) const;
    const void* Record(const std::type_info& wanted) const;
    Instance Target() const { return target(held.get()); }
    void* TargetAs(const std::type_info& wanted) const;
    [[noreturn]] void ThrowMismatch(const std::type_info& wanted) const;

    Kind kind = Kind::None;
    union {
        std::int64_t integer = 0;
        double real;
        Instance (*target)(const void* stored);  // The record, or what the stored pointer points to.
    };
    const std::type_info* type = nullptr;
    std::shared_ptr<const void> held;
};

}  // namespace tsr::engine
