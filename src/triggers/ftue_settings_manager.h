#pragma once

#include "engine/scene/component.h"
#include "triggers/sequence.h"

namespace tsr {

// Runs the tutorials.
class FTUESettingsManager : public Component {
public:
    // Null while none runs.
    static inline Sequence* activeSequence = nullptr;
};

}  // namespace tsr
