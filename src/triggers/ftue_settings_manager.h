#pragma once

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

    // Null while none runs.
    static inline Sequence* activeSequence = nullptr;
};

}  // namespace tsr
