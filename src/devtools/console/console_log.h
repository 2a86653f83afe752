#pragma once

#include <string>

#include "engine/base/log.h"
#include "engine/ui/controls/selectable.h"

namespace tsr::engine {
class Graphic;
class Label;
class ScrollView;
class TextInput;
}  // namespace tsr::engine

namespace tsr {

// One line of the console's log. A click shows or hides where it came from.
class DebugConsoleLog : public Button {
public:
    void ToggleStacktrace();

    Ref<Label> log;
    Ref<Label> stacktrace;
    Ref<Graphic> background;

private:
    void OnCreate() override;
    void OnEnable() override;
};

// The console's log page. It keeps no lines.
class DebugConsoleLogView : public Component {
public:
    // One message of the log.
    struct LogEntry {
        LogLevel type = LogLevel::Info;
        std::string message;
        std::string stacktrace;
    };

    void AddLog(const LogEntry& /*entry*/) {}

    Ref<ScrollView> scrollRect;
    Ref<TextInput> searchField;
    Ref<DebugConsoleLog> logEntryTemplate;
    Ref<Transform> logEntriesRoot;
    Ref<Button> clearButton;
    Ref<Button> shareButton;
    Ref<Button> scrollButton;
};

}  // namespace tsr
