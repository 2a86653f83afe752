#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/values/ref_pointer.h"
#include "triggers/comparators/event_comparator.h"
#include "triggers/conditions/combinator_conditions.h"
#include "triggers/game_condition.h"

namespace tsr {

// A condition that holds only while the script event during which its comparator fired is being delivered. Events
// nest, so each delivery of its event has a frame of its own.
class EventInstanceGameCondition : public GameConditionOf<EventInstanceGameCondition, GameConditionType::EventInstance>,
                                   public IEventComparatorOwner {
public:
    EventInstanceGameCondition() = default;
    // For a tutorial step: the comparator comes from the creator, and Setup changes nothing.
    explicit EventInstanceGameCondition(const EventComparatorCreator& creator);
    EventInstanceGameCondition(const EventInstanceGameCondition&) = delete;
    EventInstanceGameCondition& operator=(const EventInstanceGameCondition&) = delete;
    ~EventInstanceGameCondition() override;

    // These open and close the delivery for every such condition of the event.
    static void EnteredIterationAll(std::string_view eventId);
    static void EndIterationAll(std::string_view eventId);

    void Setup() override;
    bool Evaluate() override { return !valid.empty() && valid.back(); }
    void UnregisterEventComparator() override;
    const RecheckEventSet& GetRecheckConditionEventSet() const override { return recheckEvents; }
    void RegisterEventComparator() override;
    void ResetState() override { valid.clear(); }
    void EventTriggered(EventComparator& activatingComparator, int triggeredCount) override;
    void CopyConfigurationFrom(const EventInstanceGameCondition& other);

    void EnteredIteration() { valid.push_back(false); }
    void EndIteration();

    RefPointer<EventComparator> TriggerEventComparator;

private:
    void TakeComparator();

    RecheckEventSet recheckEvents;
    std::vector<bool> valid;  // A stack, one frame for each delivery under way.
    std::string recheckEvent;
    bool builtByCode = false;
};

}  // namespace tsr
