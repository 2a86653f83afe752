/*
 * Delivers script events to the comparators that listen for them. An event name is turned into an
 * EventType by its place in a fixed list of names, and the active comparators of that type are
 * handed the arguments. One shared list holds the active comparators; requests to add or remove go
 * through a queue that is applied once no notification is under way, so a handler may register,
 * unregister or raise further events while the list is being walked.
 */
#include "triggers/event_comparator_manager.h"
#include <algorithm>
#include <vector>
#include "assets/loading_stage.h"
#include "core/collections/lists.h"
#include "engine/base/log.h"
#include "engine/base/ordered_set.h"
#include "engine/reflect/enum.h"

namespace tsr {

namespace {

// The comparators that the content set up go as the patcher loads the game anew.
const bool kLetGoAsThePatcherLoads = [] {
    // Runs during static initialisation; the constant exists only to make this call happen.
    loading_stage::Loading().Add(&EventComparatorManager::ResetEventComparator);
    return true;
}();

// In the order of EventType.
const OrderedSet<std::string>& HandlerMappings() {
    static const OrderedSet<std::string> kNames = [] {
        OrderedSet<std::string> names;
        // An entry's index has to equal its enum value, since both lookups cast between them.
        // TilesMatched must therefore stay the last enumerator: one added after it would get no
        // name.
        for (int type = 0; type <= static_cast<int>(EventType::TilesMatched); ++type) {
            names.Add("SCRIPT_On" + EnumName(static_cast<EventType>(type)));
        }
        return names;
    }();
    return kNames;
}

// The active comparators. A walk never sees the list change its length: whoever must go at once leaves a gap.
struct Listeners {
    struct Change {
        EventComparator* comparator;
        bool activates;
    };

    void ApplyChangesIfIdle() {
        // Notifications nest when a handler raises another event, and an outer walk still uses the
        // vector until depth is back at 0.
        if (depth > 0) {
            return;
        }
        std::erase(active, nullptr);
        // Applied in the order of request, so the last one wins: add then remove leaves the
        // comparator out, remove then add moves it to the end. Adding twice keeps one entry.
        for (const auto& [comparator, activates] : queued) {
            if (!activates) {
                std::erase(active, comparator);
            } else if (!ListExtension::Contains(active, comparator)) {
                active.push_back(comparator);
            }
        }
        queued.clear();
    }

    void Request(Change change) {
        queued.push_back(change);
        ApplyChangesIfIdle();
    }

    std::vector<EventComparator*> active;
    std::vector<Change> queued;
    int depth = 0;  // Of the notifications under way.
};

// Never destroyed: the content's comparators outlive every static.
Listeners& TheListeners() {
    static Listeners& listeners = *new Listeners;
    return listeners;
}

}  // namespace

EventComparator& EventComparatorManager::CreateEventComparator(EventComparator& data, IEventComparatorOwner* owner,
                                                               GetUniqueKeysFunc getUniqueKeys,
                                                               SaveUniqueKeysFunc saveUniqueKeys) {
    data.Setup(owner, std::move(getUniqueKeys), std::move(saveUniqueKeys));
    return data;
}

const std::string& EventComparatorManager::GetScriptEventForEventComparator(const EventComparator& comparator) {
    return At(HandlerMappings().Items(), static_cast<int>(comparator.Type()));
}

void EventComparatorManager::AddActiveEventListener(EventComparator& comparator) {
    TheListeners().Request({&comparator, true});
}

void EventComparatorManager::RemoveActiveEventListener(EventComparator& comparator) {
    TheListeners().Request({&comparator, false});
}

void EventComparatorManager::Forget(const EventComparator& comparator) {
    // The gap is made in place, and queued requests go too, or applying them later would bring
    // back a dangling pointer.
    std::ranges::replace(TheListeners().active, &comparator, nullptr);
    std::erase_if(TheListeners().queued,
                  [&](const Listeners::Change& change) { return change.comparator == &comparator; });
}

void EventComparatorManager::ResetEventComparator() {
    std::ranges::fill(TheListeners().active, nullptr);
}

bool EventComparatorManager::IsScriptEvent(std::string_view eventId) {
    return HandlerMappings().Contains(eventId);
}

void EventComparatorManager::NotifyActiveEventComparators(std::string_view listener, EventArgs args) {
    const auto type = static_cast<EventType>(HandlerMappings().IndexOf(listener));
    Listeners& listeners = TheListeners();
    ++listeners.depth;
    for (EventComparator* comparator : listeners.active) {
        if (!comparator || comparator->Type() != type) {
            continue;
        }
        // A comparator throws on wrong arguments; catching it here lets the rest still hear the
        // event.
        try {
            comparator->Handle(args);
        } catch (const std::exception& error) {
            Log::Error("NotifyActiveEventComparators failed to call method fix the error bellow \n{}", listener);
            Log::Error("{}", error.what());
        }
    }
    --listeners.depth;
    listeners.ApplyChangesIfIdle();
}

}  // namespace tsr
