/*
 * Keeps the tutorials' three functions in one table, which SetAnswers replaces as a whole. Each
 * question checks only its own entry, so a table with a gap fails at the question that lacks its
 * function.
 */
#include "app/app_tutorials.h"

#include "content/given_answer.h"

namespace tsr::app_tutorials {
namespace {

constinit Answers theTutorialAnswers{};
constexpr char kNoTutorials[] = "the UI asks the tutorials with nobody to answer it";

}  // namespace

void SubscribeToScriptEvents() {
    GivenAnswer(theTutorialAnswers.subscribeToScriptEvents, kNoTutorials)();
}

bool IsStepBlockingInput() {
    return GivenAnswer(theTutorialAnswers.isStepBlockingInput, kNoTutorials)();
}

bool IsOldTutorialFinished() {
    return GivenAnswer(theTutorialAnswers.isOldTutorialFinished, kNoTutorials)();
}

void SetAnswers(const Answers& answers) {
    theTutorialAnswers = answers;
}

}  // namespace tsr::app_tutorials
