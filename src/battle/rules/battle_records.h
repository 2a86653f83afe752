#pragma once

#include <string>
#include <vector>

#include "battle/abilities/ability_effect_set.h"
#include "battle/board/events/game_board_effect.h"
#include "battle/board/teams/new_character_info.h"
#include "battle/rules/game_mode_game_board.h"
#include "heroes/status_type.h"

namespace tsr {

// For some turns, a chance that a new tile has an effect set of an ability run on it.
struct GameModeGameBoard::SpecialTileDropEntry {
    bool operator==(const SpecialTileDropEntry&) const = default;

    std::string ID;                                       // Of the character that registered it.
    const std::vector<TileType>* allowedTypes = nullptr;  // The definition's list, which tells its drops from others.
    float chanceToDrop = 0;                               // From 0 to 1.
    int numTurnsToMaintain = 0;                           // Of the originator's team.
    int originatorTeamIndex = -1;
    int originatorCharAbsoluteIndex = -1;
    int ownerTeamIndex = -1;
    int ownerCharAbsoluteIndex = -1;
    int targetTeamIndex = -1;
    int targetCharAbsoluteIndex = -1;
    int originatorAbilityIndex = 0;
    std::string dropEffectSet;
    bool activateOnEnemyTurn = false;
    bool activateOnFriendlyTurn = false;
};

// Damage that waits for the end of a resolution pass. The event and the group may be null.
struct GameModeGameBoard::DelayedCharacterDamage {
    HealthChangePtr damage;
    GameBoardEventPtr gameBoardEvent;
    ModificationGroupPtr gameBoardTileModGroup;
};

// A character that is to fire one of its abilities at random.
struct GameModeGameBoard::RandomAbilityFire {
    int teamIndex = -1;  // -1 fires on either team's turn.
    int characterAbsoluteIndex = -1;
    EffectContext effectContext = EffectContext::None;
    EffectType effectType = EffectType::None;
    std::string fxId;
    bool useAIInput = false;
};

// An ability that has fired, and that others have yet to react to.
struct GameModeGameBoard::PostAbilityFireActivation {
    int sourceTeamIndex = -1;
    int sourceCharIndex = -1;
    int sourceCharAbsoluteIndex = -1;
    bool sourceIsTeamUp = false;
    bool sourceIsHazard = false;
    ColorType abilityColor = ColorType::None;
    AbilityEffectSet abilityEffectSet;
};

// A status that has run out, and whose expiration effects have yet to run.
struct GameModeGameBoard::StatusExpiration {
    int team = 0;
    int character = -1;
    StatusType expiredStatus = StatusType::None;
};

// A character that waits to take an empty slot.
struct GameModeGameBoard::CharacterFillEntry {
    int team = 0;
    NewCharacterInfo info;
};

// A character that waits to take another's slot.
struct GameModeGameBoard::CharacterReplaceEntry {
    int team = 0;
    int character = 0;
    NewCharacterInfo info;
};

}  // namespace tsr
