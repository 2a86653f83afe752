#pragma once

#include <string_view>

#include "core/clips/simple_animator.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"

// What the leaderboard screens share inside this folder: null-tolerant setters for the view and the prize list, and
// the handling of the cancel binding.

namespace tsr::leaderboards::detail {

inline void Show(SceneObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

template <class T>
inline void ShowComponent(T* component, bool shown) {
    if (component) {
        component->Object().SetActive(shown);
    }
}

inline void SetText(engine::Label* label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

inline void GoTo(SimpleAnimator* animator, std::string_view label) {
    if (animator) {
        animator->GotoAndStopByLabel(label);
    }
}

// Leaves the screen when `bindingName` is the cancel binding, with the back sound; answers whether it was.
bool GoBackOnCancel(std::string_view bindingName);

}  // namespace tsr::leaderboards::detail
