/*
 * Forwards the question whether loading has finished to a function set from outside, and holds the
 * two events as function statics, each made on first use.
 */
#include "assets/loading_stage.h"

#include "content/given_answer.h"

namespace tsr::loading_stage {
namespace {

constinit Answers loadingStageAnswers;

}  // namespace

bool HasFinishedLoading() {
    return GivenAnswer(loadingStageAnswers.hasFinishedLoading, "the loading stage, with nobody to answer for it")();
}

Event<>& Loading() {
    static Event<> loading;
    return loading;
}

Event<>& Opening() {
    static Event<> opening;
    return opening;
}

void SetAnswers(const Answers& answers) {
    loadingStageAnswers = answers;
}

}  // namespace tsr::loading_stage
