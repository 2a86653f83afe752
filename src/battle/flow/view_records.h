#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "battle/board/tile_type_struct.h"
#include "content/records/color_type.h"
#include "content/records/tile_location.h"

namespace tsr {

// Numbers or words that rise from a tile or a character.
struct FloatingMessage {
    static constexpr int kNumSlots = 3;

    // The character that a message flies to, and how.
    struct Target {
        int team = -1;
        int character = -1;
        float maxMoveDist = -1;
        float speed = -1;
        float extraPostMoveSeconds = 0;
        float targetOffsetX = 0;
        float targetOffsetY = 0;
    };

    std::array<int, kNumSlots> number = {};
    std::array<std::string, kNumSlots> text = {};
    // With a target only slot 0 shows. Without one all three show in place, whatever the seconds, colour and scale.
    std::optional<Target> target = {};
    float messageSeconds = 0;
    ColorType color = ColorType::Red;
    float scale = 1;
};

// The banner that announces an ability.
struct AbilityActivatedBanner {
    std::string characterName;
    std::string abilityName;
    ColorType abilityColor = ColorType::None;
    std::string playOverride;
    TileLocation loc;
    int team = 0;
    int character = 0;
    bool teamUp = false;
    bool countdown = false;
    bool support = false;
};

// Where a team-up's picture lies in its frame.
struct TeamUpPicture {
    std::string imageKey;
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
    bool flippedX = false;
    float rotation = 0;
    float alpha = 1;
};

// What the button of a team-up ability shows.
struct AuxiliaryAbilityInfo {
    std::string name;
    std::string desc;
    int chargeCost = 0;
    ColorType originalColor = ColorType::None;
    std::string charName;
    std::string charSubName;
    int effectiveLevel = 0;
    bool hasMissionBonus = false;
    std::string missionBonusFrameName;
    int characterInfoPanelPortraitOffsetX = 0;
    int characterInfoPanelPortraitOffsetY = 0;
};

// A place in a team's list of abilities.
struct AbilityListEntry {
    int team = 0;
    int character = 0;
    int ability = 0;  // Among the character's available ones; or the team-up's index.
    bool isAuxiliaryAbility = false;
};

// All that the tile information panel says of one tile.
struct TileInfo {
    // The ability that the tile will fire.
    struct AbilityInfo {
        int ownerTeam = 0;
        int ownerChar = 0;
        int ownerAbilitySlot = 0;
        std::string name;
        std::string desc;
        int costOrCountdownTurnsRemaining = 0;
        bool teamUp = false;
        bool hazard = false;
        bool support = false;
    };

    // The strength of a team's special tiles.
    struct Totals {
        int strike = 0;
        int protect = 0;
        int damageOverTime = 0;
    };

    TileLocation loc;
    std::string name;
    std::string desc;
    ColorType color = ColorType::None;
    TileType type = TileType::None;
    TileSubType subType = TileSubType::None;
    TileSubTypeDisplay subTypeDisplay = TileSubTypeDisplay::Default;
    TileFrozenType frozen = TileFrozenType::None;
    int owningTeam = 0;
    Totals friendly, enemy;
    std::vector<AbilityInfo> abilityInfos;
};

}  // namespace tsr
