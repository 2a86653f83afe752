#pragma once

#include <memory>
#include <vector>

namespace tsr {

class Comic;

// The order in which the rewards cache offers the owned comics that a cover could serve: heroes by effective level,
// then by their total ability levels, both highest first, then the oldest instance; any other comic after them.
struct MatchingComicsSort {
    bool operator()(const Comic& a, const Comic& b) const;
    bool operator()(const std::shared_ptr<Comic>& a, const std::shared_ptr<Comic>& b) const { return (*this)(*a, *b); }

    // Sorts the list in place, keeping the order of equal comics.
    template <class T>
    static void Sort(std::vector<std::shared_ptr<T>>& comics);
};

}  // namespace tsr
