#pragma once

#include <memory>

#include "engine/base/checked.h"
#include "engine/reflect/record_type.h"
#include "engine/reflect/walk.h"

// Shallow copies of the members in a type's table. What a member shares or points to is then reached from both, and a
// member that the table leaves out keeps the recipient's value.
namespace tsr::CloneExtensions {

// Copies the members of `objectType` only. Throws unless both objects are of that class.
void CopyTo(Instance objectToCopy, Instance recepientObject, const RecordType& objectType);

template <class T>
void CopyTo(const T& objectToCopy, T& recepientObject) {
    if (&objectToCopy != &recepientObject) {
        DeepCopy(recepientObject, objectToCopy, {.remap = {}, .shareRecords = true});
    }
}

template <class T>
T Clone(const T& objectToClone) {
    T copy{};
    CopyTo(objectToClone, copy);
    return copy;
}

// A new object of `objectType`, which derives from T.
template <class T>
std::unique_ptr<T> Clone(const T& objectToClone, const RecordType& objectType) {
    std::unique_ptr<T> copy = objectType.CreateAs<T>();
    CopyTo(Instance::Of(&objectToClone), Instance::Of(copy.get()), objectType);
    return copy;
}

}  // namespace tsr::CloneExtensions
