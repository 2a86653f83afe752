/*
 * The log calls all end in Write, which adds the path of the context's object when there is a
 * context and passes the line to the engine's log.
 */
#include "core/log/debug.h"

#include "engine/base/checked.h"
#include "engine/scene/scene_object.h"

namespace tsr::Debug {

void Write(LogLevel level, std::string_view message, const SceneItem* context) {
    if (context) {
        engine::Log::Write(level, fmt::format("{} (on {})", message, context->Object().Path()));
    } else {
        engine::Log::Write(level, message);
    }
}

void Log(std::string_view message, const SceneItem* context) {
    Write(LogLevel::Info, message, context);
}

void EditorLog(std::string_view message, const SceneItem* context) {
    Log(message, context);
}

void LogWarning(std::string_view message, const SceneItem* context) {
    Write(LogLevel::Warning, message, context);
}

void LogError(std::string_view message, const SceneItem* context) {
    Write(LogLevel::Error, message, context);
}

void LogException(const std::exception& exception, const SceneItem* context) {
    // Since std::exception is polymorphic, typeid gives the thrown object's own type: a
    // std::runtime_error passed by its base is logged under its own name.
    LogError(fmt::format("{}: {}", ReadableName(typeid(exception)), exception.what()), context);
}

}  // namespace tsr::Debug
