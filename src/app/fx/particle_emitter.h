#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/fx/fx_updateable.h"
#include "app/fx/particle.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace tsr {

class UiFxParticleRenderer;

// Whether particles follow their emitter once they are born.
enum class CoordinateSpace { World, Local, LocalTranslationWithWorldRotation, WorldTranslationWithLocalRotation };
enum class EmitterShape { Point, Line, Box, Sphere };
enum class RotationAlignmentMode { AlignToEmitAngle, NoAlignment };

// The part of an effect that makes particles of one kind, and moves them. It works in FX units. Its curves run over
// its time of emission, from 0 to 1, and a pair of them gives the bounds of a random draw.
class ParticleEmitter : public Component, public IFXUpdateable {
public:
    // An emit direction this close to the view's axis is aimed with another reference axis.
    static constexpr float particleDotOneThreshold = 0.01f;
    static constexpr float piOverTwo = 1.5707964f;

    void PlayFX(Transform* parentIfWorld, Vec3 position, FxFlags flags);
    void UpdateFX(const UpdateData& updateData) override;
    // Its particles go at once.
    void EndFX();
    // Turns and stretches it so that `configuredRallyPoint` lands there, now or when it next plays.
    void SetRallyPoint(float xWorldSpace, float yWorldSpace);
    bool IsPlaying() const override { return status != Status::inactive; }
    bool KeepAlive() const override { return status == Status::active && !particles.empty(); }
    Vec2 StartEndTime() const override { return startEndTime; }
    void Prefetch();
    void Release();

    int GetParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<ParticleInstance>& Particles() const { return particles; }
    const ParticleEmitterInstance& GetInstance() const { return instance; }
    // Where new particles start, in the world.
    Vec3 EmitterPosition() const;
    // Where the whole set of particles stands, for its coordinate space.
    Matrix4x4 GetParticleRenderTransform() const;
    // World units to FX units and back.
    Matrix4x4 FxToWorldMatrix() const;
    // The copy of the material that draws with the blend, shared by all emitters while it is in use.
    static MaterialPtr GetCachedMaterial(const MaterialPtr& source, ParticleBlendMode mode);
    static void SetBlendMode(Material& material, ParticleBlendMode mode);
    // In degrees. Only x and z count, here and in the alignment.
    static float ComputeRotationBasedOnVelocity(Vec3 velocity);
    static float InternalStaticAlignRotation(RotationAlignmentMode alignment, Vec3 direction, float rotation);

    std::string particleEmitterName;  // For the designers.
    bool muted = false;
    Vec2 startEndTime{};
    Particle particle;
    MaterialPtr particleMaterial;  // Copied for each blend.
    CoordinateSpace coordinateSpace = CoordinateSpace::World;
    int maxParticleCount = 100;
    Vec2 initialParticleCount{};  // The burst of the first step.
    Curve emitRate;               // Each second.
    CurvePair lifetime;
    CurvePair initialScale;
    Curve initialRotation;
    CurvePair initialAngularVelocity;
    CurvePair initialRotationRange;
    CurvePair initialVelocity;
    CurvePair emitAngularRange;  // Away from the emit direction, in radians.
    CurveTriple emitOffset;
    CurveTriple emitterAcceleration;
    Curve emitterAccelerationAlongVelocity;
    Vec2 initialEmitterVelocity{};
    Vec2 emitterVelocityAngleMinMax{};  // In radians.
    RotationAlignmentMode rotationAlignment = RotationAlignmentMode::NoAlignment;
    Vec3 emitDirection{};
    Vec3 configuredRallyPoint{};  // The point that it was designed to reach.
    EmitterShape emitterShape = EmitterShape::Point;
    CurvePair emitterShapeSphereRadius;
    Curve emitterShapeLineWidth;
    CurveTriple emitterShapeBoxInnerDimensions, emitterShapeBoxOuterDimensions;
    CurvePair alphaClamp;  // Over a particle's life.
    bool inheritVelocity = false;
    bool randomInitialRotation = false;
    bool parentSpaceEmitDirection = false;  // And the offset.
    bool emitAlongOwnerVelocity = false;
    bool emitAlongParentVelocity = false;  // Kept with the effect; the owner's velocity is what counts.
    bool parentSpaceEmitOffset = false;
    bool alignOffsetToEmitVelocity = false;
    bool snapParticlesToEmitterY = false, snapParticlesToEmitterZ = false;
    bool useRallyPoint = false;
    float gravityConstant = -1000;
    bool particleScaleAndRotationTransformIndependant = false;

protected:
    void OnDestroy() override;

private:
    // What the births of one step have in common.
    struct Emission {
        float progress;
        Vec3 direction, tiltAxis, offset, inheritedVelocity;
        ParticleEmitterShapeParameter shape;
        bool directionThroughParent, offsetThroughParent;
        float reflection;
    };
    enum class Status { inactive, active };

