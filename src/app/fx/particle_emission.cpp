/*
 * Decides how many particles are born in a step and sets the starting state of each. EmitParticles
 * carries fractions of a birth from step to step in the shared instance, moves the emitter, and
 * has PlanEmission work out once what the births have in common. CreateParticle then makes the
 * random draws for each one. UpdateFX has to refresh the parent transforms before any of this
 * runs.
 */
#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "app/fx/particle_emitter.h"
#include "app/fx/ui_fx_particle_renderer.h"

namespace tsr {
namespace {

using namespace MatrixExtension;

constexpr float kEpsilon = std::numeric_limits<float>::epsilon();
constexpr float kParallelDot = 1 - ParticleEmitter::particleDotOneThreshold;
constexpr float kShortestLifespan = 0.01f;

Vec3 ClampedTo(Vec3 point, Vec3 halfSize) {
    return glm::max(glm::min(point, halfSize), -halfSize);
}

}  // namespace

void ParticleEmitter::EmitParticles(float timePercent, float deltaTime) {
    const float wanted = instance.particleSpawnAccumulator +
                         emitRate.Evaluate(timePercent) * static_cast<float>(instance.instanceEmitFactor) * deltaTime;
    // Fractions are kept, so that a slow rate still adds up: 0.25 left over plus 50 a second for
    // 0.03 seconds makes 1.75, which is one birth now and 0.75 carried on. Births beyond
    // maxParticleCount are dropped and not queued, because the whole part leaves the accumulator
    // before the cap.
    const int whole = TruncateToInt(wanted);
    instance.particleSpawnAccumulator = wanted - static_cast<float>(whole);
    instance.activeParticleCount = GetParticleCount();
    const int count = std::min(whole, maxParticleCount - GetParticleCount());
    if (count == 0) {
        return;
    }

    // Has to be read before the motion below changes emitterPosition, or the emitter's own motion
    // would be missing from the spread.
    const Vec3 previousOrigin = instance.emitterPosition + GetInitialPrevPosition();
    const Vec3 onward = Direction(instance.emitterVelocity) * emitterAccelerationAlongVelocity.Evaluate(timePercent);
    instance.emitterVelocity += (Evaluate(emitterAcceleration, timePercent) + onward) * deltaTime;
    instance.emitterPosition += instance.emitterVelocity * deltaTime;
    const Vec3 origin = instance.emitterPosition + GetInitialPosition();

    if (count > 0 && !particleRenderer) {
        MakeRenderer();
    }
    // The births are spread back along the way that the emitter has just come.
    const Emission emission = PlanEmission(timePercent);
    // Five births lie at 0, 0.25, 0.5, 0.75 and 1 of the way back. A single one stays at the new
    // origin, and the test avoids a division by zero.
    const float spacing = count >= 2 ? 1 / static_cast<float>(count - 1) : 0;
    for (int i = 0; i < count; ++i) {
        particles.push_back(CreateParticle(emission, Lerp(origin, previousOrigin, static_cast<float>(i) * spacing)));
    }
}

ParticleEmitter::Emission ParticleEmitter::PlanEmission(float timePercent) const {
    const Vec3 travel = GetTranslation(instance.parentTransform) - GetTranslation(instance.parentPreviousTransform);
    const Vec3 direction = Direction(emitAlongOwnerVelocity ? travel : emitDirection);
    // The tilt axis is a cross product, which vanishes when both vectors are parallel. For the
    // direction (0, 0, 1) the reference (0, 1, 0) gives the axis (1, 0, 0) instead of zero.
    const Vec3 reference = std::abs(direction.z) >= kParallelDot ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    const Vec3 inherited = InternalGetInheritedVelocity(inheritVelocity, instance.emitterVelocity);
    // Local particles stand under the parent's turn through GetParticleRenderTransform, so it is
    // not put into their birth as well.
    const bool throughParent = coordinateSpace != CoordinateSpace::Local;
    return {.progress = timePercent,
            .direction = direction,
            .tiltAxis = glm::cross(reference, direction),
            .offset = Evaluate(emitOffset, timePercent),
            .inheritedVelocity = inherited,
            .shape = InternalStaticGetEmitterShapeParameter(timePercent),
            .directionThroughParent = throughParent && parentSpaceEmitDirection,
            .offsetThroughParent = throughParent && (parentSpaceEmitDirection || parentSpaceEmitOffset),
            .reflection = GetReflection()};
}

ParticleInstance ParticleEmitter::CreateParticle(const Emission& emission, Vec3 origin) const {
    const float time = emission.progress;
    const Matrix4x4 spin = CreateRotationFromAxisAngle(
        emission.direction, GetRandom(particleAngleZeroToMax.x, particleAngleZeroToMax.y) * kRadiansPerDegree);
    // The tilt acts first, and the spin then carries it round the emit direction, so that the
    // draws fill a cone.
    const Matrix4x4 cone = spin * CreateRotationFromAxisAngle(emission.tiltAxis, GetRandom(emitAngularRange, time));
    const Vec3 direction = GetParticleLinearVelocity(emission.directionThroughParent, cone, emission.direction);
    const Vec3 offset = GetEmitOffset(emission.offsetThroughParent, emission.shape, cone, emission.offset);

    ParticleInstance born;
    born.mirrorX = HasFxFlag(fxFlags, FxFlags::MirrorX);
    born.mirrorY = HasFxFlag(fxFlags, FxFlags::MirrorY);
    born.mirrorZ = HasFxFlag(fxFlags, FxFlags::MirrorZ);
    born.angularVelocity = GetRandom(initialAngularVelocity, time);
    born.initialScale = GetRandom(initialScale, time);
    // GetAgePercent divides by the lifespan, so it must not be zero.
    born.lifespan = std::max(GetRandom(lifetime, time), kShortestLifespan);
    born.linearVelocity = emission.inheritedVelocity + direction * GetRandom(initialVelocity, time);
    // A snapped component comes from the plain emit offset, before shape, cone and parent have
    // changed it.
    born.position = origin + Vec3(offset.x, snapParticlesToEmitterY ? emission.offset.y : offset.y,
                                  snapParticlesToEmitterZ || instance.forceSnapZ ? emission.offset.z : offset.z);
    born.reflection = Vec4(origin, emission.reflection);
    // This passes over the rotation settings below. It looks at the whole velocity with its
    // inherited part, while the other branch aligns to the emitted direction alone.
    if (particle.alignParticlesToVelocity) {
        born.rotation = ComputeRotationBasedOnVelocity(born.linearVelocity);
    } else {
        const float base = randomInitialRotation
                               ? GetRandom(particleAngleZeroToMax.x, particleAngleZeroToMax.y)
                               : initialRotation.Evaluate(time) + GetRandom(initialRotationRange, time);
        born.rotation = InternalStaticAlignRotation(rotationAlignment, direction, base);
    }
    return born;
}

// Line and sphere pack two scalars into x and y of vector0: a line width of 10 gives -5 and 5.
ParticleEmitterShapeParameter ParticleEmitter::InternalStaticGetEmitterShapeParameter(float timePercent) const {
    switch (emitterShape) {
        case EmitterShape::Line: return {Vec3(-0.5f, 0.5f, 0) * emitterShapeLineWidth.Evaluate(timePercent)};
        case EmitterShape::Box:
            return {Evaluate(emitterShapeBoxInnerDimensions, timePercent) / 2.0f,
                    Evaluate(emitterShapeBoxOuterDimensions, timePercent) / 2.0f};
        case EmitterShape::Sphere:
            return {{emitterShapeSphereRadius[0].Evaluate(timePercent),
                     emitterShapeSphereRadius[1].Evaluate(timePercent), 0}};
        default: return {};
    }
}

Vec3 ParticleEmitter::GetParticleLinearVelocity(bool velocityToWorldSpace, const Matrix4x4& emitRotation,
                                                Vec3 emitterForwardVector) const {
    return TransformDirection(velocityToWorldSpace ? emitRotation * instance.parentTransform : emitRotation,
                              emitterForwardVector);
}

Vec3 ParticleEmitter::GetEmitOffset(bool offsetToWorldSpace, const ParticleEmitterShapeParameter& shape,
                                    const Matrix4x4& emitRotation, Vec3 emitterOffset) const {
    Vec3 offset = InternalStaticAdjustInitialPositionForEmitterShape(emitterOffset, shape);
    offset = ApplyEmitVelocity(emitRotation, offset);
    return offsetToWorldSpace ? ApplyWorldSpaceToEmitOffset(offset) : offset;
}

Vec3 ParticleEmitter::InternalStaticAdjustInitialPositionForEmitterShape(
    Vec3 offset, const ParticleEmitterShapeParameter& shape) const {
    const auto anyDirection = [] { return Direction({GetRandom(-1, 1), GetRandom(-1, 1), GetRandom(-1, 1)}); };
    switch (emitterShape) {
        case EmitterShape::Point: return offset;
        case EmitterShape::Line: return offset + Vec3(GetRandom(shape.vector0.x, shape.vector0.y), 0, 0);
        case EmitterShape::Sphere: {
            const Vec3 direction = anyDirection();
            return offset + direction * GetRandom(shape.vector0.x, shape.vector0.y);
        }
        case EmitterShape::Box: {
            const Vec3 direction = anyDirection();
            // The dot product is how far the outer box reaches along the unit direction, so this
            // point is never inside that box and clamping puts it on the surface. The direction
            // (0.6, 0.8, 0) with half sizes (2, 1, 1) gives 1.2 + 0.8 = 2, so the point is (1.2,
            // 1.6, 0) and is clamped to (1.2, 1, 0). The birth lies between there and the same
            // point clamped to the inner box.
            const Vec3 beyond = direction * glm::dot(glm::abs(direction), shape.vector1);
            return offset + Lerp(ClampedTo(beyond, shape.vector0), ClampedTo(beyond, shape.vector1), GetRandom(0, 1));
        }
    }
    return {};
}

Vec3 ParticleEmitter::ApplyEmitVelocity(const Matrix4x4& emitRotation, Vec3 offset) const {
    return alignOffsetToEmitVelocity ? TransformDirection(emitRotation, offset) : offset;
}

Vec3 ParticleEmitter::ApplyWorldSpaceToEmitOffset(Vec3 offset) const {
    return TransformDirection(instance.parentTransform, offset);
}

float ParticleEmitter::GetReflection() const {
    const bool turnsWithWorld = coordinateSpace == CoordinateSpace::World ||
                                coordinateSpace == CoordinateSpace::LocalTranslationWithWorldRotation;
    // A negative determinant means that the matrix mirrors: one flipped axis gives -1 here, and
    // two give 0.
    return turnsWithWorld && DeterminantUpper3x3(instance.parentTransform) < 0 ? -1 : 0;
}

float ParticleEmitter::ComputeRotationBasedOnVelocity(Vec3 velocity) {
    if (velocity.x * velocity.x + velocity.z * velocity.z <= kEpsilon * kEpsilon) {
        return 0;
    }
    const Vec3 heading = Direction({velocity.x, 0, velocity.z});
    const float degrees = std::acos(Clamp(heading.x, -1, 1)) / kRadiansPerDegree;
    // The arc cosine covers only 0 to 180 degrees, so the sign of z picks the half: (0, 0, -5)
    // gives -90.
    return heading.z < 0 ? -degrees : degrees;
}

float ParticleEmitter::InternalStaticAlignRotation(RotationAlignmentMode alignment, Vec3 direction, float rotation) {
    if (alignment == RotationAlignmentMode::NoAlignment) {
        return rotation;
    }
    const Vec3 heading = Direction({direction.x, 0, direction.z});
    // The second test puts a heading straight along -x on the negative side, which gives -180 - 90
    // = -270 degrees. A heading along +z adds nothing to the rotation, since 90 - 90 = 0, and one
    // along +x adds -90.
    const bool backwards = heading.z < -kEpsilon || (heading.x < -kEpsilon && heading.z < kEpsilon);
    const float angle = std::acos(Clamp(heading.x, -1, 1));
    return ((backwards ? -angle : angle) - piOverTwo) / kRadiansPerDegree + rotation;
}

}  // namespace tsr
