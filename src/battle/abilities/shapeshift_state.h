#pragma once

#include "core/ids/file_path.h"
#include "engine/content/asset_reference.h"

namespace tsr {

// Board art that a character shows in place of its own.
struct ArtOverride {
    bool isSet = false;
    SpriteReference gameBoardAttackPoseOverride;
    SpriteReference gameBoardPortraitOverride;
};

// Whose look a battle character has taken.
struct ShapeshiftState {
    bool isSet = false;
    int team = 0;
    int character = 0;
    bool m_bIsTeamUp = false;
    ArtOverride shapeshiftArtOverride;
};

}  // namespace tsr
