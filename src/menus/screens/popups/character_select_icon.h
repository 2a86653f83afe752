#pragma once

#include <string>
#include <string_view>

#include "core/components/ossa_behaviour.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;

// A hero's small roster icon: the portrait under a texture symbol, the level and the rarity stars.
class CharacterSelectIcon : public OssaBehaviour {
public:
    void SetCharInfo(int index, std::string_view id, std::string_view name, int level, bool locked, bool loaned,
                     bool downed, bool inTeam, bool onPatrol);
    void SetRarity(int value);

    std::string textureSymbol;
    int rarity = 0;
    bool focused = false;
    bool champion = false;
    bool ascended = false;

    const std::string& CharacterId() const { return characterId; }
    int Level() const { return level; }

private:
    TSR_REFLECTED(CharacterSelectIcon);

    Ref<engine::Image> portrait;
    Ref<engine::Label> levelLabel;
    Ref<SimpleAnimator> stars;
    std::string characterId;
    int level = 0;
};

}  // namespace tsr
