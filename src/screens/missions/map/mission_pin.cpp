/*
 * Keeps what a mission pin should show as a set of flags and strings, and redraws the whole pin
 * from them. Init picks the normal or the challenge set of visuals and points mcStates at it; most
 * setters then store a value and call Refresh, which does nothing until that pointer is set.
 * Clicks pass through HandleOpen, which selects the pin and then calls either the warning or the
 * opened callback. OnReleasedToPool returns the flags to their defaults, so that a reused pin does
 * not carry over its last mission.
 */
#include "screens/missions/map/mission_pin.h"

#include "app/widgets/event_display_manager.h"
#include "assets/asset_reference_loader.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(MissionPin::MissionState) {
    TSR_FIELD(anim);
    TSR_FIELD(mcPinDifficulty);
    TSR_FIELD(mcMissionPinPuzzleMode);
    TSR_FIELD(mcBossRushPin);
    TSR_FIELD(enemyPortraitICON_Texture);
    TSR_FIELD(mcSurvivalOverlay);
    TSR_FIELD(enemyPortrait);
    TSR_FIELD(mcTeamUp);
    TSR_FIELD(mcTeamUpBanner);
    TSR_FIELD(mcAllowed);
    TSR_FIELD(mcRequired);
    TSR_FIELD(mcAllowedBanner);
    TSR_FIELD(mcRequiredBanner);
    TSR_FIELD(mcBossBanner);
    TSR_FIELD(mcCooldown);
    TSR_FIELD(mcCooldownCooldownLabel);
    TSR_FIELD(mcRingRotate);
    TSR_FIELD(mcChildLeaderboard);
    TSR_FIELD(mcChildLeaderboardResourceIcon);
    TSR_FIELD(mcChildLeaderboardEntrantsTxt);
    TSR_FIELD(mcChildLeaderboardtScoreTxt);
    TSR_FIELD(mcMissionPinLocked);
    TSR_FIELD(mcMissionPinCompleted);
    TSR_FIELD(mcMissionPinRepeatable);
    TSR_FIELD(mcMissionPinCompletedReplayable);
    TSR_FIELD(btnManager);
}

// The two MissionState members are parallel sets of visuals, and mcStates points at one of them;
// thisAnimator serves both.
TSR_TYPE(MissionPin, OssaBehaviour) {
    TSR_FIELD(missionStatesChallenge);
    TSR_FIELD(missionStates);
    TSR_FIELD(thisAnimator);
}

TSR_TYPE(PIPMissionTask, OssaBehaviour) {
    TSR_FIELD(anim);
    TSR_FIELD(elements);
}

TSR_TYPE(PIPMissionTask::PIPMissionElements) {
    TSR_FIELD(anima);
    TSR_FIELD(txtDesc);
    TSR_FIELD(txtPercentComplete);
    TSR_FIELD(txtCompleted);
}

// Must run before the pin can draw anything. Flags set earlier through the other setters are kept
// and appear with the Refresh at the end, but those passed as arguments here are overwritten.
void MissionPin::Init(Ref<SimpleAnimator> pip, bool locked, bool puzzleMode, bool teamUp, bool allowed, bool required,
                      bool completed, bool pvp, bool challengePin) {
    mcStates = challengePin ? &missionStatesChallenge : &missionStates;
    // The state that is not in use stays out of sight.
    MissionState& other = challengePin ? missionStates : missionStatesChallenge;
    if (other.anim) {
        other.anim->Object().SetActive(false);
    }
    if (mcStates->anim) {
        mcStates->anim->Object().SetActive(true);
    }
    mcPIP = std::move(pip);
    bLocked = locked;
    bPuzzleMode = puzzleMode;
    bTeamUp = teamUp;
    bAllowed = allowed;
    bRequired = required;
    bIsCompleted = completed;
    bIsPVP = pvp;
    bIsChallengePin = challengePin;
    mcStates->btnManager->AddListener(TSRButtonActionEmpty({this, &MissionPin::OnClicked}));
    // The icon belongs to the chosen state, so missionIconSymbol has to come after this to draw on
    // the right one.
    bmpMissionIcon = mcStates->enemyPortraitICON_Texture;
    Refresh();
}

