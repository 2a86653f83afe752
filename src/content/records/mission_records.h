#pragma once

#include <vector>

#include "content/records/tile_type.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"

namespace tsr {

// How the pin of a mission that cannot be played is drawn.
enum class UnplayablePinDisplayOverride { Default, GreenCheckmark, RedCheckmark, Locked };

// The layout of a mission's start message.
enum class MessageLayout { TextOnly, WithImage };

// A message shown when a mission starts.
struct StartMessagePopupData {
    HString title;
    HString subtitle;
    HString message;
    HString imageText;
    HString imagePath;
    MessageLayout layout = MessageLayout::TextOnly;
};

// One character's ability levels, by slot.
struct MissionAbilityLevelEntry {
    std::vector<int> abilityLevels;
};

// A fixed board, under the keys "GameBoard_TileSetup" and "GameBoard_TileDropList".
struct StaticBoard {
    SerializableDictionary<HString, std::vector<HString>> setGameStateIfNotSet;
    SerializableDictionary<HString, std::vector<HString>> overwriteGameState;
};

// One wave of a horde mission.
struct HordeWaveInfo {
    HString containerMissionID;  // The mission that holds its enemies.
    HString reward;
    float healAtStartPercentage = -1;
    bool showCompletedMessage = true;
};

// A factor on how often one kind of tile drops.
struct TileModifier {
    TileType tileType = TileType::None;
    float modifier = 0;
};

// A win condition or a rule modifier, at a cover level.
struct PuzzleModeIdentifierAndAbilityLevel {
    HString identifier;
    int abilityCoverLevel = 0;
};

}  // namespace tsr
