/*
 * Chooses the pictures and effects that a fighter uses. Shapeshifts and statuses each keep their
 * own replacement art, and one active override, when set, replaces the attack pose and portrait on
 * the board. Recording a replacement does not show it: ApplyShapeshiftAppearance copies the one
 * that should win, with a status ahead of a shapeshift. Without an active override the art comes
 * from the hero's look, made of base data and costume.
 */
#include "app/fx/fx_factory.h"
#include "battle/abilities/ability.h"
#include "battle/characters/character.h"
#include "heroes/definition/hero_look.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {

void Character::SetShapeshiftState(int sourceTeam, int sourceCharacter, bool isTeamUp,
                                   const SpriteReference& attackPose, const SpriteReference& portrait) {
    shapeshiftState = {true, sourceTeam, sourceCharacter, isTeamUp, {true, attackPose, portrait}};
}

// Copies the art the source shows right now, including any override of its own. The facing comes
// from this character's team, because the art will stand on this side of the board.
void Character::SetShapeshiftState(const Character& source) {
    const bool flipped = teamIndex != 0;
    SetShapeshiftState(source.teamIndex, source.characterIndex, source.IsTeamUpCharacter(),
                       source.GetGameBoardAttackPoseFilePath(flipped), source.GetGameBoardPortraitFilePath(flipped));
}

// Replaces the art alone and does not mark the character as shapeshifted, so
// HasShapeshiftAppearance stays false until a shapeshift state is set as well.
void Character::SetShapeshiftArtOverride(const SpriteReference& attackPose, const SpriteReference& portrait) {
    shapeshiftState.shapeshiftArtOverride = {true, attackPose, portrait};
}

void Character::SetShapeshiftArtOverride(const Character& source) {
    const bool flipped = teamIndex != 0;
    SetShapeshiftArtOverride(source.GetGameBoardAttackPoseFilePath(flipped),
                             source.GetGameBoardPortraitFilePath(flipped));
}

// Leaves the active override as it is, so the picture changes only when art is next applied or
// reset. Clearing the last flag keeps a status that ends later from bringing the old shape back.
void Character::RemoveShapeshiftAppearance() {
    shapeshiftState.isSet = false;
    shapeshiftState.shapeshiftArtOverride.isSet = false;
    statusArtOverrideState.overridingShapeshift = false;
}

bool Character::HasShapeshiftAppearance() const {
    return shapeshiftState.isSet && shapeshiftState.shapeshiftArtOverride.isSet;
}

void Character::SetStatusOverrideState(const SpriteReference& attackPose, const SpriteReference& portrait) {
    statusArtOverrideState.isSet = true;
    // Notes whether a shape lies underneath at this moment, so that the end of the status can
    // bring it back.
    statusArtOverrideState.overridingShapeshift = HasShapeshiftAppearance();
    statusArtOverrideState.statusArtOverride = {true, attackPose, portrait};
}

// The shape must be restored before the state is cleared, since the test reads that state. With no
// shape underneath, the status art stays active until ResetArtOverride.
void Character::ResetStatusArtOverride() {
    if (IsStatusOverridingShapeshift()) {
        artOverride = shapeshiftState.shapeshiftArtOverride;
    }
    statusArtOverrideState = {};
    // Set after the clearing, which would otherwise wipe it; ResetArtOverride takes it back.
    statusArtOverrideState.removingState = true;
}

bool Character::HasStatusArtOverrideAppearance() const {
    return statusArtOverrideState.isSet && statusArtOverrideState.statusArtOverride.isSet;
}

bool Character::IsStatusOverridingShapeshift() const {
    return HasStatusArtOverrideAppearance() && statusArtOverrideState.overridingShapeshift;
}

// If neither replacement is set, this copies an unset one, and the character returns to its own
// look.
void Character::ApplyShapeshiftAppearance() {
    artOverride = HasStatusArtOverrideAppearance() ? statusArtOverrideState.statusArtOverride
                                                   : shapeshiftState.shapeshiftArtOverride;
}

void Character::ResetArtOverride() {
    artOverride = {};
    statusArtOverrideState.removingState = false;
}

// Characters that are not regular, or have no progress data, get an empty costume.
HString Character::GetCostumeID() const {
    return IsRegularCharacter() && characterProgress ? characterProgress->GetCostumeID() : HString();
}

HeroLook Character::GetLook() const {
    return {baseData, GetCostumeID()};
}

// With an override active, the reference points into this character and shows the new art once the
// override changes, so copy it if it has to last.
const SpriteReference& Character::GetGameBoardAttackPoseFilePath(bool flipped) const {
    return artOverride.isSet ? artOverride.gameBoardAttackPoseOverride : GetLook().AttackPose(flipped);
}

const SpriteReference& Character::GetGameBoardPortraitFilePath(bool flipped) const {
    return artOverride.isSet ? artOverride.gameBoardPortraitOverride : GetLook().BoardPortrait(flipped);
}

std::string Character::GetFXToUse(std::string_view effectName) const {
    return baseData->GetFXToUse(GetCostumeID(), effectName);
}

bool Character::HasAlternateInfoPanelArt() const {
    return baseData->HasAlternateInfoPanelArt(GetCostumeID());
}

const SpriteReference& Character::GetAlternateInfoPanelPortraitFilePath() const {
    return baseData->GetAlternateInfoPanelPortraitFilePath(GetCostumeID()).Get();
}

// The override plays no part here or in the larger portraits below, so a shapeshifted fighter
// keeps its own icon.
const SpriteReference& Character::GetIcon() const {
    return GetLook().Icon();
}

const SpriteReference& Character::GetFullBodyPortraitFilePath(bool flipped) const {
    return GetLook().FullBody(flipped);
}

const SpriteReference& Character::GetMissionInfoPortraitFilePath() const {
    return GetLook().MissionInfoPortrait();
}

const SpriteReference& Character::GetCharacterSelectPortraitFilePath(bool) const {
    return GetLook().SelectPortrait();
}

const SpriteReference& Character::GetTileAbilityIconFilePath(ColorType color) const {
    return baseData->GetTileAbilityIconFilePath(color);
}

// Covers the abilities of all sets, available or not, so effects of a set chosen later are
// requested too.
void Character::PrefetchVfx(FxFactory* factory) const {
    const auto prefetch = [factory](const std::vector<HString>& effects) {
        for (const HString effect : effects) {
            Deref(factory).Prefetch(effect.ToString());
        }
    };
    prefetch(teamIndex == 0 ? baseData->friendlyAttackEffects : baseData->enemyAttackEffects);
    prefetch(teamIndex == 0 ? baseData->friendlyAttackTileEffects : baseData->enemyAttackTileEffects);
    for (const Ability* ability : abilities) {
        ability->PrefetchVfx(factory);
    }
}

}  // namespace tsr
