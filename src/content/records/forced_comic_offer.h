#pragma once

#include <optional>

#include "core/ids/hstring.h"

namespace tsr {

// Opens the store on one comic offer, with one of its packs highlighted.
struct ForcedComicOffer {
    bool IsValid() const { return !offerID.IsEmpty(); }
    void CopyFrom(const ForcedComicOffer& other) { *this = other; }

    HString offerID;
    int highlightedPackIndex = 0;
};

// What the combined store is to highlight when it next opens: a tutorial step sets and clears it.
struct CombinedStoreShared {
    static inline std::optional<ForcedComicOffer> forcedComicOffer;
};

}  // namespace tsr
