#pragma once

// Shallow copies of plain records: what a member points to is shared by both.
namespace tsr::CloneExtensions {

template <class T>
void CopyTo(const T& objectToCopy, T& recepientObject) {
    recepientObject = objectToCopy;
}

template <class T>
T Clone(const T& objectToClone) {
    return objectToClone;
}

}  // namespace tsr::CloneExtensions
