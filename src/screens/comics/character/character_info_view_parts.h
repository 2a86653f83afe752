#pragma once

// Small helpers that the character screen's view files share: each passes over an element that a template leaves out.

#include <string>
#include <string_view>

#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/label.h"

namespace tsr::character_view {

inline void Show(const Ref<SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

template <class T>
void Show(const Ref<T>& component, bool active) {
    if (component) {
        component->Object().SetActive(active);
    }
}

inline bool Shown(const Ref<SceneObject>& object) {
    return object && object->ActiveInHierarchy();
}

template <class T>
bool Shown(const Ref<T>& component) {
    return component && component->Object().ActiveInHierarchy();
}

inline void Text(const Ref<engine::Label>& label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

// Outside text (a player's, an alliance's or a giver's name) shown as it was written, never as markup.
inline void LiteralText(const Ref<engine::Label>& label, std::string_view text) {
    if (label) {
        label->SetRichText(false);
        label->SetText(text);
    }
}

inline void Interactable(const Ref<TSRButton>& button, bool interactable) {
    if (button) {
        button->SetInteractable(interactable);
    }
}

inline void Play(const Ref<SimpleAnimator>& animator, std::string_view label) {
    if (animator) {
        animator->GotoAndPlayByLabel(label);
    }
}

// A localised text with one "${Name}" replaced.
std::string LocalizeWith(std::string_view token, std::string_view key, std::string_view value);

}  // namespace tsr::character_view
