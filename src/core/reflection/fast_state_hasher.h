#pragma once

#include "engine/reflect/type_of.h"

namespace tsr {

// Hashes all that a record would store, so that a save can be skipped when nothing changed. Nested records count by
// content, lists and tables with their lengths, and references to content by identity. Members marked `NotStored()` or
// `NotHashed()` do not count. Hashes are comparable within one run only.
class FastStateHasher {
public:
    template <class T>
    static int GetStateHash(const T& object) {
        return GetStateHash(TypeOf<T>(), &object);
    }

    // 0 for no object.
    template <class T>
    static int GetStateHash(T* object) {
        return object ? GetStateHash(*object) : 0;
    }

    static int GetStateHash(const ValueType& type, const void* value);

    // Builds the tables that the first hash would otherwise build.
    template <class T>
    static void Preload() {
        Preload(TypeOf<T>());
    }

private:
    static void Preload(const ValueType& type);
};

}  // namespace tsr
