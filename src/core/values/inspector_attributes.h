#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/reflect/instance.h"

namespace tsr {

// Names the editor preference that a field mirrors. The running game does not read it.
struct EditorPrefsValueAttribute {
    std::string EditorPrefsKey;
};

// Tells an inspector to show a field only while some flags of its object are set.
struct ShowIfAttribute {
    // False when a named bool member of the object's table is false. Any other name is skipped.
    static bool Validate(Instance object, std::span<const std::string> names);

    std::vector<std::string> Variables;
};

}  // namespace tsr
