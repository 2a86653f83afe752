#pragma once

#include "core/ids/file_path.h"
#include "core/ids/hstring.h"

namespace tsr {

class CharacterBaseData;
class CharacterProgressData;

// The look that a hero wears now: its definition with the costume it has on, or none for its own look. A screen that
// draws a player's hero takes the picture from the hero's look rather than from the definition, so that a costumed
// hero is not drawn in its own look by mistake; a hero shown as it comes (a reward, a team-up, a hero offered for
// sale) is given no costume. A costume that lacks a picture lends the hero's own. Without a definition every picture
// is unset.
class HeroLook {
public:
    HeroLook(const CharacterBaseData* definition, HString costume) : definition(definition), costume(costume) {}
    // The costume of the record, or of the record that a loaned one came from.
    explicit HeroLook(const CharacterProgressData& hero);

    const CharacterBaseData* Definition() const { return definition; }

    // Beside its abilities and charges.
    const SpriteReference& Icon() const;
    // In lists and small frames.
    const SpriteReference& SelectPortrait() const;
    const SpriteReference& FullBody(bool flipped = false) const;
    const SpriteReference& BoardPortrait(bool flipped) const;
    const SpriteReference& AttackPose(bool flipped) const;
    const SpriteReference& MissionInfoPortrait() const;
    // The cover icon of the comic that awards the costume; unset in the hero's own look, whose comic's cover stands.
    SpriteReference CostumeCover() const;

private:
    const CharacterBaseData* definition = nullptr;
    HString costume;
};

}  // namespace tsr
