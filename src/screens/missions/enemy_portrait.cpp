/*
 * Draws one enemy from values that its callers set piece by piece. Rarity and the special,
 * champion and ascended flags are shared state: changing one of them redraws the star row at once.
 * The portrait frame depends on the same state but is redrawn only by SetMissionBonusDisplay, so
 * that call has to come after them. The level label can be written directly or counted up by a
 * routine, of which one at most runs at a time.
 */
#include "screens/missions/enemy_portrait.h"
#include <algorithm>
#include "app/common/kelm_constants.h"
#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "screens/battle/hud/health_status.h"
#include "screens/comics/rarity_labels.h"

namespace tsr {

TSR_TYPE(EnemyPortrait, OssaBehaviour) {
    TSR_FIELDS(abmPIPMissionEnemyPortrait, textMCName, textMCShadowName, txtPIPXPLevel, m_mcSupportCover,
               m_mcSupportLevelContainer, m_mcSupportLevelBG, m_abmSupportPortrait, m_mcSupportRarity,
               m_txtPIPSupportLevel, thisAnimator, PIPRarityValueTop, missionBonusDisplay, levelContainer,
               portraitFrame, PIPMissionEnemyPanelPortraitFrame, abilityFlagMovieClips, healthStatus,
               PIPMissionEnemyPanelPortraitFrameHealthNumberBG, aoPIPMissionEnemyPanelPortraitFrameHealthNumberBG,
               txtPIPPVPHealthNumber);
    // May be missing from a template, so SetHealth and HideHealth check it before use; the other
    // parts are used without a check.
    TSR_OPTIONAL_FIELDS(healthIcon);
}

void EnemyPortrait::SetText(std::string_view name) {
    textMCName->SetText(name);
    textMCShadowName->SetText(name);
}

void EnemyPortrait::SetPortraitSymbol(const SpriteReference& sprite) {
    AssetReferenceLoader::SetSprite(*abmPIPMissionEnemyPortrait, sprite);
}

void EnemyPortrait::SetXPLevel(int level) {
    txtPIPXPLevel->SetText("<b>" + std::to_string(level) + "</b>");
}

// A value out of range is dropped, not clamped: the stars keep the last rarity that was accepted.
void EnemyPortrait::SetRarityValue(int rarity) {
    if (rarity == KelmConstants::ClampRarity(rarity)) {
        rarityValue = rarity;
        UpdateRarityDisplay();
    }
}

// The flag is one of the three look members, passed by reference so that storing it and redrawing
// the stars stay together.
void EnemyPortrait::SetLook(bool& flag, bool value) {
    flag = value;
    UpdateRarityDisplay();
}

void EnemyPortrait::UpdateRarityDisplay() {
    // Several flags may be set at once; ascended wins over special edition, and that over
    // champion. An ascended enemy of rarity 4 plays "4starAscended".
    const char* look = isAscended       ? "starAscended"
                       : specialEdition ? "starSpecial"
                       : champion       ? "starChampion"
                                        : "star";
    // The label's rarity also moves the row to that many stars.
    PIPRarityValueTop->GotoAndPlayByLabel(std::to_string(rarityValue) + look);
}

void EnemyPortrait::SetMissionBonusDisplay(bool bShow, std::string_view sMissionBonusFrameName) {
    missionBonusFrameName = sMissionBonusFrameName;
    showMissionBonusDisplay = bShow;
    missionBonusDisplay->Object().SetActive(bShow);
    // A hidden display is not sent to a label, so the name may be empty when bShow is false.
    if (bShow) {
        missionBonusDisplay->GotoAndStopByLabel(missionBonusFrameName);
    }
    // Ascended again goes before champion. A champion with the bonus gets "ChampionLevelBuffed", a
    // plain enemy "buffed", and one without the bonus "default".
    if (isAscended || champion) {
        portraitFrame->GotoAndStopByLabel((isAscended ? AscensionFrameLabel(rarityValue) : "ChampionLevel") +
                                          (bShow ? "Buffed" : ""));
    } else {
        portraitFrame->GotoAndStopByLabel(bShow ? "buffed" : "default");
    }
}

void EnemyPortrait::SetSupportSymbol(std::string_view textureName) {
    if (textureName.empty()) {
        SetHasSupport(false);
    }
    UIManager::WaitForTexture(textureName, m_abmSupportPortrait);
}

void EnemyPortrait::SetHasSupport(bool hasSupport) {
    for (SceneObject* part : {m_mcSupportCover.Get(), m_mcSupportLevelContainer.Get(), m_mcSupportLevelBG.Get(),
                              &m_mcSupportRarity->Object()}) {
        part->SetActive(hasSupport);
    }
}

// The level also switches the support parts: any value but 0 shows them, even after
// SetHasSupport(false).
void EnemyPortrait::SetSupportLevel(int level) {
    m_txtPIPSupportLevel->SetText("<b>" + std::to_string(level) + "</b>");
    SetHasSupport(level != 0);
}

void EnemyPortrait::SetSupportRarity(int rarity) {
    m_mcSupportRarity->GotoAndStopByLabel(std::to_string(rarity) + "Star");
}

// Walks the flags and not the lists, so flags left from an earlier enemy are hidden. Levels 4, 0,
// 2 with three colors show the first and third flags and hide the rest.
void EnemyPortrait::SetAbilityLevelInfo(std::span<const int> aLevels, std::span<const ColorType> aColors) {
    for (size_t i = 0; i < abilityFlagMovieClips.size(); ++i) {
        AbilityFlagWidget* flag = abilityFlagMovieClips[i].Get();
        if (!flag) {
            continue;
        }
        const bool shown = i < aLevels.size() && i < aColors.size() && aLevels[i] > 0;
        flag->SetVisible(shown);
        if (shown) {
            // Also writes the level on the flag.
            flag->UpdateAbility(aColors[i], aLevels[i]);
        }
    }
}

void EnemyPortrait::HideAbilityFlags() {
    for (const Ref<AbilityFlagWidget>& flag : abilityFlagMovieClips) {
        if (flag) {
            flag->SetVisible(false);
        }
    }
}

void EnemyPortrait::SetHealth(int iCurrentHealth, int iMaxHealth) {
    healthStatus->UpdateHealthIconOnly(iCurrentHealth, iCurrentHealth, iMaxHealth, iMaxHealth);
    healthStatus->Object().SetActive(true);
    PIPMissionEnemyPanelPortraitFrameHealthNumberBG->SetActive(true);
    txtPIPPVPHealthNumber->SetText(LocalizationManager::FormatNumber(iCurrentHealth) + "/" +
                                   LocalizationManager::FormatNumber(iMaxHealth));
    txtPIPPVPHealthNumber->Object().SetActive(true);
    if (healthIcon) {
        healthIcon->SetActive(true);
    }
}

void EnemyPortrait::HideHealth() {
    healthStatus->Object().SetActive(false);
    txtPIPPVPHealthNumber->Object().SetActive(false);
    aoPIPMissionEnemyPanelPortraitFrameHealthNumberBG->SetActive(false);
    if (healthIcon) {
        healthIcon->SetActive(false);
    }
}

// Clears the ability flags and returns to the "down" animation. Name, level, stars, support and
// health keep their last values until they are set again.
void EnemyPortrait::Reset() {
    HideAbilityFlags();
    thisAnimator->GotoAndPlayByLabel("down");
}

void EnemyPortrait::AnimateLevelCounter(int nStartLevel, int nEndLevel) {
    // Stopped before anything else, or an older count would go on writing over the new level.
    levelCounterTimer.Stop();
    if (nEndLevel - nStartLevel < 1) {
        SetXPLevel(nEndLevel);
        return;
    }
    endLevel = nEndLevel;
    currentLevel = nStartLevel;
    // The 90 ticks share out the gap, rounded down but at least one level each. From 1 to 271 the
    // step is 3 and the count takes 15 seconds; from 1 to 11 it is 1 and ends after 10 ticks.
    perTickDelta = std::max(1, (nEndLevel - nStartLevel) / (kLevelCounterSeconds * kLevelCounterTicksPerSecond));
    levelCounterTimer = StartRoutine(CountLevels());
    levelContainer->GotoAndPlayByLabel("AnimIn");
}

Routine EnemyPortrait::CountLevels() {
    for (;;) {
        co_await WaitSeconds(1.0f / kLevelCounterTicksPerSecond);
        currentLevel += perTickDelta;
        // Rounding can carry the last step past the end, so it is cut back: from 1 to 200 in steps
        // of 2 the count passes 199, reaches 201 and shows 200.
        if (currentLevel >= endLevel) {
            currentLevel = endLevel;
            levelContainer->GotoAndPlayByLabel("AnimOut");
            SetXPLevel(currentLevel);
            co_return;
        }
        SetXPLevel(currentLevel);
    }
}

}  // namespace tsr
