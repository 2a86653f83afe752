/*
 * Implements the conditions that combine others or listen to a comparator: And, Or, Not, an
 * ordered sequence, a count and a timer that run while other conditions hold, and an event latch.
 * Setup comes first, since it binds comparators and gathers the event names that registration then
 * listens to; unregistering closes those sources again. Between evaluations, incoming events
 * advance or reset the progress that the stateful kinds keep. Copying takes over the configuration
 * and not the progress, so a copy has to be set up itself.
 */
#include "triggers/conditions/combinator_conditions.h"

#include <algorithm>

#include "app/ui/ui_manager.h"
#include "content/records/script_events.h"
#include "core/reflection/copyable_extensions.h"
#include "core/routines/timer.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "triggers/event_comparator_manager.h"
#include "triggers/game_condition_manager.h"

namespace tsr {

namespace {

void Append(RecheckEventSet& to, const RecheckEventSet& names) {
    to.insert(to.end(), names.begin(), names.end());
}

bool AnyCannotInitOnBackgroundThread(const GameConditionList& conditions) {
    return std::ranges::any_of(conditions, [](const RefPointer<GameCondition>& condition) {
        return condition && !condition->CanInitOnBackgroundThread();
    });
}

void SetUpAll(const GameConditionList& conditions, RecheckEventSet& recheckEvents) {
    for (size_t i = 0; i < conditions.size(); ++i) {
        GameCondition& condition = *At(conditions, i);
        // Setup must run before the names are read, because a condition such as Ordered builds its
        // set there.
        condition.Setup();
        Append(recheckEvents, condition.GetRecheckConditionEventSet());
    }
}

void Listen(const RecheckEventSet& names, GameCondition* condition) {
    for (const std::string& name : names) {
        GameConditionManager::AddNotificationsForEventToCondition(name, condition);
    }
}

void StopListening(const RecheckEventSet& names, GameCondition* condition) {
    for (const std::string& name : names) {
        GameConditionManager::RemoveNotificationsForEventToCondition(name, condition);
    }
}

// The configured comparator, bound to its owner.
void BindComparator(const RefPointer<EventComparator>& comparator, IEventComparatorOwner* owner) {
    if (comparator) {
        EventComparatorManager::CreateEventComparator(*comparator, owner);
    }
}

std::string ScriptEventOf(const RefPointer<EventComparator>& comparator) {
    return comparator ? EventComparatorManager::GetScriptEventForEventComparator(*comparator) : std::string();
}

void RegisterComparator(const RefPointer<EventComparator>& comparator) {
    if (comparator) {
        comparator->RegisterForEvents();
    }
}

void UnregisterComparator(const RefPointer<EventComparator>& comparator) {
    if (comparator) {
        comparator->UnregisterForEvents();
    }
}

// A comparator that goes with its owner must not report to it any more; one that content still holds is unbound.
void ReleaseComparator(const RefPointer<EventComparator>& comparator) {
    if (comparator) {
        comparator->UnregisterForEvents();
        comparator->Setup(nullptr);
    }
}

// GetRecheckConditionEventSet returns a reference, so the empty set has to outlive the call.
const RecheckEventSet& NoEvents() {
    static const RecheckEventSet kNone;
    return kNone;
}

}  // namespace

// --- And, Or ---

template <class Kind, GameConditionType kType>
bool GameConditionGroupOf<Kind, kType>::CanInitOnBackgroundThread() const {
    return !AnyCannotInitOnBackgroundThread(conditions);
}

template <class Kind, GameConditionType kType>
void GameConditionGroupOf<Kind, kType>::CopyConfigurationFrom(const Kind& other) {
    ICopyableExtensions::PolymorphicCopyFrom(conditions, other.conditions);
}

// The templates above are defined in a .cpp, so both kinds have to be instantiated here for code
// elsewhere to link. Another kind of group needs a line of its own.
template class GameConditionGroupOf<AndGameCondition, GameConditionType::And>;
template class GameConditionGroupOf<OrGameCondition, GameConditionType::Or>;

void AndGameCondition::Setup() {
    recheckEvents.clear();
    SetUpAll(conditions, recheckEvents);
}

bool AndGameCondition::Evaluate() {
    return EvaluateAll(conditions);
}

void OrGameCondition::Setup() {
    SetUpAll(conditions, recheckEvents);
}

bool OrGameCondition::Evaluate() {
    // Stops at the first condition that holds, so later ones are not evaluated, and one that
    // advances in Evaluate, such as Ordered, stays where it is. With no conditions the answer is
    // false.
    for (size_t i = 0; i < conditions.size(); ++i) {
        if (At(conditions, i)->Evaluate()) {
            return true;
        }
    }
    return false;
}

// --- Not ---

void NotGameCondition::Setup() {
    condition->Setup();
}

bool NotGameCondition::Evaluate() {
    return !condition->Evaluate();
}

const RecheckEventSet& NotGameCondition::GetRecheckConditionEventSet() const {
    return condition ? condition->GetRecheckConditionEventSet() : NoEvents();
}

void NotGameCondition::RegisterEventComparator() {
    condition->RegisterEventComparator();
}

void NotGameCondition::UnregisterEventComparator() {
    condition->UnregisterEventComparator();
}

void NotGameCondition::ResetState() {
    condition->ResetState();
}

void NotGameCondition::CopyConfigurationFrom(const NotGameCondition& other) {
    ICopyableExtensions::PolymorphicCopyFrom(condition, other.condition);
}

// --- Ordered ---

OrderedGameCondition::~OrderedGameCondition() {
    StopListening(recheckEvents, this);
}

bool OrderedGameCondition::CanInitOnBackgroundThread() const {
    return !AnyCannotInitOnBackgroundThread(steps) && !AnyCannotInitOnBackgroundThread(whileConditions);
}

void OrderedGameCondition::Setup() {
    // Gathers the names of all steps, not just the current one, so the subscriptions need not
    // change as the steps advance.
    recheckEvents = {};
    SetUpAll(whileConditions, recheckEvents);
    SetUpAll(steps, recheckEvents);
}

void OrderedGameCondition::CheckConditions() {
    // The while conditions come first: once they fail, all progress is lost, even that of a
    // finished sequence.
    if (!EvaluateAll(whileConditions)) {
        ResetState();
        return;
    }
    // Several steps can pass in one call: if the first two of three hold, currentStep goes from 0
    // to 2. Only the current step has its comparator registered, so a step that passes is
    // unregistered before the index moves, and the next is registered before it is evaluated.
    while (currentStep < static_cast<int>(steps.size()) && At(steps, currentStep)->Evaluate()) {
        if (registered) {
            At(steps, currentStep)->UnregisterEventComparator();
            ++currentStep;
            if (registered && currentStep < static_cast<int>(steps.size())) {
                At(steps, currentStep)->RegisterEventComparator();
            }
        } else {
            ++currentStep;
        }
    }
}

bool OrderedGameCondition::Evaluate() {
    // Evaluate is not a mere query: it advances or resets the sequence before it answers. With no
    // steps it is true at once.
    CheckConditions();
    return currentStep >= static_cast<int>(steps.size());
}

void OrderedGameCondition::OnReceivedUIEvent(std::string_view) {
    CheckConditions();
}

void OrderedGameCondition::RegisterEventComparator() {
    // Tells CheckConditions and ResetState to move the comparator registration along with
    // currentStep.
    registered = true;
    Listen(recheckEvents, this);
    RegisterEventComparators(whileConditions);
    if (currentStep < static_cast<int>(steps.size())) {
        At(steps, currentStep)->RegisterEventComparator();
    }
}

void OrderedGameCondition::UnregisterEventComparator() {
    registered = false;
    StopListening(recheckEvents, this);
    UnregisterEventComparators(whileConditions);
    if (currentStep < static_cast<int>(steps.size())) {
        At(steps, currentStep)->UnregisterEventComparator();
    }
}

void OrderedGameCondition::ResetState() {
    ResetStates(whileConditions);
    ResetStates(steps);
    if (registered) {
        // currentStep still has its old value here: the step that listens must be unregistered
        // before the index returns to 0, or it would go on listening out of turn. A finished
        // sequence has no such step.
        if (currentStep < static_cast<int>(steps.size())) {
            At(steps, currentStep)->UnregisterEventComparator();
        }
        currentStep = 0;
        if (!steps.empty()) {
            At(steps, 0)->RegisterEventComparator();
        }
    } else {
        currentStep = 0;
    }
}

void OrderedGameCondition::CopyConfigurationFrom(const OrderedGameCondition& other) {
    ICopyableExtensions::PolymorphicCopyFrom(steps, other.steps);
    ICopyableExtensions::PolymorphicCopyFrom(whileConditions, other.whileConditions);
}

// --- Count while ---

CountWhileGameCondition::~CountWhileGameCondition() {
    StopListening(whileEvents, this);
    ReleaseComparator(triggerEventComparator);
}

void CountWhileGameCondition::Setup() {
    count = 0;
    BindComparator(triggerEventComparator, this);
    for (const RefPointer<GameCondition>& condition : whileConditions) {
        GameConditionManager::Create(condition);
    }
    // recheckEvents also has the trigger's event, as the count may change with it. whileEvents
    // leaves it out, because the trigger arrives through EventTriggered and not through
    // OnReceivedUIEvent.
    recheckEvents = {ScriptEventOf(triggerEventComparator)};
    whileEvents = {};
    for (const RefPointer<GameCondition>& condition : whileConditions) {
        Append(recheckEvents, condition->GetRecheckConditionEventSet());
        Append(whileEvents, condition->GetRecheckConditionEventSet());
    }
}

void CountWhileGameCondition::EventTriggered(EventComparator&, int) {
    // The quantity is ignored: an event that carries 5 adds 1. A trigger that arrives while the
    // conditions fail is not just skipped but clears the count, so 2 becomes 0 and not 3.
    if (EvaluateAll(whileConditions)) {
        ++count;
    } else {
        ResetState();
    }
}

void CountWhileGameCondition::OnReceivedUIEvent(std::string_view) {
    // A break between two triggers has to clear the count too, even if the conditions hold again
    // by the next one.
    if (!EvaluateAll(whileConditions)) {
        ResetState();
    }
}

void CountWhileGameCondition::RegisterEventComparator() {
    RegisterComparator(triggerEventComparator);
    Listen(whileEvents, this);
    RegisterEventComparators(whileConditions);
}

void CountWhileGameCondition::UnregisterEventComparator() {
    UnregisterComparator(triggerEventComparator);
    StopListening(whileEvents, this);
    UnregisterEventComparators(whileConditions);
}

void CountWhileGameCondition::ResetState() {
    ResetStates(whileConditions);
    count = 0;
}

void CountWhileGameCondition::CopyConfigurationFrom(const CountWhileGameCondition& other) {
    // The comparator's owner is not part of a copy, so Setup must bind the comparator before it
    // can trigger.
    ICopyableExtensions::PolymorphicCopyFrom(triggerEventComparator, other.triggerEventComparator);
    ICopyableExtensions::PolymorphicCopyFrom(whileConditions, other.whileConditions);
    targetCount = other.targetCount;
}

// --- Timer while ---

TimerWhileGameCondition::TimerWhileGameCondition() = default;

TimerWhileGameCondition::~TimerWhileGameCondition() {
    StopListening(whileEvents, this);
}

void TimerWhileGameCondition::Setup() {
    whileEvents = {};
    // The timer's own event is in recheckEvents, so that whoever watches this condition can look
    // again when the time is up. It is kept out of whileEvents, or the condition would listen to
    // its own broadcast.
    recheckEvents = {ScriptEventComparatorConstants::kOnConditionTimerFiredScriptEvent};
    for (size_t i = 0; i < whileConditions.size(); ++i) {
        GameCondition& condition = *At(whileConditions, i);
        condition.Setup();
        Append(recheckEvents, condition.GetRecheckConditionEventSet());
        Append(whileEvents, condition.GetRecheckConditionEventSet());
    }
}

void TimerWhileGameCondition::CheckForTimerStart() {
    // Starts nothing before registration, while a timer runs, or once the time has passed, so
    // callers can ask without checking and repeated events do not restart the wait.
    if (registered && !timer && !pastTime && EvaluateAll(whileConditions)) {
        StartTimer();
    }
}

void TimerWhileGameCondition::StartTimer() {
    timer = std::make_unique<Timer>(Seconds);
    timer->AddEventListener({timer.get(), [this] { OnTimerComplete(); }});
    timer->start();
}

void TimerWhileGameCondition::StopTimer() {
    if (timer) {
        timer->stop();
        timer.reset();
    }
}

void TimerWhileGameCondition::OnTimerComplete() {
    // The conditions are tested once more as the time runs out, so pastTime stays false if they
    // have failed without an event to say so.
    pastTime = EvaluateAll(whileConditions);
    // The timer is calling: it lasts until the next one is done with.
    Deref(timer).stop();
    // Moved before the broadcast, whose handlers may call ResetState: timer is empty by then, so
    // StopTimer cannot destroy the timer that is calling, and a new one may start.
    finishedTimer = std::move(timer);
    UIManager::BroadcastEvent(ScriptEventComparatorConstants::kOnConditionTimerFiredScriptEvent);
}

void TimerWhileGameCondition::OnReceivedUIEvent(std::string_view) {
    if (EvaluateAll(whileConditions)) {
        CheckForTimerStart();
    } else {
        ResetState();
    }
}

void TimerWhileGameCondition::RegisterEventComparator() {
    Listen(whileEvents, this);
    RegisterEventComparators(whileConditions);
    registered = true;
    CheckForTimerStart();
}

void TimerWhileGameCondition::UnregisterEventComparator() {
    // pastTime is kept, so registering again after the time has passed starts no second timer.
    StopTimer();
    registered = false;
    StopListening(whileEvents, this);
    UnregisterEventComparators(whileConditions);
}

void TimerWhileGameCondition::ResetState() {
    ResetStates(whileConditions);
    // pastTime and the old timer are cleared first, as either would keep CheckForTimerStart from
    // starting anew. If the conditions still hold, the full time begins again at once.
    pastTime = false;
    StopTimer();
    CheckForTimerStart();
}

void TimerWhileGameCondition::CopyConfigurationFrom(const TimerWhileGameCondition& other) {
    Seconds = other.Seconds;
    ICopyableExtensions::PolymorphicCopyFrom(whileConditions, other.whileConditions);
}

// --- Event latch ---

EventLatchGameCondition::EventLatchGameCondition(const EventComparatorCreator& creator)
    : TriggerEventComparator(creator(this, {}, {})), builtByCode(true) {
    recheckEvents = {ScriptEventOf(TriggerEventComparator)};
}

EventLatchGameCondition::~EventLatchGameCondition() {
    ReleaseComparator(TriggerEventComparator);
}

void EventLatchGameCondition::Setup() {
    // The constructor gave the creator this object as the owner and noted the event's name, so
    // nothing is left to bind.
    if (builtByCode) {
        return;
    }
    recheckEvents = {ScriptEventOf(TriggerEventComparator)};
    BindComparator(TriggerEventComparator, this);
}

void EventLatchGameCondition::EventTriggered(EventComparator&, int) {
    valid = true;
}

void EventLatchGameCondition::RegisterEventComparator() {
    RegisterComparator(TriggerEventComparator);
}

void EventLatchGameCondition::UnregisterEventComparator() {
    UnregisterComparator(TriggerEventComparator);
}

void EventLatchGameCondition::CopyConfigurationFrom(const EventLatchGameCondition& other) {
    // builtByCode is not copied, so a latch that was made without a creator still binds its
    // comparator in its own Setup.
    ICopyableExtensions::PolymorphicCopyFrom(TriggerEventComparator, other.TriggerEventComparator);
}

// --- Their tables ---

TSR_TYPE(AndGameCondition, GameCondition) {
    type.Alias("And");
    TSR_FIELD(conditions).Key("Conditions");
}

TSR_TYPE(OrGameCondition, GameCondition) {
    type.Alias("Or");
    TSR_FIELD(conditions).Key("Conditions");
}

TSR_TYPE(NotGameCondition, GameCondition) {
    type.Alias("Not");
    TSR_FIELD(condition).Key("Condition");
}

TSR_TYPE(OrderedGameCondition, GameCondition) {
    type.Alias("Ordered");
    TSR_FIELD(steps).Key("Steps");
    TSR_FIELD(whileConditions).Key("WhileConditions");
}

TSR_TYPE(CountWhileGameCondition, GameCondition) {
    type.Alias("CountWhile");
    TSR_FIELD(triggerEventComparator).Key("TriggerEventComparator");
    TSR_FIELD(whileConditions).Key("WhileConditions");
    TSR_FIELD(targetCount).Key("TargetCount");
}

TSR_TYPE(TimerWhileGameCondition, GameCondition) {
    type.Alias("TimerWhile");
    TSR_FIELD(Seconds);
    TSR_FIELD(whileConditions).Key("WhileConditions");
}

TSR_TYPE(EventLatchGameCondition, GameCondition) {
    type.Alias("EventLatch");
    TSR_FIELD(TriggerEventComparator);
}

}  // namespace tsr
