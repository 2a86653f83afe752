#pragma once

#include <string>
#include <string_view>

#include "core/components/ossa_behaviour.h"
#include "engine/routines/routine.h"

namespace tsr::engine {
class FilledGraphic;
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;

// The player's level with the ring of XP toward the next one, as the menus, the results and the XP popups show it.
class PlayerXPWidgetMC : public OssaBehaviour {
public:
    static constexpr float kuXPAnimUpdateDelay = 0.0f;
    static constexpr char kLevelToken[] = "UI_PlayerXP_Level";

    // `levelText` is the level as it is shown; an empty progress token shows no numbers.
    void Init(std::string_view levelText, std::string_view progressToken, int xpTowardNextLevel, int requiredXP,
              bool bDisplayXP, bool bShowAlert, bool bAtMaxLevel, bool bShowFillBarLight);
    void SetLevelText(std::string_view level);
    void SetXPTowardNextLevel(int xp);
    // A share of the ring, 0 to 1; the glow runs clockwise with it.
    void SetXPPercent(float fraction);
    float CalculateXPPercentFromValue(int xp) const;
    int ClampXPValue(int xp) const;
    void ShowLevelUp(std::string_view level);
    // Fills the ring up to `newXP` at `xpFillAnimSpeed` shares a second.
    void AnimateXPBar(int newXP);
    void PlayXPAnim() {}

    float XPPercent() const { return xpPercent; }
    bool IsAnimating() const { return animation.IsRunning(); }

    float xpFillAnimSpeed = 1.0f;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(PlayerXPWidgetMC);

    Routine AnimateXPBarRoutine();

    std::string xpProgressToken;
    int requiredXPForNextLevel = 0;
    bool atMaxLevel = false;
    Ref<SceneObject> xpContainer;
    Ref<SceneObject> alert;
    Ref<SceneObject> fillBarAnimLight;
    int xpAnimTarget = 0;
    float xpPercentAnimTarget = 0;
    float xpPercent = 0;
    Ref<SimpleAnimator> mainContent;
    Ref<engine::Label> txtLevel;
    Ref<engine::Label> txtXPProgress;
    Ref<engine::FilledGraphic> fillBar;
    Ref<Transform> glow;
    Vec2 glowStartingPosition;
    RoutineHandle animation;
};

}  // namespace tsr
