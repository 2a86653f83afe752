/*
 * Listens to a badge button and, when it is pressed while locked, shows the configured text under
 * the title "Classified". Without a ButtonBadge component nothing is hooked up, and a press while
 * unlocked does nothing here.
 */
#include "screens/menus/main_menu/ui_main_menu_roster_nav.h"

#include "app/ui/window_manager.h"
#include "core/controls/button_badge.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(UIMainMenuRosterNav, OssaBehaviour) {
    TSR_FIELD(unlockedMessage);
}

void UIMainMenuRosterNav::OnCreate() {
    OssaBehaviour::OnCreate();
    buttonBadge = GetComponent<ButtonBadge>();
    if (buttonBadge) {
        buttonBadge->onButtonClick += {this, &UIMainMenuRosterNav::OnClick};
    }
}

void UIMainMenuRosterNav::OnDestroy() {
    if (buttonBadge) {
        buttonBadge->onButtonClick.Clear();
    }
    OssaBehaviour::OnDestroy();
}

void UIMainMenuRosterNav::OnClick(bool unlocked) {
    if (!unlocked) {
        WindowManager::ShowMessage("Classified", unlockedMessage);
    }
}

}  // namespace tsr
