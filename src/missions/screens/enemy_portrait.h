/*
 * Declares a portrait that holds no enemy data, just the few values its drawing depends on:
 * rarity, three looks and a running level count. Most setters write straight to a part of the
 * template, while those for rarity and looks share UpdateRarityDisplay. Set them before the
 * mission bonus display, which reads them when it is called.
 */
#pragma once

#include <span>
#include <string>
#include "comics/screens/ability_flags_widget.h"
#include "engine/ui/graphics/image.h"

namespace tsr {

class HealthStatus;

// One enemy of a mission, with whatever its caller sets; its template is "missions/enemy_portrait".
class EnemyPortrait : public OssaBehaviour {
public:
    // The length that a long count aims at. Short climbs end sooner, and rounding the step down
    // can make others run somewhat longer.
    static constexpr int kLevelCounterSeconds = 15;
    static constexpr int kLevelCounterTicksPerSecond = 6;

    void SetText(std::string_view name) { txtName->SetText(name); }
    void SetPortraitSymbol(const SpriteReference& sprite);
    void SetXPLevel(int level);
    void SetRarityValue(int rarity);  // Only 1 to 6 are taken.
    void SetSpecialEdition(bool value) { SetLook(specialEdition, value); }
    void SetChampion(bool value) { SetLook(champion, value); }
    void SetAscended(bool value) { SetLook(isAscended, value); }
    // Also draws the frame of a champion or an ascended enemy, so it comes after those.
    void SetMissionBonusDisplay(bool show, std::string_view frameName);

    void SetSupportSymbol(std::string_view textureName);
    void SetHasSupport(bool hasSupport) { supportCover->SetActive(hasSupport); }
    void SetSupportLevel(int level);
    // Goes straight to the label, for example "4Star", without the range check that SetRarityValue
    // makes.
    void SetSupportRarity(int rarity) { supportRarity->GotoAndStopByLabel(std::to_string(rarity) + "Star"); }

    void SetAbilityLevelInfo(std::span<const int> levels, std::span<const ColorType> colors) {
        flags->SetLevelsAndColors(levels, colors);
    }
    void HideAbilityFlags() { flags->HideAbilityLevels(); }
    void SetHealth(int currentHealth, int maxHealth);
    void HideHealth() { health->SetActive(false); }
    void Reset();

    // Replaces a count that is running.
    void AnimateLevelCounter(int startLevel, int endLevel);

private:
    TSR_REFLECTED(EnemyPortrait);

    // `flag` is one of the three look members, which is changed in place before the stars are
    // redrawn.
    void SetLook(bool& flag, bool value);
    void UpdateRarityDisplay();
    Routine CountLevels(int level, int endLevel);

    // A portrait whose rarity was not set, or was refused, draws as rarity 1.
    int rarityValue = 1;
    bool specialEdition = false, champion = false, isAscended = false;
    // Kept so that a new count can stop the one before it; two at once would both write the level.
    RoutineHandle levelCounter;

    Ref<Image> portrait, supportPortrait;
    Ref<Label> txtName, txtLevel, txtSupportLevel, txtHealth;
    Ref<SceneObject> supportCover, health;
    Ref<SimpleAnimator> thisAnimator, stars, supportRarity, missionBonusDisplay, levelContainer, portraitFrame;
    Ref<AbilityFlagsWidget> flags;
    Ref<HealthStatus> healthStatus;
};

}  // namespace tsr
