#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/dictionary/serializable_dictionary.h"
#include "core/values/ref_pointer.h"

namespace tsr {

// The copy contracts ask for a member and no base class.
template <class T>
concept ICopyable = requires(T& record, const T& other) { record.CopyFrom(other); };

// Answers false, having copied nothing, when it cannot take the other's content.
template <class T>
concept IPolymorphicCopyable = requires(T& record, const T& other) {
    { record.PolymorphicCopyFrom(other) } -> std::same_as<bool>;
};

template <class T>
concept IStructCopyable = requires(T& record, const T& other) { record.CopyFrom(record, other); };

// Updates content in place, so that whoever holds one of its objects sees the new definition. An object that exists on
// both sides takes the source's content; where the destination has none, it takes the source's own object, and the two
// share it from then on. Surplus elements and keys are dropped.
//
// Each operation takes a record, a pointer or RefPointer to one, or an optional, list or dictionary of those.
class ICopyableExtensions {
public:
    template <class T>
    static void CopyFrom(T& dest, const T& source) {
        Copy<false>(dest, source);
    }

    // For dictionaries of records held by value.
    template <class K, class V>
    static void StructCopyFrom(SerializableDictionary<K, V>& dest, const SerializableDictionary<K, V>& source) {
        Copy<false>(dest, source);
    }

    // An object stays only when the source's has the same class and it accepts the copy.
    template <class T>
    static void PolymorphicCopyFrom(T& dest, const T& source) {
        Copy<true>(dest, source);
    }

private:
    template <bool kPolymorphic, class T>
    static void Copy(T& dest, const T& source) {
        if constexpr (PointerLike<T>) {
            if (dest != source && !(dest && source && UpdateInPlace<kPolymorphic>(*dest, *source))) {
                dest = source;
            }
        } else if (&dest != &source && !UpdateInPlace<kPolymorphic>(dest, source)) {
            if constexpr (kPolymorphic) {
                dest = source;
            }
        }
    }

    template <bool kPolymorphic, class T>
    static void Copy(RefPointer<T>& dest, const RefPointer<T>& source) {
        Copy<kPolymorphic>(dest.Value, source.Value);
    }

    template <bool kPolymorphic, class T>
    static void Copy(std::optional<T>& dest, const std::optional<T>& source) {
        if (dest && source) {
            Copy<kPolymorphic>(*dest, *source);
        } else if (source || !(kPolymorphic || kIsWrapperList<T>)) {
            dest = source;
        }
    }

    template <bool kPolymorphic, class T>
    static void Copy(std::vector<T>& dest, const std::vector<T>& source) {
        while (dest.size() > source.size()) {
            dest.pop_back();
        }
        for (size_t i = 0; i < source.size(); ++i) {
            if (i < dest.size()) {
                Copy<kPolymorphic>(dest[i], source[i]);
            } else {
                dest.push_back(source[i]);
            }
        }
    }

    template <bool kPolymorphic, class K, class V>
    static void Copy(SerializableDictionary<K, V>& dest, const SerializableDictionary<K, V>& source) {
        for (const K& key : dest.Keys().ToList()) {
            if (!source.ContainsKey(key)) {
                dest.Remove(key);
            }
        }
        for (const auto& [key, value] : source) {
            if (V* existing = dest.Lookup(key)) {
                Copy<kPolymorphic>(*existing, value);
            } else {
                dest.Add(key, value);
            }
        }
    }

    template <bool kPolymorphic, class T>
    static bool UpdateInPlace(T& dest, const T& source) {
        if constexpr (kPolymorphic) {
            static_assert(IPolymorphicCopyable<T>, "The record needs `bool PolymorphicCopyFrom(const T&)`");
            return typeid(dest) == typeid(source) && dest.PolymorphicCopyFrom(source);
        } else if constexpr (ICopyable<T>) {
            dest.CopyFrom(source);
        } else if constexpr (IStructCopyable<T>) {
            dest.CopyFrom(dest, source);
        } else {
            // A record that copies every field needs no operation of its own.
            static_assert(!std::is_polymorphic_v<T>, "Assignment would slice: give the record a `CopyFrom`");
            dest = source;
        }
        return true;
    }

    // An absent list of wrappers, like any absent polymorphic source, leaves the destination as it is.
    template <class T>
    static constexpr bool kIsWrapperList = false;
    template <class T>
    static constexpr bool kIsWrapperList<std::vector<RefPointer<T>>> = true;
};

}  // namespace tsr
