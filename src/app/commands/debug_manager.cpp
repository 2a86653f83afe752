#include "app/commands/debug_manager.h"

#include "app/commands/debug_command.h"
#include "app/commands/game_profiler.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"

namespace tsr {

TSR_TYPE(DebugManager, Component) {
    TSR_FIELD(debugConsoleTemplate);
    TSR_FIELD(debugConsoleRoot);
}

TSR_COMMAND(DebugManager, LogPerformanceMarkers, {DebugCategory::Misc});

void DebugManager::OnCreate() {
    if constexpr (!kDeveloperBuild) {
        Log::SetPrintedLevel(LogLevel::Error);
    }
}

void DebugManager::OnStart() {
    // Developer builds make the console, hidden until its binding opens it; it brings the command catalogue.
    if (kDeveloperBuild && !debugConsoleTemplate.Key().empty()) {
        debugConsoleTemplate.Instantiate(debugConsoleRoot.Get());
    }
}

void DebugManager::LogPerformanceMarkers() {
    GameProfiler::PerformanceMarkerScope::LogAllToConsole();
}

}  // namespace tsr
