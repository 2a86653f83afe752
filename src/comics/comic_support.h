#pragma once

#include "comics/comic.h"

namespace tsr {

// A support comic, from its claim until the reward screens have shown it.
class ComicSupport : public Comic {
public:
    using Comic::Comic;

    bool IsSupportComic() const override { return true; }
};

}  // namespace tsr
