#include "content/ui_requests.h"

#include <stdexcept>

namespace tsr::ui_requests {
namespace {

constinit Answers answers;

template <class Answer>
Answer Check(Answer answer) {
    if (!answer) {
        throw std::logic_error("a request of the screens with nobody to answer it");
    }
    return answer;
}

}  // namespace

void SetAnswers(const Answers& given) {
    answers = given;
}

void SetCondition(std::string_view condition, bool value) {
    Check(answers.setCondition)(condition, value);
}

bool GetCondition(std::string_view condition) {
    return Check(answers.getCondition)(condition);
}

void TriggerTransition(std::string_view trigger) {
    Check(answers.triggerTransition)(trigger);
}

std::string GetStateMachineCurrentStateId(std::string_view machineName) {
    return Check(answers.getStateMachineCurrentStateId)(machineName);
}

void BroadcastEvent(std::string_view eventName, std::span<const Arg> arguments) {
    Check(answers.broadcastEvent)(eventName, arguments);
}

void BroadcastEvent(std::string_view eventName, std::initializer_list<Arg> arguments) {
    BroadcastEvent(eventName, std::span<const Arg>(arguments.begin(), arguments.size()));
}

void UpdateTextureReplacement(std::string_view name, const SpriteReference& sprite) {
    Check(answers.updateTextureReplacement)(name, sprite);
}

}  // namespace tsr::ui_requests
