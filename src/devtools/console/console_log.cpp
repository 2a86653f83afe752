/*
 * Declares the fields of the log line and the log page to reflection, and makes a click on a line
 * fold its stacktrace out or in.
 */
#include "devtools/console/console_log.h"

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(DebugConsoleLog, Button) {
    TSR_FIELD(log);
    TSR_FIELD(stacktrace);
    TSR_FIELD(background);
}

TSR_TYPE(DebugConsoleLogView, Component) {
    TSR_FIELD(scrollRect);
    TSR_FIELD(searchField);
    TSR_FIELD(logEntryTemplate);
    TSR_FIELD(logEntriesRoot);
    TSR_FIELD(clearButton);
    TSR_FIELD(shareButton);
    TSR_FIELD(scrollButton);
}

void DebugConsoleLog::OnCreate() {
    onClick += {this, &DebugConsoleLog::ToggleStacktrace};
}

void DebugConsoleLog::OnEnable() {
    Button::OnEnable();
    // Each enabling folds the line up again, so a stacktrace left open is closed when the line
    // comes back.
    stacktrace->Object().SetActive(false);
}

void DebugConsoleLog::ToggleStacktrace() {
    stacktrace->Object().SetActive(!stacktrace->Object().ActiveSelf());
}

}  // namespace tsr
