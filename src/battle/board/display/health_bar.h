#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

class CharacterBaseData;

// A character's name, with its health as a number and as a bar.
class HealthBar : public Component {
public:
    void SetValue(std::string_view nameToken, int value, int maximum);
    // Null shows an empty bar with no name.
    void SetValue(const CharacterBaseData* character);
    void SetValue(const CharacterBaseData& character, int change);

    Ref<FilledGraphic> image;
    Ref<Label> characterName;
    Ref<Label> health;
    int currentHealth = 0;

private:
    void ShowHealth(int value, int maximum);
};

}  // namespace tsr
