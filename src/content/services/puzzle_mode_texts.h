#pragma once

#include <string>
#include <string_view>
#include <vector>

// The texts of a puzzle-mode mission's goal and of its rules, for the puzzle mode's settings, which hold the win
// conditions and rule modifiers that the missions name but neither the missions nor the hazards whose abilities give
// the texts their numbers. They own this, so that they include nothing of the missions or the battle above them; the
// battle answers it, and sets itself up as the answer as the program starts. A question with nobody to answer it is a
// fault, and throws.
namespace tsr::puzzle_mode_texts {

// Empty for a mission that is no puzzle.
std::string WinConditionTitle(std::string_view missionId);
std::vector<std::string> RuleModifierDescriptions(std::string_view missionId);

struct Answers {
    std::string (*winConditionTitle)(std::string_view missionId) = nullptr;
    std::vector<std::string> (*ruleModifierDescriptions)(std::string_view missionId) = nullptr;
};
void SetAnswers(const Answers& answers);

}  // namespace tsr::puzzle_mode_texts
