#pragma once

#include <array>
#include <string>

#include "app/fx/fx_updateable.h"
#include "engine/scene/component.h"
#include "engine/scene/curve.h"
#include "engine/sound/sound.h"

namespace tsr {

// The part of an effect that shakes the current window, and with it the particles.
class ScreenShake : public Component, public IFXUpdateable {
public:
    // From the curves' stage, which is 568 high, to the design's units.
    static float ScaleMultiplier();

    void PlayFX();
    void EndFX();
    void UpdateFX(const UpdateData& updateData) override;
    bool IsPlaying() const override { return status != Status::inactive; }
    Vec2 StartEndTime() const override { return {start, end}; }

    float start = 0;
    float end = 0;
    std::array<Curve, 2> animationCurves;  // Right, and down.

protected:
    void OnDisable() override { EndFX(); }

private:
    enum class Status { inactive, pending, active };

    void MoveWindow(Vec2 offset) const;

    Status status = Status::inactive;
    Ref<Transform> activeRectTransform;
};

// The part of an effect that starts a sound.
class ParticlePlaySound : public Component, public IFXUpdateable, public IFXSound {
public:
    void Play(Vec3 position, FxFlags flags) override;
    void Stop() override;
    void UpdateFX(const UpdateData& updateData) override;
    bool IsPlaying() const override { return status != Status::Inactive; }
    Vec2 StartEndTime() const override { return startEndTime; }

    std::string soundEvent;
    bool enable3DSound = false;
    bool stopAtDeactivate = false;  // Otherwise it outlasts the effect.
    Vec2 startEndTime{};

protected:
    void OnDestroy() override { Stop(); }

private:
    enum class Status { Inactive, Pending, Started };

    SoundInstance eventInstance;
    Status status = Status::Inactive;
};

// Plays one sound event when told, and stops it when it goes. An effect tells the one on its root as it starts.
class SoundEventEmitter : public Component {
public:
    void Play();
    void Stop();

    std::string soundEvent;

protected:
    void OnDestroy() override { Stop(); }

private:
    SoundInstance eventInstance;
};

}  // namespace tsr