void MissionPin::allianceOnly(bool value) {
    bIsAllianceOnly = value;
    Refresh();
}

void MissionPin::bossPin(bool value) {
    bBoss = value;
    Refresh();
}

void MissionPin::largeSized(bool value) {
    bIsLargePin = value;
    Refresh();
}

void MissionPin::hasPinWarning(bool value) {
    bHasPinWarning = value;
    Refresh();
}

// Goes straight to the image and keeps no copy. Refresh never touches the icon, so none is needed
// here.
void MissionPin::missionIconSymbol(const SpriteReference& sprite) {
    if (bmpMissionIcon) {
        AssetReferenceLoader::SetSprite(*bmpMissionIcon, sprite);
    }
}

void MissionPin::SetIsRepeatable(bool repeatable, bool hasRemainingAwards) {
    bIsRepeatable = repeatable;
    bHasRemainingAwards = hasRemainingAwards;
    Refresh();
}

// Takes effect only on a locked or completed pin, and then only if no cooldown or PVP display
// comes first. Refresh reads the enum; the string just holds its name.
void MissionPin::overrideUnplayablePinDisplay(UnplayablePinDisplayOverride value) {
    unplayablePinDisplayOverride = value;
    sUnplayablePinDisplayOverride = EnumName(value);
    Refresh();
}

void MissionPin::SetChildLeaderboardEnabled(bool enabled) {
    bShowChildLeaderboardInfo = enabled;
    Refresh();
}

// The numbers are written directly to the labels and not stored, so a call before Init is lost.
// Whether they are visible depends on SetChildLeaderboardEnabled.
void MissionPin::SetChildLeaderboardInfo(int nEntrants, int64_t nScore) {
    if (!mcStates) {
        return;
    }
    mcStates->mcChildLeaderboardEntrantsTxt->SetText(LocalizationManager::FormatNumber(nEntrants));
    mcStates->mcChildLeaderboardtScoreTxt->SetText(LocalizationManager::FormatNumber(nScore));
}

// The first argument is ignored. Survival stays on until the pin is released to the pool, and its
// overlay appears only when the portrait is off and the pin is not a boss rush.
void MissionPin::SetHordeInfo(int, bool showEnemyPortrait) {
    bShowEnemyPortrait = showEnemyPortrait;
    bIsSurvival = true;
    Refresh();
}

void MissionPin::SetBossRush() {
    bIsBossRush = true;
    Refresh();
}

void MissionPin::SetLeaderboardType(std::string_view type) {
    if (mcStates) {
        EventDisplayManager::DynamicReplaceResourceIcon(type, mcStates->mcChildLeaderboardResourceIcon.Get());
    }
}

// An empty time means no cooldown: Refresh hides the cooldown display and does not use the frame
// label.
void MissionPin::SetCooldownTime(std::string_view cooldownTime, std::string_view scoreTargetFrame) {
    sCooldownTime = cooldownTime;
    sScoreTargetFrame = scoreTargetFrame;
    Refresh();
}

void MissionPin::SetPVPRetaliation(bool retaliation) {
    bIsRetaliation = retaliation;
    Refresh();
}

// The pin is redrawn before the callback runs, so the listener sees it already selected. There is
// no check for an earlier selection here; HandleOpen makes it.
void MissionPin::Select() {
    bSelected = true;
    Refresh();
    if (selectedCallback) {
        selectedCallback(*this);
    }
}

void MissionPin::UnSelect() {
    bSelected = false;
    Refresh();
}

void MissionPin::OnClicked() {
    HandleOpen(true);
}

