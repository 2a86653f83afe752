/*
 * Switches a tab between its two looks by jumping its SimpleAnimator to a label, and can also make
 * the selected tab not interactable; a null tab is ignored.
 */
#include "core/controls/tab_look.h"

#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/scene/scene_object.h"

namespace tsr {

void ShowTabSelected(TSRButton* tab, bool selected) {
    if (!tab) {
        return;
    }
    tab->SetInteractable(!selected);
    ShowTabLook(tab, selected);
}

void ShowTabLook(TSRButton* tab, bool selected) {
    if (!tab) {
        return;
    }
    if (SimpleAnimator* look = tab->Object().GetComponent<SimpleAnimator>()) {
        look->GotoAndStopByLabel(selected ? "selected" : "normal");
    }
}

}  // namespace tsr
