/*
 * Describes the UI sound kinds and their dictionaries to the reflection system, and fills gaps in
 * the data once it has been read. AfterRead calls OnValidate, which takes the names of each enum
 * and has EnsureKeys add those that a dictionary lacks.
 */
#include "core/controls/ui_audio_data.h"

#include "core/dictionary/dictionary_reflection.h"
#include "core/values/enum_utils.h"
#include "core/values/tile_type.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(UIAudioData::ButtonType, None, Debug, Basic, Confirm, Back, Dismiss, Disabled, Tab, Panel, Info, Sell, Delete,
         Inbox, Currency, Options, StartBattle, Retreat, Comic, ComicOpen, ComicPage, ComicClose, Support, TeamUp,
         CheckBoxTrue, CheckBoxFalse, FavouriteTrue, FavouriteFalse);
TSR_ENUM(UIAudioData::ResourceType, None, HeroPoints, XP, Orix, Shards, SupportPoints, HealthPack, CommandPoints);
TSR_ENUM(UIAudioData::SpecialType, None, Open, Back, SFXSlider, Equip, DropDownOpen, DropDownClose);
TSR_ENUM(UIAudioData::Action, Down, Up, Click, Enter, Exit);

TSR_TYPE(UIAudioData) {
    TSR_FIELD(ButtonSounds);
    TSR_FIELD(ResourceSounds);
    TSR_FIELD(TileSounds);
    TSR_FIELD(SpecialSounds);
    type.AfterRead(&UIAudioData::OnValidate);
}

void UIAudioData::EnsureKeys(Sounds& sounds, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // TryAdd leaves a present entry alone, so an assigned path survives. Nothing is removed
        // either: if a kind is renamed, its path stays under the old key and the new key starts
        // empty.
        sounds.TryAdd(name, {});
    }
}

void UIAudioData::OnValidate() {
    using EnumUtils::GetValuesAsStringsNonAlloc;
    EnsureKeys(ButtonSounds, GetValuesAsStringsNonAlloc<ButtonType>());
    EnsureKeys(ResourceSounds, GetValuesAsStringsNonAlloc<ResourceType>());
    EnsureKeys(TileSounds, GetValuesAsStringsNonAlloc<TileType>());
    EnsureKeys(SpecialSounds, GetValuesAsStringsNonAlloc<SpecialType>());
}

}  // namespace tsr
