#pragma once

#include <string>
#include <string_view>

namespace tsr {

// The buttons that a tutorial step can make the player press.
enum class ForcedButtonType {
    None,
    PlayerAbilitySelectionChar1Button,
    PlayerAbilitySelectionChar2Button,
    PlayerAbilitySelectionChar3Button,
    PlayerAbility1ActivateTile1Button,
    PlayerAbility1ActivateTile2Button,
    PlayerAbility1ActivateTile3Button,
    PlayerAbility2ActivateTile1Button,
    PlayerAbility2ActivateTile2Button,
    PlayerAbility2ActivateTile3Button,
    PlayerAbility3ActivateTile1Button,
    PlayerAbility3ActivateTile2Button,
    PlayerAbility3ActivateTile3Button,
    BackButton
};

// Their paths in the present orientation.
namespace ForcedButtons {

inline constexpr std::string_view kBackButtonMCName = "root1.btnBack";

// Empty for None.
std::string GetForcedButtonName(ForcedButtonType buttonType);
// Characters and abilities count from 0 to 2.
std::string GetPlayerAbilitySelectionCharacterButton(int character);
std::string GetPlayerAbilityActivateButton(int character, int ability);

}  // namespace ForcedButtons

}  // namespace tsr
