#pragma once

#include <functional>
#include <string>

#include "core/components/manager_behaviour.h"

namespace tsr {

// Passes the names that players give their teams through a filter. A name that comes back changed is refused.
class WordFilterManager : public ManagerBehaviour<WordFilterManager> {
public:
    static std::string FilterString(const std::string& text) {
        return StandardWordFilter ? StandardWordFilter(text) : text;
    }

    // The game ships with none.
    static inline std::function<std::string(const std::string&)> StandardWordFilter;
};

}  // namespace tsr
