/*
 * Passes each request to the screens through a table of function pointers that starts out empty. A
 * request checks only its own pointer, so a table with a gap fails when that request is made, not
 * when the table is set.
 */
#include "content/ui_requests.h"

#include "content/given_answer.h"

namespace tsr::ui_requests {
namespace {

constinit Answers answers;

constexpr char kUnansweredRequest[] = "a request of the screens with nobody to answer it";

}  // namespace

// Replaces the whole table: an entry left null in the new one is null afterwards, even if the old
// one had it.
void SetAnswers(const Answers& given) {
    answers = given;
}

void SetCondition(std::string_view condition, bool value) {
    GivenAnswer(answers.setCondition, kUnansweredRequest)(condition, value);
}

bool GetCondition(std::string_view condition) {
    return GivenAnswer(answers.getCondition, kUnansweredRequest)(condition);
}

void TriggerTransition(std::string_view trigger) {
    GivenAnswer(answers.triggerTransition, kUnansweredRequest)(trigger);
}

std::string GetStateMachineCurrentStateId(std::string_view machineName) {
    return GivenAnswer(answers.getStateMachineCurrentStateId, kUnansweredRequest)(machineName);
}

void BroadcastEvent(std::string_view eventName, std::span<const Arg> arguments) {
    GivenAnswer(answers.broadcastEvent, kUnansweredRequest)(eventName, arguments);
}

// The span views the caller's list without copying it, so a receiver that needs the arguments
// later has to copy them.
void BroadcastEvent(std::string_view eventName, std::initializer_list<Arg> arguments) {
    BroadcastEvent(eventName, std::span<const Arg>(arguments.begin(), arguments.size()));
}

void UpdateTextureReplacement(std::string_view name, const SpriteReference& sprite) {
    GivenAnswer(answers.updateTextureReplacement, kUnansweredRequest)(name, sprite);
}

void SetInputWhitelisted(engine::SceneObject* object, bool listed) {
    GivenAnswer(answers.setInputWhitelisted, kUnansweredRequest)(object, listed);
}

engine::Canvas* UICanvas() {
    return GivenAnswer(answers.uiCanvas, kUnansweredRequest)();
}

}  // namespace tsr::ui_requests
