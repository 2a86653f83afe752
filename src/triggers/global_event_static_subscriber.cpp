/*
 * Subscribes to each script event and passes it on in a fixed order: comparators, conditions,
 * quests, then tutorials. Conditions hear first, so that the quests and tutorials that are
 * rechecked afterwards see what the event changed.
 */
#include "triggers/global_event_static_subscriber.h"

#include <string>

#include "content/records/script_events.h"
#include "core/events/event_dispatcher.h"
#include "triggers/event_comparator_manager.h"
#include "triggers/event_instance_game_condition.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/game_condition_manager.h"
#include "triggers/quest_manager.h"

namespace tsr {

namespace {

void Forward(std::string_view eventId, EventArgs arguments) {
    // Begins the pass that EndIterationAll ends below, so everything between the two calls runs
    // within one iteration of the event.
    EventInstanceGameCondition::EnteredIterationAll(eventId);
    if (EventComparatorManager::IsScriptEvent(eventId)) {
        EventComparatorManager::NotifyActiveEventComparators(eventId, arguments);
    }
    GameConditionManager::NotifyConditionsAboutUIEvent(eventId);
    QuestManager::RecheckQuestConditionsForEvent(eventId);
    QuestManager::RecheckQuestCompletionForEvent(eventId);
    if (FTUESettingsManager* tutorials = FTUESettingsManager::GetInstance()) {
        tutorials->HandleEvent(eventId);
    }
    EventInstanceGameCondition::EndIterationAll(eventId);
}

}  // namespace

void GlobalEventStaticSubscriber::Init() {
    for (const std::string_view eventId : ScriptEventComparatorConstants::AllScriptEvents()) {
        // The lambda keeps only a view of the name, so the text behind it must outlive the
        // subscription.
        EventDispatcher::Subscribe(eventId, [eventId](EventArgs arguments) { Forward(eventId, arguments); });
    }
}

}  // namespace tsr
