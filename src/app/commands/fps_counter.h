#pragma once

#include <optional>
#include <string_view>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace tsr {

// Where automated tests post short lines for the screen. This build accepts them and shows none.
class FPSCounter : public Component {
public:
    static void AddOnScreenLog(std::string_view /*description*/, float /*numDisplaySeconds*/ = 5,
                               std::optional<Color> /*displayColor*/ = {}) {}
    static RoutineHandle AddQueuedOnScreenLog(std::string_view /*description*/, float /*numDisplaySeconds*/ = 5,
                                              std::optional<Color> /*displayColor*/ = {}) {
        return {};
    }
};

}  // namespace tsr
