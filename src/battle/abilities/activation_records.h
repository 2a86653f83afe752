#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "battle/abilities/fwd.h"
#include "battle/abilities/team_char_index.h"
#include "content/records/color_type.h"
#include "core/ids/hstring.h"

namespace tsr {

// A request to the rules to handle the outcome of an activation.
struct ActivationResultHandling {
    int ability = 0;  // A slot.
    ColorType abilityColor{};
    int characterAbsoluteIndex = 0;
    std::shared_ptr<PlayerInputData> inputData;
    GameBoardEventPtr gameBoardEvent;
    bool handleErrors = false;
    bool skipBoardResolve = false;
};

// An effect set that an effect has queued for the rules to run later.
struct AbilityFollowUp {
    AbilityFollowUp() = default;
    AbilityFollowUp(std::vector<StatusType> ignoreStatuses, bool requireGuarding)
        : ignoreStatuses(std::move(ignoreStatuses)), requireGuarding(requireGuarding) {}

    void Clear() { *this = {}; }

    int ownerAbsoluteIndex = -1;
    int ability = 0;  // A slot.
    ColorType abilityColor = ColorType::None;
    std::vector<StatusType> ignoreStatuses;  // These do not stop the follow-up.
    bool requireGuarding = false;
    HString effectSetName;
};

// A change of AP cost that an ability has published on the board for one character.
struct AbilityCostModifier {
    const TeamCharIndex& GetTeamChar() const { return m_TeamChar; }
    int GetCostMod() const { return m_iCostMod; }
    const std::vector<ColorType>& GetColors() const { return m_vColors; }

    TeamCharIndex m_TeamChar{-1, -1, false, false, false};
    int m_iCostMod = 0;
    std::vector<ColorType> m_vColors = {};
};

}  // namespace tsr
