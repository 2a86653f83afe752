/*
 * Picks the pictures for a hero in the costume it wears, by passing the costume to the
 * definition's own lookups. Every picture getter first checks for a definition and falls back on
 * one shared unset sprite, so callers need no check of their own.
 */
#include "heroes/definition/hero_look.h"

#include "engine/content/asset_reference.h"
#include "heroes/character_base_data.h"
#include "heroes/hero_comics.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {

namespace {

// The getters return references, so the empty path is static and outlives the call.
const SpriteReference& Unset() {
    static const FilePath none;
    return none.Get();
}

}  // namespace

HeroLook::HeroLook(const CharacterProgressData& hero)
    : definition(hero.BaseCharacterData()), costume(hero.GetCostumeID()) {}

const SpriteReference& HeroLook::Icon() const {
    return definition ? definition->GetIconFilePath(costume) : Unset();
}

const SpriteReference& HeroLook::SelectPortrait() const {
    return definition ? definition->GetCharacterSelectPortraitFilePath(costume) : Unset();
}

const SpriteReference& HeroLook::FullBody(bool flipped) const {
    return definition ? definition->GetFullBodyPortraitFilePath(costume, flipped).Get() : Unset();
}

const SpriteReference& HeroLook::BoardPortrait(bool flipped) const {
    return definition ? definition->GetGameBoardPortraitFilePath(costume, flipped).Get() : Unset();
}

const SpriteReference& HeroLook::AttackPose(bool flipped) const {
    return definition ? definition->GetGameBoardAttackPoseFilePath(costume, flipped).Get() : Unset();
}

const SpriteReference& HeroLook::MissionInfoPortrait() const {
    return definition ? definition->GetMissionInfoPortraitFilePath(costume).Get() : Unset();
}

// Goes from the costume to the comic that awards it and takes that comic's cover. A costume that
// the definition does not accept, or that no comic awards, gives the unset sprite.
SpriteReference HeroLook::CostumeCover() const {
    if (!definition || !definition->IsCostumeIdentiferValid(costume)) {
        return Unset();
    }
    const HeroComics& comics = HeroComics::Current();
    const ComicBaseData* comic = comics.GetComicBaseDataThatAwardsCostume(costume.ToString());
    return comic ? comics.GetCoverIconFilePath(*comic) : Unset();
}

}  // namespace tsr