// Passing false goes past the warning. A click on a playable pin with a warning selects it and
// calls pinWarningCallback alone; HandleOpen(false) afterwards finds it selected and goes on to
// openedCallback.
void MissionPin::HandleOpen(bool allowPinWarning) {
    // While the mcPIP object is active the click is dropped entirely, without even selecting the
    // pin.
    if (mcPIP && mcPIP->Object().ActiveSelf()) {
        return;
    }
    if (!bSelected) {
        Select();
    }
    // Locked and completed pins skip the warning and open directly, as does a pin with no warning
    // callback set.
    if (bHasPinWarning && pinWarningCallback && allowPinWarning && !bLocked && !bIsCompleted) {
        pinWarningCallback(*this);
        return;
    }
    if (openedCallback) {
        openedCallback(*this);
    }
}

// No comparison with the current label is made here: the label goes to the animator on every call.
void MissionPin::GoToAndStopIfNotCurrentLabel(SimpleAnimator& animator, std::string_view label) {
    animator.GotoAndStopByLabel(label);
}

void MissionPin::GoToAndPlayIfNotCurrentLabel(SimpleAnimator& animator, std::string_view label) {
    animator.GotoAndPlayByLabel(label);
}

// Reads mcStates without a check, so it may be called only once Init has set it, as Refresh makes
// sure of.
void MissionPin::SetPinDisplay(std::string_view animation, std::string_view teamUpAnimation) {
    GoToAndStopIfNotCurrentLabel(*mcStates->mcPinDifficulty, animation);
    GoToAndStopIfNotCurrentLabel(*mcStates->mcTeamUp, teamUpAnimation);
}

void MissionPin::SetRepeatableIconVisibility(bool visible) {
    for (const Ref<SceneObject>& icon : {mcStates->mcMissionPinLocked, mcStates->mcMissionPinCompleted,
                                         mcStates->mcMissionPinRepeatable, mcStates->mcMissionPinCompletedReplayable}) {
        icon->SetActive(visible);
    }
}

