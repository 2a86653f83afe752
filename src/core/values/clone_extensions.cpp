/*
 * Copies members between two objects whose class is known only at run time, after checking both
 * against the given type.
 */
#include "core/values/clone_extensions.h"

namespace tsr {

void CloneExtensions::CopyTo(Instance objectToCopy, Instance recepientObject, const RecordType& objectType) {
    const void* from = objectToCopy ? objectToCopy.As(objectType.Id()) : nullptr;
    void* to = recepientObject ? recepientObject.As(objectType.Id()) : nullptr;
    if (!from || !to) {
        ThrowMisuse("both sides of a copy must be a " + std::string(objectType.Name()));
    }
    // An object copied onto itself is left untouched.
    if (from != to) {
        CopyValue(objectType, to, from, {.remap = {}, .shareRecords = true});
    }
}

}  // namespace tsr
