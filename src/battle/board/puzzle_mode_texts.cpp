/*
 * Produces the localized titles, progress texts and descriptions of puzzle mode goals and rules.
 * At program start it registers two answers that look a mission up by its id. Both those answers
 * and the board texts end in WinCondition::GetLocalizedTextHelper, which fills in ability values
 * either from a live hazard on the board or, before a battle, from the mission and the character's
 * definition.
 */
#include <string>
#include <string_view>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/characters/special_characters.h"
#include "content/localization/localization_manager.h"
#include "content/records/rule_modifier.h"
#include "content/records/win_condition.h"
#include "content/services/puzzle_mode_manager.h"
#include "content/services/puzzle_mode_texts.h"
#include "engine/base/checked.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"

namespace tsr {

namespace {

// The puzzle mode's settings ask for the texts of a mission's goal and rules through the interface that they own.
const bool kBattleAnswersThePuzzleModeTexts = [] {
    // Runs while the program's static objects are set up, and only stores the two functions. The
    // managers are first touched when an answer is asked for, so their own set-up order does not
    // matter here.
    puzzle_mode_texts::SetAnswers({
        .winConditionTitle = [](std::string_view missionId) -> std::string {
            const Mission* mission = Deref(MissionManager::GetInstance()).GetMission(missionId);
            // An unknown mission and one outside puzzle mode both give an empty title, not the
            // default one.
            if (!mission || !mission->IsPuzzleModeMission()) {
                return {};
            }
            const auto& named = mission->winCondition;
            if (const auto& condition = PuzzleModeManager::data().winConditions[named.identifier]) {
                return condition->GetLocalizedTitle(mission, named.abilityCoverLevel);
            }
            // Reached when the mission's condition has no entry in the settings. This text comes
            // straight from its token, with no ability values filled in.
            return LocalizationManager::GetString(PuzzleModeManager::data().defaultWinConditionTitleToken);
        },
        .ruleModifierDescriptions = [](std::string_view missionId) -> std::vector<std::string> {
            std::vector<std::string> descriptions;
            if (const Mission* mission = Deref(MissionManager::GetInstance()).GetMission(missionId)) {
                for (const auto& named : mission->ruleModifiers) {
                    // Entries without a modifier are skipped, so the result can be shorter than
                    // the mission's list and its positions need not match.
                    if (const auto& modifier = PuzzleModeManager::data().ruleModifiers[named.identifier]) {
                        descriptions.push_back(modifier->GetLocalizedDescription(mission, named.abilityCoverLevel));
                    }
                }
            }
            return descriptions;
        },
    });
    return true;
}();

}  // namespace

std::string WinCondition::GetLocalizedTitle(const Mission* mission, int abilityCoverLevelScaled) const {
    return GetLocalizedTextHelper(titleToken.ToString(), GetHazardBehaviorContainerID(), nullptr, nullptr, mission,
                                  abilityCoverLevelScaled);
}

std::string WinCondition::GetLocalizedBoardTitle(HazardCharacter* hazard, GameModeGameBoard* board) const {
    // The board wording is optional; without it the board shows the same text as the mission's
    // title.
    const HString token = titleBoardToken.IsEmpty() ? titleToken : titleBoardToken;
    // No mission is passed, so a null hazard gives an empty string. The cover level of 1 is just a
    // filler, as the hazard's path does not read it.
    return GetLocalizedTextHelper(token.ToString(), GetHazardBehaviorContainerID(), hazard, board, nullptr, 1);
}

std::string WinCondition::GetLocalizedProgress(HazardCharacter* hazard, GameModeGameBoard* board) const {
    return GetLocalizedTextHelper(progressToken.ToString(), GetHazardBehaviorContainerID(), hazard, board, nullptr, 1);
}

std::string WinCondition::GetLocalizedTextHelper(const std::string& token, const std::string& baseDataID,
                                                 HazardCharacter* hazard, GameModeGameBoard* board,
                                                 const Mission* mission, int abilityCoverLevelScaled) {
    // A live hazard takes precedence: its first ability fills in the text, and the mission and
    // level arguments are ignored.
    if (hazard) {
        const Ability* ability = hazard->GetAbility(0);
        return ability ? ability->LocalizeAndSubstituteAbilityValues(board, token) : std::string();
    }
    // Each step allows for a null before it, so one check at the end covers a missing mission,
    // character or ability. Past that check the mission and the definition are known to exist.
    const CharacterBaseData* definition = mission ? CharacterManager::GetCharacter(baseDataID) : nullptr;
    const AbilityBaseData* ability = definition ? definition->GetAbility(0) : nullptr;
    if (!ability) {
        return {};
    }
    // The same number as TeamType::Enemy, which follows Friendly at 0.
    constexpr int kEnemyTeam = 1;
    // The level takes three steps: the mission's average enemy level, the XP level a character of
    // that level has, and then the definition's adjustment for this mission. The text is filled in
    // with the last one.
    const int effectiveLevel = mission->GetAverageEnemyEffectiveLevel();
    const int baseXPLevel = CharacterProgressData(baseDataID, effectiveLevel, false, false, false).GetXPLevel();
    const int xpLevel = definition->GetModifiedXPLevelForMission(mission->identifier.ToString(), effectiveLevel,
                                                                 baseXPLevel, kEnemyTeam);
    // Callers pass the cover level in its scaled form, while SubstituteAbilityText is given the
    // converted one.
    const int coverLevel =
        CharacterProgressData::TryConvertScaledAbilityLevelToNonScaledAbilityLevel(abilityCoverLevelScaled);
    return ability->SubstituteAbilityText(xpLevel, coverLevel, LocalizationManager::Localize(token), nullptr, nullptr,
                                          nullptr, 1);
}

std::string RuleModifier::GetLocalizedDescription(const Mission* mission, int abilityCoverLevel) const {
    // Rules share the win condition's helper, so they follow the same null handling: no mission,
    // character or ability means an empty text.
    return WinCondition::GetLocalizedTextHelper(descriptionToken, behaviorContainerID, nullptr, nullptr, mission,
                                                abilityCoverLevel);
}

std::string RuleModifier::GetLocalizedBoardDescription(HazardCharacter* hazard, GameModeGameBoard* board) const {
    const std::string& token = descriptionBoardToken.empty() ? descriptionToken : descriptionBoardToken;
    return WinCondition::GetLocalizedTextHelper(token, behaviorContainerID, hazard, board, nullptr, 1);
}

}  // namespace tsr
