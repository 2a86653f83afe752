#pragma once

#include <string_view>
#include "engine/scene/component.h"

namespace tsr {

// Sends the game's events to the analytics service.
class AnalyticsManager : public Component {
public:
    // Null while the scene has none.
    static AnalyticsManager* GetInstance();

    void SetAnalyticsUserID(std::string_view id);
};

}  // namespace tsr
