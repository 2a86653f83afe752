/*
 * Forwards each question to a single function pointer shared by the whole program; SetAnswer must
 * run before the first IsCompleted, and a later SetAnswer replaces the earlier one.
 */
#include "content/mission_progress.h"

#include "content/given_answer.h"

namespace tsr::mission_progress {
namespace {

constinit bool (*isCompletedAnswer)(std::string_view missionId) = nullptr;

}  // namespace

bool IsCompleted(std::string_view missionId) {
    return GivenAnswer(isCompletedAnswer, "a mission's completion with nobody to answer for the missions")(missionId);
}

void SetAnswer(bool (*isCompleted)(std::string_view missionId)) {
    isCompletedAnswer = isCompleted;
}

}  // namespace tsr::mission_progress
