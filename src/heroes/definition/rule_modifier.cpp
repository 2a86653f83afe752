/*
 * Binds a rule modifier's record keys to its fields and builds its two texts, both through
 * WinCondition's helper with the modifier's own behavior container.
 */
#include "content/records/rule_modifier.h"
#include "content/records/tile_type.h"
#include "content/records/win_condition.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(RuleModifier) {
    TSR_FIELD(behaviorContainerID).Key("HazardBehaviorContainer");
    TSR_FIELD(descriptionToken).Key("DescriptionToken");
    TSR_FIELD(descriptionBoardToken).Key("DescriptionBoardToken");
    TSR_FIELD(restrictedTiles).Key("RestrictedTiles").With(EnumConverter());
}

std::string RuleModifier::GetLocalizedDescription(const Mission* mission, int abilityCoverLevel) const {
    return WinCondition::GetLocalizedTextHelper(descriptionToken, behaviorContainerID, nullptr, nullptr, mission,
                                                abilityCoverLevel);
}

std::string RuleModifier::GetLocalizedBoardDescription(HazardCharacter* hazard, GameModeGameBoard* board) const {
    // The board text is optional: an empty board token falls back to the general one. Both are
    // members, so the reference stays valid for the call.
    const std::string& token = descriptionBoardToken.empty() ? descriptionToken : descriptionBoardToken;
    // The board text comes from the live hazard and board, with no mission and the cover level
    // fixed at 1.
    return WinCondition::GetLocalizedTextHelper(token, behaviorContainerID, hazard, board, nullptr, 1);
}

}  // namespace tsr
