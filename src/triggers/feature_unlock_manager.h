#pragma once

#include <optional>
#include <string>
#include <utility>

#include "content/records/kelm_feature.h"
#include "core/components/manager_behaviour.h"
#include "engine/routines/routine.h"

namespace tsr {

struct FeatureUnlockData;

// Opens each feature for the player once the conditions of its content hold, re-testing them after the script events
// that they name. Under the older tutorial the record answers by itself, and nothing here listens.
class FeatureUnlockManager : public ManagerBehaviour<FeatureUnlockManager> {
public:
    static FeatureUnlockData& features();
    // The player's record has loaded.
    static bool Initialized();
    static bool IsReadyToCheckForUnlockingFeatures();
    // From the quest manager, once its quests are set up.
    void NotifyQuestsReady();
    void CheckForUnlockingFeatures();
    void RegisterForGlobalEvents();
    void NotifyFTUESettingsManagerIfReady(bool wasNotReady);

    static std::optional<int> GetMinimumLevelToUnlock(KelmFeature feature);
    // Both empty when the feature has no entry.
    std::optional<std::pair<std::string, std::string>> GenerateLockedMessageHeaderAndBody(KelmFeature feature) const;

    static inline bool QuestsReady = false;
    static inline bool EventBroadcastsReady = false;

protected:
    void OnStart() override;

private:
    Routine StartUp();
};

}  // namespace tsr
