// What templates can set, and copies keep, of the controls.

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"

namespace tsr::engine {

TSR_ENUM(SelectionState, Normal, Highlighted, Pressed, Selected, Disabled);
TSR_ENUM(SlideDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
TSR_ENUM(ScrollMovement, Unrestricted, Elastic, Clamped);
TSR_ENUM(LineType, SingleLine, MultiLineSubmit, MultiLineNewline);

// Buttons, toggles, track controls, text inputs and drop-downs all derive from this, so these
// settings are not listed again for them.
TSR_TYPE(Selectable, CanvasComponent) {
    TSR_FIELD(interactable);
    TSR_FIELD(pressedTint);
    TSR_FIELD(disabledTint);
    TSR_FIELD(highlightGlow);
    TSR_FIELD(pressedScale);
    TSR_FIELD(fadeDuration);
    TSR_FIELD(navigable);
    TSR_FIELD(selectOnLeft).Optional();
    TSR_FIELD(selectOnUp).Optional();
    TSR_FIELD(selectOnRight).Optional();
    TSR_FIELD(selectOnDown).Optional();
}

TSR_TYPE(Button, Selectable) {}

TSR_TYPE(Toggle, Selectable) {
    TSR_FIELD(isOn);
    TSR_FIELD(onMark).Optional();
    TSR_FIELD(offMark).Optional();
}

// Holds what sliders and scroll bars share; each adds its own value fields below.
TSR_TYPE(TrackControl, Selectable) {
    TSR_FIELD(direction);
    TSR_FIELD(handleRect).Optional();
}

TSR_TYPE(Slider, TrackControl) {
    TSR_FIELD(fillRect).Optional();
    TSR_FIELD(minValue);
    TSR_FIELD(maxValue);
    TSR_FIELD(wholeNumbers);
    TSR_FIELD(value);
}

TSR_TYPE(ScrollBar, TrackControl) {
    TSR_FIELD(value);
    TSR_FIELD(size);
}

// Derives from CanvasComponent and not from Selectable, so it has no tints or navigation of its
// own. The viewport and both scroll bars are marked optional, the content is not.
TSR_TYPE(ScrollView, CanvasComponent) {
    TSR_FIELD(content);
    TSR_FIELD(viewport).Optional();
    TSR_FIELD(horizontal);
    TSR_FIELD(vertical);
    TSR_FIELD(movementType);
    TSR_FIELD(elasticity);
    TSR_FIELD(inertia);
    TSR_FIELD(decelerationRate);
    TSR_FIELD(scrollSensitivity);
    TSR_FIELD(horizontalScrollbar).Optional();
    TSR_FIELD(verticalScrollbar).Optional();
}

TSR_TYPE(TextInput, Selectable) {
    TSR_FIELD(textLabel);
    TSR_FIELD(placeholder).Optional();
    TSR_FIELD(lineType);
    TSR_FIELD(characterLimit);
    TSR_FIELD(lineLimit);
    TSR_FIELD(readOnly);
    TSR_FIELD(text);
}

// Dropdown::Open dereferences `list` and `item` without a test, so neither is marked optional.
// ShowValue tests `caption` first, so a drop-down can do without one.
TSR_TYPE(Dropdown, Selectable) {
    TSR_FIELD(caption).Optional();
    TSR_FIELD(list);
    TSR_FIELD(item);
    TSR_FIELD(options);
    // Nothing here ties this to the number of options. ShowValue checks the index before reading,
    // and Open clamps it: 5 with three options becomes 2.
    TSR_FIELD(value);
}

}  // namespace tsr::engine
