#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/ids/file_path.h"
#include "engine/reflect/arg.h"

namespace tsr::engine {
class Canvas;
class SceneObject;
}  // namespace tsr::engine

namespace tsr {

// What the modules below the UI manager ask of the screens: a condition set, a trigger fired, an event raised, a
// picture given a name, what a condition or a machine's state stands at, a control let through or no longer let through
// the input that a tutorial limits, and the canvas that the screens stand on.
// They own this, so that they include nothing of the UI above them; the UI manager answers it, with the operations of
// its own of the same names and the canvas above it, and sets itself up as the answer as the program starts. A request
// with nobody to answer it is a fault, and throws.
namespace ui_requests {

void SetCondition(std::string_view condition, bool value);
bool GetCondition(std::string_view condition);
void TriggerTransition(std::string_view trigger);
std::string GetStateMachineCurrentStateId(std::string_view machineName);
// The arguments last only as long as the call.
void BroadcastEvent(std::string_view eventName, std::span<const Arg> arguments = {});
void BroadcastEvent(std::string_view eventName, std::initializer_list<Arg> arguments);
void UpdateTextureReplacement(std::string_view name, const SpriteReference& sprite);
// Adds the object to the input whitelist, or removes it; nothing while no UI manager is in the scene.
void SetInputWhitelisted(engine::SceneObject* object, bool listed);
// The canvas that the screens stand on; null while no UI manager is in the scene.
engine::Canvas* UICanvas();

// Raised on the event dispatcher after a pass of the machines that took triggers.
inline constexpr char kUITriggersConsumedEventId[] = "daegti409ig393";

struct Answers {
    void (*setCondition)(std::string_view condition, bool value) = nullptr;
    bool (*getCondition)(std::string_view condition) = nullptr;
    void (*triggerTransition)(std::string_view trigger) = nullptr;
    std::string (*getStateMachineCurrentStateId)(std::string_view machineName) = nullptr;
    void (*broadcastEvent)(std::string_view eventName, std::span<const Arg> arguments) = nullptr;
    void (*updateTextureReplacement)(std::string_view name, const SpriteReference& sprite) = nullptr;
    void (*setInputWhitelisted)(engine::SceneObject* object, bool listed) = nullptr;
    engine::Canvas* (*uiCanvas)() = nullptr;
};
void SetAnswers(const Answers& answers);

}  // namespace ui_requests
}  // namespace tsr
