#pragma once

#include "core/components/ossa_behaviour.h"
#include "engine/base/event.h"
#include "engine/ui/graphics/graphic.h"

namespace tsr {

// Tells its subscribers the graphics quality, as a fraction from 0 to 1. The first one made outlives scene loads; a
// later one destroys its object.
class QualitySettingsManager : public OssaBehaviour {
public:
    using Callback = Delegate<void(float)>;

    // Null while there is none.
    static QualitySettingsManager* Instance();

    // Of that level, or of the one in force.
    static float GetQualityPercent(int qualityIndex);
    static float GetQualityPercent();
    // For whatever changes the level.
    static void QualitySettingsChanged(int currentQualityLevel);

    // Subscribing again moves the callback to the end.
    void SubscribeToQualitySettingsChanged(const Callback& callback, bool triggerCallbackImmediately);
    void UnsubscribeToQualitySettingsChanged(const Callback& callback);

private:
    void OnCreate() override;

    Event<float> qualitySettingsChangedCallbacks;
};

// A component that follows the quality from its creation on. The manager must be there by then.
class QualityLevelBaseComponent : public OssaBehaviour {
public:
    virtual void OnQualitySettingsChanged(float currentQualityPercent) = 0;

protected:
    void OnCreate() override;
};

// Gives a graphic a high- or a low-quality material.
class QualityLevelMaterial : public QualityLevelBaseComponent {
public:
    // Up to and including this, the quality counts as low.
    float lowQualityThreshold = 0.1f;
    Ref<Graphic> meshRenderer;
    bool forceLowQualityOnLowMemory = true;
    MaterialPtr highQualityMaterial;
    MaterialPtr lowQualityMaterial;
    // Where these are set, they take the place of those above.
    MaterialPtr highQualityMobileMaterial;
    MaterialPtr lowQualityMobileMaterial;

    // Takes the graphic beside it.
    void Reset() { meshRenderer = GetComponent<Graphic>(); }
    void OnQualitySettingsChanged(float currentQualityPercent) override;
};

}  // namespace tsr
