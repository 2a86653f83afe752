#pragma once

#include <functional>
#include <string>

namespace tsr {

class IComicSortingData;

// The sort modes that roster and comic lists offer. Every mode breaks a tie on its main key by name, subtitle, level,
// total power and shards, leaving out the key that it sorts on.
class ComicSorting {
public:
    // Below zero when the left entry goes first, above when the right one does, zero on a tie.
    using Predicate =
        std::function<int(const IComicSortingData& comicDataLeft, const IComicSortingData& comicDataRight)>;

    // Each mode's predicate is made once; every request gives that same object.
    static const Predicate& MakeRarityDescending();
    static const Predicate& MakeResolveDescending();
    static const Predicate& MakeLevelDescending();
    static const Predicate& MakeLevelAscending();
    static const Predicate& MakeShardsDescending();
    static const Predicate& MakeShardsAscending();
    static const Predicate& MakeAlphabetic();
    static const Predicate& MakeReverseAlphabetic();

    // The menu labels, localised.
    static std::string MakeRarityDescendingName();
    static std::string MakeResolveDescendingName();
    static std::string MakeLevelDescendingName();
    static std::string MakeLevelAscendingName();
    static std::string MakeShardsDescendingName();
    static std::string MakeShardsAscendingName();
    static std::string MakeAlphabeticName();
    static std::string MakeReverseAlphabeticName();
};

}  // namespace tsr
