/*
 * Keeps separate positions and scales for landscape and portrait, grouped by step. The accessors
 * pick one of the two by the window mode at the time of the call.
 */
#include "content/records/ftue_settings_position_override.h"

#include "core/values/current_window_mode.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(ElementPosition) {
    TSR_FIELD(elementName);
    TSR_FIELD(positionLandscape);
    TSR_FIELD(positionPortrait);
}

TSR_TYPE(ElementScale) {
    TSR_FIELD(elementName);
    TSR_FIELD(scaleLandscape);
    TSR_FIELD(scalePortrait);
}

TSR_TYPE(FTUEPositionData) {
    TSR_FIELD(stepID);
    TSR_FIELD(positions);
}

TSR_TYPE(FTUEScaleData) {
    TSR_FIELD(stepID);
    TSR_FIELD(scale);
}

TSR_TYPE(FTUESettingsPositionOverride) {
    TSR_FIELD(positionData);
    TSR_FIELD(scaleData);
}

namespace {

bool InLandscape() {
    // Any mode other than Landscape counts as portrait.
    return CurrentWindowMode().Value() == WindowMode::Landscape;
}

}  // namespace

// The reference stays bound to the orientation it was taken in, so call again after the mode
// changes.
const std::optional<Vec2>& ElementPosition::position() const {
    return InLandscape() ? positionLandscape : positionPortrait;
}

// Writes the current orientation only: a position set in landscape leaves the portrait one as it
// was. An empty value clears it.
void ElementPosition::SetPosition(std::optional<Vec2> value) {
    (InLandscape() ? positionLandscape : positionPortrait) = value;
}

const std::optional<Vec2>& ElementScale::scale() const {
    return InLandscape() ? scaleLandscape : scalePortrait;
}

void ElementScale::SetScale(std::optional<Vec2> value) {
    (InLandscape() ? scaleLandscape : scalePortrait) = value;
}

}  // namespace tsr
