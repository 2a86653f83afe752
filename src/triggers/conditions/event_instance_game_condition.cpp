/*
 * Keeps, for each nested iteration of an event, a mark of whether a comparator fired during it. A
 * process-wide list maps each event to its registered conditions; the static calls look an event
 * up there and tell each condition that an iteration began or ended. EventTriggered marks the
 * newest entry of the condition's stack. The comparator must be taken before registration, because
 * that step derives the event used as the list's key.
 */
#include "triggers/event_instance_game_condition.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/reflection/copyable_extensions.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "triggers/event_comparator_manager.h"

namespace tsr {

namespace {

// By event, the registered conditions, in the order of registration.
std::unordered_map<std::string, std::vector<EventInstanceGameCondition*>>& AllEventInstanceGameConditions() {
    // Allocated once and not destroyed, so a condition destroyed during static teardown can still
    // reach the map.
    static auto& all = *new std::unordered_map<std::string, std::vector<EventInstanceGameCondition*>>;
    return all;
}

// A copy: entering or leaving runs no game code, but a listener of the same event may come or go meanwhile.
std::vector<EventInstanceGameCondition*> RegisteredFor(std::string_view eventId) {
    const auto found = AllEventInstanceGameConditions().find(std::string(eventId));
    return found == AllEventInstanceGameConditions().end() ? std::vector<EventInstanceGameCondition*>() : found->second;
}

// Removes one entry at most, so a condition registered twice must be unregistered twice. An
// unknown event or condition changes nothing.
void Forget(const std::string& eventId, EventInstanceGameCondition* condition) {
    const auto found = AllEventInstanceGameConditions().find(eventId);
    if (found != AllEventInstanceGameConditions().end()) {
        if (const auto at = std::ranges::find(found->second, condition); at != found->second.end()) {
            found->second.erase(at);
        }
    }
}

}  // namespace

EventInstanceGameCondition::EventInstanceGameCondition(const EventComparatorCreator& creator) : builtByCode(true) {
    TriggerEventComparator = RefPointer<EventComparator>(creator(this, {}, {}));
    TakeComparator();
}

// Searches the lists of all events, not only recheckEvent's, and removes duplicates too, so no
// list keeps a pointer to this object.
EventInstanceGameCondition::~EventInstanceGameCondition() {
    auto& all = AllEventInstanceGameConditions();
    for (auto& [eventId, conditions] : all) {
        std::erase(conditions, this);
    }
    if (TriggerEventComparator) {
        TriggerEventComparator->UnregisterForEvents();
        TriggerEventComparator->Setup(nullptr);
    }
}

void EventInstanceGameCondition::TakeComparator() {
    if (TriggerEventComparator) {
        EventComparatorManager::CreateEventComparator(*TriggerEventComparator, this);
        recheckEvent = EventComparatorManager::GetScriptEventForEventComparator(*TriggerEventComparator);
    }
    // Replaces the set, so a second Setup does not pile up events.
    recheckEvents = {recheckEvent};
}

void EventInstanceGameCondition::Setup() {
    if (!builtByCode) {
        TakeComparator();
    }
}

void EventInstanceGameCondition::EnteredIterationAll(std::string_view eventId) {
    for (EventInstanceGameCondition* condition : RegisteredFor(eventId)) {
        condition->EnteredIteration();
    }
}

void EventInstanceGameCondition::EndIterationAll(std::string_view eventId) {
    for (EventInstanceGameCondition* condition : RegisteredFor(eventId)) {
        condition->EndIteration();
    }
}

void EventInstanceGameCondition::EndIteration() {
    // A condition registered in mid-iteration can see an end without a beginning; the empty stack
    // ignores it.
    if (!valid.empty()) {
        valid.pop_back();
    }
}

void EventInstanceGameCondition::EventTriggered(EventComparator&, int) {
    if (!valid.empty()) {
        // Only the innermost iteration is marked: {false, false} becomes {false, true}, and ending
        // that iteration leaves {false}.
        valid.back() = true;
    }
}

void EventInstanceGameCondition::RegisterEventComparator() {
    AllEventInstanceGameConditions()[recheckEvent].push_back(this);
    if (TriggerEventComparator) {
        TriggerEventComparator->RegisterForEvents();
    }
}

void EventInstanceGameCondition::UnregisterEventComparator() {
    Forget(recheckEvent, this);
    if (TriggerEventComparator) {
        TriggerEventComparator->UnregisterForEvents();
    }
}

void EventInstanceGameCondition::CopyConfigurationFrom(const EventInstanceGameCondition& other) {
    // Only the comparator is copied; the copy derives its recheck event in its own Setup.
    ICopyableExtensions::PolymorphicCopyFrom(TriggerEventComparator, other.TriggerEventComparator);
}

TSR_TYPE(EventInstanceGameCondition, GameCondition) {
    type.Alias("EventInstance");
    TSR_FIELD(TriggerEventComparator);
}

}  // namespace tsr
