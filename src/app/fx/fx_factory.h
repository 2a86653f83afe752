#pragma once

#include <string>

#include "engine/base/ordered_set.h"

namespace tsr {

// Remembers the effects that were preloaded for one window, so that they can all be let go together.
class FxFactory {
public:
    explicit FxFactory(std::string windowName) : windowName(std::move(windowName)) {}

    void Prefetch(std::string_view fxId);
    void UnloadAll();

private:
    std::string windowName;
    OrderedSet<std::string> prefetchedFxs;
};

}  // namespace tsr
