#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/dictionary/serializable_dictionary.h"
#include "engine/base/math.h"

namespace tsr {

// Where one element of a tutorial step stands, in each orientation; absent where it keeps its own place.
struct ElementPosition {
    // The variant of the window mode that is current.
    const std::optional<Vec2>& position() const;
    void SetPosition(std::optional<Vec2> value);

    std::string elementName;
    std::optional<Vec2> positionLandscape;
    std::optional<Vec2> positionPortrait;
};

// The size of one element of a tutorial step, in each orientation.
struct ElementScale {
    const std::optional<Vec2>& scale() const;
    void SetScale(std::optional<Vec2> value);

    std::string elementName;
    std::optional<Vec2> scaleLandscape;
    std::optional<Vec2> scalePortrait;
};

// The placed elements of one step.
struct FTUEPositionData {
    std::string stepID;
    std::vector<ElementPosition> positions;
};

struct FTUEScaleData {
    std::string stepID;
    std::vector<ElementScale> scale;
};

// Where the tutorial's placed clips stand and how large they are, by sequence id and then by step, where the layout
// of a step wants them elsewhere than their anchors.
class FTUESettingsPositionOverride {
public:
    void CopyFrom(const FTUESettingsPositionOverride& other) { *this = other; }

    SerializableDictionary<std::string, std::vector<FTUEPositionData>> positionData;
    SerializableDictionary<std::string, std::vector<FTUEScaleData>> scaleData;
};

}  // namespace tsr
