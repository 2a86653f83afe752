/*
 * Draws one enemy by sending texts, sprites and frame labels to the parts of its template. The
 * setters of rarity and looks store their value and redraw the stars from the stored state, so
 * they may come in an arbitrary order. The bonus display draws the frame from the same state but
 * is not redrawn by them. The level counter runs as a routine that writes through SetXPLevel.
 */
#include "missions/screens/enemy_portrait.h"
#include <algorithm>
#include "app/common/kelm_constants.h"
#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "battle/screen/hud/health_status.h"
#include "comics/screens/rarity_labels.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(EnemyPortrait, OssaBehaviour) {
    TSR_FIELD(portrait);
    TSR_FIELD(supportPortrait);
    TSR_FIELD(txtName);
    TSR_FIELD(txtLevel);
    TSR_FIELD(txtSupportLevel);
    TSR_FIELD(txtHealth);
    TSR_FIELD(supportCover);
    TSR_FIELD(health);
    TSR_FIELD(thisAnimator);
    TSR_FIELD(stars);
    TSR_FIELD(supportRarity);
    TSR_FIELD(missionBonusDisplay);
    TSR_FIELD(levelContainer);
    TSR_FIELD(portraitFrame);
    TSR_FIELD(flags);
    TSR_FIELD(healthStatus);
}

void EnemyPortrait::SetPortraitSymbol(const SpriteReference& sprite) {
    AssetReferenceLoader::SetSprite(*portrait, sprite);
}

void EnemyPortrait::SetXPLevel(int level) {
    txtLevel->SetText("<b>" + std::to_string(level) + "</b>");
}

void EnemyPortrait::SetRarityValue(int rarity) {
    // A value that clamping would change is out of range and is dropped, which leaves the earlier
    // rarity and its stars in place.
    if (rarity == KelmConstants::ClampRarity(rarity)) {
        rarityValue = rarity;
        UpdateRarityDisplay();
    }
}

void EnemyPortrait::SetLook(bool& flag, bool value) {
    flag = value;
    UpdateRarityDisplay();
}

void EnemyPortrait::UpdateRarityDisplay() {
    // The first look that holds wins: ascended, then special edition, then champion. Rarity 3 on
    // an ascended champion gives "3starAscended".
    const char* look = isAscended       ? "starAscended"
                       : specialEdition ? "starSpecial"
                       : champion       ? "starChampion"
                                        : "star";
    stars->GotoAndPlayByLabel(std::to_string(rarityValue) + look);
}

void EnemyPortrait::SetMissionBonusDisplay(bool show, std::string_view frameName) {
    missionBonusDisplay->Object().SetActive(show);
    if (show) {
        missionBonusDisplay->GotoAndStopByLabel(frameName);
    }
    // An ascended enemy's frame depends on its rarity and goes before the champion's. A special
    // edition alone keeps the plain frames.
    if (isAscended || champion) {
        portraitFrame->GotoAndStopByLabel((isAscended ? AscensionFrameLabel(rarityValue) : "ChampionLevel") +
                                          (show ? "Buffed" : ""));
    } else {
        portraitFrame->GotoAndStopByLabel(show ? "buffed" : "default");
    }
}

void EnemyPortrait::SetSupportSymbol(std::string_view textureName) {
    // An empty name hides the support's cover, but a filled one does not show it: that is left to
    // SetSupportLevel or SetHasSupport.
    if (textureName.empty()) {
        SetHasSupport(false);
    }
    UIManager::WaitForTexture(textureName, supportPortrait);
}

void EnemyPortrait::SetSupportLevel(int level) {
    txtSupportLevel->SetText("<b>" + std::to_string(level) + "</b>");
    // Level 0 stands for having no support.
    SetHasSupport(level != 0);
}

void EnemyPortrait::SetHealth(int currentHealth, int maxHealth) {
    health->SetActive(true);
    healthStatus->UpdateHealthIconOnly(currentHealth, currentHealth, maxHealth, maxHealth);
    txtHealth->SetText(std::to_string(currentHealth) + "/" + std::to_string(maxHealth));
}

void EnemyPortrait::Reset() {
    HideAbilityFlags();
    thisAnimator->GotoAndPlayByLabel("down");
}

void EnemyPortrait::AnimateLevelCounter(int startLevel, int endLevel) {
    // Stopped before the early return as well, or an old count would go on and overwrite the level
    // set here.
    levelCounter.Stop();
    if (endLevel <= startLevel) {
        SetXPLevel(endLevel);
        return;
    }
    levelCounter = StartRoutine(CountLevels(startLevel, endLevel));
    levelContainer->GotoAndPlayByLabel("AnimIn");
}

Routine EnemyPortrait::CountLevels(int level, int endLevel) {
    // The division is whole-numbered over 15 * 6 = 90 ticks. From 1 to 200 the step is 199 / 90 =
    // 2, which takes 100 ticks or about 17 seconds; from 1 to 50 it would be 0 and is raised to 1,
    // which takes 49 ticks.
    const int step = std::max(1, (endLevel - level) / (kLevelCounterSeconds * kLevelCounterTicksPerSecond));
    while (level < endLevel) {
        co_await WaitSeconds(1.0f / kLevelCounterTicksPerSecond);
        // The last step is cut short, so the count ends on endLevel exactly.
        level = std::min(level + step, endLevel);
        SetXPLevel(level);
    }
    levelContainer->GotoAndPlayByLabel("AnimOut");
}

}  // namespace tsr
