#include "core/controls/accept_input_button.h"

#include "engine/reflect/describe.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/graphic.h"

namespace tsr {

TSR_TYPE(AcceptInputButton) {
    TSR_FIELD(btn);
    TSR_FIELD(img);
}

void AcceptInputButton::SetAcceptInput(bool accept) const {
    img->raycastTarget = accept;
    // A control takes hits all over its rectangle, whatever its picture does.
    sceneObject().GetOrAddComponent<CanvasGroup>().blocksRaycasts = accept;
}

}  // namespace tsr
