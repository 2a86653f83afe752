#pragma once

#include <memory>

namespace tsr {

class ComicBaseData;
class ComicProgressData;

// A comic that the player owns: its definition and its progress.
class Comic {
public:
    Comic(ComicBaseData* baseData, std::shared_ptr<ComicProgressData> progressData);
    virtual ~Comic() = default;
    virtual bool IsSupportComic() const { return false; }
};

}  // namespace tsr
