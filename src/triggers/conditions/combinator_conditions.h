#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/values/ref_pointer.h"
#include "triggers/comparators/event_comparator.h"
#include "triggers/game_condition.h"

namespace tsr {

class Timer;

// Makes the comparator of a latch or an instance built by code, for the given owner.
using EventComparatorCreator =
    std::function<std::shared_ptr<EventComparator>(IEventComparatorOwner*, GetUniqueKeysFunc, SaveUniqueKeysFunc)>;

// And and Or: a list of conditions, registered, unregistered and reset together.
template <class Kind, GameConditionType kType>
class GameConditionGroupOf : public GameConditionOf<Kind, kType> {
public:
    bool CanInitOnBackgroundThread() const override;
    void UnregisterEventComparator() override { GameCondition::UnregisterEventComparators(conditions); }
    const RecheckEventSet& GetRecheckConditionEventSet() const override { return recheckEvents; }
    void RegisterEventComparator() override { GameCondition::RegisterEventComparators(conditions); }
    void ResetState() override { GameCondition::ResetStates(conditions); }
    void CopyConfigurationFrom(const Kind& other);

    GameConditionList conditions;
    RecheckEventSet recheckEvents;
};

// True when all of its conditions are; true with none.
class AndGameCondition : public GameConditionGroupOf<AndGameCondition, GameConditionType::And> {
public:
    void Setup() override;
    bool Evaluate() override;
};

// True when any of its conditions is; false with none. A second Setup lists the events again.
class OrGameCondition : public GameConditionGroupOf<OrGameCondition, GameConditionType::Or> {
public:
    void Setup() override;
    bool Evaluate() override;
};

// The opposite of its condition, rechecked by the same list.
class NotGameCondition : public GameConditionOf<NotGameCondition, GameConditionType::Not> {
public:
    void Setup() override;
    bool Evaluate() override;
    void UnregisterEventComparator() override;
    const RecheckEventSet& GetRecheckConditionEventSet() const override;
    void RegisterEventComparator() override;
    void ResetState() override;
    void CopyConfigurationFrom(const NotGameCondition& other);

    RefPointer<GameCondition> condition;
};

// True once its steps have come true one after another, while its while-conditions held.
class OrderedGameCondition : public GameConditionOf<OrderedGameCondition, GameConditionType::Ordered> {
public:
    OrderedGameCondition() = default;
    OrderedGameCondition(const OrderedGameCondition&) = delete;
    OrderedGameCondition& operator=(const OrderedGameCondition&) = delete;
    ~OrderedGameCondition() override;

    bool CanInitOnBackgroundThread() const override;
    void Setup() override;
    bool Evaluate() override;
    void UnregisterEventComparator() override;
    const RecheckEventSet& GetRecheckConditionEventSet() const override { return recheckEvents; }
    void RegisterEventComparator() override;
    void ResetState() override;
    void OnReceivedUIEvent(std::string_view sEvent) override;
    void CopyConfigurationFrom(const OrderedGameCondition& other);

    int GetCurrentStep() const { return currentStep; }

    GameConditionList steps;
    GameConditionList whileConditions;

private:
    void CheckConditions();

    RecheckEventSet recheckEvents;
    bool registered = false;
    int currentStep = 0;
};

// True once its comparator has fired so often while its while-conditions held without a break.
class CountWhileGameCondition : public GameConditionOf<CountWhileGameCondition, GameConditionType::CountWhile>,
                                public IEventComparatorOwner {
public:
    CountWhileGameCondition() = default;
    CountWhileGameCondition(const CountWhileGameCondition&) = delete;
    CountWhileGameCondition& operator=(const CountWhileGameCondition&) = delete;
    ~CountWhileGameCondition() override;

    void Setup() override;
    bool Evaluate() override { return count >= targetCount; }
    void UnregisterEventComparator() override;
    const RecheckEventSet& GetRecheckConditionEventSet() const override { return recheckEvents; }
    void RegisterEventComparator() override;
    void ResetState() override;
    void OnReceivedUIEvent(std::string_view sEvent) override;
    void EventTriggered(EventComparator& activatingComparator, int triggeredCount) override;
    void CopyConfigurationFrom(const CountWhileGameCondition& other);

    int GetCount() const { return count; }

    RefPointer<EventComparator> triggerEventComparator;
    GameConditionList whileConditions;
    int targetCount = 0;

private:
    RecheckEventSet recheckEvents;
    RecheckEventSet whileEvents;
    int count = 0;
};

// True once its while-conditions have held for so many seconds without a break since it was registered or reset.
class TimerWhileGameCondition : public GameConditionOf<TimerWhileGameCondition, GameConditionType::TimerWhile> {
public:
    TimerWhileGameCondition();
    TimerWhileGameCondition(const TimerWhileGameCondition&) = delete;
    TimerWhileGameCondition& operator=(const TimerWhileGameCondition&) = delete;
    ~TimerWhileGameCondition() override;

    bool CanInitOnBackgroundThread() const override { return false; }
    void Setup() override;
    bool Evaluate() override { return pastTime; }
    void UnregisterEventComparator() override;
    const RecheckEventSet& GetRecheckConditionEventSet() const override { return recheckEvents; }
    void RegisterEventComparator() override;
    void ResetState() override;
    void OnReceivedUIEvent(std::string_view sEvent) override;
    void CopyConfigurationFrom(const TimerWhileGameCondition& other);

    bool IsTiming() const { return timer != nullptr; }

    double Seconds = 0;
    GameConditionList whileConditions;

private:
    void CheckForTimerStart();
    void StartTimer();
    void StopTimer();
    void OnTimerComplete();

    RecheckEventSet recheckEvents;
    RecheckEventSet whileEvents;
    bool registered = false;
    bool pastTime = false;
    std::unique_ptr<Timer> timer;
    std::unique_ptr<Timer> finishedTimer;
};

// False until its comparator fires, then true until it is reset.
class EventLatchGameCondition : public GameConditionOf<EventLatchGameCondition, GameConditionType::EventLatch>,
                                public IEventComparatorOwner {
public:
    EventLatchGameCondition() = default;
    // For a tutorial step: the comparator comes from the creator, and Setup changes nothing.
    explicit EventLatchGameCondition(const EventComparatorCreator& creator);
    EventLatchGameCondition(const EventLatchGameCondition&) = delete;
    EventLatchGameCondition& operator=(const EventLatchGameCondition&) = delete;
    ~EventLatchGameCondition() override;

    void Setup() override;
    bool Evaluate() override { return valid; }
    void UnregisterEventComparator() override;
    const RecheckEventSet& GetRecheckConditionEventSet() const override { return recheckEvents; }
    void RegisterEventComparator() override;
    void ResetState() override { valid = false; }
    void EventTriggered(EventComparator& activatingComparator, int triggeredCount) override;
    void CopyConfigurationFrom(const EventLatchGameCondition& other);

    RefPointer<EventComparator> TriggerEventComparator;

private:
    RecheckEventSet recheckEvents;
    bool valid = false;
    bool builtByCode = false;
};

}  // namespace tsr
