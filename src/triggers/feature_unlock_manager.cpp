/*
 * Tests the conditions of every configured feature and has each feature unlock itself once they
 * hold. Testing starts only when the player's record, the quests and the event broadcasts are all
 * ready, and the step that completes the three also tells the tutorial's manager. The start-up
 * routine then waits for that manager to load, sets up the conditions and subscribes to the events
 * they name. From then on any of those events tests the whole table again.
 */
#include "triggers/feature_unlock_manager.h"

#include <string>
#include <vector>

#include "app/settings/global_cache_manager.h"
#include "core/events/event_dispatcher.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "triggers/feature.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

TSR_TYPE(FeatureUnlockManager, Component) {}

FeatureUnlockData& FeatureUnlockManager::features() {
    return Deref(GlobalCacheManager::Data().featureUnlockData);
}

bool FeatureUnlockManager::Initialized() {
    const PlayerData* player = CurrentPlayerOrNull();
    return player && player->IsLoaded();
}

// The two flags are static, so they belong to the class and not to one component.
bool FeatureUnlockManager::IsReadyToCheckForUnlockingFeatures() {
    return Initialized() && QuestsReady && EventBroadcastsReady;
}

void FeatureUnlockManager::OnStart() {
    StartRoutine(StartUp());
}

Routine FeatureUnlockManager::StartUp() {
    EventBroadcastsReady = false;
    co_await NextFrame();
    // Read before the flag changes, so that the call below can tell whether this step brought
    // about readiness.
    const bool wasReady = IsReadyToCheckForUnlockingFeatures();
    EventBroadcastsReady = true;
    NotifyFTUESettingsManagerIfReady(!wasReady);
    // A game without the tutorial's manager has nothing to wait for.
    while (FTUESettingsManager* tutorials = FTUESettingsManager::GetInstance()) {
        if (tutorials->IsLoaded()) {
            break;
        }
        co_await NextFrame();
    }
    // Setup comes before RegisterForGlobalEvents, which reads the event sets of these same
    // conditions.
    for (const auto& [feature, definition] : features().data) {
        for (const RefPointer<GameCondition>& condition : Deref(definition).Conditions) {
            Deref(condition.GetValue()).Setup();
        }
    }
    if (FTUESettingsData::Current().IsOldFTUEEnabled()) {
        co_return;
    }
    RegisterForGlobalEvents();
    // Passes true whatever the earlier state, because the first notification may have come before
    // the tutorial's manager existed.
    NotifyFTUESettingsManagerIfReady(true);
}

// A feature's event is not tied to that feature: whichever event arrives, all features are tested.
void FeatureUnlockManager::RegisterForGlobalEvents() {
    std::vector<std::string> names;
    for (const auto& [feature, definition] : features().data) {
        for (const RefPointer<GameCondition>& condition : Deref(definition).Conditions) {
            const RecheckEventSet& events = Deref(condition.GetValue()).GetRecheckConditionEventSet();
            names.insert(names.end(), events.begin(), events.end());
        }
    }
    for (const std::string& name : names) {
        EventDispatcher::Subscribe(name, {this, [this](EventArgs) { CheckForUnlockingFeatures(); }});
    }
}

void FeatureUnlockManager::CheckForUnlockingFeatures() {
    if (!IsReadyToCheckForUnlockingFeatures()) {
        return;
    }
    // By index: an unlock announces itself, and its listeners may run any game code.
    const auto& table = features().data;
    for (int i = 0; i < table.Count(); ++i) {
        const auto& [feature, definition] = table.PairAt(i);
        Deref(definition).CheckConditionsAndTryUnlock(feature);
    }
}

void FeatureUnlockManager::NotifyQuestsReady() {
    const bool wasReady = IsReadyToCheckForUnlockingFeatures();
    QuestsReady = true;
    NotifyFTUESettingsManagerIfReady(!wasReady);
}

// The test for unlocks runs on every call and returns early until all is ready. The tutorial's
// manager is told only on a change: if the quests come last, the caller passes true and it is
// told, while a second NotifyQuestsReady passes false and only tests again.
void FeatureUnlockManager::NotifyFTUESettingsManagerIfReady(bool wasNotReady) {
    CheckForUnlockingFeatures();
    if (wasNotReady && IsReadyToCheckForUnlockingFeatures()) {
        if (FTUESettingsManager* tutorials = FTUESettingsManager::GetInstance()) {
            tutorials->NotifyFeatureUnlockManagerReady();
        }
    }
}

// Empty both for a feature without an entry and for one whose conditions name no level.
std::optional<int> FeatureUnlockManager::GetMinimumLevelToUnlock(KelmFeature feature) {
    const std::shared_ptr<Feature>* definition = features().data.Lookup(feature);
    return definition && *definition ? (*definition)->GetMinimumLevelToUnlock() : std::nullopt;
}

std::optional<std::pair<std::string, std::string>> FeatureUnlockManager::GenerateLockedMessageHeaderAndBody(
    KelmFeature feature) const {
    const std::shared_ptr<Feature>* definition = features().data.Lookup(feature);
    if (!definition || !*definition) {
        return std::nullopt;
    }
    return (*definition)->GenerateLockedMessageHeaderAndBody();
}

}  // namespace tsr
