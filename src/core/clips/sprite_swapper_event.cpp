/*
 * Changes an image's sprite on request or with the window mode. The component listens to the mode
 * only between enabling and disabling, and only when an orientation sprite is set.
 */
#include "core/clips/sprite_swapper_event.h"

#include "core/clips/sprite_references.h"
#include "core/values/current_window_mode.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/ui/graphics/image.h"

namespace tsr {

TSR_TYPE(SpriteSwapperEvent, Component) {
    TSR_FIELD(image);
    TSR_FIELD(sprites);
    TSR_FIELD(materials).Optional();
    TSR_FIELD(landscape);
    TSR_FIELD(portrait);
    TSR_METHOD(SwapToSprite);
    TSR_METHOD(SwapToSpriteWithMaterial);
}

void SpriteSwapperEvent::OnStart() {
    // `SwapToSprite` puts this material back, so it has to be read before the first swap.
    defaultMaterial = image->material;
}

void SpriteSwapperEvent::OnEnable() {
    if (CanCheckOrientationChanges()) {
        CurrentWindowMode().AddListener({this, &SpriteSwapperEvent::SetSpriteReference}, true);
    }
}

void SpriteSwapperEvent::OnDisable() {
    CurrentWindowMode().RemoveListener({this, &SpriteSwapperEvent::SetSpriteReference});
}

void SpriteSwapperEvent::SetSpriteReference(WindowMode mode) {
    // Every mode but Landscape takes the portrait sprite.
    SpriteReferences::Show(*image, mode == WindowMode::Landscape ? landscape : portrait);
}

void SpriteSwapperEvent::SwapToSprite(int index) {
    SpriteReferences::Show(*image, At(sprites, index));
    image->material = defaultMaterial;
}

void SpriteSwapperEvent::SwapToSpriteWithMaterial(int index) {
    // Restores the default material first, so an index without its own material doesn't keep one
    // from an earlier swap. A negative index throws here, before it can reach `materials`.
    SwapToSprite(index);
    if (index < Count(materials) && materials[index]) {
        image->material = materials[index];
    }
}

}  // namespace tsr
