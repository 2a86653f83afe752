/*
 * Finds a live UI element from names: the window is looked up by state machine and movie, then
 * each name in the path is searched for below the last element found, so an empty path gives the
 * window itself.
 */
#include "triggers/screen_specific_movie_clip.h"

#include <string>

#include "app/ui/ui_manager.h"
#include "app/ui/window.h"
#include "core/values/current_window_mode.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace tsr {

SceneObject* ScreenSpecificMovieClip::GetClip(bool /*bWarnOnFailure*/) const {
    Window* window = UIManager::GetRootMovieClip(stateMachine.ToString(), movie.ToString());
    if (!window) {
        return nullptr;
    }
    const std::string suffix = CurrentWindowMode().Value() == WindowMode::Landscape ? "Landscape" : "Portrait";
    Transform* current = &window->GetTransform();
    for (const HString& name : path) {
        const std::string& text = name.ToString();
        // The plain name wins over the oriented one: in landscape "Panel" is tried first, then
        // "PanelLandscape". If neither exists, current stays put and the next name is searched
        // from there.
        if (Transform* found = current->FindDescendant(text)) {
            current = found;
        } else if (Transform* oriented = current->FindDescendant(text + suffix)) {
            current = oriented;
        }
    }
    return &current->Object();
}

std::string ScreenSpecificMovieClip::GetClipName() const {
    return path.empty() ? std::string() : path.back().ToString();
}

TSR_TYPE(ScreenSpecificMovieClip) {
    TSR_FIELD(stateMachine).Key("StateMachine");
    TSR_FIELD(movie).Key("Movie");
    TSR_FIELD(path).Key("Path");
}

}  // namespace tsr
