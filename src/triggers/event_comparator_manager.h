#pragma once

#include <string_view>

#include "core/events/event_dispatcher.h"

namespace tsr {

// Delivers each script event to the comparators that are active.
class EventComparatorManager {
public:
    // Makes every comparator inactive.
    static void ResetEventComparator();
    // Whether any kind of comparator listens for the event.
    static bool IsScriptEvent(std::string_view eventId);
    static void NotifyActiveEventComparators(std::string_view listener, EventArgs args);
};

}  // namespace tsr
