/*
 * Runs an effect as a chain of timed phases on a clock of fixed steps. Play and PlaySingleEmitter
 * go through Begin, which gathers the parts and moves to the next phase; FixedUpdate then feeds
 * time to AdvanceSimulation, which cuts it into steps, updates the parts and changes phase. A
 * phase index of -1 means that no phase is running: an active effect then goes on only while a
 * part keeps it alive. The lists of emitters, shakes and sounds are empty until Init has run,
 * while the list of parts on the clock is gathered separately, on first use.
 */
#include "app/fx/particle_studio.h"

#include <algorithm>
#include <limits>

#include "app/fx/effect_cues.h"
#include "app/fx/fx_manager.h"
#include "app/fx/particle_emitter.h"
#include "engine/animation/animator.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"

namespace tsr {
namespace {

// An effect is warmed while it is switched off, so only the parts' own switches count.
template <class Part>
void Gather(const Transform& node, std::vector<Ref<Part>>& parts) {
    for (const auto& component : node.Object().Components()) {
        if (auto* part = dynamic_cast<Part*>(component.get())) {
            parts.push_back(part);
        }
    }
    for (const Transform* child : node.Children()) {
        // A child that is switched off takes its whole subtree with it. The node the search starts
        // from is not tested.
        if (child->Object().ActiveSelf()) {
            Gather(*child, parts);
        }
    }
}

float LastEndTime(const std::vector<Ref<IFXUpdateable>>& parts) {
    // Starting from zero makes this the answer for an empty list.
    float last = 0;
    for (IFXUpdateable* part : parts) {
        if (part) {
            last = std::max(last, part->StartEndTime().y);
        }
    }
    return last;
}

}  // namespace

TSR_TYPE(ParticleStudioPhase) {
    TSR_FIELD(duration);
    TSR_FIELD(playCount);
}

TSR_TYPE(ParticleStudio, OssaBehaviour) {
    TSR_FIELD(playOnAwake);
    TSR_FIELD(destroyOnEnd);
    TSR_FIELD(phases);
    TSR_FIELD(failedImport);
}

void ParticleStudio::Init() {
    // Start, Begin and Prefetch all call this, and the first to come does the work. Parts added
    // later are not found.
    if (std::exchange(initialized, true)) {
        return;
    }
    animator = GetComponent<Animator>();
    Gather(GetTransform(), emitters);
    Gather(GetTransform(), screenShakeEffects);
    Gather(GetTransform(), particleSounds);
    soundEventEmitter = GetComponent<SoundEventEmitter>();
}

const std::vector<Ref<IFXUpdateable>>& ParticleStudio::Updateables() {
    if (!std::exchange(updateablesFound, true)) {
        Gather(GetTransform(), updateableCache);
    }
    return updateableCache;
}

void ParticleStudio::OnStart() {
    Init();
    // Or-ing keeps an effect running that was played before its start.
    active |= playOnAwake;
}

void ParticleStudio::FixedUpdate() {
    AdvanceSimulation(Clock::FixedDeltaTime());
}

void ParticleStudio::OnDestroy() {
    OssaBehaviour::OnDestroy();
    Release();
}

void ParticleStudio::Begin() {
    Init();
    fxTimeDebt = 0;
    active = true;
    // The index is not reset first. From -1 it goes to 0, but on a playing effect the current
    // phase counts as finished, so its next repeat or its successor begins.
    BeginNextPhase();
}

void ParticleStudio::Play(FxFlags flags, Vec3 position, Transform* parentIfWorldSpace) {
    // Must be set before Begin, which counts these phases. If no part has an end time above zero,
    // the single phase lasts 0 s: the first step closes it and the index falls back to -1.
    runtimePhases = phases.empty() ? std::vector{ParticleStudioPhase{TotalDuration()}} : phases;
    Begin();
    for (const auto& emitter : emitters) {
        emitter->PlayFX(parentIfWorldSpace, position, flags);
    }
    for (const auto& shake : screenShakeEffects) {
        shake->PlayFX();
    }
    for (const auto& sound : particleSounds) {
        sound->Play(position, flags);
    }
    // The effect goes on without that sound.
    if (soundEventEmitter) {
        try {
            soundEventEmitter->Play();
        } catch (const std::exception&) {
        }
    }
    PlayAnimator();
    // Time is fed in at once, without waiting for the next FixedUpdate.
    AdvanceSimulation(Clock::FixedDeltaTime());
}

void ParticleStudio::PlaySingleEmitter(ParticleEmitter& emitter, FxFlags flags, Vec3 position,
                                       Transform* parentIfWorldSpace) {
    // The phases stay as the last Play left them. If there are none, the index goes straight back
    // to -1 and the emitter alone decides, with the other parts, how long the effect lives.
    Begin();
    emitter.PlayFX(parentIfWorldSpace, position, flags);
    PlayAnimator();
}

void ParticleStudio::PlayAnimator() const {
    if (animator) {
        animator->Play("FX");
    }
}

void ParticleStudio::AdvanceSimulation(float seconds) {
    if (!active) {
        return;
    }
    fxTimeDebt += seconds;
    // Only whole steps are spent. With 0.04 s in hand two steps of 1/60 s are due, and about
    // 0.0067 s waits for the next call.
    float due = std::floor(fxTimeDebt / FxTimeStep) * FxTimeStep;
    fxTimeDebt -= due;
    // Testing the flag each time ends the loop when an update stops the effect.
    while (due > 0 && active) {
        const float remaining = currentPhaseInd < 0 ? std::numeric_limits<float>::max() : CurrentPhaseRemainingTime();
        // A step is cut short at the end of a phase. With 0.0333 s due and 0.01 s left in the
        // phase, the steps are 0.01, 0.0167 and 0.0067 s, the last two in the next phase if that
        // is long enough.
        const float step = std::min({due, FxTimeStep, remaining});
        currentPhaseTimeAccumulator += step;
        UpdateFX({step, currentPhaseTimeAccumulator + currentPhaseTimeOffset});
        // When the phase's end cut the step, both values are the same number, so the comparison
        // needs no tolerance.
        if (step >= remaining) {
            BeginNextPhase();
        }
        due -= step;
    }
    const auto keepsAlive = [](IFXUpdateable* part) { return part && part->KeepAlive(); };
    // Null parts count as dead, and an effect without parts stops here as soon as its phases are
    // over.
    if (active && currentPhaseInd < 0 && std::ranges::none_of(Updateables(), keepsAlive)) {
        Stop(false);
    }
}

// The shakes go first, because the emitters follow their offset.
void ParticleStudio::UpdateFX(const IFXUpdateable::UpdateData& updateData) {
    const std::vector<Ref<IFXUpdateable>>& parts = Updateables();
    for (const bool shakes : {true, false}) {
        for (size_t i = 0; i < parts.size(); ++i) {
            IFXUpdateable* part = parts[i];
            if (part && (dynamic_cast<ScreenShake*>(part) != nullptr) == shakes) {
                part->UpdateFX(updateData);
            }
        }
    }
}

void ParticleStudio::BeginNextPhase() {
    currentPhaseTimeAccumulator = 0;
    if (currentPhaseInd >= 0) {
        const ParticleStudioPhase& phase = At(runtimePhases, currentPhaseInd);
        // Repeating a phase that takes no time would never let the clock move on.
        if (phase.duration > 0 && (phase.playCount == -1 || currentPhaseCompletedCount + 1 < phase.playCount)) {
            ++currentPhaseCompletedCount;
            return;
        }
        // Added once however often the phase was played, so repeats replay the same stretch of the
        // clock. A phase of 2 s played three times and then one of 1 s give 0 to 2 three times,
        // then 2 to 3, while TotalDuration says 7.
        currentPhaseTimeOffset += std::max(phase.duration, 0.0f);
    } else {
        currentPhaseTimeOffset = 0;
    }
    currentPhaseCompletedCount = 0;
    if (++currentPhaseInd >= PhaseCount()) {
        // The offset stays, so the parts that live on see the clock continue from the end of the
        // last phase.
        currentPhaseInd = -1;
    }
}

float ParticleStudio::CurrentPhaseRemainingTime() const {
    return IsValidIndex(runtimePhases, currentPhaseInd)
               ? std::max(runtimePhases[currentPhaseInd].duration - currentPhaseTimeAccumulator, 0.0f)
               : 0;
}

float ParticleStudio::TotalDuration() const {
    if (phases.empty()) {
        if (updateablesFound) {
            return LastEndTime(updateableCache);
        }
        // A const method cannot fill the cache, so the parts are gathered into a list of its own.
        std::vector<Ref<IFXUpdateable>> parts;
        Gather(GetTransform(), parts);
        return LastEndTime(parts);
    }
    float total = 0;
    for (const ParticleStudioPhase& phase : phases) {
        total += phase.duration * static_cast<float>(std::max(phase.playCount, 1));
    }
    return total;
}

void ParticleStudio::ResetCurrentPhaseData() {
    currentPhaseInd = -1;
    currentPhaseCompletedCount = 0;
    currentPhaseTimeOffset = 0;
    currentPhaseTimeAccumulator = 0;
    fxTimeDebt = 0;
}

void ParticleStudio::Stop(bool force) {
    // Clearing the flag first makes a nested or second call return at once, even a forced one.
    if (!std::exchange(active, false)) {
        return;
    }
    ResetCurrentPhaseData();
    for (const auto& emitter : emitters) {
        emitter->EndFX();
    }
    for (const auto& shake : screenShakeEffects) {
        shake->EndFX();
    }
    for (const auto& sound : particleSounds) {
        sound->Stop();
    }
    if (force || destroyOnEnd) {
        // Comes last, as nothing of the effect is touched after it has been handed back.
        FXManager::UnloadFX(Object());
    }
}

void ParticleStudio::SetRallyPoint(float xWorldSpace, float yWorldSpace) {
    for (const auto& emitter : emitters) {
        emitter->SetRallyPoint(xWorldSpace, yWorldSpace);
    }
}

void ParticleStudio::Prefetch() {
    Init();
    for (const auto& emitter : emitters) {
        emitter->Prefetch();
    }
}

void ParticleStudio::Release() {
    for (ParticleEmitter* emitter : emitters) {
        if (emitter) {
            emitter->Release();
        }
    }
}

void ParticleStudio::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    for (const auto& emitter : emitters) {
        emitter->particle.GetContent(outList, overrideLabel);
    }
}

}  // namespace tsr
