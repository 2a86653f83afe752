/*
 * Forwards pointer events on its area to the MainMenu found among its parents. The menu is looked
 * up again on every event and nothing is stored, so an event that finds no menu is simply dropped.
 */
#include "screens/menus/main_menu/main_menu_existing_character_hitshape.h"

#include "engine/reflect/describe.h"
#include "screens/menus/main_menu/main_menu.h"

namespace tsr {

TSR_TYPE(MainMenuExistingCharacterHitshape, OssaBehaviour) {}

// Press and release share one menu method, told apart by the flag: true here, false in
// OnPointerUp.
void MainMenuExistingCharacterHitshape::OnPointerDown(engine::PointerEvent&) {
    if (MainMenu* menu = GetComponentInParent<MainMenu>()) {
        menu->OnMouseDownFeaturedCharacter(true);
    }
}

void MainMenuExistingCharacterHitshape::OnPointerUp(engine::PointerEvent&) {
    if (MainMenu* menu = GetComponentInParent<MainMenu>()) {
        menu->OnMouseDownFeaturedCharacter(false);
    }
}

// The menu's "mouse up" method is called from the click, not from the release.
void MainMenuExistingCharacterHitshape::OnPointerClick(engine::PointerEvent&) {
    if (MainMenu* menu = GetComponentInParent<MainMenu>()) {
        menu->OnMouseUpFeaturedCharacter();
    }
}

void MainMenuExistingCharacterHitshape::OnPointerEnter(engine::PointerEvent&) {
    if (MainMenu* menu = GetComponentInParent<MainMenu>()) {
        menu->OnMouseOverFeaturedCharacter();
    }
}

void MainMenuExistingCharacterHitshape::OnPointerExit(engine::PointerEvent&) {
    if (MainMenu* menu = GetComponentInParent<MainMenu>()) {
        menu->OnMouseOutFeaturedCharacter();
    }
}

}  // namespace tsr