    static float GetRandom(float low, float high);
    static float GetRandom(const CurvePair& bounds, float time);
    static Vec3 Evaluate(const CurveTriple& curves, float time);
    static Vec3 Direction(Vec3 vector);
    static Vec3 TransformDirection(const Matrix4x4& matrix, Vec3 direction) { return matrix * Vec4(direction, 0); }

    // The component's place and turn in the world, with no scale.
    Matrix4x4 transformNoScale() const;
    void UpdateTransformInFxSpace();
    void InternalApplyRallyPointOverride();
    void MakeRenderer();
    bool FollowsTranslation() const;
    Matrix4x4 GetParentTransform() const;
    // Where this step's births, and the last step's, start from, apart from the emitter's own motion.
    Vec3 GetInitialPosition() const;
    Vec3 GetInitialPrevPosition() const;
    Vec3 InternalGetInheritedVelocity(bool inherit, Vec3 emitterVelocity) const;

    // Births: particle_emission.cpp.
    void EmitParticles(float timePercent, float deltaTime);
    Emission PlanEmission(float timePercent) const;
    ParticleInstance CreateParticle(const Emission& emission, Vec3 origin) const;
    Vec3 GetParticleLinearVelocity(bool velocityToWorldSpace, const Matrix4x4& emitRotation,
                                   Vec3 emitterForwardVector) const;
    Vec3 GetEmitOffset(bool offsetToWorldSpace, const ParticleEmitterShapeParameter& shape,
                       const Matrix4x4& emitRotation, Vec3 emitterOffset) const;
    Vec3 InternalStaticAdjustInitialPositionForEmitterShape(Vec3 offset,
                                                            const ParticleEmitterShapeParameter& shape) const;
    Vec3 ApplyEmitVelocity(const Matrix4x4& emitRotation, Vec3 offset) const;
    Vec3 ApplyWorldSpaceToEmitOffset(Vec3 offset) const;
    ParticleEmitterShapeParameter InternalStaticGetEmitterShapeParameter(float timePercent) const;
    float GetReflection() const;

    // Lives: particle_update.cpp.
    void UpdateParticles(float deltaTime);
    void UpdateParticle(ParticleInstance& live, float deltaTime) const;
    void DrawParticle(const ParticleInstance& live, const Matrix4x4& parent) const;
    bool ShouldAlphaClamp() const;

    Vec3 particleRallyPointOverride{};
    bool hasRallyPointOverride = false;  // Once aimed, it stays aimed.
    bool pendingRallyPointOverride = false;
    Status status = Status::inactive;
    Matrix4x4 transformInFxSpace{1};
    float worldScale = 1;  // World units to an FX unit, in this step.
    Ref<Transform> parentIfWorldSpace;
    Vec3 emitterPosition{};
    bool isEmitterPositionWorldSpace = false;
    FxFlags fxFlags = FxFlags::None;
    Vec2 particleAngleZeroToMax{0, 360};  // Degrees.
    ParticleEmitterInstance instance;
    std::vector<ParticleInstance> particles;
    Ref<UiFxParticleRenderer> particleRenderer;
};

}  // namespace tsr
