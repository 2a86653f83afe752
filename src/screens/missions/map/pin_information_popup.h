#pragma once

#include <vector>

#include "app/widgets/interface_motion.h"
#include "core/components/ossa_behaviour.h"
#include "engine/base/math.h"
#include "engine/routines/routine.h"
#include "engine/scene/curve.h"

namespace tsr::engine {
class CanvasGroup;
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class CharacterInfoPanel;
class EnemyPortrait;
class ReRecycleScrollingList;
class SimpleAnimator;
class TSRButton;

// The widgets of a pin popup's panel: what the map fills for the mission shown.
struct PinPanelWidgets {
    Ref<SimpleAnimator> animator;
    std::vector<Ref<EnemyPortrait>> missionEnemy;
    Ref<SceneObject> tabs;
    Ref<SimpleAnimator> missionEnemiesTop;
    Ref<SimpleAnimator> missionNameMC;
    Ref<SceneObject> pvpPanel, pvpDismiss;
    Ref<SimpleAnimator> pvpDismissBonus;
    Ref<SceneObject> environmentBGParent, environmentBGTop, startMissionButton;
    Ref<SimpleAnimator> startMissionPointerButtonStates, startMissionControllerButtonStates;
    Ref<Label> startMissionPointerButtonLabel;
    Ref<ReRecycleScrollingList> dynamicScroller;
    Ref<SceneObject> missionRewardsExampleItem;
    Ref<Label> missionNameMCPlayerNameTxtLabel;
    Ref<SceneObject> missionNameMCAllianceNameTxt;
    Ref<Label> missionNameMCAllianceNameTxtLabel, pvpDismissBonusAmountLabel;
    Ref<SimpleAnimator> pvpDismissButtonStates;
    Ref<Label> pvpDismissButtonStatesSkipCostSkipCost;
    Ref<SceneObject> earnedRewards;
    Ref<Label> earnedRewardsText;
    Ref<TSRButton> heroicModeOffButton, heroicModeOnButton;
    Ref<CanvasGroup> heroicModeOffCanvasGroup, heroicModeOnCanvasGroup;
    Ref<Label> allowedCategoriesText;
};

// The widgets of a pin popup's frame: the event score, the waves, the recharge and the hero panel.
struct PinFrameWidgets {
    Ref<SceneObject> baseObject;
    Ref<SimpleAnimator> baseAnimator;
    Ref<SceneObject> eventScore;
    Ref<Label> eventScoreScoreLabel;
    Ref<SceneObject> pvpInfoPanel, pvpInfoPanelNumberOfTries;
    Ref<SimpleAnimator> waveInfoContainer;
    Ref<Label> waveInfoContainerWaveBannerContentsWaveBannerTxtLabel,
        waveInfoContainerWaveBannerContentsWaveBannerTxtShadowLabel, waveInfoContainerWaveLevelWaveLevelTxtLabel,
        waveInfoContainerWaveLevelWaveBannerTxtShadowLabel;
    Ref<SceneObject> waveInfoContainerWaveNewRewards;
    Ref<Label> waveInfoContainerWaveNewRewardNewRewardsTxtLabel, waveInfoContainerWaveNewRewardLabel;
    Ref<SimpleAnimator> scoreRecharge;
    Ref<SceneObject> scoreRechargeRechargeTimerMC, scoreRechargeScoreRechargeTxt;
    Ref<SimpleAnimator> scoreRechargeFillBar;
    Ref<Label> scoreRechargeRechargeTimerMCLabel;
    Ref<SimpleAnimator> teamUpAnim, factionAnim, deployedAnim;
    Ref<CharacterInfoPanel> characterInfoPanel;
};

// The information panel of a mission pin: its widgets, which the map fills, and the paging of its content with a
// sliding animation. Its template is "map/pin_information_popup".
class PinInformationPopup : public OssaBehaviour, public PinPanelWidgets, public PinFrameWidgets {
public:
    // Paging.
    std::vector<Ref<SceneObject>> pages;
    Ref<TSRButton> prevPageButton, nextPageButton;
    Ref<PageButtonBounce> prevButtonBounce, nextButtonBounce;
    std::vector<Ref<SceneObject>> pagePips, activePagePips;
    bool loopPages = false;
    Vec2 pageHomePosition{0, 0};
    float pageSlideDistance = 1200;
    float pageSlideDuration = 0.3f;
    Curve pageSlideCurve;
    int currPageIndex = 0;
    int activePageCount = 0;

    bool pageSliding() const;
    void RecalculateActivePageCount();
    void GoToPageIndex(int index, bool instant);
    void MoveByPages(int change);
    void PreviousPage() { MoveByPages(-1); }
    void NextPage() { MoveByPages(1); }
    // Hides the character info panel when it shows; false when it was not showing.
    bool HideCharacterInfo();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(PinInformationPopup);

    void StopSlide();
    void UpdateForCurrentPage(bool setPages);
    Routine SlidePages(int current, int next, bool forwards);

    RoutineHandle pageSlideRoutine;
};

}  // namespace tsr
