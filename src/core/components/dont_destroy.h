#pragma once

#include "engine/scene/component.h"

namespace tsr {

// Keeps its object alive across scene loads.
class DontDestroy : public Component {
    void OnCreate() override;
};

}  // namespace tsr
