#pragma once

// What the alliance screen's view does to its nodes, shared by the files of its themes.

#include <string>
#include <string_view>
#include <type_traits>

#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"

namespace tsr::alliance_view_nodes {

inline void PlayAnimation(const Ref<SimpleAnimator>& animator, std::string_view state) {
    if (animator) {
        animator->GotoAndPlayByLabel(state);
    }
}

template <class T>
void ShowTarget(const Ref<T>& target, bool show) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        SceneObjects::Show(target.Get(), show);
    } else {
        SceneObjects::Show(static_cast<const Component*>(target.Get()), show);
    }
}

inline void SetText(const Ref<engine::Label>& label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

// Names and texts of other players show as they were written.
inline void SetLiteralText(const Ref<engine::Label>& label, std::string_view text) {
    if (label) {
        label->SetRichText(false);
        label->SetText(text);
    }
}

inline std::string ViewText(std::string_view token) {
    return LocalizationManager::Localize(token);
}

}  // namespace tsr::alliance_view_nodes
