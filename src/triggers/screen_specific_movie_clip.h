#pragma once

#include <string>
#include <vector>
#include "core/ids/hstring.h"
#include "engine/scene/fwd.h"

namespace tsr {

// Names an element of a window.
struct ScreenSpecificMovieClip {
    // Null when the window is not open or lacks it.
    SceneObject* GetClip() const;
    bool IsValid() const { return !stateMachine.IsEmpty() || !movie.IsEmpty() || !path.empty(); }
    const std::string& GetClipName() const { return (path.empty() ? HString() : path.back()).ToString(); }
    void CopyFrom(const ScreenSpecificMovieClip& other) { *this = other; }

    HString stateMachine;
    HString movie;              // The window.
    std::vector<HString> path;  // The names of the children, from the window down.
};

}  // namespace tsr
