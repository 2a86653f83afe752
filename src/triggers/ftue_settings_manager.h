#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "triggers/sequence.h"

namespace tsr {

// Runs the tutorials.
class FTUESettingsManager : public Component {
public:
    // Null until it exists.
    static FTUESettingsManager* GetInstance();
    void HandleEvent(std::string_view eventId);
    bool IsLoaded() const;
    // From the feature unlocks and the quests, once each is ready; a repeated notice changes nothing.
    void NotifyFeatureUnlockManagerReady();
    void NotifyQuestsReady();
    // Whether the quests marked for the tutorial are offered.
    static bool GetEnableFTUEQuests();
    bool IsNewFTUEEnabled() const;
    bool IsOldFTUEEnabled() const;
    bool IsFTUEDisabled() const;
    // The chapter that the newer tutorial opens with.
    std::string GetFirstChapter() const;

    // Null while none runs.
    static inline Sequence* activeSequence = nullptr;
};

}  // namespace tsr
