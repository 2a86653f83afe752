#pragma once

#include <optional>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/hstring.h"

namespace tsr {

// One comic of a set, and how often it is drawn.
class ComicSetEntry {
public:
    bool IsValid() const { return !comicID.IsEmpty(); }

    HString comicID;
    float weight = 0;
    HString altComicID;  // Given in place of a comic that has been drawn before.
    int id = 0;          // Its place in its set, filled in by the draw.
    bool featured = false;
};

// The comics that a set features.
class FeaturedComicsInfo {};

// A pack of draws from comic sets.
class ComicPack {
public:
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;
};

// An offer of packs in the store.
class ComicPackOffer {
public:
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;
    HString identifier;
};

// The bonuses that come with a pack.
class ComicPackBonusRewardAmounts {};

// The jackpot of a pack.
class ComicPackJackpotSpec {};

}  // namespace tsr
