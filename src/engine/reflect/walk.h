#pragma once

#include <functional>

#include "engine/reflect/type_of.h"

namespace tsr::engine {

struct CopyOptions {
    // Gives what a reference should point to in the copy. Without it references keep their targets.
    std::function<Instance(Instance)> remap;
    // Shared pointers share their object with the source instead of copying it.
    bool shareRecords = false;
};

// Copies through lists, maps, owned pointers and the listed members of records; anything unlisted stays as it is.
// `to` and `from` must not lie inside one another.
void CopyValue(const ValueType& type, void* to, const void* from, const CopyOptions& options = {});

// Compares the same way. Lists and maps must agree in order too; references must share their target.
bool ValuesEqual(const ValueType& type, const void* a, const void* b);

template <class T>
void DeepCopy(T& to, const T& from, const CopyOptions& options = {}) {
    CopyValue(TypeOf<T>(), &to, &from, options);
}

template <class T>
bool DeepEquals(const T& a, const T& b) {
    return ValuesEqual(TypeOf<T>(), &a, &b);
}

}  // namespace tsr::engine
