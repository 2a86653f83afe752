#pragma once

#include <string>
#include <vector>
#include "core/ids/hstring.h"
#include "engine/scene/fwd.h"

namespace tsr {

// Names an element of a window.
struct ScreenSpecificMovieClip {
    // Null when the window is not open. A name that is missing, even with the orientation's suffix, is passed over,
    // so the deepest element found is the answer. The flag changes nothing.
    SceneObject* GetClip(bool bWarnOnFailure = false) const;
    bool IsValid() const { return !stateMachine.IsEmpty() || !movie.IsEmpty() || !path.empty(); }
    // The last name of the path; empty without one.
    std::string GetClipName() const;
    void CopyFrom(const ScreenSpecificMovieClip& other) { *this = other; }

    HString stateMachine;
    HString movie;              // The window.
    std::vector<HString> path;  // The names of the children, from the window down.
};

}  // namespace tsr
