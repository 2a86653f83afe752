#pragma once

namespace tsr {

// The step of a turn that a view command belongs to. None is the phase of the command before; Null is no override.
enum class UIInteractionPhase {
    Null = -1,
    None,
    PreTeamSwap,
    TeamSwap,
    PostTeamSwap,
    PreAbilityUse,
    AbilityUse,
    PostAbilityUse,
    SecondaryAbilityUse,
    PostSecondaryAbilityUse,
    AbilityTileModify,
    PostAbilityTileModify,
    TileSwap,
    PostTileSwap,
    PreCharacterSwapAlly,
    CharacterSwapAlly,
    PostCharacterSwapAlly,
    PreCharacterSwapEnemy,
    CharacterSwapEnemy,
    PostCharacterSwapEnemy,
    TileModify,
    PostTileModify,
    TeamUpdateAlly,
    TeamUpdateEnemy,
    CharacterUpdate,
    PostCharacterUpdate,
    Shapeshifting,
    AttackEffectByAlly,
    PostAttackEffectByAlly,
    TileSettle,
    PostTileSettle,
    DownedNotification,
    WaveBeginNotification,
    WaveCompleteNotification,
    PreEndOfBattle,
    EndOfBattle
};

}  // namespace tsr
