#pragma once

#include "core/ids/file_path.h"
#include "core/ids/hstring.h"

namespace tsr {

class CharacterBaseData;
class CharacterProgressData;

// The look that a hero wears now: its definition with the costume it has on, or none for its own look. Every screen
// that draws a hero takes the picture from here, so that a costumed hero is never drawn in its own look by mistake;
// only where a hero is shown as it comes (a reward, a team-up, a hero offered for sale) is it given no costume.
// A costume that lacks a picture lends the hero's own. Without a definition every picture is unset.
class HeroLook {
public:
    HeroLook() = default;
    HeroLook(const CharacterBaseData* definition, HString costume) : definition(definition), costume(costume) {}
    // The costume of the record, or of the record that a loaned one came from.
    explicit HeroLook(const CharacterProgressData& hero);

    const CharacterBaseData* Definition() const { return definition; }
    HString Costume() const { return costume; }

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
