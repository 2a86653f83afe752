// What templates can set, and copies keep, of the canvas components.

#include "engine/reflect/describe.h"
#include "engine/ui/canvas/canvas.h"

namespace tsr::engine {

TSR_TYPE(CanvasComponent, Component) {}

TSR_TYPE(Canvas, CanvasComponent) {
    TSR_FIELD(sortingOrder);
}

TSR_TYPE(CanvasScaler, Component) {
    TSR_FIELD(referenceResolution);
    TSR_FIELD(matchWidthOrHeight);
}

TSR_TYPE(CanvasGroup, CanvasComponent) {
    TSR_FIELD(alpha);
    TSR_FIELD(blocksRaycasts);
    TSR_FIELD(ignoreParentGroups);
    TSR_FIELD(interactable);
}

TSR_TYPE(Clip, CanvasComponent) {}

TSR_TYPE(DrawOrder, CanvasComponent) {
    TSR_FIELD(order);
    TSR_FIELD(escapesClip);
}

}  // namespace tsr::engine
