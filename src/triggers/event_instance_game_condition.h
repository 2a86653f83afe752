#pragma once

#include <string_view>

#include "triggers/game_condition.h"

namespace tsr {

// A condition that holds only while its script event is being delivered.
class EventInstanceGameCondition : public GameCondition {
public:
    // These open and close the delivery for every such condition of the event.
    static void EnteredIterationAll(std::string_view eventId);
    static void EndIterationAll(std::string_view eventId);
};

}  // namespace tsr
