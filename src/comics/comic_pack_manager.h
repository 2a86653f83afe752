#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "comics/comic_pack_records.h"
#include "engine/scene/component.h"

namespace tsr {

// The comic store's sets, packs and offers.
class ComicPackManager : public Component {
public:
    static ComicPackManager* GetInstance();
    const std::vector<ComicSetEntry>* GetComicSet(std::string_view setName) const;
    // Empty when there is none.
    std::string GetOfferIDForCurrentMission() const;
    std::string GetOfferIDForChapter(std::string_view chapterName) const;
};

}  // namespace tsr
