#include "app/widgets/dropdowns/drop_down_list_utils.h"

#include "app/ui/window_manager.h"
#include "engine/ui/canvas/rectangles.h"
#include "engine/ui/input/input.h"

namespace tsr::DropDownListUtils {

void PlayExpandCollapseSound(bool isExpanded) {
    WindowManager::StartSoundEvent(isExpanded ? "onDropDownExpanded" : "onDropDownCollapsed");
}

void PlayStateChangeSound(DropDownListMultiple* /*dropDownList*/, bool isExpanded, bool isOutOfBoundsClick) {
    if (!isOutOfBoundsClick) {
        PlayExpandCollapseSound(isExpanded);
    }
}

void PlayItemSelectedSound() {
    WindowManager::StartSoundEvent("onDropDownItemSelected");
}

bool WasPressedOutside(const Transform& control, const Transform& listArea) {
    return Input::PointerWentDown() && !ContainsScreenPoint(control, Input::PointerPosition()) &&
           !ContainsScreenPoint(listArea, Input::PointerPosition());
}

}  // namespace tsr::DropDownListUtils
