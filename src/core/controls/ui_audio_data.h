#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/serializable_dictionary.h"

namespace tsr {

// The sound event of each kind of UI sound, by the name of the kind.
struct UIAudioData {
    enum class ButtonType {
        None,
        Debug,
        Basic,
        Confirm,
        Back,
        Dismiss,
        Disabled,
        Tab,
        Panel,
        Info,
        Sell,
        Delete,
        Inbox,
        Currency,
        Options,
        StartBattle,
        Retreat,
        Comic,
        ComicOpen,
        ComicPage,
        ComicClose,
        Support,
        TeamUp,
        CheckBoxTrue,
        CheckBoxFalse,
        FavouriteTrue,
        FavouriteFalse,
    };
    enum class ResourceType { None, HeroPoints, XP, Orix, Shards, SupportPoints, HealthPack, CommandPoints };
    enum class SpecialType { None, Open, Back, SFXSlider, Equip, DropDownOpen, DropDownClose };
    enum class Action { Down, Up, Click, Enter, Exit };

    // The values are event paths, empty where no sound is assigned.
    using Sounds = SerializableDictionary<std::string, std::string>;

    // Adds an empty entry for each name that has none.
    static void EnsureKeys(Sounds& sounds, const std::vector<std::string>& names);
    // Gives every kind an entry. It runs when the asset has been read.
    void OnValidate();

    Sounds ButtonSounds;
    Sounds ResourceSounds;
    Sounds TileSounds;
    Sounds SpecialSounds;
};

}  // namespace tsr
