/*
 * Forwards each text query to a function pointer stored by SetAnswers, so that callers reach code
 * this module does not include. SetAnswers must run before the first query, as both pointers start
 * out null.
 */
#include "content/services/puzzle_mode_texts.h"

#include "content/given_answer.h"

namespace tsr::puzzle_mode_texts {
namespace {

constinit Answers puzzleModeTextAnswers;

constexpr char kUnansweredTexts[] = "a puzzle mission's texts with nobody to answer for the missions";

}  // namespace

std::string WinConditionTitle(std::string_view missionId) {
    return GivenAnswer(puzzleModeTextAnswers.winConditionTitle, kUnansweredTexts)(missionId);
}

std::vector<std::string> RuleModifierDescriptions(std::string_view missionId) {
    return GivenAnswer(puzzleModeTextAnswers.ruleModifierDescriptions, kUnansweredTexts)(missionId);
}

void SetAnswers(const Answers& answers) {
    puzzleModeTextAnswers = answers;
}

}  // namespace tsr::puzzle_mode_texts
