#pragma once

#include <string>
#include <string_view>

#include "battle/flow/view_records.h"
#include "content/records/color_type.h"
#include "content/records/tile_sub_type.h"
#include "core/ids/dynamic_texture_substitution_spec.h"

// The keys under which a battle binds the pictures that the view's images wait for.
namespace tsr::PictureKeys {

inline constexpr std::string_view kTileInfoPanelCharIconSym = "TileInfoPanel_CharIcon";
inline constexpr std::string_view kTileColorAuxArtSymbol = "TileBase_Auxiliary";
inline constexpr std::string_view kEOGameStatusFGSymbol = "EOGameStatusFG";
inline constexpr std::string_view kEOGameBoardBGSymbol = "EOGameBoardBG";
inline constexpr std::string_view kGameBoardWidescreenBGSymbol = "GameBoardWidescreenBG";
inline constexpr std::string_view kCharacterInfoComicCoverSymbol = "CharacterInfoPanel_Comic";
inline constexpr std::string_view kCharacterInfoPanelCharImageSym = "CharacterInfoPanel_CharacterImage";

inline constexpr int knCharSlotForTeamUpAbilities = 3;

std::string AbilityListCharIcon(int team, int slot);
std::string AbilityChargeWidgetIcon(int team, int slot);
std::string AuxAbilityCharPort(int index);
std::string CharPortrait(int team, int character);
std::string TileColorIcon(ColorType color);
// The team counts only for the displays that belong to one.
std::string TileSpecial(TileSubTypeDisplay display, int team);
std::string CustomTileSpecial(int index);

// Binds the key to the substitution's picture, or without one to `fallback` at the default size.
TeamUpPicture BindTeamUpPicture(std::string imageKey, const DynamicTextureSubstitutionSpec& spec, FilePath fallback);

}  // namespace tsr::PictureKeys
