/*
 * Maps a C++ type to the ValueType that describes it. TypeTrait picks the description: containers,
 * boxes and references get a constant built from the templates here, enums go to EnumTypeOf, and
 * other types are looked up by type_info at run time. Each description casts the void pointer it
 * is given back to its own type and passes items on through callbacks. Item types are held as
 * getter functions, so they are resolved only when asked for.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/ref.h"
#include "engine/reflect/enum.h"
#include "engine/reflect/value_type.h"

namespace tsr::engine {

template <class Key>
class OrderedSet;

// Records and scalars are found at run time, so a user needs only the class's own header. A class template that can
// be a member specialises this beside its definition, with a Get() like those below.
template <class T>
struct TypeTrait {
    static const ValueType& Get() {
        if constexpr (std::is_enum_v<T>) {
            return EnumTypeOf<T>();
        } else {
            // The lookup is remembered after its first success. If RequireType throws, the static
            // stays uninitialised and the next call looks again.
            static const ValueType& type = RequireType(typeid(T));
            return type;
        }
    }
};

// A function pointer rather than a reference: it is a compile-time constant, needs no registration
// yet, and lets a class hold a list of itself. Const is dropped, so const T and T share one
// description.
template <class T>
inline constexpr TypeGetter kTypeGetter = &TypeTrait<std::remove_cv_t<T>>::Get;

template <class T>
const ValueType& TypeOf() {
    return kTypeGetter<T>();
}

// A TypeTrait that is served by one constant of a ValueType subclass.
template <class Description>
struct DescribedBy {
    static const ValueType& Get() {
        static constexpr Description description;
        return description;
    }
};

// Serves containers that spell it Clear as well as the standard ones.
template <class Container>
void ClearContainer(Container& container) {
    if constexpr (requires { container.Clear(); }) {
        container.Clear();
    } else {
        container.clear();
    }
}

// A vector, or a set: whatever can be walked, cleared and added to.
template <class List, class T>
class GrowingListType final : public ListType {
public:
    constexpr GrowingListType() : ListType(typeid(List), kTypeGetter<T>) {}

    std::size_t Size(const void* list) const override { return static_cast<const List*>(list)->size(); }

    void ForEach(const void* list, Callback<const void*> visit) const override {
        for (const T& item : *static_cast<const List*>(list)) {
            // The pointer is good only during the visit: for a vector of bool the item is a
            // temporary, not an element.
            visit(&item);
        }
    }

    // Any length fits, so the answer is always true. Reserving the count spares a vector from
    // moving its items during the appends that follow.
    bool Reset(void* list, std::size_t count) const override {
        ClearContainer(*static_cast<List*>(list));
        if constexpr (kIsVector) {
            static_cast<List*>(list)->reserve(count);
        }
        return true;
    }

    void Append(void* list, std::size_t, Callback<void*> fill) const override {
        // A vector's item is filled in place, so `fill` must not add to the same list, which could
        // move the item. Packed bools have no address and set items are const, so those are filled
        // in a local first; if `fill` throws, they leave the container unchanged.
        if constexpr (kIsVector && !std::is_same_v<T, bool>) {
            fill(&static_cast<List*>(list)->emplace_back());
        } else {
            T item{};
            fill(&item);
            if constexpr (kIsVector) {
                static_cast<List*>(list)->push_back(item);
            } else if constexpr (std::is_same_v<List, OrderedSet<T>>) {
                static_cast<List*>(list)->Add(item);
            } else {
                // A standard set drops an item it already holds, so filling in 3, 3 and 5 leaves
                // two items.
                static_cast<List*>(list)->insert(std::move(item));
            }
        }
    }

private:
    static constexpr bool kIsVector = std::is_same_v<List, std::vector<T>>;
};

// A fixed array. A shorter list leaves its last items at their zero value.
template <class T, std::size_t N>
class FixedListType final : public ListType {
public:
    constexpr FixedListType() : ListType(typeid(List), kTypeGetter<T>) {}

    std::size_t Size(const void*) const override { return N; }
    std::size_t FixedSize() const override { return N; }

    void ForEach(const void* list, Callback<const void*> visit) const override {
        for (const T& item : *static_cast<const List*>(list)) {
            visit(&item);
        }
    }

    // The array is zeroed even when the answer is false. For N = 3, a count of 2 is accepted and
    // leaves the third item at zero, while a count of 4 is refused.
    bool Reset(void* list, std::size_t count) const override {
        *static_cast<List*>(list) = List();
        return count <= N;
    }

    void Append(void* list, std::size_t index, Callback<void*> fill) const override {
        // An index of N or more throws std::out_of_range.
        fill(&static_cast<List*>(list)->at(index));
    }

private:
    using List = std::array<T, N>;
};

// A map whose `[]` adds a missing key.
template <class Map, class K, class V>
class PlainMapType final : public MapType {
public:
    constexpr PlainMapType() : MapType(typeid(Map), kTypeGetter<K>, kTypeGetter<V>) {}

    std::size_t Size(const void* map) const override { return static_cast<const Map*>(map)->size(); }
    void Clear(void* map) const override { ClearContainer(*static_cast<Map*>(map)); }

    void ForEach(const void* map, Callback<const void*, const void*> visit) const override {
        for (const auto& [key, value] : *static_cast<const Map*>(map)) {
            visit(&key, &value);
        }
    }

    bool Add(void* map, Callback<void*> fillKey, Callback<void*> fillValue) const override {
        K key{};
        fillKey(&key);
        // Comparing sizes shows whether `[]` added the key. For a repeated key the size stays the
        // same, so the first value is kept, fillValue is not called and the result is false.
        const std::size_t sizeBefore = Size(map);
        V& value = (*static_cast<Map*>(map))[key];
        if (Size(map) == sizeBefore) {
            return false;
        }
        fillValue(&value);
        return true;
    }
};

// An optional, a unique_ptr or a shared_ptr.
template <class Box, class T>
class PlainBoxType final : public BoxType {
public:
    constexpr PlainBoxType() : BoxType(typeid(Box), kTypeGetter<T>) {}

    // An empty box gives an empty Instance. Otherwise Instance::Of reports the real class of a
    // polymorphic object, which may be a subclass of T.
    Instance Get(const void* box) const override {
        const Box& held = *static_cast<const Box*>(box);
        return Instance::Of<T>(held ? &*held : nullptr);
    }

    void Clear(void* box) const override { static_cast<Box*>(box)->reset(); }

    void* Emplace(void* box) const override {
        if constexpr (kIsOptional) {
            return &static_cast<Box*>(box)->emplace(T());
        } else if constexpr (std::is_default_constructible_v<T>) {
            // Making the object without const gives a pointer through which it can be filled, even
            // if the box holds a const T. The reset lets go of what the box held before. A T that
            // cannot be default constructed, such as an abstract one, gives null and leaves the
            // box alone.
            auto* made = new std::remove_const_t<T>();
            static_cast<Box*>(box)->reset(made);
            return made;
        } else {
            return nullptr;
        }
    }

    bool HoldsSubclasses() const override { return kHoldsSubclasses; }

    // The object must already be addressed as a T, because a cast from void adjusts nothing. The
    // box then owns it; a box that cannot hold subclasses takes nothing, and the object stays with
    // the caller.
    void Adopt(void* box, void* object) const override {
        if constexpr (kHoldsSubclasses) {
            static_cast<Box*>(box)->reset(static_cast<T*>(object));
        }
    }

    // Only a shared_ptr can have two owners. For other boxes the target is untouched and false
    // tells the caller that nothing was shared.
    bool Share(void* to, const void* from) const override {
        if constexpr (kIsShared) {
            *static_cast<Box*>(to) = *static_cast<const Box*>(from);
        }
        return kIsShared;
    }

private:
    static constexpr bool kIsOptional = std::is_same_v<Box, std::optional<T>>;
    static constexpr bool kIsShared = std::is_same_v<Box, std::shared_ptr<T>>;
    // The box deletes through a T pointer, which is valid for a subclass only if T's destructor is
    // virtual. An optional stores the T itself and has no room for a subclass.
    static constexpr bool kHoldsSubclasses = !kIsOptional && std::has_virtual_destructor_v<T>;
};

// A plain pointer or a Ref. T must be complete in the .cpp that lists the member.
template <class Pointer, class T>
class PlainReferenceType final : public ReferenceType {
public:
    constexpr PlainReferenceType() : ReferenceType(typeid(Pointer), typeid(T)) {}

    Instance Get(const void* reference) const override {
        return Instance::Of<T>(*static_cast<const Pointer*>(reference));
    }

private:
    // As with Adopt, the address must already be that of the T part.
    void Assign(void* reference, void* object) const override {
        *static_cast<Pointer*>(reference) = static_cast<T*>(object);
    }
};

template <class T>
concept MapLike = requires { typename T::mapped_type; };

// Maps have a key_type too, so they must be excluded or both specialisations would match them.
template <class T>
concept SetLike = !MapLike<T> && requires { typename T::key_type; };

// Only the default allocator matches here, and only the default deleter for unique_ptr below.
// Other variants fall through to the run-time lookup.
template <class T>
struct TypeTrait<std::vector<T>> : DescribedBy<GrowingListType<std::vector<T>, T>> {};
template <class T, std::size_t N>
struct TypeTrait<std::array<T, N>> : DescribedBy<FixedListType<T, N>> {};
template <class T>
struct TypeTrait<OrderedSet<T>> : DescribedBy<GrowingListType<OrderedSet<T>, T>> {};
template <SetLike Set>
struct TypeTrait<Set> : DescribedBy<GrowingListType<Set, typename Set::key_type>> {};
template <MapLike Map>
struct TypeTrait<Map> : DescribedBy<PlainMapType<Map, typename Map::key_type, typename Map::mapped_type>> {};
template <class T>
struct TypeTrait<std::optional<T>> : DescribedBy<PlainBoxType<std::optional<T>, T>> {};
template <class T>
struct TypeTrait<std::unique_ptr<T>> : DescribedBy<PlainBoxType<std::unique_ptr<T>, T>> {};
template <class T>
struct TypeTrait<std::shared_ptr<T>> : DescribedBy<PlainBoxType<std::shared_ptr<T>, T>> {};
template <class T>
struct TypeTrait<T*> : DescribedBy<PlainReferenceType<T*, T>> {};
template <class T>
struct TypeTrait<Ref<T>> : DescribedBy<PlainReferenceType<Ref<T>, T>> {};

// A pair is the record {"Key": ..., "Value": ...}.
const ValueType& MakePairType(const std::type_info& id, TypeGetter first, TypeGetter second, std::size_t secondOffset);

template <class A, class B>
struct TypeTrait<std::pair<A, B>> {
    static const ValueType& Get() {
        // Rounds the end of the first value up to the alignment of the second. A 1-byte A before a
        // B aligned to 4 gives (1 + 3) / 4 * 4 = 4; 12 bytes before an alignment of 8 give 16.
        constexpr std::size_t kSecondOffset = (sizeof(A) + alignof(B) - 1) / alignof(B) * alignof(B);
        // The static matters: MakePairType allocates a new type on each call, and one pair type
        // should have one description.
        static const ValueType& type =
            MakePairType(typeid(std::pair<A, B>), kTypeGetter<A>, kTypeGetter<B>, kSecondOffset);
        return type;
    }
};

}  // namespace tsr::engine
