#pragma once

#include <span>
#include <string>
#include <vector>
#include "engine/ui/graphics/image.h"
#include "screens/comics/ability_flags_widget.h"

namespace tsr {

class HealthStatus;

// One enemy of a mission, as the map's pin popup and the results' difficulty page show it: picture, name, level,
// stars, support, ability flags, health and mission-bonus frame, each set by its caller. Its template is
// "missions/enemy_portrait".
class EnemyPortrait : public OssaBehaviour {
public:
    // A count of any length takes about this long, at this many ticks a second.
    static constexpr int kLevelCounterSeconds = 15;
    static constexpr int kLevelCounterTicksPerSecond = 6;

    // Both name labels.
    void SetText(std::string_view name);
    void SetPortraitSymbol(const SpriteReference& sprite);
    void SetXPLevel(int level);
    void SetRarityValue(int rarity);  // Only 1 to 6 are taken.
    void SetSpecialEdition(bool value) { SetLook(specialEdition, value); }
    void SetChampion(bool value) { SetLook(champion, value); }
    void SetAscended(bool value) { SetLook(isAscended, value); }
    // Also draws the frame of a champion or an ascended enemy, so it comes after those.
    void SetMissionBonusDisplay(bool bShow, std::string_view sMissionBonusFrameName);

    // Follows the texture replacement of that name from now on; no name hides the support.
    void SetSupportSymbol(std::string_view textureName);
    void SetHasSupport(bool hasSupport);
    // Level 0 hides the support.
    void SetSupportLevel(int level);
    void SetSupportRarity(int rarity);

    // Flags past the end of either list, or at level 0, are hidden.
    void SetAbilityLevelInfo(std::span<const int> aLevels, std::span<const ColorType> aColors);
    void HideAbilityFlags();
    void SetHealth(int iCurrentHealth, int iMaxHealth);
    void HideHealth();
    void Reset();

    // Counts the level label up; replaces a count that is running.
    void AnimateLevelCounter(int nStartLevel, int nEndLevel);

    int RarityValue() const { return rarityValue; }
    bool ShowsMissionBonus() const { return showMissionBonusDisplay; }
    const std::string& MissionBonusFrameName() const { return missionBonusFrameName; }
    bool IsCountingLevels() const { return levelCounterTimer.IsRunning(); }

private:
    TSR_REFLECTED(EnemyPortrait);

    void SetLook(bool& flag, bool value);
    void UpdateRarityDisplay();
    Routine CountLevels();

    int rarityValue = 1;
    bool specialEdition = false, champion = false, isAscended = false;
    bool showMissionBonusDisplay = false;
    std::string missionBonusFrameName;
    int endLevel = 0, currentLevel = 0, perTickDelta = 1;
    RoutineHandle levelCounterTimer;

    Ref<Image> abmPIPMissionEnemyPortrait;
    Ref<Label> textMCName, textMCShadowName, txtPIPXPLevel;
    Ref<SceneObject> m_mcSupportCover, m_mcSupportLevelContainer, m_mcSupportLevelBG;
    Ref<Image> m_abmSupportPortrait;
    Ref<SimpleAnimator> m_mcSupportRarity;
    Ref<Label> m_txtPIPSupportLevel;
    Ref<SimpleAnimator> thisAnimator, PIPRarityValueTop, missionBonusDisplay, levelContainer, portraitFrame;
    Ref<SimpleAnimator> PIPMissionEnemyPanelPortraitFrame;
    std::vector<Ref<AbilityFlagWidget>> abilityFlagMovieClips;
    Ref<HealthStatus> healthStatus;
    Ref<SceneObject> PIPMissionEnemyPanelPortraitFrameHealthNumberBG, aoPIPMissionEnemyPanelPortraitFrameHealthNumberBG;
    Ref<SceneObject> healthIcon;  // optional
    Ref<Label> txtPIPPVPHealthNumber;
};

}  // namespace tsr
