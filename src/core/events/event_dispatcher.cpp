#include "core/events/event_dispatcher.h"

#include <string>

#include "engine/base/event.h"
#include "engine/base/ordered_map.h"

namespace tsr::EventDispatcher {
namespace {

OrderedMap<std::string, Event<EventArgs>>& EventData() {
    static OrderedMap<std::string, Event<EventArgs>> events;
    return events;
}

}  // namespace

void Subscribe(std::string_view eventId, Callback callback) {
    EventData()[eventId].Add(std::move(callback));
}

void UnSubscribe(std::string_view eventId, const Callback& callback) {
    if (Event<EventArgs>* event = EventData().Find(eventId)) {
        event->RemoveFirst(callback);
    }
}

void Invoke(std::string_view eventId, EventArgs arguments) {
    if (const Event<EventArgs>* event = EventData().Find(eventId)) {
        event->CallUnguarded(arguments);
    }
}

void Invoke(std::string_view eventId, std::initializer_list<Arg> arguments) {
    Invoke(eventId, EventArgs(arguments.begin(), arguments.size()));
}

bool HasSubscribers(std::string_view eventId) {
    const Event<EventArgs>* event = EventData().Find(eventId);
    return event && !event->IsEmpty();
}

}  // namespace tsr::EventDispatcher
