/*
 * Times an effect's shake and sounds by the effect's elapsed time. For ScreenShake and
 * ParticlePlaySound, playing only marks the cue as pending; UpdateFX starts it once the start time
 * is reached, so without updates nothing moves or sounds. A shake shifts the window and shares its
 * offset, in world space, through FXManager. SoundEventEmitter has no such wait and starts its
 * sound at once.
 */
#include "app/fx/effect_cues.h"

#include "app/fx/fx_manager.h"
#include "app/ui/window.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"

namespace tsr {

TSR_TYPE(ScreenShake, Component) {
    TSR_FIELD(start);
    TSR_FIELD(end);
    TSR_FIELD(animationCurves);
}

TSR_TYPE(SoundEventEmitter, Component) {
    TSR_FIELD(soundEvent);
}

TSR_TYPE(ParticlePlaySound, Component) {
    TSR_FIELD(soundEvent);
    TSR_FIELD(enable3DSound);
    TSR_FIELD(stopAtDeactivate);
    TSR_FIELD(startEndTime);
}

float ScreenShake::ScaleMultiplier() {
    constexpr float kStageHeight = 568;
    return WindowManager::kReferenceResolutionPortrait.y / kStageHeight;
}

void ScreenShake::PlayFX() {
    const WindowManager* windows = WindowManager::GetInstance();
    const Window* window = windows ? windows->GetCurrentWindow() : nullptr;
    if (IsActiveAndEnabled() && status == Status::inactive && window) {
        // Held from here on, so the shake stays with this window even if another becomes current.
        activeRectTransform = &window->GetTransform();
        status = Status::pending;
    }
}

void ScreenShake::UpdateFX(const UpdateData& updateData) {
    const float time = updateData.totalFxElapsedTime;
    // Falls through when it turns active, so the first offset is applied in this same update.
    if (status == Status::pending && time >= start) {
        status = Status::active;
    }
    if (status != Status::active) {
        return;
    }
    if (time > end) {
        EndFX();
        return;
    }
    // Turns the time into a share of the shake: with start 0.5 and end 1.5, a time of 1 reads the
    // curves at 0.5.
    const float progress = InverseLerp(start, end, time);
    MoveWindow(Vec2(animationCurves[0].Evaluate(progress), animationCurves[1].Evaluate(progress)) * ScaleMultiplier());
}

void ScreenShake::EndFX() {
    // Only an active shake has moved anything. A pending one must not reset the offset, which may
    // be another shake's.
    if (std::exchange(status, Status::inactive) == Status::active) {
        MoveWindow({});
    }
    // Cleared last, because MoveWindow needs it to take the nudge off.
    activeRectTransform = nullptr;
}

// A nudge leaves the window's own place alone, so shakes that overlap cannot strand it.
void ScreenShake::MoveWindow(Vec2 offset) const {
    Transform* window = activeRectTransform;
    if (window) {
        window->SetNudge({offset.x, -offset.y});
    }
    if (FXManager* manager = FXManager::Inst()) {
        const Transform* parent = window ? window->Parent() : nullptr;
        manager->ScreenShakeOffsetWorld = Vec3(parent ? parent->LocalToWorld().Direction(offset) : offset, 0);
    }
}

void ParticlePlaySound::Play(Vec3 position, FxFlags flags) {
    if (!eventInstance.IsValid()) {
        eventInstance = Sound::CreateInstance(soundEvent);
    }
    if (!eventInstance.State()) {
        Log::Warning("Failed to get playback state.");
        return;
    }
    if (enable3DSound) {
        // A position that is not in world space is taken as local to this object.
        const bool inWorld = HasFxFlag(flags, FxFlags::InitPositionInWorldspace);
        eventInstance.SetPosition(inWorld ? position : GetTransform().TransformPoint(position));
    }
    // Silences the previous run, so that the sound starts afresh at its start time.
    if (eventInstance.State() == PlaybackState::Playing) {
        eventInstance.Stop(StopMode::Immediate);
    }
    status = Status::Pending;
}

void ParticlePlaySound::UpdateFX(const UpdateData& updateData) {
    if (status == Status::Pending && updateData.totalFxElapsedTime >= startEndTime.x && eventInstance.IsValid()) {
        eventInstance.Start();
        // Stays Started until Stop is called, even if the sound has already run out, so IsPlaying
        // remains true until then.
        status = Status::Started;
    }
}

// A sound that is not stopped plays to its end.
void ParticlePlaySound::Stop() {
    if (!eventInstance.IsValid()) {
        return;
    }
    const std::optional<PlaybackState> state = eventInstance.State();
    if (!state) {
        Log::Warning("Failed to get playback state.");
        return;
    }
    if (*state == PlaybackState::Playing && stopAtDeactivate) {
        eventInstance.Stop(StopMode::Immediate);
    }
    // Leaves the member empty, so a second Stop, such as the one in OnDestroy, returns early and
    // the next Play creates a new instance.
    std::exchange(eventInstance, {}).Release();
    status = Status::Inactive;
}

void SoundEventEmitter::Play() {
    if (!eventInstance.IsValid()) {
        eventInstance = Sound::CreateInstance(soundEvent);
    }
    // The instance is reused between plays, so a repeated Play restarts the sound and does not
    // layer it.
    eventInstance.Stop(StopMode::Immediate);
    eventInstance.Start();
}

void SoundEventEmitter::Stop() {
    if (eventInstance.IsValid()) {
        eventInstance.Stop(StopMode::FadeOut);
    }
    std::exchange(eventInstance, {}).Release();
}

}  // namespace tsr