// Redraws everything from the stored flags, so setters may come in any order after Init. It also
// asks the animators to play again each time, even when the change concerns something else.
void MissionPin::Refresh() {
    if (!mcStates) {
        return;
    }
    MissionState& state = *mcStates;
    state.mcSurvivalOverlay->SetActive(bIsSurvival && !bShowEnemyPortrait && !bIsBossRush);
    state.enemyPortrait->SetActive(bShowEnemyPortrait);

    state.mcTeamUp->Object().SetActive(bTeamUp);
    state.mcTeamUpBanner->SetActive(bTeamUp);
    state.mcAllowed->SetActive(bAllowed);
    state.mcAllowedBanner->SetActive(bAllowed);
    state.mcRequired->SetActive(bRequired);
    state.mcRequiredBanner->SetActive(bRequired);
    state.mcBossBanner->Object().SetActive(bBoss);
    // A boss's crown says what it is; once it has fallen, its pin bears the tick of a battle won as the others do.
    SetRepeatableIconVisibility(!bBoss || bIsCompleted);
    state.mcBossRushPin->SetActive(bIsBossRush);

    // The first matching case wins: cooldown, PVP, override, completed, then locked. A completed
    // PVP pin on cooldown therefore shows "Cooldown", and one that is both completed and locked,
    // with no override, shows its completed look.
    state.mcCooldown->Object().SetActive(!sCooldownTime.empty());
    if (!sCooldownTime.empty()) {
        state.mcCooldown->GotoAndStopByLabel(sScoreTargetFrame);
        state.mcCooldownCooldownLabel->SetText(sCooldownTime);
        SetPinDisplay("Cooldown", "default");
    } else if (bIsPVP) {
        SetPinDisplay(bIsRetaliation ? "pvpRetaliation" : "pvp", "default");
    } else if ((bIsCompleted || bLocked) && unplayablePinDisplayOverride != UnplayablePinDisplayOverride::Default) {
        // Default cannot get here, as the condition above rules it out; the default case serves
        // the remaining override values.
        switch (unplayablePinDisplayOverride) {
            case UnplayablePinDisplayOverride::Locked: SetPinDisplay("Lock", "locked"); break;
            case UnplayablePinDisplayOverride::RedCheckmark: SetPinDisplay("Completed", "default"); break;
            default: SetPinDisplay("CompletedAndRepeatableNoReward", "default"); break;
        }
    } else if (bIsCompleted) {
        // A repeatable pin with awards left gets "CompletedAndRepeatable"; only a pin that cannot
        // be repeated gives its team-up part the "locked" label.
        if (bIsRepeatable) {
            SetPinDisplay(bHasRemainingAwards ? "CompletedAndRepeatable" : "CompletedAndRepeatableNoReward", "default");
        } else {
            SetPinDisplay("Completed", "locked");
        }
    } else if (bLocked) {
        SetPinDisplay("Lock", "locked");
    }

    state.mcMissionPinPuzzleMode->SetActive(bPuzzleMode);
    state.mcRingRotate->GotoAndPlayByLabel(bIsAllianceOnly ? "RingRotateBoss" : "RingRotateDefault");
    if (bBoss) {
        state.mcBossBanner->GotoAndPlayByLabel("anim");
    } else {
        state.mcBossBanner->GotoAndStopByLabel("default");
    }
    // Labels are put together from parts, so the animator needs one for each combination: a large
    // challenge pin asks for "LargeSizeChallenge", a small normal one for "SmallSize".
    std::string size = std::string(bIsLargePin ? "Large" : "Small") + "Size";
    if (bIsChallengePin) {
        size += "Challenge";
    }
    thisAnimator->GotoAndStopByLabel(size);
    // A large selected pin plays "AnimInSelectedLg"; a small unselected one stops at "UnSelected".
    const std::string selection = std::string(bSelected ? "AnimInSelected" : "UnSelected") + (bIsLargePin ? "Lg" : "");
    if (bSelected) {
        state.anim->GotoAndPlayByLabel(selection);
    } else {
        state.anim->GotoAndStopByLabel(selection);
    }
    state.mcChildLeaderboard->SetActive(bShowChildLeaderboardInfo);
}

// Does not redraw; the new look comes with the Refresh at the end of the next Init. A new flag
// that Init does not set needs its reset here, or it leaks into the next mission.
void MissionPin::OnReleasedToPool() {
    bHasPinWarning = false;
    bIsSurvival = false;
    bIsBossRush = false;
    bTeamUp = false;
    bAllowed = false;
    bRequired = false;
    bBoss = false;
    missionIndex = -1;
    // Not every default is false: the portrait is shown unless SetHordeInfo turns it off, and a
    // pin counts as repeatable until SetIsRepeatable says otherwise.
    bShowEnemyPortrait = true;
    sCooldownTime.clear();
    sScoreTargetFrame.clear();
    unplayablePinDisplayOverride = UnplayablePinDisplayOverride::Default;
    sUnplayablePinDisplayOverride = "Default";
    bIsPVP = false;
    bIsRetaliation = false;
    bIsCompleted = false;
    bLocked = false;
    bIsRepeatable = true;
    bHasRemainingAwards = false;
    bPuzzleMode = false;
    bIsAllianceOnly = false;
    bIsLargePin = false;
    bIsChallengePin = false;
    bSelected = false;
    bShowChildLeaderboardInfo = false;
    mcPIP = {};
    // A playable pin sets no state label of its own, so a reused one would keep its last mission's look.
    for (MissionState* state : {&missionStates, &missionStatesChallenge}) {
        // Both states are reset because the next Init may choose either. The labels differ in
        // case, "Default" here and "default" for the team-up part.
        if (state->mcPinDifficulty) {
            state->mcPinDifficulty->GotoAndStopByLabel("Default");
        }
        if (state->mcTeamUp) {
            state->mcTeamUp->GotoAndStopByLabel("default");
        }
    }
}

}  // namespace tsr
