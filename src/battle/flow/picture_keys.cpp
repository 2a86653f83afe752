/*
 * Spells the keys under which pictures are bound, from a team, a slot, a colour or a display. Code
 * that binds a picture and code that shows it must arrive at the same text, so a changed format
 * here has to be matched wherever the key is written out. BindTeamUpPicture also does the binding
 * and returns the key with the picture's layout.
 */
#include "battle/flow/picture_keys.h"

#include <array>

#include <fmt/format.h>

#include "app/ui/ui_manager.h"
#include "battle/rules/battle_types.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/base/checked.h"
#include "engine/reflect/enum.h"

namespace tsr::PictureKeys {

std::string AbilityListCharIcon(int team, int slot) {
    return fmt::format("AbilityListIcon_Team{}Char{}", team, slot);
}

std::string AbilityChargeWidgetIcon(int team, int slot) {
    // Slots count from 0 but the key counts from 1: slot 0 gives "AbilityChargeWidgetIcon1" for
    // the player and "EnemyAbilityChargeWidgetIcon1" for the other team.
    return fmt::format("{}AbilityChargeWidgetIcon{}", team == kPlayerTeam ? "" : "Enemy", slot + 1);
}

std::string AuxAbilityCharPort(int index) {
    return fmt::format("AuxAbilityCharPort{}", index);
}

std::string CharPortrait(int team, int character) {
    return fmt::format("CharPortrait_Team{}_Char{}", team, character);
}

std::string TileColorIcon(ColorType color) {
    return "TileColor_" + EnumName(color);
}

std::string TileSpecial(TileSubTypeDisplay display, int team) {
    // The team is not read on this path, so a caller may pass -1.
    if (TileSubTypeDisplayExtension::IsNonTeamSpecific(display)) {
        return "TileSpecial_" + EnumName(display);
    }
    // The first displays go by the sub-type that usually wears them.
    static constexpr std::array kFirstKinds = {"None", "Blade", "Shield", "Countdown", "DamageOverTime"};
    // Display 1 of the player gives "TileSpecial_BladePlayer"; from 5 on, the enum's own name is
    // used.
    const int index = static_cast<int>(display);
    const std::string kind = IsValidIndex(kFirstKinds, index) ? kFirstKinds[index] : EnumName(display);
    return fmt::format("TileSpecial_{}{}", kind, team == kPlayerTeam ? "Player" : "Enemy");
}

std::string CustomTileSpecial(int index) {
    return fmt::format("Custom_{}", index);
}

TeamUpPicture BindTeamUpPicture(std::string imageKey, const DynamicTextureSubstitutionSpec& spec, FilePath fallback) {
    if (spec.IsValid()) {
        // Must run before the return, which moves the key away.
        UIManager::UpdateTextureReplacement(imageKey, spec.imagePath.Get());
        return {std::move(imageKey), spec.imageWidth, spec.imageHeight, spec.imageOffsetX,
                spec.imageOffsetY,   spec.flippedX,   spec.rotation,    spec.alphaValue};
    }
    UIManager::UpdateTextureReplacement(imageKey, fallback.Get());
    const GameSettingsData& settings = GameSettingsManager::settings();
    return {std::move(imageKey), settings.GetDefaultComicInfoPoseTextureWidth(),
            settings.GetDefaultComicInfoPoseTextureHeight()};
}

}  // namespace tsr::PictureKeys
