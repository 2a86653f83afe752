/*
 * Spreads the graphics quality from one manager to the components that follow it. Whatever changes
 * the level calls QualitySettingsChanged, which turns the level into a fraction and passes it to
 * the subscribers. A follower subscribes in its OnCreate and is called back at once, so it starts
 * out with the level in force. The manager must therefore be created before its followers.
 */
#include "core/materials/quality_levels.h"

#include "core/log/debug.h"
#include "engine/device/device.h"
#include "engine/reflect/describe.h"
#include "engine/render/quality.h"

namespace tsr {
namespace {

constexpr int kLowMemoryMb = 2560;

Ref<QualitySettingsManager> manager;

}  // namespace

TSR_TYPE(QualitySettingsManager, OssaBehaviour) {}

TSR_TYPE(QualityLevelBaseComponent, OssaBehaviour) {}

TSR_TYPE(QualityLevelMaterial, QualityLevelBaseComponent) {
    TSR_FIELD(lowQualityThreshold);
    TSR_FIELD(meshRenderer).Optional();
    TSR_FIELD(forceLowQualityOnLowMemory);
    TSR_FIELD(highQualityMaterial).Optional();
    TSR_FIELD(lowQualityMaterial).Optional();
    TSR_FIELD(highQualityMobileMaterial).Optional();
    TSR_FIELD(lowQualityMobileMaterial).Optional();
}

QualitySettingsManager* QualitySettingsManager::Instance() {
    return manager;
}

float QualitySettingsManager::GetQualityPercent(int qualityIndex) {
    const int levels = Count(Quality::LevelNames());
    // With six levels, index 0 gives 0, index 3 gives 0.6 and index 5 gives 1. Fewer than two
    // levels count as full quality, which also avoids dividing by zero. The index is not clamped.
    return levels < 2 ? 1 : static_cast<float>(qualityIndex) / static_cast<float>(levels - 1);
}

float QualitySettingsManager::GetQualityPercent() {
    return GetQualityPercent(Quality::Level());
}

void QualitySettingsManager::QualitySettingsChanged(int currentQualityLevel) {
    // Without a manager the change is dropped.
    if (manager) {
        manager->qualitySettingsChangedCallbacks(GetQualityPercent(currentQualityLevel));
    }
}

void QualitySettingsManager::SubscribeToQualitySettingsChanged(const Callback& callback,
                                                               bool triggerCallbackImmediately) {
    // Removing first keeps a callback from being held, and called, twice.
    qualitySettingsChangedCallbacks -= callback;
    qualitySettingsChangedCallbacks += callback;
    if (triggerCallbackImmediately) {
        callback(GetQualityPercent());
    }
}

void QualitySettingsManager::UnsubscribeToQualitySettingsChanged(const Callback& callback) {
    qualitySettingsChangedCallbacks -= callback;
}

void QualitySettingsManager::OnCreate() {
    // The return leaves the first manager, and the subscribers it holds, in place.
    if (manager) {
        Destroy(&Object());
        return;
    }
    manager = this;
    DontDestroyOnLoad();
}

// The subscription ends by itself with its target.
void QualityLevelBaseComponent::OnCreate() {
    if (!manager) {
        Debug::LogError("Quality Settings manager does not exist, can not register callback!");
        // There is no later attempt: this component will not hear of quality changes.
        return;
    }
    // The true makes OnQualitySettingsChanged run inside this call, so a subclass must be ready
    // for it by then.
    manager->SubscribeToQualitySettingsChanged({this, &QualityLevelBaseComponent::OnQualitySettingsChanged}, true);
}

void QualityLevelMaterial::OnQualitySettingsChanged(float currentQualityPercent) {
    if (!meshRenderer) {
        return;
    }
    // A device with exactly 2560 MB still counts as low on memory, and then the quality level no
    // longer matters.
    const bool lowMemoryForced = forceLowQualityOnLowMemory && Device::Get().memoryMb <= kLowMemoryMb;
    // With six levels and a threshold of 0.1 only index 0 is low, as index 1 already gives 0.2.
    if (lowMemoryForced || currentQualityPercent <= lowQualityThreshold) {
        meshRenderer->material = lowQualityMobileMaterial ? lowQualityMobileMaterial : lowQualityMaterial;
    } else {
        meshRenderer->material = highQualityMobileMaterial ? highQualityMobileMaterial : highQualityMaterial;
    }
}

}  // namespace tsr
