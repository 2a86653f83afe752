#pragma once

#include <exception>
#include <string_view>

#include "engine/base/log.h"
#include "engine/scene/fwd.h"
#include "engine/text/format.h"

// The game's way into the engine's log, in every build. A context adds the path of its object to the line, and the
// `Format` forms take a composite pattern ("{0}"). Assertions and profiler samples do nothing.
namespace tsr::Debug {

inline constexpr bool kIsDebugBuild = kDeveloperBuild;

void Write(LogLevel level, std::string_view message, const SceneItem* context);

void Log(std::string_view message, const SceneItem* context = nullptr);
void EditorLog(std::string_view message, const SceneItem* context = nullptr);
void LogWarning(std::string_view message, const SceneItem* context = nullptr);
void LogError(std::string_view message, const SceneItem* context = nullptr);
void LogException(const std::exception& exception, const SceneItem* context = nullptr);

void LogFormat(std::string_view format, const auto&... arguments) {
    Log(Format(format, arguments...));
}

void LogFormat(const SceneItem* context, std::string_view format, const auto&... arguments) {
    Log(Format(format, arguments...), context);
}

void LogFormat(LogLevel level, const SceneItem* context, std::string_view format, const auto&... arguments) {
    Write(level, Format(format, arguments...), context);
}

void LogWarningFormat(std::string_view format, const auto&... arguments) {
    LogWarning(Format(format, arguments...));
}

void LogWarningFormat(const SceneItem* context, std::string_view format, const auto&... arguments) {
    LogWarning(Format(format, arguments...), context);
}

void LogErrorFormat(std::string_view format, const auto&... arguments) {
    LogError(Format(format, arguments...));
}

void LogErrorFormat(const SceneItem* context, std::string_view format, const auto&... arguments) {
    LogError(Format(format, arguments...), context);
}

void Assert(bool /*condition*/, const auto&... /*messageAndContext*/) {}
void AssertFormat(bool /*condition*/, const auto&... /*formatAndArguments*/) {}
void LogAssertion(const auto&... /*messageAndContext*/) {}
void LogAssertionFormat(const auto&... /*formatAndArguments*/) {}
inline void BeginEditorProfilerSample(std::string_view /*name*/, const SceneItem* /*target*/ = nullptr) {}
inline void EndEditorProfilerSample() {}

}  // namespace tsr::Debug
