#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/records/mission_records.h"
#include "core/components/ossa_behaviour.h"
#include "core/ids/file_path.h"
#include "core/pools/released_to_pool_handler.h"
#include "engine/base/delegate.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;

// The marker of one mission on the chapter map. The map feeds it its mission's facts; the pin turns them into the
// labels its animators stop on, its badges and banners, its size and selection, its cooldown and its child
// leaderboard box, and reports touches through three callbacks. Its template is "map/mission_pin".
class MissionPin : public OssaBehaviour, public IReleasedToPoolHandler {
public:
    using PinCallback = Delegate<void(MissionPin&)>;

    // One look of the pin: a plain one and one for challenge missions.
    struct MissionState {
        Ref<SimpleAnimator> anim;
        Ref<SimpleAnimator> mcPinDifficulty;
        Ref<SceneObject> mcMissionPinPuzzleMode, mcBossRushPin;
        Ref<Image> enemyPortraitICON_Texture;
        Ref<SceneObject> mcSurvivalOverlay, enemyPortrait;
        Ref<SimpleAnimator> mcTeamUp;
        Ref<SceneObject> mcTeamUpBanner, mcAllowed, mcRequired, mcAllowedBanner, mcRequiredBanner;
        Ref<SimpleAnimator> mcBossBanner;
        Ref<SimpleAnimator> mcCooldown;
        Ref<Label> mcCooldownCooldownLabel;
        Ref<SimpleAnimator> mcRingRotate;
        Ref<SceneObject> mcChildLeaderboard;
        Ref<Image> mcChildLeaderboardResourceIcon;
        Ref<Label> mcChildLeaderboardEntrantsTxt, mcChildLeaderboardtScoreTxt;
        Ref<SceneObject> mcMissionPinLocked, mcMissionPinCompleted, mcMissionPinRepeatable,
            mcMissionPinCompletedReplayable;
        Ref<TSRButton> btnManager;
    };

    void Init(Ref<SimpleAnimator> pip, bool bLocked, bool bPuzzleMode, bool bTeamUp, bool bAllowed, bool bRequired,
              bool bIsCompleted, bool bIsPVP, bool bIsChallengepin);

    void allianceOnly(bool value);
    void bossPin(bool value);
    void largeSized(bool value);
    bool hasPinWarning() const { return bHasPinWarning; }
    void hasPinWarning(bool value);
    void missionIconSymbol(const SpriteReference& sprite);
    void SetIsRepeatable(bool bRepeatable, bool bHasRemainingAwards);
    void overrideUnplayablePinDisplay(UnplayablePinDisplayOverride value);
    void SetChildLeaderboardEnabled(bool enabled);
    void SetChildLeaderboardInfo(int nEntrants, int64_t nScore);
    // The wave count is not shown.
    void SetHordeInfo(int iNumHordeWaves, bool bShowEnemyPortrait);
    void SetBossRush();
    void SetLeaderboardType(std::string_view type);
    // An empty time takes the pin back to its other states.
    void SetCooldownTime(std::string_view sCooldownTime, std::string_view sScoreTargetFrame);
    void SetPVPRetaliation(bool retaliation);
    void Select();
    void UnSelect();
    void OnClicked();
    void HandleOpen(bool allowPinWarning);
    // Stop on, or play from, the label even when it is the current one.
    static void GoToAndStopIfNotCurrentLabel(SimpleAnimator& animator, std::string_view label);
    static void GoToAndPlayIfNotCurrentLabel(SimpleAnimator& animator, std::string_view label);
    void SetPinDisplay(std::string_view sAnimation, std::string_view sTeamUpAnimation);
    void SetRepeatableIconVisibility(bool visible);
    void OnReleasedToPool() override;

    MissionState missionStatesChallenge;
    MissionState missionStates;
    MissionState* mcStates = nullptr;
    int missionIndex = -1;
    bool bHasPinWarning = false;
    bool bIsSurvival = false;
    bool bShowEnemyPortrait = true;
    bool bIsBossRush = false;
    bool bTeamUp = false;
    bool bAllowed = false;
    bool bRequired = false;
    bool bBoss = false;
    std::string sCooldownTime;
    std::string sScoreTargetFrame;
    bool bIsPVP = false;
    bool bIsRetaliation = false;
    bool bIsCompleted = false;
    bool bLocked = false;
    std::string sUnplayablePinDisplayOverride = "Default";
    bool bIsRepeatable = true;
    bool bHasRemainingAwards = false;
    bool bPuzzleMode = false;
    bool bIsAllianceOnly = false;
    bool bIsLargePin = false;
    bool bIsChallengePin = false;
    bool bSelected = false;
    bool bShowChildLeaderboardInfo = false;
    Ref<SimpleAnimator> mcPIP;
    Ref<Image> bmpMissionIcon;
    PinCallback pinWarningCallback;
    PinCallback openedCallback;
    PinCallback selectedCallback;
    UnplayablePinDisplayOverride unplayablePinDisplayOverride = UnplayablePinDisplayOverride::Default;
    Ref<SimpleAnimator> thisAnimator;

private:
    TSR_REFLECTED(MissionPin);

    void Refresh();
};

// The task rows of the mission information panel.
class PIPMissionTask : public OssaBehaviour {
public:
    struct PIPMissionElements {
        Ref<SimpleAnimator> anima;
        Ref<Label> txtDesc, txtPercentComplete, txtCompleted;
    };

    Ref<SimpleAnimator> anim;
    std::vector<PIPMissionElements> elements;

private:
    TSR_REFLECTED(PIPMissionTask);
};

}  // namespace tsr
