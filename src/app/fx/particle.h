#pragma once

#include <array>

#include <glm/mat4x4.hpp>

#include "content/dynamic_content.h"
#include "core/math/matrices.h"
#include "engine/render/blend.h"
#include "engine/scene/curve.h"
#include "engine/scene/fwd.h"

namespace tsr {

using ParticleBlendMode = BlendMode;
using CurvePair = std::array<Curve, 2>;
using CurveTriple = std::array<Curve, 3>;

// A curve that never leaves one value.
inline Curve FlatCurve(float value) {
    return Curve({{0, value}});
}

// What the particles of an emitter look like, and how they move. The curves run over a particle's life, from 0 to 1.
class Particle : public IDynamicContent {
public:
    std::string_view addressableGroupId() const override { return "FXs"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    SpriteReference spriteRef;
    ParticleBlendMode blendMode = ParticleBlendMode::Normal;
    std::array<Curve, 4> color = {FlatCurve(1), FlatCurve(1), FlatCurve(1), FlatCurve(1)};
    CurvePair uvOffset;  // From the picture's top left.
    CurvePair uvScale = {FlatCurve(1), FlatCurve(1)};
    CurvePair localOrigin;
    CurveTriple acceleration;
    Curve linearAcceleration;  // Along the velocity.
    Curve uniformScale = FlatCurve(1);
    CurvePair nonUniformScale = {FlatCurve(1), FlatCurve(1)};
    Curve gravityScalar;
    CurvePair angularAcceleration;
    // The share of the speed that is lost in each step.
    Curve angularFriction;
    Curve linearFriction;
    bool alignParticlesToVelocity = false;
};

// One live particle, in FX units and degrees. Its looks are those of its last step.
struct ParticleInstance {
    float GetAgePercent() const { return age / lifespan; }

    Vec3 position{};
    float rotation = 0;
    Vec3 linearVelocity{};
    float uniformScale = 0;
    Vec2 nonUniformScale{};
    Vec2 localTranslation{};  // The pivot's shift.
    float age = 0;
    float lifespan = 0;
    float angularVelocity = 0;
    float initialScale = 0;
    Vec4 reflection{};  // Where it was born, and -1 if the emitter was reflected then.
    Color color;
    Vec2 uvScale{};
    Vec2 uvOffset{};
    bool mirrorX = false, mirrorY = false, mirrorZ = false;
};

// The state of an emitter during one play.
struct ParticleEmitterInstance {
    int activeParticleCount = 0;  // When the last births were counted.
    int instanceEmitFactor = 1;
    float particleSpawnAccumulator = 0;
    Vec3 emitterVelocity{};
    Vec3 emitterPosition{};
    Matrix4x4 parentTransform{1};
    Matrix4x4 parentPreviousTransform{1};
    Matrix4x4 parentInverseTransform{1};
    bool forceSnapZ = false;  // Holds particles in the emitter's plane, as snapping z does.
    Matrix4x4 parentIfWorldspaceTransform{1};
    Matrix4x4 parentIfWorldspaceInverseTransform{1};
};

// The size of an emitter's shape at one moment: a line's ends, a box's inner and outer half sizes, a sphere's radii.
struct ParticleEmitterShapeParameter {
    Vec3 vector0{}, vector1{};
};

// The scene's holder of particles that belong to no window. It is made when first asked for.
namespace ParticleContainer {
Transform& GetTransform();
}

// Effects are designed on a stage whose half height is 150 FX units.
namespace FxHelpers {
float CameraAspectRatio();
float MinAspectRatio();
// Below 1 on a screen that is narrower than the design.
float FxAspectScaling();
float FxUnitToWorldScale();
}  // namespace FxHelpers

}  // namespace tsr
