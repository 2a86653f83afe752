/*
 * Draws the player's level, the XP text and a ring that fills toward the next level, with a glow
 * that travels round it. Init sets the values at once and has to come first, since the required XP
 * that it stores is what later values are clamped to and divided by. AnimateXPBar then moves the
 * ring from where it stands to a new value, one step a frame.
 */
#include "screens/rewards/player_xp_widget_mc.h"
#include "content/localization/localize_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

// The optional parts may be absent, and the code checks each before use; the level text and the
// fill bar are used unchecked.
TSR_TYPE(PlayerXPWidgetMC, OssaBehaviour) {
    TSR_FIELD(xpContainer).Optional();
    TSR_FIELD(alert).Optional();
    TSR_FIELD(fillBarAnimLight).Optional();
    TSR_FIELD(mainContent).Optional().Clips("LevelUp");
    TSR_FIELD(txtLevel);
    TSR_FIELD(txtXPProgress).Optional();
    TSR_FIELD(fillBar);
    TSR_FIELD(glow).Optional();
    TSR_FIELD(xpFillAnimSpeed);
}

void PlayerXPWidgetMC::OnCreate() {
    OssaBehaviour::OnCreate();
    if (glow) {
        // The glow's place at an empty ring. SetXPPercent turns this stored point each time, not
        // the current one, so rounding errors don't add up.
        glowStartingPosition = glow->AnchoredPosition();
    }
}

// A routine stops with its object; the ring then shows where it was meant to end.
void PlayerXPWidgetMC::OnDisable() {
    if (animation.IsRunning()) {
        animation.Stop();
        SetXPPercent(xpPercentAnimTarget);
        SetXPTowardNextLevel(xpAnimTarget);
    }
    OssaBehaviour::OnDisable();
}

void PlayerXPWidgetMC::Init(std::string_view levelText, std::string_view progressToken, int xpTowardNextLevel,
                            int requiredXP, bool bDisplayXP, bool bShowAlert, bool bAtMaxLevel,
                            bool bShowFillBarLight) {
    // A running fill would overwrite the new values on its next step.
    if (animation.IsRunning()) {
        animation.Stop();
    }
    // The token, the required XP and the maximum flag go in before the setters below, which read
    // them.
    xpProgressToken = progressToken;
    requiredXPForNextLevel = requiredXP;
    atMaxLevel = bAtMaxLevel;
    SetLevelText(levelText);
    if (xpContainer) {
        xpContainer->SetActive(bDisplayXP && !bAtMaxLevel);
    }
    SetXPTowardNextLevel(xpTowardNextLevel);
    SetXPPercent(bAtMaxLevel ? 0.0f : CalculateXPPercentFromValue(xpTowardNextLevel));
    xpAnimTarget = ClampXPValue(xpTowardNextLevel);
    xpPercentAnimTarget = xpPercent;
    if (alert) {
        alert->SetActive(bShowAlert);
    }
    if (fillBarAnimLight) {
        fillBarAnimLight->SetActive(bShowFillBarLight);
    }
}

void PlayerXPWidgetMC::SetLevelText(std::string_view level) {
    // The lambda owns a copy of the text, so it doesn't depend on the caller's view staying alive.
    LocalizeText::Compose(*txtLevel, [level = std::string(level)] {
        return LocalizationManager::LocalizeAndReplace(kLevelToken, "${Level}", level);
    });
}

void PlayerXPWidgetMC::SetXPTowardNextLevel(int xp) {
    if (!txtXPProgress) {
        return;
    }
    if (xpProgressToken.empty()) {
        txtXPProgress->SetText("");
        return;
    }
    // With 500 required, 620 XP shows as 500 of 500.
    txtXPProgress->SetText(LocalizationManager::LocalizeAndReplace(
        xpProgressToken, "${XPValue}", LocalizationManager::FormatNumber(ClampXPValue(xp)), "${XPTarget}",
        LocalizationManager::FormatNumber(requiredXPForNextLevel)));
}

void PlayerXPWidgetMC::SetXPPercent(float fraction) {
    xpPercent = fraction;
    fillBar->SetFillAmount(fraction);
    if (glow) {
        // The minus sign turns the glow clockwise, with y pointing up. At 0.25 the angle is a
        // quarter turn, and a start of (0, 100) becomes (100, 0).
        const float angle = -2.0f * std::numbers::pi_v<float> * fraction;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        glow->SetAnchoredPosition({c * glowStartingPosition.x - s * glowStartingPosition.y,
                                   s * glowStartingPosition.x + c * glowStartingPosition.y});
    }
}

float PlayerXPWidgetMC::CalculateXPPercentFromValue(int xp) const {
    // With no XP required the ring stays empty and nothing is divided by zero. Otherwise 150 of
    // 600 gives 0.25.
    if (requiredXPForNextLevel <= 0) {
        return 0;
    }
    return static_cast<float>(ClampXPValue(xp)) / static_cast<float>(requiredXPForNextLevel);
}

int PlayerXPWidgetMC::ClampXPValue(int xp) const {
    // The upper bound is raised to at least 0, because std::clamp is undefined when its bounds
    // cross.
    return std::clamp(xp, 0, std::max(requiredXPForNextLevel, 0));
}

// Only the text and the clip change; the ring keeps its fill and required XP until Init is called
// for the new level.
void PlayerXPWidgetMC::ShowLevelUp(std::string_view level) {
    SetLevelText(level);
    if (mainContent) {
        mainContent->GotoAndPlayByLabel("LevelUp");
    }
}

// The value counts within the level that Init set. A fill already running is replaced, and the new
// one goes on from the fraction it had reached.
void PlayerXPWidgetMC::AnimateXPBar(int newXP) {
    xpAnimTarget = ClampXPValue(newXP);
    xpPercentAnimTarget = atMaxLevel ? 0.0f : CalculateXPPercentFromValue(newXP);
    if (animation.IsRunning()) {
        animation.Stop();
    }
    animation = StartRoutine(AnimateXPBarRoutine());
}

Routine PlayerXPWidgetMC::AnimateXPBarRoutine() {
    while (true) {
        const float p = xpPercent + Clock::DeltaTime() * xpFillAnimSpeed;
        SetXPPercent(std::min(p, xpPercentAnimTarget));
        // Take 400 required, a fill of 0.25, a target of 200 XP and steps of 0.1875. The first
        // step gives 0.4375 and 175 XP; the second gives 0.625, so the fill is held at 0.5 and 250
        // XP is cut to 200, which ends the routine. A target below the current fill is reached in
        // the first step.
        const int shown = std::min(TruncateToInt<int>(p * static_cast<float>(requiredXPForNextLevel)), xpAnimTarget);
        SetXPTowardNextLevel(shown);
        if (p >= xpPercentAnimTarget || shown >= xpAnimTarget) {
            co_return;
        }
        co_await EndOfFrame();
    }
}

}  // namespace tsr
