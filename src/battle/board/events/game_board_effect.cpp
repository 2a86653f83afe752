/*
 * Works out in which phases a board effect plays. The context gives a default pair, then the
 * effect's type and its own override fields replace either half.
 */
#include "battle/board/events/game_board_effect.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(EffectType, None, Match3Horizontal, Match3Vertical, Match4Horizontal, Match4Vertical, Match5Horizontal,
         Match5Vertical, Match5Mixed, EnemyBombExplode, EndGameWin, EndGameLose, EnemyBombSet, FxStudioEffect,
         CharacterTargeted, DownedCharacter, BombTileCleared);
TSR_ENUM(EffectContext, None, Attack, Ability, AbilityTile, StatusExpiration, RandomFire);

namespace {

GameBoardEffect::Phases PhasesOf(EffectContext context, bool secondaryAbilityPhase) {
    using enum UIInteractionPhase;
    switch (context) {
        case EffectContext::Attack: return {AttackEffectByAlly, PostAttackEffectByAlly};
        case EffectContext::Ability:
            // The flag matters for the Ability context alone; the others ignore it.
            if (secondaryAbilityPhase) {
                return {SecondaryAbilityUse, PostSecondaryAbilityUse};
            }
            return {AbilityUse, PostAbilityUse};
        case EffectContext::AbilityTile: return {AbilityTileModify, PostAbilityTileModify};
        case EffectContext::StatusExpiration:
        case EffectContext::RandomFire: return {TeamSwap, PostTeamSwap};
        default: return {None, None};
    }
}

}  // namespace

// A null source leaves the field defaults in place.
GameBoardEffect::GameBoardEffect(const GameBoardEffect* source) {
    if (source) {
        *this = *source;
        // These resets must follow the assignment, which copies every field.
        tileType = TileType::None;
        additionalData.clear();
    }
}

GameBoardEffect::Phases GameBoardEffect::GetUIPhaseAndPosePhaseBasedOnContext(bool secondaryAbilityPhase) const {
    Phases phases = PhasesOf(context, secondaryAbilityPhase);
    // A downed character's phase beats uiIPhase, but its post phase still follows the context or
    // uiIPostPhase. With the Attack context and no overrides the result is DownedNotification and
    // PostAttackEffectByAlly.
    if (effect == EffectType::DownedCharacter) {
        phases.phase = UIInteractionPhase::DownedNotification;
    } else if (uiIPhase != UIInteractionPhase::Null) {
        phases.phase = uiIPhase;
    }
    // Null means not set; None is an ordinary value here and would replace the default.
    if (uiIPostPhase != UIInteractionPhase::Null) {
        phases.postPhase = uiIPostPhase;
    }
    return phases;
}

void GameBoardEffect::SetChar(int nTeam, int nChar) {
    team = nTeam;
    character = nChar;
}

void GameBoardEffect::SetInstigator(int nTeam, int nChar, int abilitySlot) {
    instigatorTeam = nTeam;
    instigatorChar = nChar;
    instigatorAbilitySlot = abilitySlot;
}

}  // namespace tsr
