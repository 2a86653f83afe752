#pragma once

#include <string_view>

namespace tsr {

// Tells the conditions that listen for a script event that it has happened.
class GameConditionManager {
public:
    static void NotifyConditionsAboutUIEvent(std::string_view eventId);
};

}  // namespace tsr
