#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "comics/comic_pack_records.h"
#include "engine/scene/component.h"

namespace tsr {

class Comic;
struct EarnedFromData;
// The comic store's sets, packs and offers.
class ComicPackManager : public Component {
public:
    static ComicPackManager* GetInstance();
    static constexpr std::string_view kNoComic = "no comic";
    static constexpr std::string_view kHaveAllComics = "have all comics";
    static std::string DrawComicFromSet(std::string_view setName, const std::vector<int64_t>& drawnIds, int64_t& drawId,
                                        bool bIncludeAlternates);
    static bool HaveDrawnAllComicsFromSet(std::string_view setName, const std::vector<int64_t>& drawnIds,
                                          std::vector<ComicSetEntry>& validEntries);
    const std::vector<ComicSetEntry>* GetComicSet(std::string_view setName) const;
    // Empty when there is none.
    std::string GetOfferIDForCurrentMission() const;
    std::string GetOfferIDForChapter(std::string_view chapterName) const;

    bool IsLoaded() const;
    bool HasInitializedOffers() const;
    void RefreshTimedOffers();
    void QueueComicReward(std::string_view comicId, const EarnedFromData& earnedFrom);
    bool PopAwardedSupportComic(std::shared_ptr<Comic>& comic);
};

}  // namespace tsr
