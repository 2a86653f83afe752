#pragma once

#include "core/components/ossa_behaviour.h"
#include "engine/ui/input/events.h"

namespace tsr {

// The touch area over the main menu's featured hero: it hands its presses and hovers to the menu.
class MainMenuExistingCharacterHitshape : public OssaBehaviour,
                                          public engine::IPressHandler,
                                          public engine::IHoverHandler {
public:
    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnPointerEnter(engine::PointerEvent& event) override;
    void OnPointerExit(engine::PointerEvent& event) override;

private:
    TSR_REFLECTED(MainMenuExistingCharacterHitshape);
};

}  // namespace tsr
