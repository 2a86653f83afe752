/*
 * Runs the vault pull as a state machine driven by clip events and taps. OnLoad registers the
 * events and starts the pull with the queued cover, and the handlers then move vaultState on and
 * start the next clips. The door closes, the lights cycle, and the inner door loops until a tap
 * asks it to spin down. With a cover the projector and the opening follow; without one the window
 * is done at once.
 */
#include "screens/store/ui_vault_reward.h"

#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"

namespace tsr {

TSR_TYPE(UIVaultReward, Window) {
    TSR_FIELD(vaultContents).Clips("VaultClosing VaultSpin VaultOpening VaultDoneOpening");
    TSR_FIELD(vaultDoor2).Clips("Static AnimIn VaultDoor2Loop VaultDoor2AnimOut");
    TSR_FIELD(vaultWallAnim).Clips("VaultLightsOff VaultWallAnimIn VaultWallLoop");
    TSR_FIELD(vaultPanelInstruction).Clips("AnimIn AnimOut");
    TSR_FIELDS(vaultWall, coverBitmap, comicCover, icon1, centerLightFX);
    TSR_METHOD(OnVaultOpenClick);
}

namespace {

constexpr char kSpinner[] = "Spinner";
constexpr char kProjector[] = "Projector";

void PlayRewardAnimation(SimpleAnimator* animator, std::string_view label) {
    if (animator) {
        animator->GotoAndStopByLabel(label);
    }
}

}  // namespace

void UIVaultReward::OnCreate() {
    Window::OnCreate();
    if (vaultWall) {
        vaultWall->AddListener({this, &UIVaultReward::OnVaultOpenClick});
    }
    PlayRewardAnimation(vaultContents.Get(), "VaultClosing");
}

void UIVaultReward::OnLoad() {
    // Reset first, so that nothing from an earlier opening steers this one. In vaultState -1 means
    // that no pull has started, and in the ids that there is no sound to stop.
    hasCoverImage = false;
    vaultState = -1;
    doorLightSfxId = -1;
    loopSfxId = -1;
    loopWindDownSfxId = -1;
    Window::OnLoad();
    // A pooled window's animators forget their events when it closes.
    const struct {
        SimpleAnimator* animator;
        const char* clip;
        float at;
        // Kept as a member pointer and bound to this window in the loop below. Events are
        // registered under clip names, which can differ from the labels played elsewhere: the
        // inner door's loop is "VaultDoor2Loop" here and "Loop" in OnIcon1Appeared.
        void (UIVaultReward::*handler)();
    } events[] = {
        {vaultContents.Get(), "VaultClosing", 0.9f, &UIVaultReward::OnVaultClosingComplete},
        {vaultContents.Get(), "VaultDoneOpening", 0.9f, &UIVaultReward::OnVaultOpeningComplete},
        {vaultWallAnim.Get(), "VaultWallAnimIn", 0.1f, &UIVaultReward::OnStartDoorLightsFX},
        {vaultWallAnim.Get(), "VaultWallLoop", 0.9f, &UIVaultReward::OnVaultWallCycleDone},
        {vaultDoor2.Get(), "VaultDoor2AnimOut", 0.9f, &UIVaultReward::OnVaultDonePulling},
        {vaultDoor2.Get(), "AnimIn", 0.9f, &UIVaultReward::OnStartLoopSFX},
        {vaultDoor2.Get(), "VaultDoor2Loop", 0.1f, &UIVaultReward::OnStartCenterLightFX},
        {vaultDoor2.Get(), "VaultDoor2Loop", 0.5f, &UIVaultReward::OnStartCenterLightFX},
        {vaultDoor2.Get(), "VaultDoor2Loop", 0.9f, &UIVaultReward::OnStartCenterLightFX},
        {vaultDoor2.Get(), "VaultDoor2Loop", 0.5f, &UIVaultReward::OnIcon2Appeared},
        {vaultDoor2.Get(), "VaultDoor2Loop", 0.9f, &UIVaultReward::OnIcon1Appeared},
        {vaultDoor2.Get(), "VaultDoor2AnimOut", 0.4f, &UIVaultReward::OnStartCenterLightFX},
    };
    for (const auto& event : events) {
        if (event.animator) {
            event.animator->AddAnimationEvent(event.clip, {this, event.handler}, event.at);
        }
    }
    // Comes last because the pull plays "VaultClosing", whose event is its first step. The queued
    // cover is not cleared here and stays until it is replaced, so each opening needs its own,
    // even if empty.
    StartVaultPull(queuedCoverPath);
}

void UIVaultReward::OnReleasedToPool() {
    Window::OnReleasedToPool();
    // The effects were started by name and are stopped by name, so that neither goes on after the
    // window has closed.
    StopNamedFx(kProjector);
    StopNamedFx(kSpinner);
}

void UIVaultReward::StartVaultPull(const SpriteReference& cover) {
    vaultState = kVaultStateClosing;
    hasCoverImage = cover.IsSet();
    PlayRewardAnimation(vaultWallAnim.Get(), "VaultLightsOff");
    PlayRewardAnimation(vaultDoor2.Get(), "Static");
    StartSoundEvent("doorClose");
    PlayRewardAnimation(vaultContents.Get(), "VaultClosing");
    // Without a cover the holder is hidden; a reused window could otherwise still show the last
    // comic.
    if (hasCoverImage) {
        SceneObjects::Show(comicCover.Get(), true);
        AssetReferenceLoader::SetSprite(coverBitmap.Get(), cover);
    } else {
        SceneObjects::Show(comicCover.Get(), false);
    }
}

void UIVaultReward::Done() {
    UIManager::TriggerTransition(UITrigger::kDone);
}

void UIVaultReward::StopSound(int& id) {
    // Setting the id back to -1 makes a second stop of the same sound do nothing.
    if (id != -1) {
        StopTrackedSoundEvent(id);
        id = -1;
    }
}

void UIVaultReward::OnVaultClosingComplete() {
    // A tap may already have moved the pull on to the icon cycle, and a late event must not take
    // it back to the lights.
    if (vaultState != kVaultStateClosing) {
        return;
    }
    vaultState = kVaultStateLightCycle;
    PlayRewardAnimation(vaultContents.Get(), "VaultSpin");
    PlayRewardAnimation(vaultWallAnim.Get(), "AnimIn");
}

void UIVaultReward::OnStartDoorLightsFX() {
    doorLightSfxId = StartTrackedSoundEvent("doorLights");
}

void UIVaultReward::OnVaultWallCycleDone() {
    // The light cycle gets here by the wall loop's event, and the closing state by a tap that
    // skips the lights. In later states the event is ignored, so the icon cycle is not started
    // over.
    if (vaultState != kVaultStateClosing && vaultState != kVaultStateLightCycle) {
        return;
    }
    OnShowInstructions();
    vaultState = kVaultStateIconCycle;
    PlayRewardAnimation(vaultContents.Get(), "VaultSpin");
    PlayRewardAnimation(vaultWallAnim.Get(), "VaultLightsOff");
    PlayRewardAnimation(vaultDoor2.Get(), "AnimIn");
}

void UIVaultReward::OnStartLoopSFX() {
    loopSfxId = StartTrackedSoundEvent("loop");
}

void UIVaultReward::OnStartCenterLightFX() {
    if (centerLightFX) {
        const Vec3 position = centerLightFX->Position();
        StartNamedFx(kSpinner, kSpinner, position.x, position.y);
    }
}

void UIVaultReward::OnIcon2Appeared() {
    // A tap only marks the spin-down, and the door turns on until the next icon event of its loop.
    // Tapped at 0.3 it spins down here at 0.5; tapped at 0.6 it does so at 0.9 in OnIcon1Appeared.
    if (vaultState == kVaultStateIconCycleSpinDown) {
        SpinDown();
    }
}

void UIVaultReward::OnIcon1Appeared() {
    if (vaultState == kVaultStateIconCycleSpinDown) {
        SpinDown();
    } else {
        // No tap has come yet, so the loop starts over and the door spins for as long as the
        // player waits.
        PlayRewardAnimation(vaultDoor2.Get(), "Loop");
    }
}

void UIVaultReward::SpinDown() {
    // With a cover, the event of the door's out clip leads on to OnVaultDonePulling. Without one
    // there is nothing to project, so the door comes to rest and the window ends.
    if (hasCoverImage) {
        PlayRewardAnimation(vaultDoor2.Get(), "AnimOut");
        return;
    }
    PlayRewardAnimation(vaultDoor2.Get(), "Static");
    Done();
}

void UIVaultReward::OnVaultDonePulling() {
    // This state has the same value as the spin-down, 4, so a tap during the projector lands in
    // that case of OnVaultOpenClick.
    vaultState = kVaultStateProjector;
    PlayRewardAnimation(vaultWallAnim.Get(), "VaultLightsOff");
    if (icon1) {
        const Vec3 position = icon1->Position();
        StartNamedFx(kProjector, kProjector, position.x, position.y);
    }
    PlayRewardAnimation(vaultContents.Get(), "VaultOpening");
}

void UIVaultReward::OnVaultOpeningComplete() {
    // Once the vault is open, a repeated event does not fire the "Done" transition again.
    if (vaultState == kVaultStateOpen) {
        return;
    }
    vaultState = kVaultStateOpen;
    Done();
}

void UIVaultReward::OnShowInstructions() {
    // A tap while the vault closes gets here twice, directly and through OnVaultWallCycleDone; the
    // label check keeps the second call from restarting the clip.
    if (vaultPanelInstruction && vaultPanelInstruction->GetCurrentLabel() != "AnimIn") {
        vaultPanelInstruction->GotoAndStopByLabel("AnimIn");
    }
}

void UIVaultReward::OnVaultOpenClick() {
    switch (vaultState) {
        case kVaultStateClosing:
            StopSound(doorLightSfxId);
            OnShowInstructions();
            OnVaultWallCycleDone();
            return;
        // Here a tap only silences the door lights, and the cycle itself runs on to its event.
        case kVaultStateLightCycle: StopSound(doorLightSfxId); return;
        case kVaultStateIconCycle:
            vaultState = kVaultStateIconCycleSpinDown;
            StopSound(loopSfxId);
            loopWindDownSfxId = StartTrackedSoundEvent("loopWindDown");
            PlayRewardAnimation(vaultPanelInstruction.Get(), "AnimOut");
            return;
        // Also serves the projector state, for which a case of its own would be a duplicate value
        // and not compile. The tap jumps to "VaultDoneOpening", whose event ends the window, and
        // rests the door so that its icon events no longer call SpinDown.
        case kVaultStateIconCycleSpinDown:
            StopSound(loopWindDownSfxId);
            PlayRewardAnimation(vaultContents.Get(), "VaultDoneOpening");
            PlayRewardAnimation(vaultDoor2.Get(), "Static");
            return;
        default: return;
    }
}

}  // namespace tsr
