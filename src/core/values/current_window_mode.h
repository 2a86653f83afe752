#pragma once

#include "core/events/reactive.h"
#include "core/values/window_mode.h"

namespace tsr {

// The screen's orientation, portrait at first. The window manager writes it.
inline ReactiveVar<WindowMode>& CurrentWindowMode() {
    static ReactiveVar<WindowMode> mode(WindowMode::Portrait);
    return mode;
}

}  // namespace tsr
