#pragma once

#include "core/components/ossa_behaviour.h"
#include "engine/ui/input/events.h"

namespace tsr {

// The touch area over the main menu's featured hero: it hands its presses and hovers to the menu. The hero's screen
// opens on a click, a press and a release on the area with nothing drawn over it by then, never on the release alone:
// a release goes to the area that took the press wherever it is made, also after a page has opened over the menu.
class MainMenuExistingCharacterHitshape : public OssaBehaviour,
                                          public engine::IPressHandler,
                                          public engine::IClickHandler,
                                          public engine::IHoverHandler {
public:
    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnPointerClick(engine::PointerEvent& event) override;
    void OnPointerEnter(engine::PointerEvent& event) override;
    void OnPointerExit(engine::PointerEvent& event) override;

private:
    TSR_REFLECTED(MainMenuExistingCharacterHitshape);
};

}  // namespace tsr
