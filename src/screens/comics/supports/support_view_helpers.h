#pragma once

#include <string_view>

#include "core/hierarchy/scene_objects.h"
#include "engine/base/ref.h"
#include "engine/ui/graphics/label.h"

// The support screens' parts are optional in places: a part that a template leaves out is passed over.
namespace tsr::SupportViews {

inline void SetText(const Ref<engine::Label>& label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

// A scene object or a component's object.
template <class T>
void Show(const Ref<T>& part, bool show) {
    SceneObjects::Show(part.Get(), show);
}

}  // namespace tsr::SupportViews
