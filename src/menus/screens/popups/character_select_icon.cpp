/*
 * Fills a roster icon through two calls that don't depend on each other, one for id, level and
 * portrait and one for the stars; textureSymbol has to be set before SetCharInfo.
 */
#include "menus/screens/popups/character_select_icon.h"

#include <string>

#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "core/clips/simple_animator.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(CharacterSelectIcon, OssaBehaviour) {
    TSR_FIELDS(portrait, levelLabel);
    TSR_OPTIONAL_FIELDS(stars);
}

void CharacterSelectIcon::SetCharInfo(int /*index*/, std::string_view id, std::string_view /*name*/, int levelValue,
                                      bool /*locked*/, bool /*loaned*/, bool /*downed*/, bool /*inTeam*/,
                                      bool /*onPatrol*/) {
    characterId = id;
    level = levelValue;
    levelLabel->SetText(std::to_string(levelValue));
    // An empty symbol leaves the portrait as it was.
    if (!textureSymbol.empty()) {
        AssetReferenceLoader::SetSprite(*portrait, UIManager::GetTextureReplacement(textureSymbol));
    }
}

void CharacterSelectIcon::SetRarity(int value) {
    rarity = value;
    // The stars are an optional part. A rarity of 3 goes to the label "3Stars".
    if (stars) {
        stars->GotoAndStopByLabel(fmt::format("{}Stars", value));
    }
}

}  // namespace tsr
