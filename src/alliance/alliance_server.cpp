/*
 * Passes each question on to a function pointer in one shared table, which `SetAnswers` must fill
 * before the first question.
 */
#include "alliance/alliance_server.h"

#include "content/given_answer.h"

namespace tsr::alliance_server {
namespace {

// Set up at compile time, so no later static initialisation can wipe answers given early.
constinit Answers allianceServerAnswers;

constexpr char kUnansweredQuestion[] = "the alliance's question of the game client with nobody to answer it";

}  // namespace

const Alliance* CurrentAlliance() {
    return GivenAnswer(allianceServerAnswers.currentAlliance, kUnansweredQuestion)();
}

AllianceRole CurrentAllianceRole() {
    return GivenAnswer(allianceServerAnswers.currentAllianceRole, kUnansweredQuestion)();
}

std::string ServerNameHumanReadable() {
    return GivenAnswer(allianceServerAnswers.serverNameHumanReadable, kUnansweredQuestion)();
}

void SetAnswers(const Answers& answers) {
    // Replaces the whole table: an answer left null is unset again.
    allianceServerAnswers = answers;
}

}  // namespace tsr::alliance_server
