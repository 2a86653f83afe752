#pragma once

#include <vector>

#include "app/fx/fx_updateable.h"
#include "content/dynamic_content.h"
#include "core/components/ossa_behaviour.h"

namespace tsr::engine {
class Animator;
}

namespace tsr {

class ParticleEmitter;
class ScreenShake;
class SoundEventEmitter;

// A stretch of an effect's time.
struct ParticleStudioPhase {
    float duration = 0;
    int playCount = 1;  // -1 repeats it until the effect is stopped.
};

// The root of an effect. It plays the emitters, shakes and sounds below it on one clock, in steps of a fixed length,
// and ends when its phases are over and its last particle has died.
class ParticleStudio : public OssaBehaviour, public IDynamicContent {
public:
    static constexpr float DefaultFxTimeStep = 1.0f / 60;
    static constexpr float FxTimeStep = DefaultFxTimeStep;

    // On an effect that is playing, it also ends the phase.
    void Play(FxFlags flags, Vec3 position, Transform* parentIfWorldSpace = nullptr);
    void PlaySingleEmitter(ParticleEmitter& emitter, FxFlags flags, Vec3 position, Transform* parentIfWorldSpace);
    // When forced, it goes back to the manager whatever `destroyOnEnd` says.
    void Stop(bool force);
    void AdvanceSimulation(float seconds);
    // Where the emitters that travel are to arrive, in the world.
    void SetRallyPoint(float xWorldSpace, float yWorldSpace);
    void Prefetch();
    void Release();
    void ResetCurrentPhaseData();

    // Every part on the effect's clock, gathered once.
    const std::vector<Ref<IFXUpdateable>>& Updateables();
    bool Active() const { return active; }
    Animator* GetAnimator() const { return animator; }
    int CurrentPhaseIndex() const { return currentPhaseInd; }
    int PhaseCount() const { return Count(runtimePhases); }
    float CurrentPhaseRemainingTime() const;
    // An endless phase counts once.
    float TotalDuration() const;

    std::string_view addressableGroupId() const override { return "FXs"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    bool playOnAwake = false;
    bool destroyOnEnd = false;
    std::vector<ParticleStudioPhase> phases;  // With none, one that lasts until the last part ends.
    bool failedImport = false;                // Kept with the effect for its tools.

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void FixedUpdate() override;
    void Init();
    void Begin();
    void BeginNextPhase();
    void UpdateFX(const IFXUpdateable::UpdateData& updateData);
    void PlayAnimator() const;

    Ref<Animator> animator;
    std::vector<Ref<IFXUpdateable>> updateableCache;
    bool updateablesFound = false;
    std::vector<Ref<ParticleEmitter>> emitters;
    std::vector<Ref<ScreenShake>> screenShakeEffects;
    std::vector<Ref<IFXSound>> particleSounds;
    Ref<SoundEventEmitter> soundEventEmitter;
    bool active = false;
    bool initialized = false;
    std::vector<ParticleStudioPhase> runtimePhases;
    int currentPhaseInd = -1;
    int currentPhaseCompletedCount = 0;
    float currentPhaseTimeOffset = 0;  // Where the phase begins on the effect's clock.
    float currentPhaseTimeAccumulator = 0;
    float fxTimeDebt = 0;  // Less than a step.
};

}  // namespace tsr
