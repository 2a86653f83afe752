#pragma once

#include <string>
#include <string_view>
#include "core/events/event_dispatcher.h"
#include "triggers/comparators/event_comparator.h"

namespace tsr {

// Delivers each script event to the comparators that are active.
class EventComparatorManager {
public:
    // Binds the configured comparator to its owner; it is the live one from then on.
    static EventComparator& CreateEventComparator(EventComparator& data, IEventComparatorOwner* owner,
                                                  GetUniqueKeysFunc getUniqueKeys = {},
                                                  SaveUniqueKeysFunc saveUniqueKeys = {});
    static const std::string& GetScriptEventForEventComparator(const EventComparator& comparator);

    // During a notification these two wait for its end, and then happen in the order of the calls.
    static void AddActiveEventListener(EventComparator& comparator);
    static void RemoveActiveEventListener(EventComparator& comparator);
    // Drops a comparator that is being destroyed, at once.
    static void Forget(const EventComparator& comparator);
    // Makes every comparator inactive.
    static void ResetEventComparator();

    // Whether any kind of comparator listens for the event.
    static bool IsScriptEvent(std::string_view eventId);
    static void NotifyActiveEventComparators(std::string_view listener, EventArgs args);
};

}  // namespace tsr
