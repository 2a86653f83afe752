/*
 * Plays the lists' sounds, tests for presses and keys that close a list, and hands the selection
 * over. GiveKeysTo suits the moment after opening and TakeKeysBack the moment of closing, so that
 * the selection does not stay on an option that has gone.
 */
#include "app/widgets/dropdowns/drop_down_list_utils.h"

#include "app/ui/window_manager.h"
#include "core/controls/tsr_button.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/canvas/rectangles.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/input/event_system.h"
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

bool IsCloseKey(const InputEvent& event) {
    // A held key sends repeats, so one long press of Escape counts once.
    return event.kind == InputEvent::Kind::KeyDown && event.key == KeyCode::Escape && !event.repeat;
}

void GiveKeysTo(TSRButton& option, Transform& listArea) {
    // Reveal goes by the option's place, which a list that has just opened may not have until it
    // is laid out.
    engine::CanvasSystem::RebuildLayout(listArea);
    if (auto* view = option.GetComponentInParent<engine::ScrollView>()) {
        view->Reveal(option.GetTransform());
    }
    option.Select();
}

void TakeKeysBack(const Transform& listArea, TSRButton* own) {
    engine::EventSystem& events = engine::EventSystem::Current();
    const SceneObject* held = events.Selected();
    // A selection outside the list, or one that the keys do not follow, is left alone.
    if (!held || !events.KeysFollowSelection() || !held->GetTransform().IsChildOf(&listArea)) {
        return;
    }
    if (own && own->IsActiveAndEnabled()) {
        own->Select();
    } else {
        events.SetSelected(nullptr);
    }
}

}  // namespace tsr::DropDownListUtils
