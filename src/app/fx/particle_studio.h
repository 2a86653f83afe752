#pragma once

#include "engine/scene/component.h"

namespace tsr {

// A particle effect, on the root of its template.
class ParticleStudio : public Component {
public:
    // Hands the object back to the effects manager when it stops.
    bool destroyOnEnd = false;

    // At once when forced; otherwise its particles live out their time.
    void Stop(bool forced);
    void SetRallyPoint(float x, float y);
    float TotalDuration() const;
};

}  // namespace tsr
