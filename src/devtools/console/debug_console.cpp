#include "devtools/console/debug_console.h"

#include "core/controls/tsr_button.h"
#include "devtools/console/console_log.h"
#include "devtools/console/console_page.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_item.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(DebugConsole, Component) {
    TSR_FIELD(openButton);
    TSR_FIELD(backButton);
    TSR_FIELD(exitButton);
    TSR_FIELD(titleText);
    TSR_FIELD(subtitleText);
    TSR_FIELD(consoleRoot);
    TSR_FIELD(pagesRoot);
    TSR_FIELD(consoleWindowRect);
    TSR_FIELD(canvasGroup);
    TSR_FIELD(commandsView);
    TSR_FIELD(logView);
    TSR_FIELD(pageTemplate);
    TSR_FIELD(toggleBindingName);
    TSR_FIELD(homePage);
}

Ref<DebugConsole> DebugConsole::GetInstance() {
    if (!instance) {
        instance = FindInScene<DebugConsole>();
    }
    return instance;
}

Rect DebugConsole::GetWorldRect(const Transform& rt) {
    const Rect local = rt.LocalRect();
    const Affine& toWorld = rt.LocalToWorld();
    return Rect::FromCorners(toWorld.Point(local.Min()), toWorld.Point(local.Max()));
}

bool DebugConsole::IsShowing() const {
    return consoleRoot && consoleRoot->ActiveSelf();
}

bool DebugConsole::ShowingLogs() const {
    return logView && logView->Object().ActiveSelf();
}

}  // namespace tsr
