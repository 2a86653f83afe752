/*
 * Stops negative counts before the conversion to size_t would make them huge.
 */
#include "core/collections/lists.h"

namespace tsr {

size_t ListExtension::CheckedCount(int count) {
    if (count < 0) {
        throw Misuse("A list cannot have a negative number of elements");
    }
    return static_cast<size_t>(count);
}

}  // namespace tsr
