/*
 * Keeps one process-wide table from event id to its subscribed callbacks. Subscribe is the one
 * call that adds an id; ending a subscription, raising an event and asking for subscribers do a
 * lookup and do nothing, or answer false, for an id that has no entry. The text and EventId
 * overloads differ in where the hash comes from, and then share the same lookup and the same last
 * step.
 */
#include "core/events/event_dispatcher.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/hash_index.h"

namespace tsr::EventDispatcher {
namespace {

size_t HashOf(std::string_view eventId) {
    return std::hash<std::string_view>()(eventId);
}

// The events by id, in the order in which they were first named; none is ever taken out.
class Events {
public:
    Event<EventArgs>* Find(std::string_view eventId, size_t hash) {
        // The hash must come from HashOf on the same text. Ids whose hashes collide are told apart
        // by comparing the text.
        const int position = index.Find(hash, [&](int at) { return entries[at].first == eventId; });
        return position < 0 ? nullptr : &entries[position].second;
    }

    Event<EventArgs>& FindOrAdd(std::string_view eventId) {
        const size_t hash = HashOf(eventId);
        if (Event<EventArgs>* event = Find(eventId, hash)) {
            return *event;
        }
        // This goes before the entry is added, while the size is still the position that the entry
        // will get: with three entries, both the index and the vector use 3.
        index.Append(hash, static_cast<int>(entries.size()));
        return entries.emplace_back(std::string(eventId), Event<EventArgs>()).second;
    }

private:
    std::vector<std::pair<std::string, Event<EventArgs>>> entries;
    HashIndex index;
};

Events& EventData() {
    static Events events;
    return events;
}

void InvokeFound(const Event<EventArgs>* event, EventArgs arguments) {
    if (event) {
        event->CallUnguarded(arguments);
    }
}

bool HasSubscribersFound(const Event<EventArgs>* event) {
    // An entry outlives its last subscription, so finding one is not enough.
    return event && !event->IsEmpty();
}

}  // namespace

EventId::EventId(std::string_view eventId) : id(eventId), hash(HashOf(eventId)) {}

void Subscribe(std::string_view eventId, Callback callback) {
    EventData().FindOrAdd(eventId).Add(std::move(callback));
}

void UnSubscribe(std::string_view eventId, const Callback& callback) {
    if (Event<EventArgs>* event = EventData().Find(eventId, HashOf(eventId))) {
        event->RemoveFirst(callback);
    }
}

void Invoke(std::string_view eventId, EventArgs arguments) {
    InvokeFound(EventData().Find(eventId, HashOf(eventId)), arguments);
}

void Invoke(std::string_view eventId, std::initializer_list<Arg> arguments) {
    // The list's array lives until the caller's full expression ends, so the span over it holds
    // for the whole dispatch.
    Invoke(eventId, EventArgs(arguments.begin(), arguments.size()));
}

void Invoke(const EventId& eventId, EventArgs arguments) {
    InvokeFound(EventData().Find(eventId.Id(), eventId.Hash()), arguments);
}

void Invoke(const EventId& eventId, std::initializer_list<Arg> arguments) {
    Invoke(eventId, EventArgs(arguments.begin(), arguments.size()));
}

bool HasSubscribers(std::string_view eventId) {
    return HasSubscribersFound(EventData().Find(eventId, HashOf(eventId)));
}

bool HasSubscribers(const EventId& eventId) {
    return HasSubscribersFound(EventData().Find(eventId.Id(), eventId.Hash()));
}

}  // namespace tsr::EventDispatcher
