/*
 * Registers the board's small components for reflection, and forwards their few calls to the
 * animators and labels held in the registered fields.
 */
#include "screens/battle/tiles/board_pieces.h"

#include "core/clips/simple_animator.h"
#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(VisibleBoardArea, Component) {}
TSR_TYPE(ExtraMoveMessage, Component) {}
TSR_TYPE(GameUIContainer, Component) {}

TSR_TYPE(DamageNumberWithShadow, Component) {
    TSR_FIELD(thisAnimator);
    TSR_FIELD(number);
    TSR_FIELD(shadow);
    TSR_FIELD(rectTransform);
    TSR_FIELD(canvasGroup);
}

TSR_TYPE(Match4FullRowExplosionsMC, Component) {
    TSR_FIELD(thisAnimator);
}

void DamageNumberWithShadow::GotoAndStopByLabel(std::string_view label) {
    thisAnimator->GotoAndStopByLabel(label, 0);
}

// The shadow is a label of its own, so both must be given the text or they would show different
// words.
void DamageNumberWithShadow::SetText(std::string_view text) {
    number->SetText(text);
    shadow->SetText(text);
}

// Without an animator this does nothing.
void Match4FullRowExplosionsMC::GotoAndPlay(int animationId) {
    if (thisAnimator) {
        thisAnimator->GotoAndPlay(animationId);
    }
}

}  // namespace tsr
