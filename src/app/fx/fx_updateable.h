#pragma once

#include "app/fx/fx_flags.h"
#include "engine/base/math.h"

namespace tsr {

// A part of an effect that runs on the effect's clock.
class IFXUpdateable {
public:
    // One step of that clock.
    struct UpdateData {
        float deltaTime = 0;
        float totalFxElapsedTime = 0;  // After the step.
    };

    virtual void UpdateFX(const UpdateData& updateData) = 0;
    virtual bool IsPlaying() const = 0;
    // True keeps the effect running beyond its last phase.
    virtual bool KeepAlive() const { return false; }
    virtual Vec2 StartEndTime() const = 0;

protected:
    ~IFXUpdateable() = default;
};

// A part of an effect that makes a sound.
class IFXSound {
public:
    virtual void Play(Vec3 position, FxFlags flags) = 0;
    virtual void Stop() = 0;

protected:
    ~IFXSound() = default;
};

}  // namespace tsr
