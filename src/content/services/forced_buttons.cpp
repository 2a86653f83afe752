/*
 * Turns a button that a tutorial forces into the path of that button on the screen. The enum value
 * is split by its distance from the first of its group into a character and an ability, counted
 * from 0, and the two path builders turn these into the numbers from 1 that the paths use. The
 * layout is asked for at each call, so a path should be fetched anew after the orientation
 * changes.
 */
#include "content/services/forced_buttons.h"

#include <array>
#include <string>

#include "core/display/aspect_ratio_util.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/text/format.h"

namespace tsr {

namespace {

// Turns an index of 0 to 2 into the number in a path, 1 to 3. Looking it up through At also ties
// the index to the three entries.
constexpr std::array kNumbers = {1, 2, 3};

}  // namespace

// The order carries meaning, as in the header: the three selection buttons stand together, then
// the nine ability buttons, character by character. The arithmetic below relies on both runs being
// unbroken.
TSR_ENUM(ForcedButtonType, None, PlayerAbilitySelectionChar1Button, PlayerAbilitySelectionChar2Button,
         PlayerAbilitySelectionChar3Button, PlayerAbility1ActivateTile1Button, PlayerAbility1ActivateTile2Button,
         PlayerAbility1ActivateTile3Button, PlayerAbility2ActivateTile1Button, PlayerAbility2ActivateTile2Button,
         PlayerAbility2ActivateTile3Button, PlayerAbility3ActivateTile1Button, PlayerAbility3ActivateTile2Button,
         PlayerAbility3ActivateTile3Button, BackButton);

std::string ForcedButtons::GetForcedButtonName(ForcedButtonType buttonType) {
    using enum ForcedButtonType;
    // How many places the button stands after the first of its group.
    const auto after = [buttonType](ForcedButtonType first) {
        return static_cast<int>(buttonType) - static_cast<int>(first);
    };
    if (buttonType >= PlayerAbilitySelectionChar1Button && buttonType <= PlayerAbilitySelectionChar3Button) {
        return GetPlayerAbilitySelectionCharacterButton(after(PlayerAbilitySelectionChar1Button));
    }
    if (buttonType >= PlayerAbility1ActivateTile1Button && buttonType <= PlayerAbility3ActivateTile3Button) {
        const int index = after(PlayerAbility1ActivateTile1Button);
        // Three abilities to a character: PlayerAbility2ActivateTile3Button is 5 places after the
        // first, so 5 / 3 gives character 1 and 5 % 3 gives ability 2.
        return GetPlayerAbilityActivateButton(index / 3, index % 3);
    }
    return std::string(buttonType == BackButton ? kBackButtonMCName : "");
}

std::string ForcedButtons::GetPlayerAbilitySelectionCharacterButton(int character) {
    return Format(AspectRatioUtil::CurrentAspectRatioIsWidescreen()
                      ? "root1.mcHeroAbilities_NEW.CharacterIcons.CharacterPortrait{0}"
                      : "root1.mcAbilityChargeWidgets.Character{0}.CharacterICON",
                  At(kNumbers, character));
}

std::string ForcedButtons::GetPlayerAbilityActivateButton(int character, int ability) {
    // Looked up before the layout is known, so the character is checked in widescreen too, where
    // the menu number itself is not used.
    const int menu = At(kNumbers, character);
    const int tile = At(kNumbers, ability);
    if (AspectRatioUtil::CurrentAspectRatioIsWidescreen()) {
        // Widescreen numbers the abilities straight through from 1 to 9: character 1 with ability
        // 2 has tile 3, and 3 * 1 + 3 gives oAbility6. The other layout gives SelectionMenu2.Tile3
        // for the same pair.
        return Format("root1.mcHeroAbilities_NEW.oAbility{0}", 3 * character + tile);
    }
    return Format("root1.mcAbilityChargeWidgets.SelectionMenu{0}.Tile{1}", menu, tile);
}

}  // namespace tsr
