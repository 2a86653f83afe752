#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/reflect/callback.h"
#include "engine/reflect/fwd.h"
#include "engine/reflect/instance.h"

namespace tsr::engine {

// Each kind is one subclass of ValueType.
enum class TypeKind : std::uint8_t { Scalar, Enum, Record, List, Map, Box, Reference };

// What generic code (JSON, copying, hashing, template binding) knows of a C++ type. There is one for each type, for
// the life of the process; TypeOf<T>() gives it. Values are passed as untyped addresses.
class ValueType {
public:
    TypeKind Kind() const { return kind; }
    const std::type_info& Id() const { return id; }
    template <class T>
    bool Is() const {
        return id == typeid(T);
    }

    // This as the subclass of its kind (`type.To<ListType>()`), or null for another kind.
    template <class Subclass>
    const Subclass* To() const {
        return kind == Subclass::kKind ? static_cast<const Subclass*>(this) : nullptr;
    }

protected:
    constexpr ValueType(TypeKind kind, const std::type_info& id) : id(id), kind(kind) {}
    ~ValueType() = default;

private:
    const std::type_info& id;
    TypeKind kind;
};

// Types name their parts through getters, so that a record can contain a list of itself.
using TypeGetter = const ValueType& (*)();

// A value with no parts to walk: a number, a text, a date, a vector, an id. TSR_SCALAR declares one.
class ScalarType : public ValueType {
public:
    static constexpr TypeKind kKind = TypeKind::Scalar;

    virtual void Read(const Json& json, void* value) const = 0;
    virtual void Write(JsonWriter& writer, const void* value) const = 0;
    virtual void Copy(void* to, const void* from) const = 0;
    virtual bool Equal(const void* a, const void* b) const = 0;
    virtual void Reset(void* value) const = 0;
    // Whether it is the zero value, which a writer may leave out.
    virtual bool IsDefault(const void* value) const = 0;
    // Its text as the key of a map; by default what Write gives, unquoted.
    virtual std::string KeyText(const void* value) const;
    // Equal values hash alike within one run; by default the hash of KeyText.
    virtual std::uint64_t Hash(const void* value) const;

protected:
    constexpr explicit ScalarType(const std::type_info& id) : ValueType(kKind, id) {}
    ~ScalarType() = default;
};

// A vector, a fixed array or a set.
class ListType : public ValueType {
public:
    static constexpr TypeKind kKind = TypeKind::List;

    const ValueType& Item() const { return item(); }

    virtual std::size_t Size(const void* list) const = 0;
    virtual void ForEach(const void* list, Callback<const void*> visit) const = 0;
    // Empties the list ahead of `count` calls of Append. False when that many cannot fit.
    virtual bool Reset(void* list, std::size_t count) const = 0;
    // Adds item number `index`, which `fill` sets.
    virtual void Append(void* list, std::size_t index, Callback<void*> fill) const = 0;
    // The length of an array, which never changes; 0 for a list that grows.
    virtual std::size_t FixedSize() const { return 0; }

protected:
    constexpr ListType(const std::type_info& id, TypeGetter item) : ValueType(kKind, id), item(item) {}
    ~ListType() = default;

private:
    TypeGetter item;
};

// A table from keys, which are scalars or enumerations, to values.
class MapType : public ValueType {
public:
    static constexpr TypeKind kKind = TypeKind::Map;

    const ValueType& Key() const { return key(); }
    const ValueType& Value() const { return value(); }

    virtual std::size_t Size(const void* map) const = 0;
    virtual void ForEach(const void* map, Callback<const void*, const void*> visit) const = 0;
    virtual void Clear(void* map) const = 0;
    // Adds a pair that the two callbacks set. False, with the map unchanged, when the key is there already.
    virtual bool Add(void* map, Callback<void*> fillKey, Callback<void*> fillValue) const = 0;
    // Called inside the handler of a failed read, which goes on outward afterwards.
    virtual void OnReadFailed() const {}

protected:
    constexpr MapType(const std::type_info& id, TypeGetter key, TypeGetter value)
        : ValueType(kKind, id), key(key), value(value) {}
    ~MapType() = default;

private:
    TypeGetter key;
    TypeGetter value;
};

// Owns one value or none: optional, unique_ptr, shared_ptr.
class BoxType : public ValueType {
public:
    static constexpr TypeKind kKind = TypeKind::Box;

    // What is held, with its own type: in a pointer that may be a subclass of Inner().
    struct Content {
        void* address = nullptr;
        const ValueType* type = nullptr;
    };

    const ValueType& Inner() const { return inner(); }
    Content Open(const void* box) const;

    virtual Instance Get(const void* box) const = 0;
    virtual void Clear(void* box) const = 0;
    // Puts a new Inner() in and gives its address; null when none can be made.
    virtual void* Emplace(void* box) const = 0;
    // Whether it can hold a subclass; if so, Adopt takes over a heap object, given as an Inner().
    virtual bool HoldsSubclasses() const { return false; }
    virtual void Adopt(void*, void*) const {}
    // Makes both hold the same object; false unless this is a shared pointer.
    virtual bool Share(void*, const void*) const { return false; }

    // Puts a new `subclass` in, which must be Inner() or derive from it, and gives the address of the whole object.
    void* EmplaceAs(void* box, const ValueType& subclass) const;

protected:
    constexpr BoxType(const std::type_info& id, TypeGetter inner) : ValueType(kKind, id), inner(inner) {}
    ~BoxType() = default;

private:
    TypeGetter inner;
};

// Points to something that is owned elsewhere: T* or Ref<T>. The target needs no table.
class ReferenceType : public ValueType {
public:
    static constexpr TypeKind kKind = TypeKind::Reference;

    const std::type_info& Target() const { return target; }

    virtual Instance Get(const void* reference) const = 0;
    // An empty instance clears it. False, with nothing changed, when the object is no Target().
    bool Set(void* reference, Instance object) const;

protected:
    constexpr ReferenceType(const std::type_info& id, const std::type_info& target)
        : ValueType(kKind, id), target(target) {}
    ~ReferenceType() = default;

    virtual void Assign(void* reference, void* object) const = 0;

private:
    const std::type_info& target;
};

// Announces a record, enumeration or scalar while the program starts. Costs two stores.
class TypeRegistration {
public:
    explicit TypeRegistration(const ValueType& type);

private:
    friend class TypeRegistry;

    const ValueType& type;
    const TypeRegistration* next;
};

// A declared record, enumeration or scalar. The first gives null for an undeclared type, the second throws.
const ValueType* FindType(const std::type_info& id);
const ValueType& RequireType(const std::type_info& id);

}  // namespace tsr::engine

#define TSR_JOIN_TOKENS(a, b) a##b
#define TSR_JOIN(a, b) TSR_JOIN_TOKENS(a, b)
