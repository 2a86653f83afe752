/*
 * Works out a stable sorted order as a list of indexes, asking `less` only about positions and
 * moving no element itself. StableSort in the header then applies that list to the elements, so a
 * throw from `less` leaves them untouched.
 */
#include "engine/base/sort.h"

#include <algorithm>
#include <numeric>

namespace tsr::engine::detail {

// A bottom-up merge sort: every step is bounded by indexes alone, never by what the comparison answers.
std::vector<size_t> SortedOrder(size_t count, IndexLess less, void* context) {
    size_t inOrder = 1;
    // An equal neighbour counts as in order, and lists of no or one element skip the loop.
    while (inOrder < count && !less(context, inOrder, inOrder - 1)) {
        ++inOrder;
    }
    if (inOrder >= count) {
        return {};
    }

    std::vector<size_t> order(count);
    std::vector<size_t> merged(count);
    std::iota(order.begin(), order.end(), 0);
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t begin = 0; begin < count; begin += 2 * width) {
            const size_t middle = std::min(begin + width, count);
            const size_t end = std::min(middle + width, count);
            for (size_t out = begin, left = begin, right = middle; out < end; ++out) {
                // The right run wins only when strictly less, so equal elements keep their order.
                const bool takeRight = left == middle || (right < end && less(context, order[right], order[left]));
                merged[out] = order[takeRight ? right++ : left++];
            }
        }
        order.swap(merged);
    }
    return order;
}

}  // namespace tsr::engine::detail
